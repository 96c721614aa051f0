/*
 * Renders the man pages of the packaging folder with the system's man and reads the result as
 * plain lines. For each page it gathers the heads of the descriptions under COMMANDS, then looks
 * up each command line of the SYNOPSIS among them. A head that man had to wrap or run into its
 * description no longer matches. Without man the test is skipped.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// `man vellora` as a reader sees it: each command's line of the synopsis stands whole as the
// head of its description below, not spilling into the text.
TEST(ManPage, EveryCommandLineShowsWhole)
{
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty())
        GTEST_SKIP() << "man is not installed";
    const QString packaging = QStringLiteral(VELLORA_TEST_DATA "/../../packaging");
    for (const QString& page : QDir(packaging).entryList({QStringLiteral("*.1")})) {
        SCOPED_TRACE(page.toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Wrapping depends on the width, so it is fixed instead of taken from the terminal.
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        environment.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
        // man prefers MANPAGER to PAGER, so a pager set by the user has to go; cat passes the text
        // on without waiting for keys.
        environment.remove(QStringLiteral("MANPAGER"));
        environment.insert(QStringLiteral("PAGER"), QStringLiteral("cat"));
        process.setProcessEnvironment(environment);
        process.start(man, {QStringLiteral("-l"), QStringLiteral("-P"), QStringLiteral("cat"), packaging + u'/' + page});
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Bold text may come as a letter, a backspace and the letter again. Removing each
        // character that is followed by a backspace, with the backspace, leaves the plain letter.
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput())
                                      .remove(QRegularExpression(QStringLiteral(".\\x08")))
                                      .split(u'\n');
        const qsizetype synopsis = lines.indexOf(QStringLiteral("SYNOPSIS"));
        const qsizetype commands = lines.indexOf(QStringLiteral("COMMANDS"));
        // A page without both sections has nothing to compare.
        if (synopsis < 0 || commands < 0)
            continue;
        QStringList heads;
        // The section ends at the first line that starts without a blank, which is the next
        // heading. Empty lines are let through first, since front() needs a character.
        for (qsizetype i = commands + 1; i < lines.size() && (lines[i].isEmpty() || lines[i].front().isSpace()); ++i) {
            // Exactly seven blanks mark a head; description text is set deeper.
            if (lines[i].startsWith(QStringLiteral("       ")) && !lines[i].startsWith(QStringLiteral("        ")))
                heads << lines[i].trimmed();
        }
        // "vellora capture [--text TEXT | --selection]" heads its description as
        // "capture [--text TEXT | --selection]".
        int checked = 0;
        for (qsizetype i = synopsis + 1; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
            const QString line = lines[i].trimmed();
            // Drops the program's name, the first word. Lines that then hold nothing or begin with
            // an option are not commands.
            const QString command = line.section(u' ', 1);
            if (command.isEmpty() || command.startsWith(QStringLiteral("--")) || command.startsWith(u'['))
                continue;
            ++checked;
            EXPECT_TRUE(heads.contains(command)) << command.toStdString() << "\nheads: "
                                                 << heads.join(QStringLiteral(" / ")).toStdString();
        }
        // Guards against a pass in which the loop found no commands at all.
        if (page == QLatin1String("vellora.1"))
            EXPECT_EQ(checked, 3);
    }
}
