/*
 * Checks a folder that keeps the versions of a text as files named by their local time stamp, with
 * optional names in nazvy.json beside them. The tests add versions at chosen moments, list them
 * newest first and read them back, or write files directly to set up states that adding would not
 * produce. Time is passed in and the zone is fixed, so file names can be compared literally.
 * Adding also compares the text with the newest version and prunes old ones, so the order of calls
 * decides what is left on disk.
 */
#include "library/VersionFolder.h"
#include "lock/SheetCrypto.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stamps hold local time without an offset, so a fixed zone keeps the expected file names the same
// on every machine.
const QTimeZone prague("Europe/Prague");

class VersionFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Keeps the order of the list it is given, so comparing the result also checks that the newest
    // version comes first.
    QStringList fileNames(const QList<SheetVersion>& versions) const
    {
        QStringList names;
        for (const SheetVersion& version : versions)
            names.append(version.fileName());
        return names;
    }

    QStringList filesOnDisk() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Bypasses the folder object, so a test can plant odd names, invalid bytes or more versions
    // than pruning would leave.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // For an unlocked sheet the text to compare and the content to store are the same, so the text
    // is passed twice and no key is needed. The locked test calls the folder directly because
    // there the two differ.
    VersionFolder::Added add(const QString& text, const QDateTime& now)
    {
        return folder.add(text, text, now, nullptr);
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-versions-XXXXXX")};
    // Must stay below dir: members are initialized in the order of declaration, and this one takes
    // its path from dir.
    VersionFolder folder{dir.path(), prague};
    // 14:05:09 in Prague in winter.
    const QDateTime moment = QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9, 250), QTimeZone::utc());
};

TEST_F(VersionFolderTest, VersionsOfOneSecondAreNumberedAndTheHighestNumberIsNewest)
{
    EXPECT_EQ(add(QStringLiteral("první"), moment), VersionFolder::Added::New);
    // The moment already has 250 ms, so the three versions fall at 250, 550 and 850 ms of the same
    // second and share one stamp.
    EXPECT_EQ(add(QStringLiteral("druhá"), moment.addMSecs(300)), VersionFolder::Added::New);
    EXPECT_EQ(add(QStringLiteral("třetí"), moment.addMSecs(600)), VersionFolder::Added::New);

    const QList<SheetVersion> versions = folder.list();
    // A plain descending sort of the names would put the unnumbered file first, since '-' comes
    // before '.', so the number has to be compared separately.
    EXPECT_EQ(fileNames(versions), (QStringList{"2024-03-01T14-05-09-3.md", "2024-03-01T14-05-09-2.md",
                                                "2024-03-01T14-05-09.md"}));
    for (const SheetVersion& version : versions)
        EXPECT_EQ(version.date, moment.addMSecs(-250));
    EXPECT_EQ(VersionFolder::read(versions[0], nullptr), QStringLiteral("třetí"));
    EXPECT_EQ(VersionFolder::read(versions[2], nullptr), QStringLiteral("první"));
}

TEST_F(VersionFolderTest, AVersionTakenAfterAnOlderOneOfItsSecondWasRemovedIsStillTheNewest)
{
    add(QStringLiteral("a"), moment);
    add(QStringLiteral("b"), moment);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("2024-03-01T14-05-09.md"))));
    // The new number follows the highest one present, here 2, so this becomes 3. Reusing the freed
    // unnumbered name would list the newest text as the oldest.
    add(QStringLiteral("c"), moment);
    const QList<SheetVersion> versions = folder.list();
    EXPECT_EQ(fileNames(versions), (QStringList{"2024-03-01T14-05-09-3.md", "2024-03-01T14-05-09-2.md"}));
    EXPECT_EQ(VersionFolder::read(versions[0], nullptr), QStringLiteral("c"));
}

TEST_F(VersionFolderTest, TheHourRepeatedWhenSummerTimeEndsGetsNumberedStamps)
{
    // 02:30 summer time, then 02:30 winter time an hour later: the same local stamp.
    const QDateTime first(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc());
    // Summer time ends at 01:00 UTC that day: 00:30 UTC is 02:30 at +2, and 01:30 UTC is 02:30 at
    // +1.
    add(QStringLiteral("léto"), first);
    add(QStringLiteral("zima"), first.addSecs(3600));
    const QList<SheetVersion> versions = folder.list();
    EXPECT_EQ(fileNames(versions), (QStringList{"2026-10-25T02-30-00-2.md", "2026-10-25T02-30-00.md"}));
    EXPECT_EQ(VersionFolder::read(versions[0], nullptr), QStringLiteral("zima"));
    // The stamp alone cannot tell which of the two hours was meant, so only the validity of the
    // date is checked.
    EXPECT_TRUE(versions[0].date.isValid());
}

TEST_F(VersionFolderTest, StampsParseInTheirZoneAndOddNamesAreSkipped)
{
    EXPECT_EQ(folder.stamp(moment), QStringLiteral("2024-03-01T14-05-09"));
    EXPECT_EQ(folder.parseStamp(QStringLiteral("2024-03-01T14-05-09")), moment.addMSecs(-250));
    // Skipped by the change to summer time here, yet written by a machine elsewhere.
    EXPECT_TRUE(folder.parseStamp(QStringLiteral("2026-03-29T02-30-00")).has_value());
    EXPECT_TRUE(folder.parseStamp(QStringLiteral("2026-10-25T02-30-00")).has_value());
    // In turn: a space in place of the T, a thirteenth month, missing seconds, and a word that is
    // no stamp.
    for (const char* bad : {"2024-03-01 14-05-09", "2024-13-01T14-05-09", "2024-03-01T14-05", "poznámka"})
        EXPECT_FALSE(folder.parseStamp(QString::fromUtf8(bad))) << bad;

    writeFile(QStringLiteral("2024-03-01T14-05-09.md"), "a");
    writeFile(QStringLiteral("2024-03-01T14-05-10-2.md"), "b");
    writeFile(QStringLiteral("2024-03-01T14-05-11.MD"), "c");
    writeFile(QStringLiteral("2024-03-01T14-05-12.txt"), "d");
    writeFile(QStringLiteral("poznámka.md"), "e");
    writeFile(QStringLiteral("nazvy.json"), "{}");
    // Two of the six files count. A number is accepted without an unnumbered file of the same
    // second, while the extension must be .md in lower case.
    EXPECT_EQ(fileNames(folder.list()), (QStringList{"2024-03-01T14-05-10-2.md", "2024-03-01T14-05-09.md"}));
}

TEST_F(VersionFolderTest, TheSameTextAsTheNewestAddsNoFile)
{
    EXPECT_EQ(add(QStringLiteral("Žlutý kůň"), moment), VersionFolder::Added::New);
    // Decomposed accents are the same text.
    EXPECT_EQ(add(QStringLiteral("Žlutý kůň").normalized(QString::NormalizationForm_D), moment.addSecs(5)),
              VersionFolder::Added::SameAsNewest);
    EXPECT_EQ(filesOnDisk().size(), 1);
    EXPECT_EQ(add(QStringLiteral("Jiný"), moment.addSecs(6)), VersionFolder::Added::New);
    // Only the newest version is compared: this text equals the first one, but "Jiný" lies between
    // them, so a third file is written.
    EXPECT_EQ(add(QStringLiteral("Žlutý kůň"), moment.addSecs(7)), VersionFolder::Added::New);
    EXPECT_EQ(filesOnDisk().size(), 3);
}

TEST_F(VersionFolderTest, PruningKeepsNamedVersionsAndTheNewestUnnamedOnes)
{
    // As a library kept from before the cap: more versions than are kept.
    for (int i = 0; i < 105; ++i)
        writeFile(folder.stamp(moment.addSecs(i)) + QStringLiteral(".md"),
                  QStringLiteral("text %1").arg(i).toUtf8());
    const QList<SheetVersion> all = folder.list();
    // Listing does not prune, so the surplus is still there until the next version is added.
    ASSERT_EQ(all.size(), 105);
    // Five of the oldest carry names.
    for (int i = 100; i < 105; ++i)
        folder.setName(all[i].fileName(), QStringLiteral("Jméno %1").arg(i));

    add(QStringLiteral("nový"), moment.addSecs(200));
    const QList<SheetVersion> kept = folder.list();
    // Five named and 100 unnamed versions remain. The added one made 101 unnamed, so the oldest of
    // those had to go.
    ASSERT_EQ(kept.size(), 105);
    EXPECT_EQ(VersionFolder::read(kept[0], nullptr), QStringLiteral("nový"));
    int named = 0;
    for (const SheetVersion& version : kept)
        named += version.name.has_value();
    EXPECT_EQ(named, 5);
    // The unnamed ones: the new one and the 99 newest before it (texts 104 … 6).
    EXPECT_EQ(VersionFolder::read(kept[99], nullptr), QStringLiteral("text 6"));
    // Index 99 is text 5, the oldest without a name. It goes although the named texts 4 to 0 are
    // older, and text 6 at index 98 stays.
    EXPECT_FALSE(QFile::exists(all[99].url));
    EXPECT_TRUE(QFile::exists(all[98].url));
}

TEST_F(VersionFolderTest, NamesArePrettyPrintedWithSortedKeysAndBlankNamesRemoveTheEntry)
{
    folder.setName(QStringLiteral("2024-03-01T14-05-09.md"), QStringLiteral("  Před úpravami \n"));
    folder.setName(QStringLiteral("2024-02-01T10-00-00.md"), QStringLiteral("Začátek"));
    QFile file(dir.filePath(QStringLiteral("nazvy.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The March name was set first, so the February key standing before it comes from sorting and
    // not from the order of the calls.
    EXPECT_LT(bytes.indexOf("2024-02-01"), bytes.indexOf("2024-03-01"));
    EXPECT_TRUE(bytes.contains('\n'));
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(object.value(QStringLiteral("2024-03-01T14-05-09.md")).toString(),
              QStringLiteral("Před úpravami"));

    folder.setName(QStringLiteral("2024-03-01T14-05-09.md"), QStringLiteral(" \t "));
    folder.setName(QStringLiteral("2024-02-01T10-00-00.md"), std::nullopt);
    EXPECT_TRUE(folder.names().isEmpty());

    // Valid JSON whose value is not a string: the entry is ignored, not turned into the name "5".
    writeFile(QStringLiteral("nazvy.json"), "{\"a.md\": 5}");
    EXPECT_TRUE(folder.names().isEmpty());
    // Names that cannot be parsed count as none, and setting a name then replaces the file with a
    // valid one.
    writeFile(QStringLiteral("nazvy.json"), "nesmysl");
    folder.setName(QStringLiteral("a.md"), QStringLiteral("A"));
    EXPECT_EQ(folder.names(), (QMap<QString, QString>{{"a.md", "A"}}));
}

TEST_F(VersionFolderTest, LockedVersionsOpenOnlyWithTheKey)
{
    const LockKey key = LockKey::fromBytes(QByteArray(32, '\x07')).value();
    const LockKey other = LockKey::fromBytes(QByteArray(32, '\x08')).value();
    const QString plain = QStringLiteral("Tajný text\n");
    // The first argument is the plain text used for comparison, the second the sealed form that
    // goes to disk.
    EXPECT_EQ(folder.add(plain, SheetCrypto::seal(plain, key).value(), moment, &key),
              VersionFolder::Added::New);
    // The comparison with the newest version opens it with the key.
    EXPECT_EQ(folder.add(plain, SheetCrypto::seal(plain, key).value(), moment, &key),
              VersionFolder::Added::SameAsNewest);

    const SheetVersion version = folder.list().value(0);
    QFile file(version.url);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("VELLORA-ZAMCENO-1\n"));
    EXPECT_EQ(VersionFolder::read(version, &key), plain);
    // A missing key and a wrong key give the same empty result, so a caller cannot tell them apart
    // by it.
    EXPECT_EQ(VersionFolder::read(version, nullptr), QString());
    EXPECT_EQ(VersionFolder::read(version, &other), QString());
}

TEST_F(VersionFolderTest, UnreadableFoldersAndFilesGiveNothing)
{
    EXPECT_TRUE(VersionFolder(dir.filePath(QStringLiteral("chybí")), prague).list().isEmpty());
    // The bytes FF FE are not valid UTF-8, and the whole text is then refused, not read with
    // replacement characters.
    writeFile(QStringLiteral("2024-03-01T14-05-09.md"), "\xff\xfe neplatné");
    EXPECT_EQ(VersionFolder::read(folder.list().value(0), nullptr), QString());
    // One second later than the invalid file, so it becomes the first in the list. Its CRLF line
    // ends are read as LF.
    writeFile(QStringLiteral("2024-03-01T14-05-10.md"), "řádek\r\ndruhý\r\n");
    EXPECT_EQ(VersionFolder::read(folder.list().value(0), nullptr), QStringLiteral("řádek\ndruhý\n"));
    // Adding does not create the missing folder, it reports the failure.
    EXPECT_EQ(VersionFolder(dir.filePath(QStringLiteral("chybí")), prague)
                  .add(QStringLiteral("x"), QStringLiteral("x"), moment, nullptr),
              VersionFolder::Added::Failed);
}

} // namespace
