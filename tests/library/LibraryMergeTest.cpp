// Moving a library into a folder that already holds one, through the store's switch as the
// settings window calls it: every sheet ends with its own text, metadata, notes, versions and
// conflict copies, no two sheets share an id, and a move that cannot be made whole leaves
// both folders as they were.

#include "library/LibraryFolders.h"
#include "platform/Clock.h"
#include "platform/ExtendedAttribute.h"
#include "platform/FileDates.h"
#include "platform/FileTags.h"
#include "platform/Settings.h"
#include "support/LibraryFixture.h"
#include "support/SmallDisk.h"

#include <QDirIterator>
#include <QProcess>
#include <QTimeZone>

namespace {

const QDateTime start(QDate(2025, 3, 10), QTime(10, 0));
const QString copyName = QStringLiteral("Dopis.sync-conflict-20240101-101010-ABCDEFG.md");

QString nfd(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D);
}

// What one sheet holds once the move is over.
struct Expected {
    QString path;
    QString text;
    QString synopsis = {};
    QString notes = {};
    QStringList versions = {}; // the texts its versions keep
    QStringList copies = {};   // the other computers' texts offered with it
    bool favorite = false;
};

} // namespace

class LibraryMergeTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_TRUE(other.isValid());
        Clock::setNow(start);
        Settings::instance().remove(QStringLiteral("libraryPath"));
        target = other.filePath(QStringLiteral("Cíl"));
    }
    void TearDown() override
    {
        store.reset();
        Settings::instance().remove(QStringLiteral("libraryPath"));
        Clock::useSystemTime();
    }

    // The target library, made by the program as the user made it.
    void buildTarget(const std::function<void(LibraryStore&)>& fill) const
    {
        LibraryStore library(target);
        library.start();
        fill(library);
        library.saveCycle().waitForWrites();
        library.flushMeta();
        ASSERT_FALSE(library.errorMessage()) << library.errorMessage()->toStdString();
    }

    static LibrarySheet* sheetIn(LibraryStore& library, const QString& relPath)
    {
        for (LibrarySheet* sheet : library.sheets()) {
            if (sheet->relPath() == relPath)
                return sheet;
        }
        return nullptr;
    }

    QStringList versionTexts(LibrarySheet* sheet) const
    {
        QStringList texts;
        for (const SheetVersion& version : store->versions(sheet))
            texts << store->readVersion(version);
        texts.sort();
        return texts;
    }

    // The library now open is exactly `expected`, sheet by sheet, and no two sheets share an id.
    void expectLibrary(const QList<Expected>& expected)
    {
        EXPECT_FALSE(store->errorMessage()) << store->errorMessage()->toStdString();
        ASSERT_EQ(store->root(), target);
        QStringList paths;
        for (const Expected& sheet : expected)
            paths << sheet.path;
        paths.sort();
        QStringList listed = sheetPaths();
        listed.sort();
        EXPECT_EQ(listed, paths);
        QSet<QString> ids;
        for (const Expected& want : expected) {
            SCOPED_TRACE(want.path.toStdString());
            LibrarySheet* sheet = sheetAt(want.path);
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->content(), want.text);
            EXPECT_EQ(sheet->synopsis(), want.synopsis);
            EXPECT_EQ(sheet->favorite(), want.favorite);
            EXPECT_EQ(store->readNotes(sheet), want.notes);
            QStringList versions = want.versions;
            versions.sort();
            EXPECT_EQ(versionTexts(sheet), versions);
            QStringList copies;
            for (const ConflictVersion& version : store->conflictVersions(sheet).mid(1))
                copies << version.text;
            EXPECT_EQ(copies, want.copies);
            EXPECT_EQ(sheet->hasConflict(), !want.copies.isEmpty());
            if (const std::optional<QString> id = store->existingSheetID(sheet)) {
                EXPECT_FALSE(ids.contains(*id)) << "two sheets with the id " << id->toStdString();
                ids.insert(*id);
            }
        }
        // Nothing of the old library stays behind, and nothing half-made is left in the new one.
        EXPECT_TRUE(tree(root()).isEmpty()) << tree(root()).keys().join(QLatin1Char(',')).toStdString();
        for (const QString& path : tree(target).keys())
            EXPECT_FALSE(path.contains(QStringLiteral("vellora-presun"))) << path.toStdString();
    }

    QTemporaryDir other{QDir::tempPath() + QStringLiteral("/vellora-other-XXXXXX")};
    QString target;
};

// The source still lists a sheet whose file was renamed outside the program; the target has
// a sheet of its own at that path. The target's sheet keeps its id, favourite, synopsis,
// notes and versions; the stale entry lands only where the target has nothing.
TEST_F(LibraryMergeTest, AStaleEntryOfTheMovedLibraryNeverReplacesWhatTheTargetKeeps)
{
    QString targetId;
    buildTarget([&](LibraryStore& library) {
        LibrarySheet* letter = library.newSheet(LibraryFolders::inbox, QStringLiteral("# Dopis\n\nTady.\n"));
        ASSERT_TRUE(letter);
        ASSERT_EQ(letter->relPath(), QStringLiteral("Doručené/Dopis.md"));
        library.setFavorite(letter, true);
        library.setSynopsis(letter, QStringLiteral("Cíl"));
        library.writeNotes(letter, QStringLiteral("Poznámka cíle"));
        library.snapshot(letter, QStringLiteral("# Dopis\n\nStarší.\n"));
        targetId = library.sheetID(letter);
    });
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n\nOdsud.\n");
    writeFile(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n");
    startStore();
    LibrarySheet* letter = sheetAt(QStringLiteral("Doručené/Dopis.md"));
    store->setStatus(letter, SheetStatus::done);
    store->setSynopsis(letter, QStringLiteral("Zdroj"));
    store->writeNotes(letter, QStringLiteral("Poznámka zdroje"));
    store->setSynopsis(sheetAt(QStringLiteral("Román/Kapitola.md")), QStringLiteral("Kapitola"));
    store->flushMeta();
    // Renamed outside the program, with the program closed: the entries stay.
    store.reset();
    ASSERT_TRUE(
        QFile::rename(path(QStringLiteral("Doručené/Dopis.md")), path(QStringLiteral("Doručené/Psaní.md"))));
    ASSERT_TRUE(
        QFile::rename(path(QStringLiteral("Román/Kapitola.md")), path(QStringLiteral("Román/Díl.md"))));
    restartStore();
    ASSERT_TRUE(store->meta().sheets.contains(QStringLiteral("Doručené/Dopis.md")));

    store->switchRoot(target, true);

    expectLibrary({
        {QStringLiteral("Doručené/Dopis.md"),
         QStringLiteral("# Dopis\n\nTady.\n"),
         QStringLiteral("Cíl"),
         QStringLiteral("Poznámka cíle"),
         {QStringLiteral("# Dopis\n\nStarší.\n")},
         {},
         true},
        {QStringLiteral("Doručené/Psaní.md"), QStringLiteral("# Dopis\n\nOdsud.\n")},
        {QStringLiteral("Román/Díl.md"), QStringLiteral("# Kapitola\n")},
    });
    LibrarySheet* kept = sheetAt(QStringLiteral("Doručené/Dopis.md"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(store->existingSheetID(kept), targetId);
    EXPECT_NE(kept->status(), SheetStatus::done);
    // Where the target has nothing, the stale entry is kept, as it was in the old library.
    EXPECT_EQ(store->meta().sheets.value(QStringLiteral("Román/Kapitola.md")).synopsis,
              QStringLiteral("Kapitola"));
}

// A copy of the library (made by a file manager or a backup) moved into the library: every
// moved sheet whose id the target uses takes a new one, and its own notes, versions and
// authorship records go with it; the target's sheets keep theirs untouched.
TEST_F(LibraryMergeTest, ACopyOfTheLibraryMovedIntoItGivesEachMovedSheetItsOwnIdNotesAndVersions)
{
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n\nOriginál.\n");
    writeFile(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n\nOriginál.\n");
    startStore();
    for (LibrarySheet* sheet : store->sheets()) {
        store->setFavorite(sheet, true);
        store->setSynopsis(sheet, QStringLiteral("Společná"));
        store->writeNotes(sheet, QStringLiteral("Poznámka ") + sheet->title());
        store->snapshot(sheet, QStringLiteral("společná verze ") + sheet->title());
        store->setAuthorship(sheet, {{QStringLiteral("paste"), 0, QStringLiteral("# ") + sheet->title()}});
    }
    store->flushMeta();
    store.reset();
    // The copy becomes the target; the library goes on in its own way, then moves into it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), root(), target}), 0);
    restartStore();
    LibrarySheet* letter = sheetAt(QStringLiteral("Doručené/Dopis.md"));
    letter->setContent(QStringLiteral("# Dopis\n\nKopie.\n"));
    store->write(letter);
    store->saveCycle().waitForWrites();
    store->setSynopsis(letter, QStringLiteral("Kopie"));
    store->writeNotes(letter, QStringLiteral("Poznámka kopie"));
    store->snapshot(letter, QStringLiteral("verze kopie"));
    const QString sharedId = store->sheetID(letter);

    store->switchRoot(target, true);

    const QString original = QStringLiteral("# Dopis\n\nOriginál.\n");
    expectLibrary({
        {QStringLiteral("Doručené/Dopis.md"),
         original,
         QStringLiteral("Společná"),
         QStringLiteral("Poznámka Dopis"),
         {QStringLiteral("společná verze Dopis")},
         {},
         true},
        {QStringLiteral("Doručené/Dopis 2.md"),
         QStringLiteral("# Dopis\n\nKopie.\n"),
         QStringLiteral("Kopie"),
         QStringLiteral("Poznámka kopie"),
         // (its first save kept the new text as a version too)
         {QStringLiteral("společná verze Dopis"), QStringLiteral("# Dopis\n\nKopie.\n"),
          QStringLiteral("verze kopie")},
         {},
         true},
        {QStringLiteral("Román/Kapitola.md"),
         QStringLiteral("# Kapitola\n\nOriginál.\n"),
         QStringLiteral("Společná"),
         QStringLiteral("Poznámka Kapitola"),
         {QStringLiteral("společná verze Kapitola")},
         {},
         true},
        {QStringLiteral("Román/Kapitola 2.md"),
         QStringLiteral("# Kapitola\n\nOriginál.\n"),
         QStringLiteral("Společná"),
         QStringLiteral("Poznámka Kapitola"),
         {QStringLiteral("společná verze Kapitola")},
         {},
         true},
    });
    EXPECT_EQ(store->existingSheetID(sheetAt(QStringLiteral("Doručené/Dopis.md"))), sharedId);
    for (const char* moved : {"Doručené/Dopis 2.md", "Román/Kapitola 2.md"}) {
        LibrarySheet* sheet = sheetAt(QString::fromUtf8(moved));
        ASSERT_TRUE(sheet);
        ASSERT_EQ(store->authorship(sheet).size(), 1) << moved;
        EXPECT_EQ(store->authorship(sheet).constFirst().text, QStringLiteral("# ") + sheet->title());
    }
    // No history, notes or records merged into another sheet's under numbered names.
    for (const QString& area :
         {QStringLiteral("verze"), QStringLiteral("poznamky"), QStringLiteral("autorstvi")}) {
        for (const QString& file : tree(target + QStringLiteral("/.vellora/") + area).keys())
            EXPECT_FALSE(file.contains(QStringLiteral(" 2")))
                << area.toStdString() << "/" << file.toStdString();
    }
}

// The moved "Dopis" collides with the target's and becomes "Dopis 2": its sync conflict copy
// is renamed with it, so the target's own "Dopis" shows no conflict with another library's
// text, and the moved one still offers its other computer's text.
TEST_F(LibraryMergeTest, AMovedSheetRenamedForACollisionTakesItsConflictCopiesAlong)
{
    buildTarget([](LibraryStore& library) {
        library.newSheet(LibraryFolders::inbox, QStringLiteral("# Dopis\n\nTady.\n"));
    });
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n\nOdsud.\n");
    writeFile(QStringLiteral("Doručené/") + copyName, "# Dopis\n\nZ notebooku.\n");
    writeFile(QStringLiteral("Doručené/Psaní.md"), "# Psaní\n");
    writeFile(QStringLiteral("Doručené/Psaní.sync-conflict-20240102-101010-ABCDEFG.md"),
              "# Psaní\n\nJinde.\n");
    startStore();
    ASSERT_TRUE(sheetAt(QStringLiteral("Doručené/Dopis.md"))->hasConflict());

    store->switchRoot(target, true);

    expectLibrary({
        {QStringLiteral("Doručené/Dopis.md"), QStringLiteral("# Dopis\n\nTady.\n")},
        {QStringLiteral("Doručené/Dopis 2.md"),
         QStringLiteral("# Dopis\n\nOdsud.\n"),
         {},
         {},
         {},
         {QStringLiteral("# Dopis\n\nZ notebooku.\n")}},
        {QStringLiteral("Doručené/Psaní.md"),
         QStringLiteral("# Psaní\n"),
         {},
         {},
         {},
         {QStringLiteral("# Psaní\n\nJinde.\n")}},
    });
    EXPECT_TRUE(
        QFile::exists(target + QStringLiteral("/Doručené/Dopis 2.sync-conflict-20240101-101010-ABCDEFG.md")));
}

// A library synced from macOS names its groups decomposed: "Román" there and "Román" in the
// target are one group, merged into the target's folder under the target's spelling, with
// the group's records following; a sheet name taken in the other form is numbered.
TEST_F(LibraryMergeTest, GroupsNamedInTwoNormalisationFormsBecomeTheTargetsOneFolder)
{
    const QString novel = QStringLiteral("Román");
    buildTarget([&](LibraryStore& library) {
        ASSERT_TRUE(QDir(target).mkpath(novel));
        library.reload();
        LibrarySheet* intro = library.newSheet(novel, QStringLiteral("# Úvod\n\nCíl.\n"));
        ASSERT_TRUE(intro);
        ASSERT_EQ(intro->relPath(), novel + QStringLiteral("/Úvod.md"));
    });
    const QString decomposed = nfd(novel);
    ASSERT_NE(decomposed, novel);
    writeFile(decomposed + QStringLiteral("/Kapitola.md"), "# Kapitola\n");
    writeFile(decomposed + QLatin1Char('/') + nfd(QStringLiteral("Úvod.md")), "# Úvod\n\nZdroj.\n");
    writeFile(decomposed + QStringLiteral("/Díl 1/Scéna.md"), "# Scéna\n");
    startStore();
    store->setFavorite(sheetAt(decomposed + QStringLiteral("/Kapitola.md")), true);
    store->setGroupGoal(decomposed, LibraryStore::GroupGoal{50000, std::nullopt, std::nullopt});

    store->switchRoot(target, true);

    expectLibrary({
        {novel + QStringLiteral("/Úvod.md"), QStringLiteral("# Úvod\n\nCíl.\n")},
        {novel + QLatin1Char('/') + nfd(QStringLiteral("Úvod 2.md")), QStringLiteral("# Úvod\n\nZdroj.\n")},
        {novel + QStringLiteral("/Kapitola.md"), QStringLiteral("# Kapitola\n"), {}, {}, {}, {}, true},
        {novel + QStringLiteral("/Díl 1/Scéna.md"), QStringLiteral("# Scéna\n")},
    });
    EXPECT_EQ(QDir(target).entryList({QStringLiteral("Rom*")}, QDir::Dirs), QStringList{novel});
    EXPECT_EQ(store->groupPaths().count(novel), 1);
    EXPECT_FALSE(store->groupPaths().contains(decomposed));
    ASSERT_TRUE(store->groupGoal(novel));
    EXPECT_EQ(store->groupGoal(novel)->target, 50000);
}

// ----- onto another file system

// A library on a small file system of its own (a tmpfs), so that the test can fill it.
// Mounting needs root, which CI and the developers' machines have; elsewhere it is skipped.
class LibraryMergeDiskTest : public LibraryMergeTest {
protected:
    void SetUp() override
    {
        LibraryMergeTest::SetUp();
        const QString folder = other.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (const std::string refused = disk.mount(folder, "256k"); !refused.empty())
            GTEST_SKIP() << refused;
        target = folder + QStringLiteral("/Knihovna");
    }
    void TearDown() override
    {
        LibraryMergeTest::TearDown();
        disk.unmount();
    }

    SmallDisk disk;
};

// Six long chapters do not fit: the switch is refused with the reason, the old library stays
// in use and whole, the target keeps no cut or empty sheet and no half-made copy. Once room
// is made, the same move brings every chapter over once, with its dates, tags and records.
TEST_F(LibraryMergeDiskTest, AMoveOntoAFullDiskIsRefusedWholeAndARetryMovesEachSheetOnce)
{
    buildTarget([](LibraryStore& library) {
        library.newSheet(LibraryFolders::inbox, QStringLiteral("# Dopis\n\nTady.\n"));
    });
    const QDateTime created(QDate(2020, 1, 1), QTime(8, 0), QTimeZone::utc());
    QStringList chapters;
    for (int n = 1; n <= 6; ++n) {
        QString text = QStringLiteral("# Kapitola %1\n\n").arg(n);
        for (int word = 0; text.size() < 60 * 1024; ++word)
            text += QStringLiteral("slovo%1 ").arg(word);
        chapters << text;
        const QString relPath = QStringLiteral("Román/Kapitola %1.md").arg(n);
        writeFile(relPath, text.toUtf8());
        ASSERT_TRUE(FileDates::setCreated(path(relPath), created));
    }
    startStore();
    ASSERT_EQ(store->sheets().size(), 6);
    for (LibrarySheet* sheet : store->sheets()) {
        store->setFavorite(sheet, true);
        store->writeNotes(sheet, QStringLiteral("Poznámka ") + sheet->title());
    }
    store->setTags(sheetAt(QStringLiteral("Román/Kapitola 1.md")), {QStringLiteral("modrá")});
    store->flushMeta();
    const QMap<QString, QByteArray> before = tree(root());
    const QMap<QString, QByteArray> targetBefore = tree(target);

    store->switchRoot(target, true);

    ASSERT_TRUE(store->errorMessage().has_value());
    EXPECT_EQ(*store->errorMessage(),
              QStringLiteral("Knihovnu nelze přesunout do „%1“: na disku není místo. Nic se nepřesunulo, "
                             "Vellora dál používá původní složku.")
                  .arg(store->friendlyPath(target)));
    EXPECT_EQ(store->root(), root());
    EXPECT_EQ(LibraryStore::savedRoot(), root());
    EXPECT_EQ(tree(root()), before);
    EXPECT_EQ(tree(target), targetBefore);
    EXPECT_EQ(store->sheets().size(), 6) << "the old library is open again";

    // Room made, the same move again.
    ASSERT_TRUE(disk.resize("8m"));
    store->setErrorMessage(std::nullopt);
    store->switchRoot(target, true);

    QList<Expected> expected{{QStringLiteral("Doručené/Dopis.md"), QStringLiteral("# Dopis\n\nTady.\n")}};
    for (int n = 1; n <= 6; ++n)
        expected.append({QStringLiteral("Román/Kapitola %1.md").arg(n),
                         chapters[n - 1],
                         {},
                         QStringLiteral("Poznámka Kapitola %1").arg(n),
                         {},
                         {},
                         true});
    expectLibrary(expected);
    EXPECT_EQ(LibraryStore::savedRoot(), target);
    // Kept in extended attributes, which a tmpfs keeps only on newer kernels.
    if (ExtendedAttribute::write(target, "user.vellora.probe", "1") == ENOTSUP)
        return;
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(FileDates::created(target + QStringLiteral("/Román/Kapitola %1.md").arg(n)), created);
    EXPECT_EQ(FileTags::read(target + QStringLiteral("/Román/Kapitola 1.md")),
              QStringList{QStringLiteral("modrá")});
}
