/*
 * Saves a sheet and its metadata onto a small mounted disk with no room left, and checks that the
 * files written earlier keep their bytes and that the failure is reported. The fixture mounts the
 * disk, writes one sheet, starts the store on it and keeps the metadata file's bytes for
 * comparison. A test then fills the disk, makes a change and waits for the write before it reads
 * the problem. Both tests run once per text size.
 */
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "platform/Clock.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime start(QDate(2025, 3, 10), QTime(10, 0));

// Gives an empty array for an unreadable file as well as an empty one, so a comparison means
// something only when the expected bytes are known not to be empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text of about `bytes` bytes that starts with a title.
QString textOfSize(qsizetype bytes)
{
    QString text = QStringLiteral("# Nový text\n\n");
    // The length counts characters, not UTF-8 bytes: for 300 the loop stops at 301 characters, the
    // cut leaves 300, and "ý" makes that 301 bytes on disk.
    while (text.size() < bytes)
        text += QStringLiteral("slovo ");
    return text.left(bytes);
}

} // namespace

// A library on a tmpfs of its own, so that the test can fill the disk. Mounting needs root,
// which the developers' machines and CI have; elsewhere the tests are skipped.
class FullDiskTest : public ::testing::TestWithParam<qsizetype> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Mounted before anything is created in the folder, because a mount hides what the folder
        // held until then.
        if (const std::string why = disk.mount(dir.path(), "256k"); !why.empty())
            GTEST_SKIP() << why;
        Clock::setNow(start);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Doručené")));
        QFile sheetFile(sheetPath());
        ASSERT_TRUE(sheetFile.open(QIODevice::WriteOnly));
        sheetFile.write(oldText);
        // Closing writes out the buffered text, so the store finds the whole sheet when it starts.
        sheetFile.close();
        store = std::make_unique<LibraryStore>(dir.path());
        store->start();
        sheet = store->sheets().value(0);
        ASSERT_NE(sheet, nullptr);
        // The favourite gives the metadata file a record to hold, so there are old bytes to
        // compare with later.
        store->setFavorite(sheet, true);
        store->flushMeta();
        oldMeta = readAll(metaPath());
        ASSERT_FALSE(oldMeta.isEmpty());
        ASSERT_FALSE(store->errorMessage());
    }

    void TearDown() override
    {
        // The store goes before the unmount, since it works in the folder on that disk.
        store.reset();
        Clock::useSystemTime();
        disk.unmount();
    }

    // The filler lies in the library's root, so it does not show up in the listing of "Doručené".
    void fillDisk() const { ASSERT_TRUE(SmallDisk::fill(dir.filePath(QStringLiteral("filler.bin")))); }

    QString sheetPath() const { return dir.filePath(QStringLiteral("Doručené/Stará.md")); }
    QString metaPath() const { return dir.filePath(QStringLiteral(".vellora/knihovna.json")); }

    const QByteArray oldText = QByteArrayLiteral("# Stará\n\nText, který se nesmí ztratit.\n");
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-full-XXXXXX")};
    SmallDisk disk;
    std::unique_ptr<LibraryStore> store;
    LibrarySheet* sheet = nullptr;
    QByteArray oldMeta;
};

TEST_P(FullDiskTest, ASaveOntoAFullDiskReportsTheErrorAndLeavesTheOldFileWhole)
{
    const QString text = textOfSize(GetParam());
    fillDisk();
    sheet->setContent(text);
    store->write(sheet);
    // The write runs in the background; without the wait the problem could be read before the
    // write has failed.
    store->saveCycle().waitForWrites();

    const std::optional<QString> problem = store->unsavedTexts().problem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->startsWith(QStringLiteral("Nepodařilo se uložit"))) << problem->toStdString();
    EXPECT_EQ(readAll(sheetPath()), oldText);
    EXPECT_EQ(sheet->content(), text) << "the text stays in memory";
    EXPECT_NE(store->saveCycle().savedContent(sheet), text) << "the next save tries again";
    const QStringList left = QDir(dir.filePath(QStringLiteral("Doručené"))).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("Stará.md")}) << "no temporary file is left behind";
}

TEST_P(FullDiskTest, AMetadataChangeOntoAFullDiskIsReportedAndLeavesTheFileWhole)
{
    // A longer record, so that the file no longer fits the space it had.
    store->setSynopsis(sheet, textOfSize(GetParam()));
    store->flushMeta();
    // The longer synopsis has changed the file since SetUp, so the bytes to compare with are read
    // again before the disk is filled.
    oldMeta = readAll(metaPath());
    store->setErrorMessage(std::nullopt);
    fillDisk();
    // With 300 the synopsis grows from 300 to 400 characters, so the record differs and needs more
    // room than before.
    store->setSynopsis(sheet, textOfSize(GetParam() + 100));
    // Written in the background: the failure is told once the write is done.
    store->flushMeta();

    const std::optional<QString> problem = store->unsavedTexts().problem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->startsWith(QStringLiteral("Metadata knihovny"))) << problem->toStdString();
    EXPECT_EQ(readAll(metaPath()), oldMeta);
}

INSTANTIATE_TEST_SUITE_P(SheetSizes, FullDiskTest, ::testing::Values(300, 8 * 1024, 40 * 1024),
                         [](const ::testing::TestParamInfo<qsizetype>& info) {
                             // Test names allow letters and digits but no spaces or hyphens; 8 *
                             // 1024 gives "8192Bytes".
                             return std::to_string(info.param) + "Bytes";
                         });
