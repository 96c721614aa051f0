/*
 * Checks how the conflict copies beside a sheet are found, read and discarded. Files are written
 * into a temporary folder, and the list made from them is compared by device, text and the flag
 * for a lock that cannot be opened. The sheet's own file is never among its copies, and a copy of
 * another sheet is neither listed nor deleted. Sealed copies are tried with the right key, with
 * none and with a wrong one.
 */
#include "library/ConflictVersions.h"
#include "lock/SheetCrypto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConflictVersionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The file is closed when it goes out of scope, so the bytes are on disk by the time the
    // caller uses the returned path.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-conflicts-XXXXXX")};
    // A fixed time, so the results do not hang on the clock of the machine.
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
};

TEST_F(ConflictVersionsTest, EveryCopyIsOneCompetingTextNamedAfterItsDevice)
{
    // The order expected below agrees with the times in the names: 12:00:00, 13:00:00 and
    // 13:05:00. The third copy names no device and gets the general label; its bytes are not
    // UTF-8, so it is still listed but with empty text.
    const QString sheet = write(QStringLiteral("Kapitola.md"), "Můj text\n");
    write(QStringLiteral("Kapitola.sync-conflict-20260301-120000-ABCDEF1.md"), "Text z notebooku\r\n");
    write(QStringLiteral("Kapitola (conflicted copy jana 2026-03-01 130000).md"), "Text Jany\n");
    write(QStringLiteral("Kapitola (conflicted copy 2026-03-01 130500).md"), "\xff\xfe");
    write(QStringLiteral("Jiná.sync-conflict-20260301-120000-ABCDEF1.md"), "cizí");

    const QList<ConflictVersion> copies = ConflictVersions::copies(sheet, nullptr, now);
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[0].device, QStringLiteral("ABCDEF1"));
    // The file ends its line with CR LF, and the text must come out with LF alone.
    EXPECT_EQ(copies[0].text, QStringLiteral("Text z notebooku\n"));
    EXPECT_EQ(copies[0].version,
              dir.filePath(QStringLiteral("Kapitola.sync-conflict-20260301-120000-ABCDEF1.md")));
    EXPECT_EQ(copies[1].device, QStringLiteral("jana"));
    EXPECT_EQ(copies[1].text, QStringLiteral("Text Jany\n"));
    EXPECT_EQ(copies[2].device, QStringLiteral("Jiné zařízení"));
    EXPECT_EQ(copies[2].text, QString());
    for (const ConflictVersion& copy : copies) {
        EXPECT_FALSE(copy.id.isNull());
        EXPECT_TRUE(copy.date.isValid());
        EXPECT_FALSE(copy.unreadableLock);
    }
    EXPECT_NE(copies[0].id, copies[1].id);
    EXPECT_FALSE(ConflictVersions::thisComputer().isEmpty());

    // Discarding removes the three copies but has to spare the sheet itself and the copy that
    // belongs to "Jiná".
    ConflictVersions::discardCopies(sheet);
    EXPECT_TRUE(ConflictVersions::copies(sheet, nullptr, now).isEmpty());
    EXPECT_TRUE(QFile::exists(sheet));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Jiná.sync-conflict-20260301-120000-ABCDEF1.md"))));
}

TEST_F(ConflictVersionsTest, ALockedCopyIsOpenedWithTheKeyAndNeverListedAsCiphertext)
{
    const LockKey key = LockKey::fromBytes(QByteArray(32, '\x11')).value();
    const QString sheet =
        write(QStringLiteral("Tajné.md"), SheetCrypto::seal(QStringLiteral("můj"), key)->toUtf8());
    write(QStringLiteral("Tajné.sync-conflict-20260301-120000-ABCDEF1.md"),
          SheetCrypto::seal(QStringLiteral("jejich\n"), key)->toUtf8());

    const QList<ConflictVersion> opened = ConflictVersions::copies(sheet, &key, now);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].text, QStringLiteral("jejich\n"));
    EXPECT_FALSE(opened[0].unreadableLock);

    const LockKey other = LockKey::fromBytes(QByteArray(32, '\x12')).value();
    // A missing key and a wrong one must end alike: the copy stays in the list, flagged and
    // without text, so the sealed form is never shown as if it were writing. The cast gives both
    // list elements one type, without which the loop would not compile.
    for (const LockKey* attempt : {static_cast<const LockKey*>(nullptr), &other}) {
        const QList<ConflictVersion> locked = ConflictVersions::copies(sheet, attempt, now);
        ASSERT_EQ(locked.size(), 1);
        EXPECT_TRUE(locked[0].text.isEmpty());
        EXPECT_TRUE(locked[0].unreadableLock);
    }
}

} // namespace
