// A folder import killed every few steps on disk: the next start names exactly the files the
// import did not bring in, and every file is either a sheet or named, never both.

#include "import/widgets/ImportRunner.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "platform/FaultPoint.h"
#include "shell/AppState.h"
#include "support/ChildTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

// Run only as the child of the test below: the import command brings a folder in, killed at
// the n-th step on disk.
TEST(FolderImportCrashChild, DISABLED_ImportsAFolder)
{
    // Without the variables set by the parent there is no library to work on, so running the
    // disabled tests by hand skips this one.
    const QString library = qEnvironmentVariable("VELLORA_IMPORT_LIBRARY");
    if (library.isEmpty())
        GTEST_SKIP();
    AppState app(std::make_unique<LibraryStore>(library));
    app.library().start();
    // Set only after the library has started, so that the steps counted are those of the import
    // and not of the start.
    killAtStepNumber(qEnvironmentVariableIntValue("VELLORA_IMPORT_STEP"));
    // The summary at the end is read and closed.
    QTimer reader;
    // The summary is modal and would hold up importItems until someone closed it. The timer keeps
    // firing in the box's own event loop, so the child can go on without a user.
    QObject::connect(&reader, &QTimer::timeout, [] {
        if (auto* summary = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            summary->done(0);
    });
    reader.start(20);
    ImportRunner::importItems(nullptr, app.library(), app, {qEnvironmentVariable("VELLORA_IMPORT_SOURCE")});
    // Writes may still be under way when the import returns. Waiting lets the kill strike among
    // them too, and lets a child that survives leave with everything on disk.
    app.library().saveCycle().waitForWrites();
    FaultPoint::setHook(nullptr);
}

TEST(FolderImportCrash, KilledEveryFewStepsTheNextStartNamesExactlyTheFilesLeft)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vellora-import-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    const QString source = scratch.filePath(QStringLiteral("Rukopis"));
    const QString root = scratch.filePath(QStringLiteral("knihovna"));
    QStringList items;
    // Sixteen chapters numbered 01 to 16 and six parts in a subfolder make 22 files, which also
    // checks that names keep their path within the folder.
    for (int n = 1; n <= 16; ++n)
        items << QStringLiteral("Kapitola %1.md").arg(n, 2, 10, QLatin1Char('0'));
    for (int n = 1; n <= 6; ++n)
        items << QStringLiteral("Díl 2/Část %1.txt").arg(n);
    for (const QString& item : std::as_const(items)) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(source + u'/' + item).path()));
        QFile file(source + u'/' + item);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file names itself in its text, so a sheet can be traced back to its file whatever
        // title or place the import gave it.
        file.write(QStringLiteral("# %1\n\nZe souboru %2.\n")
                       .arg(QFileInfo(item).completeBaseName(), item)
                       .toUtf8());
    }
    const QSet<QString> all(items.cbegin(), items.cend());
    static const QRegularExpression from(QStringLiteral("Ze souboru (.+)\\.\n"),
                                         QRegularExpression::UseUnicodePropertiesOption);

    int cutShort = 0;
    bool finishedUnkilled = false;
    // Tries steps 1, 12, 23 and so on until a child finishes before its step comes. The upper
    // bound only keeps the loop from running on for ever.
    for (int step = 1; step < 2000 && !finishedUnkilled; step += 11) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        // Every round starts from an empty library, so nothing from an earlier kill can count as
        // imported.
        QDir(root).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root));
        const int status = runChildTest("FolderImportCrashChild.DISABLED_ImportsAFolder", "VELLORA_IMPORT_",
                                        {"VELLORA_IMPORT_LIBRARY=" + QFile::encodeName(root),
                                         "VELLORA_IMPORT_SOURCE=" + QFile::encodeName(source),
                                         "VELLORA_IMPORT_STEP=" + QByteArray::number(step)},
                                        scratch.path());
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // Only the planned kill or a clean exit will do; any other signal or a failed child ends
        // the test.
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        finishedUnkilled = !killed;

        // Opening the library again in this process plays the next start, which has to notice the
        // broken import and report it.
        LibraryStore store(root);
        store.start();
        QStringList imported;
        for (LibrarySheet* sheet : store.sheets()) {
            const QRegularExpressionMatch match = from.match(sheet->content());
            if (match.hasMatch())
                imported << match.captured(1);
        }
        // The set drops repeats, so a size smaller than the list's means that some file came in
        // twice.
        const QSet<QString> made(imported.cbegin(), imported.cend());
        EXPECT_EQ(made.size(), imported.size()) << "a file imported twice";
        QSet<QString> named;
        const QString message = store.errorMessage().value_or(QString());
        const QString lead =
            QStringLiteral("Import složky „Rukopis“ byl přerušen. Nenaimportované soubory (");
        if (const qsizetype at = message.indexOf(lead); at >= 0) {
            const qsizetype list = message.indexOf(QStringLiteral("): "), at) + 3;
            // The names contain dots themselves, so the sentence ends at the first full stop after
            // the last ".txt". This relies on a file from the subfolder being the last one named.
            const qsizetype end =
                message.indexOf(QStringLiteral("."), message.lastIndexOf(QStringLiteral(".txt")) + 4);
            for (const QString& name : message.mid(list, end - list).split(QStringLiteral(", ")))
                named.insert(name);
            ++cutShort;
        }
        if (made.isEmpty() && named.isEmpty())
            continue; // cut short before it began
        // Together these two say that each file is on exactly one side: no overlap, and nothing
        // lost.
        EXPECT_TRUE((made & named).isEmpty()) << message.toStdString();
        EXPECT_EQ(made | named, all) << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/.vellora/zamery.json")));
    }
    EXPECT_TRUE(finishedUnkilled);
    // Guards the test itself: without a few rounds that broke off in the middle, the checks above
    // would prove little.
    EXPECT_GE(cutShort, 3);
}
