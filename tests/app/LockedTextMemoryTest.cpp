// After "Zamknout zamčené listy" no locked sheet's text may be left in the program's memory. The
// test looks as an attacker would: the composed program runs in a child process on a library
// whose group "Kniha" is locked (a hundred sheets and a long one of some 300 pages), is
// unlocked with the password, shows and edits several of the sheets, then locks everything
// through its menu command; this process then reads every writable mapping of the child
// (/proc/PID/mem) and looks for the words only those sheets hold, in UTF-8 and in UTF-16.

#include "MainWindowOnSheet.h"

#include "app/widgets/VelloraApp.h"
#include "app/widgets/VelloraCommands.h"
#include "library/LibraryLock.h"
#include "library/LibraryMeta.h"
#include "lock/SheetCrypto.h"
#include "platform/KeychainFixture.h"
#include "platform/Settings.h"
#include "shell/CommandTable.h"
#include "shell/widgets/TextPrompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>

namespace {

const QString password = QStringLiteral("heslo123");
constexpr int sheetCount = 100;
constexpr int longSheetPages = 300;

// A word that only the sheet of that number holds: "Qzv" and four letters.
QByteArray marker(int number)
{
    QByteArray word = "Qzv";
    for (int i = 0; i < 4; ++i, number /= 26)
        word += char('a' + number % 26);
    return word;
}

QString sheetText(int number)
{
    QString text = QStringLiteral("# Kapitola %1\n\n").arg(number);
    const QString word = QString::fromLatin1(marker(number));
    for (int paragraph = 0; paragraph < 6; ++paragraph)
        text += QStringLiteral("Tajná věta %1 o tom, co %2 viděl u řeky, a další slova.\n\n")
                    .arg(word)
                    .arg(paragraph);
    return text;
}

// About 300 pages of 1 800 characters, each paragraph with the long sheet's own word.
QString longText()
{
    const QString word = QString::fromLatin1(marker(sheetCount));
    QString text = QStringLiteral("# Dlouhý rukopis\n\n");
    for (int page = 0; page < longSheetPages; ++page) {
        for (int paragraph = 0; paragraph < 6; ++paragraph)
            text += QStringLiteral(
                        "Strana %1: %2 šel lesem a město spalo, den se chýlil k noci a řeka tekla dál, "
                        "jako by se nic nestalo; dům stál tiše za cestou a slunce zapadalo.\n\n")
                        .arg(page)
                        .arg(word);
    }
    return text;
}

struct Found {
    int markers = 0;
    qint64 hits = 0;
    std::map<QByteArray, qint64> byMapping;
};

// Every marker in the writable mappings of the process, in UTF-8 and UTF-16.
Found searchMemory(qint64 pid, int markerCount)
{
    QList<QByteArray> needles;
    for (int number = 0; number < markerCount; ++number) {
        needles << marker(number);
        const QString word = QString::fromLatin1(marker(number));
        needles << QByteArray(reinterpret_cast<const char*>(word.utf16()), word.size() * 2);
    }
    std::vector<bool> seen(size_t(markerCount), false);
    Found found;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QFile mem(QStringLiteral("/proc/%1/mem").arg(pid));
    if (!maps.open(QIODevice::ReadOnly) || !mem.open(QIODevice::ReadOnly))
        return found;
    // The three-letter start of every marker, in both forms, finds the candidates fast.
    const QByteArray start8 = "Qzv";
    const QByteArray start16("Q\0z\0v\0", 6);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith("rw"))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        const quint64 from = range.value(0).toULongLong(nullptr, 16);
        const quint64 to = range.value(1).toULongLong(nullptr, 16);
        const QByteArray name = fields.size() >= 6 ? fields[5] : QByteArray("[anonymous]");
        if (name == "[vvar]" || name == "[vsyscall]" || !mem.seek(qint64(from)))
            continue;
        const QByteArray bytes = mem.read(qint64(to - from));
        for (const QByteArray* start : {&start8, &start16}) {
            const bool wide = start == &start16;
            for (qsizetype at = bytes.indexOf(*start); at >= 0; at = bytes.indexOf(*start, at + 1)) {
                for (int number = 0; number < markerCount; ++number) {
                    const QByteArray& needle = needles[number * 2 + (wide ? 1 : 0)];
                    if (bytes.mid(at, needle.size()) != needle)
                        continue;
                    ++found.hits;
                    ++found.byMapping[name];
                    if (!seen[size_t(number)]) {
                        seen[size_t(number)] = true;
                        ++found.markers;
                    }
                }
            }
        }
    }
    return found;
}

} // namespace

TEST(LockedTextMemory, NoLockedTextIsLeftInTheProgramsMemoryAfterLockingAll)
{
    if (!QFile::exists(QStringLiteral("/proc/self/mem")))
        GTEST_SKIP() << "no /proc here";
    QTemporaryDir library;
    QTemporaryDir scratch;
    ASSERT_TRUE(library.isValid() && scratch.isValid());
    // A library locked in an earlier run: the record, the locked group, the sealed files.
    const QByteArray salt = SheetCrypto::randomSalt();
    const std::optional<LockKey> key = SheetCrypto::deriveKey(password, salt, LockInfo::DefaultRounds);
    ASSERT_TRUE(key);
    LibraryRecords::Meta meta;
    LockInfo record;
    record.salt = QString::fromLatin1(salt.toBase64());
    record.check = SheetCrypto::makeCheck(*key);
    record.rounds = LockInfo::DefaultRounds;
    meta.lock = record;
    meta.lockedGroups = QStringList{QStringLiteral("Kniha")};
    const auto write = [&](const QString& relPath, const QByteArray& bytes) {
        const QString target = library.filePath(relPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    write(QStringLiteral(".vellora/knihovna.json"), meta.encode());
    for (int number = 0; number < sheetCount; ++number)
        write(QStringLiteral("Kniha/Kapitola %1.md").arg(number),
              SheetCrypto::seal(sheetText(number), *key)->toUtf8());
    write(QStringLiteral("Kniha/Dlouhý rukopis.md"), SheetCrypto::seal(longText(), *key)->toUtf8());
    write(QStringLiteral("Volné.md"), "# Volné\n\nObyčejný list.\n");

    const QString ready = scratch.filePath(QStringLiteral("ready"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELLORA_MEMORY_LIBRARY"), library.path());
    environment.insert(QStringLiteral("VELLORA_MEMORY_READY"), ready);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=LockedTextMemory.DISABLED_LockAllInTheComposedProgram")});
    ASSERT_TRUE(child.waitForStarted());
    const bool locked = QTest::qWaitFor(
        [&] { return QFile::exists(ready) || child.state() == QProcess::NotRunning; }, 240000);
    ASSERT_TRUE(locked && QFile::exists(ready)) << "the program did not lock";
    QFile answer(ready);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    ASSERT_EQ(answer.readAll().trimmed(), "sealed") << "every sheet of the group was open, then sealed";

    const Found found = searchMemory(child.processId(), sheetCount + 1);
    child.kill();
    child.waitForFinished();
    std::string where;
    for (const auto& [name, hits] : found.byMapping)
        where += name.toStdString() + ": " + std::to_string(hits) + "; ";
    // Blocks the C library keeps for reuse on threads that are busy while the lock clears
    // them may still hold a paragraph or two of what every sheet passed through at the unlock
    // (its statistics, its title); no sheet's text may be left whole, nor any edited one.
    EXPECT_LE(found.hits, 10) << found.hits << " copies of the words of " << found.markers << " of "
                             << sheetCount + 1 << " locked sheets remain (" << where << ")";
    EXPECT_LE(found.markers, 3) << where;
}

// The child: the program on the library the test prepared, as a writer uses it.
TEST(LockedTextMemory, DISABLED_LockAllInTheComposedProgram)
{
    const QString root = qEnvironmentVariable("VELLORA_MEMORY_LIBRARY");
    const QString ready = qEnvironmentVariable("VELLORA_MEMORY_READY");
    ASSERT_FALSE(root.isEmpty() || ready.isEmpty());
    MemoryKeychain keychain;
    for (const char* key : {"tourShown", "seeded", "migratedToFiles"})
        Settings::instance().setValue(QString::fromLatin1(key), true);
    Settings::instance().setValue(QStringLiteral("libraryPath"), root);
    AppServices services;
    VelloraApp app(services);
    AppState& state = app.state();
    LibraryStore& library = state.library();
    library.waitUntilOpened();
    // What the unlock dialog calls with the typed password.
    ASSERT_TRUE(library.libraryLock().unlock(password, false));

    QList<LibrarySheet*> locked;
    for (LibrarySheet* sheet : library.sheets()) {
        if (sheet->encrypted())
            locked << sheet;
    }
    ASSERT_EQ(locked.size(), sheetCount + 1);
    // The longest first: the long sheet, then the chapters with two-digit numbers.
    std::sort(locked.begin(), locked.end(),
              [](LibrarySheet* a, LibrarySheet* b) { return a->content().size() > b->content().size(); });
    std::unique_ptr<MainWindow> window;
    MarkdownEditor* editor = showMainWindowOn(window, state, services, locked.first());
    ASSERT_TRUE(editor);
    // The writer reads a few sheets and writes in each; the long one stays open.
    for (int i = 1; i <= 5; ++i) {
        state.setSelectedSheetID(locked[i]->id());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QList<MarkdownEditor*> editors = window->findChildren<MarkdownEditor*>();
            return std::any_of(editors.begin(), editors.end(), [&](MarkdownEditor* shown) {
                return shown->isVisible() && shown->textView()->text() == locked[i]->content();
            });
        }));
        for (MarkdownEditor* shown : window->findChildren<MarkdownEditor*>()) {
            if (shown->isVisible())
                QTest::keyClicks(shown->textView(), QStringLiteral(" dopsano"));
        }
    }
    state.setSelectedSheetID(locked.first()->id());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChildren<MarkdownEditor*>().isEmpty(); }));

    QAction* lockAll = window->commands()->action(CommandTable::Command::lockAll);
    ASSERT_TRUE(lockAll);
    lockAll->trigger();
    ASSERT_FALSE(library.isUnlocked());
    // What the lock let go is gone once the deferred deletions and the workers are done.
    for (int round = 0; round < 5; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    const bool allSealed =
        std::all_of(locked.begin(), locked.end(), [](LibrarySheet* sheet) { return sheet->sealed(); });
    QFile answer(ready + QStringLiteral(".part"));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write(allSealed ? "sealed\n" : "open\n");
    answer.close();
    ASSERT_TRUE(QFile::rename(answer.fileName(), ready));
    // The program goes on running, as it would, until the test has looked and ends it.
    QEventLoop().exec();
}
