/*
 * Runs the built widget program as a separate process and judges it by its output and exit code.
 * One test places a file where the bridge would write it and compares the printed line, with and
 * without preview. The other takes the display away and asks only for help or the version.
 */
#include "support/ProgramHome.h"
#include "system/WidgetBridge.h"

#include <QDate>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The `vellora-widget` program itself, offscreen in a home of its own: with
// VELLORA_WIDGET_PRINT it prints what its window shows and ends.
TEST(WidgetProgramTest, ShowsTheProgramsFileTheSampleInPreviewAndElseTheEmptyState)
{
    // Where the program's bridge writes the file, relative to the data folder.
    const QString bridgeFile = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                   .relativeFilePath(WidgetBridge::defaultFilePath());
    // The path is appended to the data folder of a test home below, so it must not lead out of
    // that folder.
    ASSERT_FALSE(bridgeFile.startsWith(QStringLiteral("..")));
    // Uses the real current day, because a separate process does not see a clock faked in this
    // one.
    const QByteArray today =
        QStringLiteral(R"({"dailyGoal":700,"days":{"%1":321},"updated":"2025-03-12T20:00:00Z"})")
            .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
            .toUtf8();
    const QByteArray malformed = "{\"days\":";

    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<QByteArray> file;
        // Today's words come first, then the goal: 321|z 700| reads as 321 of 700.
        QString shown; // the start of the printed line
    };
    // Preview falls back to the sample, 512 words of 500, only when the file is missing or
    // unreadable. A readable file wins even then.
    const Case cases[] = {
        {"the program's file", {}, today, QStringLiteral("321|z 700|")},
        {"no file", {}, std::nullopt, QStringLiteral("empty")},
        {"a malformed file", {}, malformed, QStringLiteral("empty")},
        {"preview without a file", {QStringLiteral("--preview")}, std::nullopt, QStringLiteral("512|z 500|")},
        {"preview with a malformed file",
         {QStringLiteral("--preview")},
         malformed,
         QStringLiteral("512|z 500|")},
        {"preview keeps a readable file",
         {QStringLiteral("--preview"), QStringLiteral("--small")},
         today,
         QStringLiteral("321|z 700|")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each row keeps a file written for one row out of the next.
        ProgramHome home;
        if (c.file)
            home.write(QStringLiteral("data/") + bridgeFile, *c.file);
        QProcessEnvironment environment = home.environment();
        environment.insert(QStringLiteral("VELLORA_WIDGET_PRINT"), QStringLiteral("1"));
        QProcess widget;
        widget.setProcessEnvironment(environment);
        widget.start(QStringLiteral(VELLORA_WIDGET_PROGRAM), c.arguments);
        // Fatal, since the exit code and the output mean nothing until the process has ended. It
        // also catches a program that failed to start.
        ASSERT_TRUE(widget.waitForFinished(30000)) << widget.errorString().toStdString();
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(widget.exitCode(), 0) << widget.readAllStandardError().toStdString();
        const QString line = QString::fromUtf8(widget.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(line.startsWith(c.shown)) << line.toStdString();
    }
}

// Help and the version need no display; the rest of the program does.
TEST(WidgetProgramTest, HelpAndVersionPrintWithoutADisplay)
{
    for (const char* option : {"--help", "-h", "--version"}) {
        SCOPED_TRACE(option);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // An offscreen platform set for the test run would hide that an option needs a display, so
        // this variable goes too.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess widget;
        widget.setProcessEnvironment(environment);
        widget.start(QStringLiteral(VELLORA_WIDGET_PROGRAM), {QString::fromLatin1(option)});
        ASSERT_TRUE(widget.waitForFinished(30000)) << widget.errorString().toStdString();
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(widget.exitCode(), 0) << widget.readAllStandardError().toStdString();
        EXPECT_TRUE(widget.readAllStandardOutput().contains("vellora-widget"));
    }
}

} // namespace
