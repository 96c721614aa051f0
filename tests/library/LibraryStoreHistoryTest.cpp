#include "LibraryFixture.h"

#include "lock/SheetCrypto.h"
#include "platform/Clock.h"

#include <QSignalSpy>

namespace {

class LibraryStoreHistory : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
    }
    void TearDown() override { Clock::useSystemTime(); }

    QStringList versionNames(LibrarySheet* sheet) const
    {
        QStringList names;
        for (const LibraryStore::SheetVersion& version : store->versions(sheet))
            names.append(version.fileName());
        return names;
    }

    QString versionFolder(LibrarySheet* sheet) const
    {
        return dir.filePath(QStringLiteral(".vellora/verze/") + store->existingSheetID(sheet).value_or("-"));
    }

    QString stamp(const QDateTime& moment) const { return VersionFolder(QString()).stamp(moment); }

    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
    const LockKey key = LockKey::fromBytes(QByteArray(32, '\x21')).value();
};

TEST_F(LibraryStoreHistory, SnapshotsOfOneSecondAreNumberedAndListedNewestFirst)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/Kapitola.md"));
    EXPECT_TRUE(store->versions(sheet).isEmpty());
    EXPECT_FALSE(store->existingSheetID(sheet)) << "listing gives no id";

    QSignalSpy revisions(store.get(), &LibraryStore::versionsRevisionChanged);
    for (const char* text : {"# Jedna\n", "# Dvě\n", "# Tři\n"})
        store->snapshot(sheet, QString::fromUtf8(text));
    const QString s = stamp(start);
    EXPECT_EQ(versionNames(sheet), (QStringList{s + "-3.md", s + "-2.md", s + ".md"}));
    EXPECT_EQ(revisions.count(), 3);
    EXPECT_EQ(store->readVersion(store->versions(sheet).first()), QStringLiteral("# Tři\n"));
    EXPECT_EQ(sheet->lastSnapshot, start);

    // The newest text again only moves the time of the last snapshot.
    Clock::advance(5000);
    store->snapshot(sheet, QStringLiteral("# Tři\n"));
    EXPECT_EQ(store->versions(sheet).size(), 3);
    EXPECT_EQ(revisions.count(), 3);
    EXPECT_EQ(sheet->lastSnapshot, start.addSecs(5));
}

TEST_F(LibraryStoreHistory, BlankTrashedAndSealedSheetsGetNoVersion)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"));
    store->snapshot(sheet, QStringLiteral(" \n\t\n"));
    EXPECT_FALSE(store->existingSheetID(sheet));
    EXPECT_FALSE(sheet->lastSnapshot);

    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/Stará.md"));
    store->snapshot(trashed, QStringLiteral("# Stará\n"));
    LibrarySheet* sealed = addSheet(QStringLiteral("Tajné.md"));
    store->load(sealed, *SheetCrypto::seal(QStringLiteral("# Tajné\n"), key));
    ASSERT_TRUE(sealed->sealed());
    store->snapshot(sealed, QStringLiteral("# Tajné\n"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral(".vellora/verze"))).exists());
}

TEST_F(LibraryStoreHistory, AnEncryptedSheetKeepsLockedVersionsAndNoneWhileLocked)
{
    store->setLockKey(key);
    LibrarySheet* sheet = addSheet(QStringLiteral("Tajné.md"));
    store->load(sheet, *SheetCrypto::seal(QStringLiteral("# Tajné\n"), key));
    ASSERT_TRUE(sheet->encrypted() && !sheet->sealed());

    store->snapshot(sheet, QStringLiteral("# Tajné\nprvní\n"));
    const QList<LibraryStore::SheetVersion> versions = store->versions(sheet);
    ASSERT_EQ(versions.size(), 1);
    QFile file(versions[0].url);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("VELLORA-ZAMCENO-1\n"));
    EXPECT_EQ(store->readVersion(versions[0]), QStringLiteral("# Tajné\nprvní\n"));

    store->setLockKey(std::nullopt);
    EXPECT_EQ(store->readVersion(versions[0]), QString());
    Clock::advance(2000);
    store->snapshot(sheet, QStringLiteral("# Tajné\ndruhý\n"));
    EXPECT_EQ(store->versions(sheet).size(), 1);
}

TEST_F(LibraryStoreHistory, NamingAVersionWritesNazvyJsonAndTellsTheViews)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"));
    store->snapshot(sheet, QStringLiteral("# A\n"));
    QSignalSpy revisions(store.get(), &LibraryStore::versionsRevisionChanged);
    const LibraryStore::SheetVersion version = store->versions(sheet).first();

    store->nameVersion(version, QStringLiteral(" Před úpravami "));
    EXPECT_EQ(store->versions(sheet).first().name, QStringLiteral("Před úpravami"));
    QFile names(versionFolder(sheet) + QStringLiteral("/nazvy.json"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(names.readAll()).object().value(version.fileName()).toString(),
              QStringLiteral("Před úpravami"));

    store->nameVersion(version, QStringLiteral("   "));
    EXPECT_EQ(store->versions(sheet).first().name, std::nullopt);
    EXPECT_EQ(revisions.count(), 2);
}

TEST_F(LibraryStoreHistory, ConflictVersionsListThisComputersTextFirst)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/Kapitola.md"), QStringLiteral("# Kapitola\nmoje\n"));
    sheet->setUpdatedAt(start);
    QDir(dir.path()).mkpath(QStringLiteral("Román"));
    QFile copy(dir.filePath(QStringLiteral("Román/Kapitola.sync-conflict-20260301-120000-ABCDEF1.md")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("# Kapitola\njejich\n");
    copy.close();

    const QList<LibraryStore::ConflictVersion> versions = store->conflictVersions(sheet);
    ASSERT_EQ(versions.size(), 2);
    EXPECT_FALSE(versions[0].version);
    EXPECT_EQ(versions[0].text, QStringLiteral("# Kapitola\nmoje\n"));
    EXPECT_EQ(versions[0].date, start);
    EXPECT_EQ(versions[1].device, QStringLiteral("ABCDEF1"));
    EXPECT_EQ(versions[1].text, QStringLiteral("# Kapitola\njejich\n"));
}

TEST_F(LibraryStoreHistory, ImagesGoBesideTheSheetsGroup)
{
    LibrarySheet* inGroup = addSheet(QStringLiteral("Román/Kapitola.md"));
    LibrarySheet* atTop = addSheet(QStringLiteral("Úvod.md"));
    const auto first = store->storeImage(inGroup, LibraryImageSource::bytes("A", QStringLiteral("png")));
    const auto second = store->storeImage(inGroup, LibraryImageSource::bytes("B", QStringLiteral("png")));
    EXPECT_EQ(first, QStringLiteral("![obrázek](.obrazky/obrazek-2026-03-01-140509.png)"));
    EXPECT_EQ(second, QStringLiteral("![obrázek](.obrazky/obrazek-2026-03-01-140509-2.png)"));
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QStringLiteral("Román/.obrazky/obrazek-2026-03-01-140509-2.png"))));

    EXPECT_TRUE(store->storeImage(atTop, LibraryImageSource::bytes("C", QStringLiteral("png"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".obrazky/obrazek-2026-03-01-140509.png"))));

    EXPECT_FALSE(
        store->storeImage(atTop, LibraryImageSource::file(dir.filePath(QStringLiteral("není.png")))));
    ASSERT_TRUE(store->errorMessage());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Obrázek nelze uložit: ")));
}

} // namespace
