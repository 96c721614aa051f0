/*
 * Exercises the in-memory side of the library: sheets, groups, the raw values of statuses and
 * kinds, path handling, group locks and the loading of text. The plain tests need no folder, while
 * the fixture tests work on a store over a temporary one. Loading is the central path: raw file
 * text goes in, the sheet receives normalized or decrypted content, and the save cycle remembers
 * the disk text, the saved content, the word count and the link title. The last test reloads one
 * sheet under different keys, so its steps build on each other.
 */
#include "LibraryFixture.h"

#include "library/SaveCycle.h"
#include "library/SheetTypes.h"
#include "lock/SheetCrypto.h"

#include <QSignalSpy>

using LibraryModel = LibraryFixture;

TEST(LibrarySheet, TrashIsOnlyTheTopLevelTrashFolder)
{
    // Only a path whose first folder is exactly the trash folder counts: not a nested one, not a
    // longer name with the same beginning, and not the name without its dot.
    const std::pair<const char*, bool> cases[] = {
        {".Koš/Stará kapitola.md", true},
        {"Doručené/.Koš/x.md", false},
        {".Košík/x.md", false},
        {"Koš/x.md", false},
    };
    for (const auto& [path, trashed] : cases) {
        const LibrarySheet sheet(QString::fromUtf8(path), QString(), QDateTime(), QDateTime());
        EXPECT_EQ(sheet.trashed(), trashed) << path;
    }
}

TEST(LibrarySheet, ANewSheetStartsWithItsTextSaved)
{
    const QString text = QStringLiteral("# Kapitola první\n\nByl jednou jeden hrad.\n");
    const LibrarySheet sheet(QStringLiteral("Román/a.md"), text, QDateTime(), QDateTime());
    // This cycle has never been told about the sheet, so its answers must come from the sheet's
    // own initial text.
    const SaveCycle cycle;
    EXPECT_EQ(cycle.diskText(&sheet), text);
    EXPECT_EQ(cycle.savedContent(&sheet), text);
    // Two words in the heading and four in the sentence; the heading mark is not a word.
    EXPECT_EQ(cycle.statsBaseline(&sheet), 6);
    EXPECT_EQ(cycle.linkTitle(&sheet), QStringLiteral("Kapitola první"));
    EXPECT_EQ(sheet.goalTarget(), 1000);
    EXPECT_FALSE(sheet.id().isNull());
    EXPECT_NE(sheet.id(), LibrarySheet(QStringLiteral("b.md"), text, {}, {}).id());
}

// Raw values are matched exactly, so a capital letter or an unknown word gives no value instead of
// a default.
TEST(SheetTypes, RawValuesAreExactAndLabelsCzech)
{
    EXPECT_EQ(sheetStatusFromRaw(QStringLiteral("redakce")), SheetStatus::editing);
    EXPECT_FALSE(sheetStatusFromRaw(QStringLiteral("Redakce")).has_value());
    EXPECT_FALSE(goalKindFromRaw(QStringLiteral("pages")).has_value());
    EXPECT_EQ(entityKindFromRaw(QStringLiteral("misto")), EntityKind::place);
    // Catches a status whose written form is not accepted back.
    for (SheetStatus status : allSheetStatuses)
        EXPECT_EQ(sheetStatusFromRaw(rawValue(status)), status);
    EXPECT_EQ(label(SheetStatus::editing), QStringLiteral("K redakci"));
    EXPECT_EQ(plural(EntityKind::place), QStringLiteral("Místa"));
    EXPECT_EQ(rawValue(GoalKind::chars), QStringLiteral("chars"));
}

TEST(LibraryGroup, LeavesHaveNoChildList)
{
    const LibraryGroup leaf{QStringLiteral("Román/Kapitoly"), {}};
    const LibraryGroup node{QStringLiteral("Román"), {leaf}};
    EXPECT_FALSE(leaf.childrenOrNil().has_value());
    EXPECT_EQ(node.childrenOrNil(), QList<LibraryGroup>{leaf});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_NE(node, (LibraryGroup{QStringLiteral("Román"), {}}));
}

TEST_F(LibraryModel, PathsOfTheRoot)
{
    EXPECT_EQ(store->url(QString()), dir.path());
    EXPECT_EQ(store->url(QStringLiteral("Román/Kapitoly/Kapitola první.md")),
              dir.path() + QStringLiteral("/Román/Kapitoly/Kapitola první.md"));
    EXPECT_EQ(store->urlInside(QStringLiteral("Román/./a.md")), dir.path() + QStringLiteral("/Román/a.md"));
    // The empty path and the dot name the root itself, which url() accepts and urlInside()
    // refuses. In "Román/../../x.md" the first step up only returns to the root and the second
    // leaves it.
    for (const char* outside : {"", ".", "..", "../x.md", "Román/../../x.md", "/etc/passwd"})
        EXPECT_FALSE(store->urlInside(QString::fromUtf8(outside)).has_value()) << outside;
    EXPECT_FALSE(LibraryStore::iCloudDrive().has_value());
    EXPECT_FALSE(store->isInICloud());

    const QString home = QDir::homePath();
    EXPECT_EQ(LibraryStore::friendlyPath(home + QStringLiteral("/Documents/Knihy")),
              QStringLiteral("~/Documents/Knihy"));
    // The path is cleaned before it is shortened: the step up is resolved and the trailing slash
    // dropped.
    EXPECT_EQ(LibraryStore::friendlyPath(home + QStringLiteral("/a/../Knihy/")), QStringLiteral("~/Knihy"));
    // This begins with the same characters as the home folder but is a sibling of it, so it must
    // not get a tilde.
    EXPECT_EQ(LibraryStore::friendlyPath(home + QStringLiteral("x/Knihy")), home + QStringLiteral("x/Knihy"));
    EXPECT_EQ(LibraryStore::friendlyPath(QStringLiteral("/srv/knihy")), QStringLiteral("/srv/knihy"));
}

TEST_F(LibraryModel, LockedGroupsCoverTheirSubGroups)
{
    writeMetaFile(R"({"sheets": {}, "lockedGroups": ["A", "Deník/Soukromé"]})");
    store->loadMeta();
    // A lock reaches downwards and stops at a folder boundary: "A/B" is covered, "AB" is not. The
    // parent of a locked group stays open.
    const std::pair<const char*, bool> cases[] = {
        {"A", true},    {"A/B", true},    {"AB", false},
        {"B/A", false}, {"Deník", false}, {"Deník/Soukromé/2024", true},
        {"", false},
    };
    for (const auto& [path, locked] : cases)
        EXPECT_EQ(store->isLockedGroup(QString::fromUtf8(path)), locked) << path;

    // Decomposed accents name the same group.
    EXPECT_TRUE(store->isLockedGroup(QStringLiteral("Deni\u0301k/Soukrome\u0301")));
    store = std::make_unique<LibraryStore>(dir.path());
    // The new store has not loaded its metadata yet, so it knows of no locked groups although the
    // file lists them.
    EXPECT_FALSE(store->isLockedGroup(QStringLiteral("A")));
}

TEST_F(LibraryModel, LoadInstallsPlainText)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/a.md"), QString());
    // Mixes all three line endings. The content gets plain newlines, while the disk text keeps the
    // exact original.
    const QString raw = QStringLiteral("# Nový název\r\nDruhý řádek\rtřetí\n");
    store->load(sheet, raw);
    EXPECT_EQ(store->saveCycle().diskText(sheet), raw);
    EXPECT_EQ(sheet->content(), QStringLiteral("# Nový název\nDruhý řádek\ntřetí\n"));
    EXPECT_EQ(store->saveCycle().savedContent(sheet), sheet->content());
    // Nový, název, Druhý, řádek, třetí.
    EXPECT_EQ(store->saveCycle().statsBaseline(sheet), 5);
    EXPECT_EQ(store->saveCycle().linkTitle(sheet), QStringLiteral("Nový název"));
    EXPECT_EQ(sheet->title(), QStringLiteral("Nový název"));
    EXPECT_FALSE(sheet->encrypted());
    EXPECT_FALSE(sheet->sealed());
}

TEST_F(LibraryModel, LockedTextOpensOnlyWithTheLibraryKey)
{
    const LockKey key = *LockKey::fromBytes(QByteArray(32, 'k'));
    const LockKey wrongKey = *LockKey::fromBytes(QByteArray(32, 'w'));
    // Sealed with a Windows line ending inside, so the newlines must also be normalized after
    // decryption.
    const QString raw = *SheetCrypto::seal(QStringLiteral("# Tajný deník\r\nDnes pršelo.\n"), key);
    LibrarySheet* sheet = addSheet(QStringLiteral("Deník/2024-01-05.md"), QStringLiteral("# Starý text\n"));

    // Without a key and with a wrong one the sheet ends up equally sealed. The store counts as
    // unlocked once it holds a key, even one that does not open this text.
    for (const std::optional<LockKey>& loaded : {std::optional<LockKey>(), std::optional(wrongKey)}) {
        store->setLockKey(loaded);
        EXPECT_EQ(store->isUnlocked(), loaded.has_value());
        QSignalSpy encrypted(sheet, &LibrarySheet::encryptedChanged);
        store->load(sheet, raw);
        EXPECT_TRUE(sheet->encrypted());
        EXPECT_TRUE(sheet->sealed());
        EXPECT_TRUE(sheet->content().isEmpty());
        // The ciphertext is kept as the disk text although the content is empty.
        EXPECT_EQ(store->saveCycle().diskText(sheet), raw);
        EXPECT_EQ(store->saveCycle().statsBaseline(sheet), 0);
        // The link title keeps the last readable heading, whereas the visible title falls back to
        // the file name because there is no content.
        EXPECT_EQ(store->saveCycle().linkTitle(sheet), QStringLiteral("Starý text"));
        EXPECT_EQ(sheet->title(), QStringLiteral("2024-01-05"));
        // The first round turns the flag on and signals once; in the second it is already on, so
        // nothing is emitted.
        EXPECT_EQ(encrypted.count(), loaded ? 0 : 1);
    }

    store->setLockKey(key);
    store->load(sheet, raw);
    EXPECT_TRUE(sheet->encrypted());
    EXPECT_FALSE(sheet->sealed());
    EXPECT_EQ(sheet->content(), QStringLiteral("# Tajný deník\nDnes pršelo.\n"));
    // Tajný, deník, Dnes, pršelo.
    EXPECT_EQ(store->saveCycle().statsBaseline(sheet), 4);
    EXPECT_EQ(sheet->title(), QStringLiteral("Tajný deník"));
    EXPECT_EQ(store->saveCycle().linkTitle(sheet), QStringLiteral("Tajný deník"));

    // Without its magic line the file is plain again.
    store->load(sheet, QStringLiteral("Odemčeno\n"));
    EXPECT_FALSE(sheet->encrypted());
    EXPECT_FALSE(sheet->sealed());
    EXPECT_EQ(sheet->title(), QStringLiteral("Odemčeno"));

    store->setLockKey(std::nullopt);
    EXPECT_FALSE(store->isUnlocked());
}
