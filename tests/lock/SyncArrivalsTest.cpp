// What a sync tool brings into a library from a computer that had not seen its lock yet:
// plain conflict copies beside locked sheets and a plain new sheet in a locked group.

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "lock/SheetCrypto.h"
#include "platform/KeychainFixture.h"
#include "support/LibraryFixture.h"

#include <QJsonArray>
#include <QTest>

namespace {

const QString password = QStringLiteral("heslo123");
const QString delta = QStringLiteral("Tajné/Delta.md");
const QString sigma = QStringLiteral("Volné/Sigma.md");
const QString newSheet = QStringLiteral("Tajné/Nová kapitola.md");
// From a computer that writes names decomposed, into a subgroup the sync tool made.
const QString appendix = QStringLiteral("Tajné/Přílohy/Pr\u030Ci\u0301loha.md");

// Each arrival carries a word that a locked library must never show.
struct Arrival {
    QString relPath;
    QByteArray text;
    QString marker;
};

const QList<Arrival>& arrivals()
{
    static const QList<Arrival> list{
        {QStringLiteral("Tajné/Delta.sync-conflict-20250501-101010-ABCDEFG.md"),
         "# Delta\n\nKOPIEJEDNA ze Syncthingu.\n", QStringLiteral("KOPIEJEDNA")},
        {QStringLiteral("Tajné/Delta (conflicted copy 2025-05-01 101112).md"),
         "# Delta\n\nKOPIEDVA z Nextcloudu.\n", QStringLiteral("KOPIEDVA")},
        {QStringLiteral("Volné/Sigma.sync-conflict-20250501-101010-ABCDEFG.md"),
         "# Sigma\n\nKOPIETŘI ze Syncthingu.\n", QStringLiteral("KOPIETŘI")},
        // Its heading differs from its file name: a locked library shows only the name.
        {newSheet, "# Scéna v lese\n\nNOVÁKAPITOLA přišla později.\n", QStringLiteral("NOVÁKAPITOLA")},
        {appendix, "# Příloha\n\nPŘÍLOHA z jiného počítače.\n", QStringLiteral("PŘÍLOHA")},
    };
    return list;
}

} // namespace

class SyncArrivalsTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        writeFile(delta, "# Delta\n\nDelta je zamčená ve skupině.\n");
        writeFile(sigma, "# Sigma\n\nSigma je zamčený list.\n");
        writeFile(QStringLiteral("Volné/Obyčejný.md"), "# Obyčejný\n");
        openStore();
        ASSERT_TRUE(lock().setupLock(password, {}, false));
        lock().lockGroup(QStringLiteral("Tajné"));
        lock().lock(sheetAt(sigma));
        ASSERT_TRUE(sheetAt(delta)->encrypted() && sheetAt(sigma)->encrypted());
    }

    LibraryLock& lock() const { return store->libraryLock(); }

    // Starts a store on the folder, as the program does, and watches everything it shows
    // while it is locked, from the first sheet it lists on.
    void openStore()
    {
        store = std::make_unique<LibraryStore>(dir.path());
        QObject::connect(store.get(), &LibraryStore::sheetsChanged, [this] { checkNothingShown(); });
        QObject::connect(store.get(), &LibraryStore::sheetFieldChanged, [this] { checkNothingShown(); });
        store->start();
    }

    // A locked library shows no arrival's text: not in a sheet, not among a sheet's
    // competing texts.
    void checkNothingShown()
    {
        if (store->isUnlocked())
            return;
        for (LibrarySheet* sheet : store->sheets()) {
            QStringList shown{sheet->content(), sheet->title()};
            if (sheet->hasConflict()) {
                for (const ConflictVersion& version : store->conflictVersions(sheet))
                    shown << version.text;
            }
            const QString all = shown.join(QLatin1Char('|'));
            for (const Arrival& arrival : arrivals()) {
                if (all.contains(arrival.marker))
                    leaks << arrival.marker + QStringLiteral(" in ") + sheet->relPath();
            }
        }
    }

    void writeArrivals() const
    {
        for (const Arrival& arrival : arrivals())
            writeFile(arrival.relPath, arrival.text);
    }

    // The sync tool's files, as the program's watcher brought them in.
    void waitForArrivals() const
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return sheetAt(newSheet) && sheetAt(appendix) && sheetAt(delta)->hasConflict() &&
                       sheetAt(sigma)->hasConflict();
            },
            10000));
    }

    bool sealedOnDisk(const Arrival& arrival) const
    {
        return SheetCrypto::isLocked(QString::fromUtf8(readFile(arrival.relPath)));
    }

    // While locked: the new sheet is listed by its file name as a sealed sheet, and the
    // copies are offered as texts that cannot be read yet.
    void checkHeld()
    {
        checkNothingShown();
        for (const QString& sheet : {newSheet, appendix}) {
            LibrarySheet* arrived = sheetAt(sheet);
            ASSERT_NE(arrived, nullptr);
            EXPECT_TRUE(arrived->encrypted());
            EXPECT_TRUE(arrived->sealed());
            EXPECT_EQ(arrived->title(), QFileInfo(sheet).completeBaseName());
            EXPECT_TRUE(arrived->content().isEmpty());
        }
        for (const QString& sheet : {delta, sigma}) {
            const QList<ConflictVersion> versions = store->conflictVersions(sheetAt(sheet));
            EXPECT_EQ(versions.size(), sheet == delta ? 3 : 2) << sheet.toStdString();
            for (const ConflictVersion& version : versions) {
                EXPECT_TRUE(version.text.isEmpty()) << sheet.toStdString();
                // This computer's text is the sealed sheet's own.
                EXPECT_TRUE(version.unreadableLock || !version.version) << sheet.toStdString();
            }
        }
    }

    // With the key: every arrival sealed on disk and opening to its whole text.
    void checkSealed()
    {
        ASSERT_TRUE(store->lockKey());
        for (const Arrival& arrival : arrivals()) {
            SCOPED_TRACE(arrival.relPath.toStdString());
            const QString onDisk = QString::fromUtf8(readFile(arrival.relPath));
            EXPECT_TRUE(SheetCrypto::isLocked(onDisk));
            EXPECT_EQ(SheetCrypto::open(onDisk, *store->lockKey()), QString::fromUtf8(arrival.text));
        }
        for (const Arrival& arrival : arrivals()) {
            if (arrival.relPath != newSheet && arrival.relPath != appendix)
                continue;
            LibrarySheet* arrived = sheetAt(arrival.relPath);
            ASSERT_NE(arrived, nullptr);
            EXPECT_TRUE(arrived->encrypted());
            EXPECT_FALSE(arrived->sealed());
            EXPECT_EQ(arrived->content(), QString::fromUtf8(arrival.text));
        }
        QStringList copies;
        for (const QString& sheet : {delta, sigma}) {
            for (const ConflictVersion& version : store->conflictVersions(sheetAt(sheet))) {
                EXPECT_FALSE(version.unreadableLock);
                if (version.version)
                    copies << version.text;
            }
        }
        copies.sort();
        QStringList expected;
        for (qsizetype i = 0; i < 3; ++i)
            expected << QString::fromUtf8(arrivals()[i].text);
        expected.sort();
        EXPECT_EQ(copies, expected);
    }

    MemoryKeychain keychain;
    QStringList leaks;
};

TEST_F(SyncArrivalsTest, PlainArrivalsAreHeldWhileLockedAndSealedOnceTheKeyIsAtHand)
{
    for (const bool lockedWhenTheyArrive : {true, false}) {
        SCOPED_TRACE(lockedWhenTheyArrive ? "arriving while locked" : "arriving while unlocked");
        if (lockedWhenTheyArrive) {
            lock().lockAll();
            writeArrivals();
            waitForArrivals();
            checkHeld();
            for (const Arrival& arrival : arrivals())
                EXPECT_FALSE(sealedOnDisk(arrival)) << "sealed without the key?";
            // Present at start-up, before the key is at hand.
            openStore();
            checkHeld();
            ASSERT_TRUE(lock().unlock(password, false));
        } else {
            writeArrivals();
            waitForArrivals();
            // Sealed as they come in.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return std::all_of(arrivals().cbegin(), arrivals().cend(),
                                       [&](const Arrival& arrival) { return sealedOnDisk(arrival); });
                },
                10000));
        }
        checkSealed();

        // Nothing turns plain again: a rescan, two starts, lock all.
        store->reload();
        openStore();
        openStore();
        ASSERT_TRUE(lock().unlock(password, false));
        checkSealed();
        lock().lockAll();
        for (const Arrival& arrival : arrivals())
            EXPECT_TRUE(sealedOnDisk(arrival)) << arrival.relPath.toStdString();
        EXPECT_TRUE(leaks.isEmpty()) << leaks.join(QLatin1Char('\n')).toStdString();

        // The next round starts from a library without the arrivals.
        ASSERT_TRUE(lock().unlock(password, false));
        for (const Arrival& arrival : arrivals())
            ASSERT_TRUE(QFile::remove(path(arrival.relPath)));
        store->reload();
        ASSERT_EQ(sheetAt(newSheet), nullptr);
        ASSERT_EQ(sheetAt(appendix), nullptr);
    }
}

// The author's own choice stays: a sheet freed inside a locked group is no arrival.
TEST_F(SyncArrivalsTest, ASheetFreedInsideALockedGroupStaysPlainUntilItIsLockedAgain)
{
    lock().removeLock(sheetAt(delta));
    ASSERT_FALSE(sheetAt(delta)->encrypted());
    lock().lockAll();
    openStore();
    EXPECT_FALSE(sheetAt(delta)->sealed());
    EXPECT_EQ(sheetAt(delta)->content(), QStringLiteral("# Delta\n\nDelta je zamčená ve skupině.\n"));
    ASSERT_TRUE(lock().unlock(password, false));
    EXPECT_FALSE(SheetCrypto::isLocked(QString::fromUtf8(readFile(delta))));

    // Locking the group again locks it too, and it is then held like any other.
    lock().lockGroup(QStringLiteral("Tajné"));
    EXPECT_TRUE(sheetAt(delta)->encrypted());
    EXPECT_TRUE(SheetCrypto::isLocked(QString::fromUtf8(readFile(delta))));
    EXPECT_FALSE(entryJson(delta).contains(QStringLiteral("lockRemoved")));
}

// Another computer locked a group, and only its record has come over yet: the group's plain
// sheets are held while the library is locked and sealed at the next unlock.
TEST_F(SyncArrivalsTest, AGroupLockedOnAnotherComputerHoldsItsPlainSheets)
{
    const QString plain = QStringLiteral("Volné/Obyčejný.md");
    lock().lockAll();
    QJsonObject meta = metaJson();
    meta.insert(QStringLiteral("lockedGroups"), QJsonArray{QStringLiteral("Tajné"), QStringLiteral("Volné")});
    writeMetaFile(QJsonDocument(meta).toJson());
    store->changeMeta({});
    QCoreApplication::processEvents();
    ASSERT_TRUE(store->isLockedGroup(QStringLiteral("Volné")));
    EXPECT_TRUE(sheetAt(plain)->sealed());
    EXPECT_TRUE(sheetAt(plain)->content().isEmpty());

    ASSERT_TRUE(lock().unlock(password, false));
    EXPECT_EQ(sheetAt(plain)->content(), QStringLiteral("# Obyčejný\n"));
    EXPECT_TRUE(SheetCrypto::isLocked(QString::fromUtf8(readFile(plain))));
}
