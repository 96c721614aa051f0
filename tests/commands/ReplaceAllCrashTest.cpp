// "Nahradit vše" across the library killed every few steps on disk: the next start finishes
// every sheet it had not reached, each once, keeps each old text as a version and says so.

#include "commands/FindResultsModel.h"
#include "commands/SheetFolds.h"
#include "commands/widgets/FindReplaceView.h"
#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "lock/LockKey.h"
#include "platform/FaultPoint.h"
#include "shell/AppState.h"
#include "support/ChildTest.h"
#include "text/TextTools.h"
#include "support/LockRecord.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

namespace {

const QString oldPhrase = QStringLiteral("Stará věta");
// The new phrase holds the old one, so a sheet replaced twice shows it: a second pass would leave
// "Stará věta, nová věta, nová věta". That is how the tests tell once from twice.
const QString newPhrase = QStringLiteral("Stará věta, nová věta");
constexpr int chapters = 40;

QString chapterText(int n, const QString& phrase)
{
    // Both %1 take the padded number, then %2 takes the phrase: n = 3 gives "# Kapitola 03" and
    // "číslo 03". No two chapters have the same text, so lists of texts can be compared without
    // paths.
    return QStringLiteral("# Kapitola %1\n\n%2 číslo %1.\n").arg(n, 2, 10, QLatin1Char('0')).arg(phrase);
}

// The texts of the library's sheet files on disk, by file.
QMap<QString, QString> textsOnDisk(const QString& root)
{
    QMap<QString, QString> texts;
    QDirIterator it(root, {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only the writer's sheets count. What the library keeps under .vellora is left out, so an
        // old text stored there cannot pass for a sheet still waiting.
        if (path.contains(QStringLiteral("/.vellora/")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            texts.insert(QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    return texts;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

LockKey testKey()
{
    // The test that seals the fixture and the child that opens it are separate processes, so both
    // build the key from the same fixed bytes.
    return *LockKey::fromBytes(QByteArray(32, '\x2a'));
}

} // namespace

// Run only as the child of the test below: the panel replaces across the library, killed at
// the n-th step on disk.
TEST(ReplaceAllCrashChild, DISABLED_ReplacesEverywhere)
{
    const QString library = qEnvironmentVariable("VELLORA_REPLACE_LIBRARY");
    if (library.isEmpty())
        GTEST_SKIP();
    AppState app(std::make_unique<LibraryStore>(library));
    if (qEnvironmentVariableIsSet("VELLORA_REPLACE_UNLOCKED"))
        app.library().setLockKey(testKey());
    app.library().start();
    SheetFolds folds;
    FindReplaceView view(app, folds);
    view.results()->setSynchronous(true);
    view.show();
    view.queryField()->insert(oldPhrase);
    view.replaceField()->insert(newPhrase);
    // Armed only now, so that the disk steps of opening the library are not counted and the kills
    // fall in the replacement.
    killAtStepNumber(qEnvironmentVariableIntValue("VELLORA_REPLACE_STEP"));
    view.confirmReplaceAll();
    QMessageBox* box = view.confirmation();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::AcceptRole)
            button->click();
    }
    // Writes may still be under way after the click, so the hook stays in place until they are
    // done.
    app.library().saveCycle().waitForWrites();
    FaultPoint::setHook(nullptr);
    if (!qEnvironmentVariableIsSet("VELLORA_REPLACE_UNLOCKED")) {
        // The 40 chapters and the one sheet titled with the old phrase; "Povídka" has nothing to
        // replace. The run with the key works on a smaller library, where this number does not
        // hold.
        EXPECT_EQ(view.lastReplaced(), chapters + 1);
    }
}

TEST(ReplaceAllCrash, KilledEveryFewStepsTheNextStartReplacesEverySheetOnce)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vellora-replace-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    const QString fixture = scratch.filePath(QStringLiteral("fixture"));
    const QString root = scratch.filePath(QStringLiteral("knihovna"));
    QMap<QString, QString> before;
    QStringList after;
    for (int n = 1; n <= chapters; ++n) {
        before.insert(QStringLiteral("Román/Kapitola %1.md").arg(n, 2, 10, QLatin1Char('0')),
                      chapterText(n, oldPhrase));
        after << chapterText(n, newPhrase);
    }
    // Its title changes with the text: the file takes the new title.
    before.insert(QStringLiteral("Román/Stará věta.md"), QStringLiteral("# Stará věta\n\nJen nadpis.\n"));
    after << QStringLiteral("# Stará věta, nová věta\n\nJen nadpis.\n");
    before.insert(QStringLiteral("Povídka.md"), QStringLiteral("# Povídka\n\nNic k nahrazení.\n"));
    after << QStringLiteral("# Povídka\n\nNic k nahrazení.\n");
    // Sorted and compared as plain texts: the replacement renames one sheet's file, so paths would
    // not match before and after.
    after.sort();
    QStringList beforeTexts = before.values();
    beforeTexts.sort();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fixture + u'/' + it.key()).path()));
        QFile file(fixture + u'/' + it.key());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value().toUtf8());
    }

    int halfDone = 0;
    bool finishedUnkilled = false;
    // At most 87 kill points: 1, 24, 47 and so on up to 1979. The loop ends with the first child
    // that gets through alive, since later steps would not be reached either.
    for (int step = 1; step < 2000 && !finishedUnkilled; step += 23) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        // Each kill starts from an untouched copy. The old one must be gone first, for "cp -a"
        // into an existing directory would put the fixture inside it.
        QDir(root).removeRecursively();
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), fixture, root}), 0);
        const int status =
            runChildTest("ReplaceAllCrashChild.DISABLED_ReplacesEverywhere", "VELLORA_REPLACE_",
                         {"VELLORA_REPLACE_LIBRARY=" + QFile::encodeName(root),
                          "VELLORA_REPLACE_STEP=" + QByteArray::number(step)},
                         scratch.path());
        // Two ends are accepted, SIGKILL or a clean exit. A failed assertion or another crash in
        // the child stops the test with the child's log.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status << "; the child said:\n"
            << readAll(scratch.filePath(QStringLiteral("child.log"))).toStdString();
        finishedUnkilled = !killed;

        // What the killed program left on disk.
        qsizetype replaced = 0;
        qsizetype waiting = 0;
        // The new phrase is looked for first because a replaced sheet contains the old one too; in
        // the other order it would count as waiting. "Povídka" counts as neither.
        for (const QString& text : textsOnDisk(root)) {
            if (text.contains(newPhrase))
                ++replaced;
            else if (text.contains(oldPhrase))
                ++waiting;
        }
        // The journal marks a replacement that had begun even if no sheet was reached yet:
        // replaced is then 0, waiting is 41, and the next start must still do them all.
        const bool journaled = QFileInfo::exists(root + QStringLiteral("/.vellora/zamery.json"));
        if (replaced > 0 && waiting > 0)
            ++halfDone;

        // The next start.
        LibraryStore store(root);
        store.start();
        QStringList texts;
        for (LibrarySheet* sheet : store.sheets())
            texts << sheet->content();
        texts.sort();
        if (replaced == 0 && !journaled) {
            // Cut short before it began: nothing changed.
            EXPECT_EQ(texts, beforeTexts);
            continue;
        }
        EXPECT_EQ(texts, after) << "every sheet replaced, each once";
        // The message counts what this start had to do itself: after a kill with 10 of the 41
        // sheets replaced it names 31. When the kill came after the last sheet, no message is
        // asked for.
        if (waiting > 0) {
            ASSERT_TRUE(store.errorMessage());
            EXPECT_TRUE(store.errorMessage()->contains(
                QStringLiteral("Vellora dokončila přerušené nahrazení textu %1.")
                    .arg(TextTools::inSheets(waiting))))
                << store.errorMessage()->toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/.vellora/zamery.json")));
        EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Román/Stará věta, nová věta.md")));
        // Every old text is kept as a version.
        for (LibrarySheet* sheet : store.sheets()) {
            if (!sheet->content().contains(newPhrase))
                continue;
            QStringList versions;
            for (const SheetVersion& version : store.versions(sheet))
                versions << store.readVersion(version);
            // The old text is rebuilt by undoing the replacement and must be among the versions;
            // others may be there as well.
            QString old = sheet->content();
            old.replace(newPhrase, oldPhrase);
            EXPECT_TRUE(versions.contains(old)) << sheet->relPath().toStdString();
        }
    }
    EXPECT_TRUE(finishedUnkilled);
    EXPECT_GE(halfDone, 3) << "kills that fell among the sheets";
}

// Cut short before it reached a locked sheet, and the library opens again without the key: the
// plain sheets are finished and the locked one is named as left, with what to do.
TEST(ReplaceAllCrash, ALockedSheetTheNextStartCannotOpenIsNamedAsLeft)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vellora-replace-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    const QString fixture = scratch.filePath(QStringLiteral("fixture"));
    const QString root = scratch.filePath(QStringLiteral("knihovna"));
    {
        ASSERT_TRUE(QDir().mkpath(fixture));
        for (int n = 1; n <= 3; ++n) {
            QFile file(fixture + QStringLiteral("/Kapitola %1.md").arg(n, 2, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(chapterText(n, oldPhrase).toUtf8());
        }
        QFile locked(fixture + QStringLiteral("/Zamčená.md"));
        ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
        locked.write(QStringLiteral("# Zamčená\n\n%1 pod zámkem.\n").arg(oldPhrase).toUtf8());
        locked.close();
        LibraryStore built(fixture);
        built.setLockKey(testKey());
        built.start();
        storeRecordOf(built, testKey());
        for (LibrarySheet* sheet : built.sheets()) {
            if (sheet->title() == QStringLiteral("Zamčená"))
                built.libraryLock().lock(sheet);
        }
        // The sealed sheet must be on disk before the fixture is copied below.
        built.saveCycle().waitForWrites();
        built.libraryLock().forgetRememberedKey();
    }

    bool found = false;
    // One step at a time, unlike the test above: the kill has to fall between the writing of the
    // journal and that of the locked sheet, and a stride of 23 could jump over that span.
    for (int step = 1; step < 400 && !found; ++step) {
        QDir(root).removeRecursively();
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), fixture, root}), 0);
        QFile before(root + QStringLiteral("/Zamčená.md"));
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray sealed = before.readAll();
        ASSERT_TRUE(sealed.startsWith("VELLORA-ZAMCENO-1")) << sealed.constData();
        const int status =
            runChildTest("ReplaceAllCrashChild.DISABLED_ReplacesEverywhere", "VELLORA_REPLACE_",
                         {"VELLORA_REPLACE_LIBRARY=" + QFile::encodeName(root),
                          "VELLORA_REPLACE_STEP=" + QByteArray::number(step), "VELLORA_REPLACE_UNLOCKED=1"},
                         scratch.path());
        // A child that ends alive has gone past the locked sheet, so no later step can hit the
        // span looked for.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the replacement ended before the locked sheet";
        QFile after(root + QStringLiteral("/Zamčená.md"));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // Without a journal there is nothing to take up, and changed bytes mean the locked sheet
        // was already reached. Either way the next step is tried.
        if (!QFileInfo::exists(root + QStringLiteral("/.vellora/zamery.json")) || after.readAll() != sealed)
            continue;
        found = true;

        LibraryStore store(root);
        // Opened without the key: none is remembered for it.
        store.loadMeta();
        // start() is where the interrupted replacement gets finished, so the key must be gone
        // before it.
        store.libraryLock().forgetRememberedKey();
        store.start();
        QStringList texts;
        for (LibrarySheet* sheet : store.sheets())
            texts << sheet->content();
        texts.sort();
        // The sheet that stays locked gives an empty text, which sorts before the three chapters.
        EXPECT_EQ(texts, (QStringList{QString(), chapterText(1, newPhrase), chapterText(2, newPhrase),
                                      chapterText(3, newPhrase)}));
        ASSERT_TRUE(store.errorMessage());
        EXPECT_TRUE(store.errorMessage()->contains(QStringLiteral(
            "Přerušené nahrazení textu nešlo dokončit v těchto listech (zamčené listy odemkněte a "
            "nahraďte v nich znovu): Zamčená.md.")))
            << store.errorMessage()->toStdString();
        // The journal goes even though a sheet was left: the writer is told to replace there
        // again, and later starts find nothing to retry.
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/.vellora/zamery.json")));
    }
    EXPECT_TRUE(found) << "no kill fell after the journal and before the locked sheet";
}
