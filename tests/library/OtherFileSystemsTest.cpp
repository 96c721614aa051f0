// The store on file systems with other rules than ext4's: renames without flags, no hard links,
// inode numbers per spelling (FUSE: exFAT, FAT, NTFS-3G, sshfs; NFS, SMB).

#include "support/FileSystemRules.h"
#include "support/LibraryFixture.h"

#include "library/SheetTypes.h"

#include <QTest>

namespace {

class OtherFileSystems : public LibraryFixture {
protected:
    // What the hidden folder holds besides what the store keeps there: a placeholder or a
    // file set aside would show here.
    QStringList hiddenFiles() const
    {
        return QDir(path(QStringLiteral(".vellora"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

// The first write of the metadata file used the flagged rename alone: on such a disk the file
// never appeared, and every favourite, status and sheet id was lost at quit.
TEST_F(OtherFileSystems, ANewLibraryOnADiskWhoseRenameTakesNoFlagsKeepsItsMetadataAcrossARestart)
{
    const FileSystemRules disk("fuse");
    writeFile(QStringLiteral("Dopis Janě.md"), "# Dopis Janě\n\nMilá Jano,\n");
    writeFile(QStringLiteral("Román/Lipová alej.md"), "# Lipová alej\n\nStromy.\n");
    startStore();
    ASSERT_FALSE(QFile::exists(metaPath()));
    store->setFavorite(sheetAt(QStringLiteral("Dopis Janě.md")), true);
    store->setStatus(sheetAt(QStringLiteral("Román/Lipová alej.md")), SheetStatus::draft);
    LibrarySheet* made = store->newSheet(QStringLiteral("Román"), QStringLiteral("# Nový\n"));
    ASSERT_NE(made, nullptr);
    store->flushAll();
    store->flushMeta();
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    ASSERT_TRUE(QFile::exists(metaPath()));
    const QString madePath = made->relPath();
    // A change over the file that is there now: the swap's two steps.
    store->setStatus(sheetAt(QStringLiteral("Dopis Janě.md")), SheetStatus::done);
    store->flushMeta();
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    restartStore();
    const LibrarySheet* letter = sheetAt(QStringLiteral("Dopis Janě.md"));
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->favorite());
    EXPECT_EQ(letter->status(), SheetStatus::done);
    ASSERT_NE(sheetAt(QStringLiteral("Román/Lipová alej.md")), nullptr);
    EXPECT_EQ(sheetAt(QStringLiteral("Román/Lipová alej.md"))->status(), SheetStatus::draft);
    ASSERT_NE(sheetAt(madePath), nullptr);
    EXPECT_EQ(sheetAt(madePath)->content(), QStringLiteral("# Nový\n"));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_FALSE(hiddenFiles().join(QLatin1Char(' ')).contains(QStringLiteral(".puvodni-")));
}

// Killed between the two steps of a replacement, the old file is aside and none is at its
// name: the next start reads the old one, and what the new write left goes.
TEST_F(OtherFileSystems, AReplacementCutShortBetweenItsStepsLeavesTheOldFile)
{
    writeFile(QStringLiteral("Dopis.md"), "# Dopis\n");
    writeFile(QStringLiteral("Román/Lipa.md.puvodni-Qw56gH"), "# Lipa\n\nCelý starý text.\n");
    writeFile(QStringLiteral(".vellora/knihovna.json.puvodni-Ab12cD"),
              R"({"sheets": {"Dopis.md": {"favorite": true}}})");
    writeFile(QStringLiteral(".vellora/knihovna.json.Xy34eF"), R"({"sheets": {}})");
    setModified(QStringLiteral(".vellora/knihovna.json.Xy34eF"), QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    startStore();
    ASSERT_NE(sheetAt(QStringLiteral("Dopis.md")), nullptr);
    EXPECT_TRUE(sheetAt(QStringLiteral("Dopis.md"))->favorite());
    ASSERT_NE(sheetAt(QStringLiteral("Román/Lipa.md")), nullptr);
    EXPECT_EQ(sheetAt(QStringLiteral("Román/Lipa.md"))->content(),
              QStringLiteral("# Lipa\n\nCelý starý text.\n"));
    EXPECT_EQ(QDir(path(QStringLiteral("Román"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Lipa.md")});
    // The sweep of what writes left behind runs beside the opening.
    const auto leftovers = [&] { return hiddenFiles().filter(QStringLiteral("knihovna.json.")).size(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return leftovers() == 0; }, 20000))
        << hiddenFiles().join(' ').toStdString();
    EXPECT_TRUE(QFile::exists(metaPath()));
}
