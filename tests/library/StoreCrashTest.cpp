// Every multi-step operation of the store killed at each of its steps on disk in turn: a child
// process runs the operation with a fault hook that kills it at the n-th step, a fresh process
// opens the library (which finishes or undoes what was cut short), and this process checks
// that the library is wholly as before or wholly as after.

#include "library/LibraryFolders.h"
#include "library/LibraryLock.h"
#include "library/SaveCycle.h"
#include "library/SheetPaths.h"
#include "lock/SheetCrypto.h"
#include "platform/ExtendedAttribute.h"
#include "platform/FaultPoint.h"
#include "platform/FileDates.h"
#include "platform/FileTags.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "support/ChildTest.h"
#include "support/LibraryFixture.h"
#include "support/SmallDisk.h"
#include "support/LockRecord.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTimeZone>

#include <atomic>
#include <cctype>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString alfaText = QStringLiteral("# Alfa\n\nPrvní text ALFAX.\n");
const QString gamaText = QStringLiteral("# Gama\n\nDruhý text.\n");
const QString betaText = QStringLiteral("# Beta\n\nV koši.\n");
const QString epsilonText = QStringLiteral("# Epsilon\n\nPovídka.\n");
const QString secretText = QStringLiteral("# Skryté\n\nTAJNÝTEXT.\n");
const QString zetaText = QStringLiteral("# Zeta\n\nZETAX zamčená.\n");
// What the operations write.
const QString alfaEdited = QStringLiteral("# Alef\n\nPrvní text ALFAX.\n");
const QString alfaHead = QStringLiteral("# Alfa\n");
const QString alfaTail = QStringLiteral("První text ALFAX.\n");
const QString joinedText = QStringLiteral("# Alfa\n\nPrvní text ALFAX.\n\n# Gama\n\nDruhý text.\n");

const QString syncthingCopy = QStringLiteral("Alfa.sync-conflict-20240101-101010-ABCDEFG.md");
const QString dropboxCopy = QStringLiteral("Alfa (Eva's conflicted copy 2024-01-02).md");
const QString copyText = QStringLiteral("# Alfa\n\nZ jiného počítače.\n");
const QString betaCopy = QStringLiteral("Beta.sync-conflict-20240103-101010-ABCDEFG.md");
// What a sync tool brings into the locked group from a computer that had not seen the lock.
const QString arrivalText = QStringLiteral("# Příchozí\n\nPŘÍCHOZÍ text z jiného počítače.\n");
const QString arrivalCopy = QStringLiteral("Tajné/Skryté.sync-conflict-20240104-101010-ABCDEFG.md");

const QDateTime alfaCreated(QDate(2020, 1, 1), QTime(8, 0), QTimeZone::utc());

LockKey testKey()
{
    return *LockKey::fromBytes(QByteArray(32, '\x2a'));
}


LibrarySheet* titled(LibraryStore& store, const QString& title)
{
    for (LibrarySheet* sheet : store.sheets()) {
        if (sheet->title() == title)
            return sheet;
    }
    return nullptr;
}

// ----- the operations, as the program runs them

struct Operation {
    const char* name;
    std::function<void(LibraryStore&)> run;
    // The texts of all sheets afterwards, besides the texts before (the fixture's).
    QStringList after;
    // Run instead of `run`, through the application's actions, as the user reaches them.
    std::function<void(AppState&)> runInApp = {};
    // The texts the versions keep once the operation changed the texts.
    QStringList safety = {};
    // The group the operation locks or unlocks, and which it is.
    QString group = {};
    bool locksGroup = false;
};

const QStringList fixtureTexts{alfaText, gamaText, betaText, epsilonText, secretText, zetaText};

QStringList replaced(QStringList texts, const QString& from, const QString& to)
{
    texts.replace(texts.indexOf(from), to);
    return texts;
}

const QList<Operation>& operations()
{
    static const QList<Operation> list{
        {"moving a sheet", [](LibraryStore& s) { s.move(titled(s, "Alfa"), QStringLiteral("Povídky")); },
         fixtureTexts},
        {"trashing", [](LibraryStore& s) { s.trash(titled(s, "Alfa")); }, fixtureTexts},
        {"restoring", [](LibraryStore& s) { s.restore(titled(s, "Beta")); }, fixtureTexts},
        {"deleting a group", [](LibraryStore& s) { s.deleteGroup(QStringLiteral("Román")); }, fixtureTexts},
        {"joining",
         [](LibraryStore& s) { s.joinSheets(titled(s, "Alfa"), titled(s, "Gama"), joinedText); },
         replaced(fixtureTexts, alfaText, joinedText),
         {},
         {alfaText, gamaText}},
        {"renaming after the title",
         [](LibraryStore& s) {
             LibrarySheet* alfa = titled(s, "Alfa");
             alfa->setContent(alfaEdited);
             s.renameToTitle(alfa);
         },
         replaced(fixtureTexts, alfaText, alfaEdited)},
        {"locking a sheet", [](LibraryStore& s) { s.libraryLock().lock(titled(s, "Alfa")); }, fixtureTexts},
        {"unlocking a sheet", [](LibraryStore& s) { s.libraryLock().removeLock(titled(s, "Zeta")); },
         fixtureTexts},
        {"an ordinary save",
         [](LibraryStore& s) {
             LibrarySheet* alfa = titled(s, "Alfa");
             alfa->setContent(alfaEdited);
             s.write(alfa);
             s.saveCycle().waitForWrites();
         },
         replaced(fixtureTexts, alfaText, alfaEdited)},
        {"splitting",
         [](LibraryStore& s) { s.splitSheet(titled(s, "Alfa"), alfaHead, alfaTail); },
         replaced(fixtureTexts, alfaText, alfaHead) + QStringList{alfaTail},
         {},
         {alfaText}},
        {"renaming a group",
         [](LibraryStore& s) { s.renameGroup(QStringLiteral("Román"), QStringLiteral("Próza")); },
         fixtureTexts},
        {"renaming a locked group",
         [](LibraryStore& s) { s.renameGroup(QStringLiteral("Tajné"), QStringLiteral("Soukromé")); },
         fixtureTexts},
        {"locking a group",
         [](LibraryStore& s) { s.libraryLock().lockGroup(QStringLiteral("Román")); },
         fixtureTexts,
         {},
         {},
         QStringLiteral("Román"),
         true},
        {"unlocking a group",
         [](LibraryStore& s) { s.libraryLock().unlockGroup(QStringLiteral("Tajné")); },
         fixtureTexts,
         {},
         {},
         QStringLiteral("Tajné"),
         false},
        {"sealing what a sync tool brought",
         [](LibraryStore& s) {
             for (const auto& [relPath, text] :
                  {std::pair{QStringLiteral("Tajné/Příchozí.md"), arrivalText}, {arrivalCopy, copyText}}) {
                 QFile file(s.url(relPath));
                 ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                 file.write(text.toUtf8());
             }
             s.reload();
         },
         fixtureTexts + QStringList{arrivalText}},
        {"deleting forever", [](LibraryStore& s) { s.deleteForever(titled(s, "Beta")); },
         [] {
             QStringList texts = fixtureTexts;
             texts.removeOne(betaText);
             return texts;
         }()},
    };
    return list;
}

// ----- the child process

// The exit status of the test program run as a child with the given settings.
// With `settings`, the child keeps its settings in that file, as the program keeps them
// between runs.
int runChild(const QString& library, const QString& operation, int step, const QString& scratch,
             const QString& target = {}, const QString& settings = {})
{
    return runChildTest("StoreCrashChild.DISABLED_RunsOneOperation", "VELLORA_CRASH_",
                        {"VELLORA_CRASH_LIBRARY=" + QFile::encodeName(library),
                         "VELLORA_CRASH_OPERATION=" + operation.toUtf8(),
                         "VELLORA_CRASH_STEP=" + QByteArray::number(step),
                         "VELLORA_CRASH_TARGET=" + QFile::encodeName(target),
                         "VELLORA_CRASH_SETTINGS=" + QFile::encodeName(settings)},
                        scratch);
}

} // namespace

// Run only as the child of the crash tests.
TEST(StoreCrashChild, DISABLED_RunsOneOperation)
{
    const QString library = qEnvironmentVariable("VELLORA_CRASH_LIBRARY");
    if (library.isEmpty())
        GTEST_SKIP();
    const QString name = qEnvironmentVariable("VELLORA_CRASH_OPERATION");
    if (const QString settings = qEnvironmentVariable("VELLORA_CRASH_SETTINGS"); !settings.isEmpty())
        Settings::useFile(settings);
    stepsBeforeKill() = qEnvironmentVariableIntValue("VELLORA_CRASH_STEP");
    const auto found = std::find_if(operations().cbegin(), operations().cend(),
                                    [&](const Operation& operation) { return name == operation.name; });
    if (found != operations().cend() && found->runInApp) {
        AppState app(std::make_unique<LibraryStore>(library));
        app.library().setLockKey(testKey());
        app.library().start();
        FaultPoint::setHook(&killAtStep);
        found->runInApp(app);
        app.library().saveCycle().waitForWrites();
        FaultPoint::setHook(nullptr);
        return;
    }
    LibraryStore store(library);
    if (name != QLatin1String("opening without the key"))
        store.setLockKey(testKey());
    store.start();
    if (name.isEmpty() || name == QLatin1String("opening without the key")) // only open the library
        return;
    if (name == QLatin1String("merging a library")) {
        Settings::instance().setValue(QStringLiteral("libraryPath"), library);
        FaultPoint::setHook(&killAtStep);
        store.switchRoot(qEnvironmentVariable("VELLORA_CRASH_TARGET"), true);
        FaultPoint::setHook(nullptr);
        return;
    }
    ASSERT_NE(found, operations().cend());
    FaultPoint::setHook(&killAtStep);
    found->run(store);
    store.saveCycle().waitForWrites();
    FaultPoint::setHook(nullptr);
}

class StoreCrash : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_TRUE(scratch.isValid());
        fixture = scratch.filePath(QStringLiteral("fixture"));
        buildFixture();
    }

    // Sheets with metadata, an id, notes, versions, tags, a kept creation date and two
    // conflict copies; a trashed sheet; a locked group and a locked sheet.
    void buildFixture()
    {
        LibraryStore built(fixture);
        const auto write = [&](const QString& relPath, const QString& text) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(fixture + QLatin1Char('/') + relPath).path()));
            QFile file(fixture + QLatin1Char('/') + relPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write(QStringLiteral("Román/Alfa.md"), alfaText);
        ASSERT_TRUE(FileDates::setCreated(fixture + QStringLiteral("/Román/Alfa.md"), alfaCreated));
        write(QStringLiteral("Román/") + syncthingCopy, copyText);
        write(QStringLiteral("Román/") + dropboxCopy, copyText + QStringLiteral("Dropbox\n"));
        write(QStringLiteral("Román/Gama.md"), gamaText);
        write(QStringLiteral("Román/Beta.md"), betaText);
        write(QStringLiteral("Román/") + betaCopy, copyText);
        write(QStringLiteral("Povídky/Epsilon.md"), epsilonText);
        write(QStringLiteral("Povídky/Zeta.md"), zetaText);
        write(QStringLiteral("Tajné/Skryté.md"), secretText);
        built.setLockKey(testKey());
        built.start();
        storeRecordOf(built, testKey());
        for (const char* title : {"Alfa", "Gama", "Beta", "Zeta", "Skryté"}) {
            LibrarySheet* sheet = titled(built, QString::fromUtf8(title));
            ASSERT_TRUE(sheet) << title;
            built.setSynopsis(sheet, QStringLiteral("Synopse ") + sheet->title());
            built.setFavorite(sheet, true);
            built.writeNotes(sheet, QStringLiteral("Poznámka ") + sheet->title());
            built.snapshot(sheet, sheet->content() + QStringLiteral("\nstarší verze\n"));
            ids.insert(sheet->title(), built.sheetID(sheet));
        }
        built.setTags(titled(built, "Alfa"), {QStringLiteral("modrá")});
        built.trash(titled(built, "Beta"));
        built.libraryLock().lock(titled(built, "Zeta"));
        built.libraryLock().lockGroup(QStringLiteral("Tajné"));
        built.saveCycle().waitForWrites();
        ASSERT_FALSE(built.errorMessage()) << built.errorMessage()->toStdString();
    }

    void copyFixture() const
    {
        QDir(root()).removeRecursively();
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), fixture, root()}), 0);
    }

    // The library as the next program that opens it sees it.
    void reopen(const QString& library = {})
    {
        const QString folder = library.isEmpty() ? root() : library;
        store.reset();
        const int status = runChild(folder, QString(), 0, scratch.path(), {}, childSettings);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << childLog();
        store = std::make_unique<LibraryStore>(folder);
        store->setLockKey(testKey());
        store->start();
    }

    std::string childLog() const
    {
        QFile log(scratch.filePath(QStringLiteral("child.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().right(3000).toStdString() : std::string();
    }

    QByteArray stored(const QString& relPath) const
    {
        QFile file(store->url(relPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList files() const
    {
        QStringList list;
        QDirIterator it(store->root(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            list << it.next();
        return list;
    }

    // Wholly before or wholly after, with everything attached.
    void checkLibrary(const Operation& operation, const QStringList& others = {})
    {
        QStringList texts;
        for (LibrarySheet* sheet : store->sheets())
            texts << sheet->content();
        texts.sort();
        QStringList before = fixtureTexts + others;
        QStringList after = operation.after + others;
        before.sort();
        after.sort();
        EXPECT_TRUE(texts == before || texts == after) << texts.join(QStringLiteral("|")).toStdString();
        if (texts == after && texts != before && !operation.safety.isEmpty()) {
            // The texts as they were before the operation are kept as versions.
            QStringList kept;
            for (LibrarySheet* sheet : store->sheets()) {
                for (const SheetVersion& version : store->versions(sheet))
                    kept << store->readVersion(version);
            }
            for (const QString& text : operation.safety)
                EXPECT_TRUE(kept.contains(text)) << "no version of " << text.toStdString();
        }
        if (!operation.group.isEmpty()) {
            // The group is listed as locked exactly when all its sheets are sealed.
            const bool listed = store->isLockedGroup(operation.group);
            for (LibrarySheet* sheet : store->sheets()) {
                if (sheet->isIn(operation.group))
                    EXPECT_EQ(SheetCrypto::isLocked(QString::fromUtf8(stored(sheet->relPath()))), listed)
                        << sheet->relPath().toStdString();
            }
        }

        QSet<QString> listedIdentities;
        for (LibrarySheet* sheet : store->sheets()) {
            const QString title = sheet->title();
            const QString identity = title == QLatin1String("Alef") || sheet->content() == alfaHead
                                         ? QStringLiteral("Alfa")
                                         : title;
            listedIdentities.insert(identity);
            if (!ids.contains(identity))
                continue;
            SCOPED_TRACE(sheet->relPath().toStdString());
            EXPECT_EQ(store->existingSheetID(sheet), ids.value(identity));
            EXPECT_EQ(sheet->synopsis(), QStringLiteral("Synopse ") + identity);
            EXPECT_TRUE(sheet->favorite());
            EXPECT_EQ(store->readNotes(sheet), QStringLiteral("Poznámka ") + identity);
            EXPECT_FALSE(store->versions(sheet).isEmpty());
            if (sheet->trashed()) {
                // Restore sends it back where it came from, not to the inbox.
                const auto entry = store->meta().sheets.value(sheet->relPath());
                EXPECT_TRUE(entry.originalPath.has_value());
            }
            const QString raw = QString::fromUtf8(stored(sheet->relPath()));
            const bool sealed = SheetCrypto::isLocked(raw);
            EXPECT_TRUE(sealed || !store->isLockedGroup(SheetPaths::folderOf(sheet->relPath())))
                << "a sheet of a locked group in plain text";
            if (sealed) {
                for (const SheetVersion& version : store->versions(sheet)) {
                    QFile file(version.url);
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    EXPECT_TRUE(SheetCrypto::isLocked(QString::fromUtf8(file.readAll())))
                        << "a plain version";
                }
            }
            // Every competing text still reads whole, sealed or not.
            for (const ConflictVersion& version : store->conflictVersions(sheet)) {
                EXPECT_FALSE(version.unreadableLock);
                EXPECT_FALSE(version.text.isEmpty());
            }
            if (identity == QLatin1String("Alfa")) {
                const QString path = store->url(sheet->relPath());
                EXPECT_EQ(FileTags::read(path), QStringList{QStringLiteral("modrá")});
                EXPECT_EQ(FileDates::created(path), alfaCreated);
                // The other computers' texts are still offered with it.
                EXPECT_EQ(store->conflictVersions(sheet).size(), 3);
            }
        }
        // A sheet deleted forever takes its versions, notes and metadata along.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            if (listedIdentities.contains(it.key()))
                continue;
            SCOPED_TRACE("gone: " + it.key().toStdString());
            EXPECT_FALSE(QFileInfo::exists(store->url(QStringLiteral(".vellora/verze/") + it.value())));
            EXPECT_FALSE(QFileInfo::exists(store->url(QStringLiteral(".vellora/poznamky/") + it.value())));
            for (const auto& entry : store->meta().sheets)
                EXPECT_NE(entry.id, it.value());
        }
        // The secret group keeps its lock under any name, unless the operation unlocks it.
        LibrarySheet* secret = titled(*store, "Skryté");
        ASSERT_TRUE(secret);
        const bool secretLocked = store->isLockedGroup(SheetPaths::folderOf(secret->relPath()));
        EXPECT_TRUE(secretLocked || operation.name == std::string("unlocking a group"));

        // No plain text of a locked sheet anywhere, no temporary file, no journal left.
        static const QRegularExpression temporary(QStringLiteral("\\.(md|json)\\.[A-Za-z0-9]{6}$"));
        QStringList markers;
        for (LibrarySheet* sheet : store->sheets()) {
            if (!SheetCrypto::isLocked(QString::fromUtf8(stored(sheet->relPath()))))
                continue;
            for (const QString& marker : {QStringLiteral("ALFAX"), QStringLiteral("ZETAX"),
                                          QStringLiteral("TAJNÝTEXT"), QStringLiteral("PŘÍCHOZÍ")}) {
                if (sheet->content().contains(marker))
                    markers << marker;
            }
        }
        EXPECT_TRUE(markers.contains(QStringLiteral("TAJNÝTEXT")) || !secretLocked);
        const QString rootPrefix = store->root() + QLatin1Char('/');
        for (const QString& file : files()) {
            EXPECT_FALSE(temporary.match(file).hasMatch()) << file.toStdString();
            // Nothing in a locked group is plain, the sync tools' copies included.
            const QString folder = SheetPaths::folderOf(file.mid(rootPrefix.size()));
            if (file.startsWith(rootPrefix) && !folder.isEmpty() && !folder.startsWith(QLatin1Char('.')) &&
                store->isLockedGroup(folder)) {
                EXPECT_TRUE(SheetCrypto::isLocked(QString::fromUtf8(stored(file.mid(rootPrefix.size())))))
                    << "plain in a locked group: " << file.toStdString();
            }
            EXPECT_FALSE(file.endsWith(QStringLiteral("/.vellora/zamery.json")));
            QFile read(file);
            ASSERT_TRUE(read.open(QIODevice::ReadOnly));
            const QString bytes = QString::fromUtf8(read.readAll());
            for (const QString& marker : markers)
                EXPECT_FALSE(bytes.contains(marker)) << marker.toStdString() << " in " << file.toStdString();
        }
    }

    QTemporaryDir scratch{QDir::tempPath() + QStringLiteral("/vellora-crash-XXXXXX")};
    QString fixture;
    QHash<QString, QString> ids;
    // The settings the children share, when they must outlive one of them.
    QString childSettings;
};

namespace {

// Each kill costs a few program starts: the steps of one operation are dealt round to
// `shares` cases, each taking every `shares`-th step from its own first, so that the cases
// run beside one another and each ends well inside its time limit on a loaded machine.
// Together they kill the operation at every step, and each sees it run to its end.
struct StepShare {
    int variant;
    int firstStep;
    int shares;
};

void PrintTo(const StepShare& share, std::ostream* out)
{
    *out << "case " << share.variant << ", every " << share.shares << ". step from " << share.firstStep;
}

std::vector<StepShare> stepShares(int variants, int shares)
{
    std::vector<StepShare> cases;
    for (int variant = 0; variant < variants; ++variant) {
        for (int first = 1; first <= shares; ++first)
            cases.push_back({variant, first, shares});
    }
    return cases;
}

std::string shareName(const std::string& variant, const StepShare& share)
{
    return variant + "_FromStep" + std::to_string(share.firstStep);
}

} // namespace

// One case per operation and share of its steps, so that each runs beside the others and has
// its own time limit.
class StoreCrashOperation : public StoreCrash, public ::testing::WithParamInterface<StepShare> {};

TEST_P(StoreCrashOperation, KilledAtEachStepEndsWhollyBeforeOrAfter)
{
    const Operation& operation = operations().at(GetParam().variant);
    int finishedAt = 0;
    for (int step = GetParam().firstStep; step < 200; step += GetParam().shares) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        copyFixture();
        const int status = runChild(root(), QString::fromUtf8(operation.name), step, scratch.path());
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << childLog();
        reopen();
        checkLibrary(operation);
        if (HasFailure())
            break;
        if (!killed) {
            finishedAt = step;
            break;
        }
    }
    // Killed at its first and second step at least (the cases that start there say so).
    EXPECT_GT(finishedAt, 2) << "an operation of several steps";
    // The last run went through: the library is as after.
    QStringList texts;
    for (LibrarySheet* sheet : store->sheets())
        texts << sheet->content();
    texts.sort();
    QStringList after = operation.after;
    after.sort();
    EXPECT_EQ(texts, after);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreCrashOperation,
                         ::testing::ValuesIn(stepShares(int(operations().size()), 2)),
                         [](const ::testing::TestParamInfo<StepShare>& info) {
                             std::string name;
                             for (const char c : std::string(operations().at(info.param.variant).name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return shareName(name, info.param);
                         });

// Killed at each step of a switch with merge, the program starts again on the library its
// settings name, the user goes on working there, and later the other folder is opened too:
// the library in use stays whole with the work done after the crash, nothing of it moves
// into the other folder, and no cut copy is left in either. Still on the old library, the
// user moves it again, and each sheet arrives once. The target lies on the same file system
// (moves are renames) or on a tmpfs of its own (moves are copies).
class StoreCrashMerge : public StoreCrash, public ::testing::WithParamInterface<StepShare> {
protected:
    void TearDown() override
    {
        store.reset();
        disk.unmount();
        StoreCrash::TearDown();
    }
    SmallDisk disk;
};

TEST_P(StoreCrashMerge, KilledAtEachStepLeavesOneWholeLibraryWhereTheSettingsPoint)
{
    QString target = scratch.filePath(QStringLiteral("Cíl"));
    const bool anotherFileSystem = GetParam().variant == 1;
    if (anotherFileSystem) {
        const QString folder = scratch.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (const std::string refused = disk.mount(folder, "64m"); !refused.empty())
            GTEST_SKIP() << refused;
        // The sheets' tags and creation dates live in extended attributes.
        if (ExtendedAttribute::write(folder, "user.vellora.probe", "1") == ENOTSUP)
            GTEST_SKIP() << "this kernel's tmpfs keeps no extended attributes";
        target = folder + QStringLiteral("/Cíl");
    }
    const QString letter = QStringLiteral("# Dopis\n\nZ cílové knihovny.\n");
    const QString afterCrash = QStringLiteral("# Po pádu\n\nNapsáno po pádu.\n");
    childSettings = scratch.filePath(QStringLiteral("settings.ini"));
    const Operation merge{"merging a library", {}, fixtureTexts};
    const auto sheetFiles = [](const QString& folder) {
        QStringList found;
        QDirIterator it(folder, {QStringLiteral("*.md")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relPath = it.next().mid(folder.size() + 1);
            // Neither the hidden data folder nor a move's hidden copies hold sheets.
            if (!relPath.startsWith(QStringLiteral(".vellora")) &&
                !relPath.contains(QStringLiteral("/.vellora")))
                found << relPath;
        }
        return found;
    };
    for (int step = GetParam().firstStep; step < 400; step += GetParam().shares) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        copyFixture();
        QDir(target).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/Doručené")));
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/.vellora")));
        QFile file(target + QStringLiteral("/Doručené/Dopis.md"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(letter.toUtf8());
        file.close();
        QFile meta(target + QStringLiteral("/.vellora/knihovna.json"));
        ASSERT_TRUE(meta.open(QIODevice::WriteOnly));
        meta.write(R"({"sheets": {"Doručené/Dopis.md": {"synopsis": "Synopse Dopis"}}})");
        meta.close();
        QFile::remove(childSettings);

        const int status =
            runChild(root(), QString::fromUtf8(merge.name), step, scratch.path(), target, childSettings);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << childLog();
        const QString named =
            QSettings(childSettings, QSettings::IniFormat).value(QStringLiteral("libraryPath")).toString();
        ASSERT_TRUE(named == root() || named == target) << named.toStdString();
        const QString other = named == root() ? target : root();
        const QStringList otherSheets =
            named == root() ? QStringList{QStringLiteral("Doručené/Dopis.md")} : QStringList{};

        reopen(named);
        const QStringList others = named == target ? QStringList{letter} : QStringList{};
        checkLibrary(merge, others);
        if (named == target) {
            LibrarySheet* sheet = titled(*store, "Dopis");
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->synopsis(), QStringLiteral("Synopse Dopis"));
        }
        EXPECT_EQ(sheetFiles(other), otherSheets);
        if (!killed) {
            EXPECT_GT(step, 5);
            EXPECT_EQ(named, target);
            // Nothing of the library stays behind, its record included.
            QDirIterator left(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
        }

        // The user works on, and opens the other folder later.
        ASSERT_TRUE(store->newSheet(QStringLiteral("Povídky"), afterCrash));
        ASSERT_TRUE(titled(*store, "Gama"));
        store->setStatus(titled(*store, "Gama"), SheetStatus::draft);
        store->flushAll();
        store.reset();
        const int opened = runChild(other, QString(), 0, scratch.path(), {}, childSettings);
        ASSERT_TRUE(WIFEXITED(opened) && WEXITSTATUS(opened) == 0) << childLog();
        EXPECT_EQ(sheetFiles(other), otherSheets);
        reopen(named);
        checkLibrary(merge, others + QStringList{afterCrash});
        ASSERT_TRUE(titled(*store, "Gama"));
        EXPECT_EQ(titled(*store, "Gama")->status(), SheetStatus::draft);
        // No copy of the cut-short move is left half-made in either folder.
        for (const QString& folder : {root(), target}) {
            QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
            while (all.hasNext()) {
                const QString found = all.next();
                EXPECT_FALSE(found.contains(QStringLiteral(".vellora-presun-"))) << found.toStdString();
                // (The metadata file's lock file is empty by design.)
                EXPECT_FALSE(all.fileInfo().isFile() && all.fileInfo().size() == 0 &&
                             !found.contains(QStringLiteral("/.vellora/")))
                    << found.toStdString();
            }
        }

        if (named == root()) {
            // The user moves the library again: every sheet arrives once.
            store->switchRoot(target, true);
            EXPECT_EQ(store->root(), target);
            EXPECT_FALSE(store->errorMessage()) << store->errorMessage()->toStdString();
            Settings::instance().remove(QStringLiteral("libraryPath"));
            reopen(target);
            checkLibrary(merge, QStringList{letter, afterCrash});
            EXPECT_EQ(sheetFiles(root()), QStringList{});
        }

        if (HasFailure() || !killed)
            return;
    }
    FAIL() << "the merge never finished";
}

INSTANTIATE_TEST_SUITE_P(Store, StoreCrashMerge, ::testing::ValuesIn(stepShares(2, 8)),
                         [](const ::testing::TestParamInfo<StepShare>& info) {
                             return shareName(info.param.variant == 1 ? "OntoAnotherFileSystem" : "OnOneFileSystem",
                                              info.param);
                         });

TEST_F(StoreCrash, AGroupLockCutShortWithoutTheKeyAtHandIsFinishedAtTheNextUnlock)
{
    for (const char* name : {"locking a group", "unlocking a group"}) {
        SCOPED_TRACE(name);
        const Operation& operation =
            *std::find_if(operations().cbegin(), operations().cend(),
                          [&](const Operation& listed) { return listed.name == std::string(name); });
        bool seen = false;
        for (int step = 1; step < 200 && !seen; ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            // The fixture holds the record of the test key: a password exists to wait for.
            copyFixture();
            const int status = runChild(root(), QString::fromUtf8(name), step, scratch.path());
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "never cut short half way";
            store.reset();
            const int opened = runChild(root(), QStringLiteral("opening without the key"), 0, scratch.path());
            ASSERT_TRUE(WIFEXITED(opened) && WEXITSTATUS(opened) == 0) << childLog();
            // Cut short after the group's listing changed and before its last sheet followed.
            store = std::make_unique<LibraryStore>(root());
            store->start();
            const bool pending = QFileInfo::exists(store->url(QStringLiteral(".vellora/zamery.json")));
            if (!pending)
                continue;
            seen = true;
            EXPECT_EQ(store->isLockedGroup(operation.group), operation.locksGroup);
            ASSERT_TRUE(store->libraryLock().unlock(testKey(), false));
            store->saveCycle().waitForWrites();
            EXPECT_EQ(store->isLockedGroup(operation.group), operation.locksGroup);
            for (LibrarySheet* sheet : store->sheets()) {
                if (sheet->isIn(operation.group))
                    EXPECT_EQ(SheetCrypto::isLocked(QString::fromUtf8(stored(sheet->relPath()))),
                              operation.locksGroup)
                        << sheet->relPath().toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(store->url(QStringLiteral(".vellora/zamery.json"))));
        }
        EXPECT_TRUE(seen);
    }
}
