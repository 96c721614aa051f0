#include <gtest/gtest.h>

#include "platform/AttributeTools.h"
#include "platform/FileDates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

struct FileDatesTest : ::testing::Test {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-dates-XXXXXX")};
    QString file;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("Kapitola.md"));
        save("první\n");
    }

    // An atomic save, as the store writes sheets: a new file replaces the old one.
    void save(const QByteArray& text)
    {
        QSaveFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        ASSERT_TRUE(f.commit());
    }
};

TEST_F(FileDatesTest, CreationDateComesFromTheAttributeElseTheBirthTime)
{
    const QDateTime birth = QFileInfo(file).birthTime();
    ASSERT_TRUE(birth.isValid()); // ext4 reports birth times
    EXPECT_EQ(FileDates::created(file), birth);

    const QDateTime created = utc(2019, 11, 5, 8, 15, 30, 125);
    ASSERT_TRUE(FileDates::setCreated(file, created));
    EXPECT_EQ(FileDates::created(file), created);

    // An attribute that holds no date is passed over.
    ASSERT_TRUE(AttributeTools::set(file, QStringLiteral("user.vellora.created"), QStringLiteral("nesmysl")));
    EXPECT_EQ(FileDates::created(file), birth);
}

TEST_F(FileDatesTest, AtomicSaveLosesTheAttributeUntilItIsSetAgain)
{
    const QDateTime created = utc(2020, 2, 29, 23, 59, 59, 999);
    ASSERT_TRUE(FileDates::setCreated(file, created));
    save("druhá\n");
    EXPECT_NE(FileDates::created(file), created);
    ASSERT_TRUE(FileDates::setCreated(file, created));
    EXPECT_EQ(FileDates::created(file), created);
}

TEST_F(FileDatesTest, StoredFormIsIsoTextInUtcWithMilliseconds)
{
    const QDateTime prague(QDate(2024, 3, 1), QTime(10, 30, 0, 250), QTimeZone(3600));
    ASSERT_TRUE(FileDates::setCreated(file, prague));
    EXPECT_EQ(AttributeTools::get(file, QStringLiteral("user.vellora.created")),
              QByteArray("2024-03-01T09:30:00.250Z"));

    const struct {
        const char* text;
        QDateTime date;
    } cases[] = {
        {"2024-03-01T09:30:00.250Z", utc(2024, 3, 1, 9, 30, 0, 250)},
        {"2024-03-01T09:30:00Z", utc(2024, 3, 1, 9, 30, 0)},
        {"2024-03-01T10:30:00.250+01:00", utc(2024, 3, 1, 9, 30, 0, 250)},
        {" 2024-03-01T09:30:00Z\n", utc(2024, 3, 1, 9, 30, 0)},
        {"", QDateTime()},
        {"1709285400", QDateTime()},
        {"2024-13-01T09:30:00Z", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileDates::decode(c.text), c.date);
    }
}

TEST_F(FileDatesTest, ModificationTimeCanBeSetWithoutTouchingTheCreationDate)
{
    const QDateTime created = utc(2001, 1, 1, 0, 0, 0);
    ASSERT_TRUE(FileDates::setCreated(file, created));
    for (const QDateTime& modified : {utc(2003, 6, 7, 12, 0, 1, 500), utc(1969, 12, 31, 23, 59, 59, 500)}) {
        SCOPED_TRACE(modified.toString(Qt::ISODateWithMs).toStdString());
        ASSERT_TRUE(FileDates::setModified(file, modified));
        EXPECT_EQ(FileDates::modified(file), modified);
        EXPECT_EQ(FileDates::created(file), created);
    }
}

TEST_F(FileDatesTest, MissingFileOrInvalidDateFails)
{
    const QString missing = dir.filePath(QStringLiteral("chybi.md"));
    EXPECT_FALSE(FileDates::created(missing).isValid());
    EXPECT_FALSE(FileDates::modified(missing).isValid());
    EXPECT_FALSE(FileDates::setCreated(missing, utc(2020, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(FileDates::setModified(missing, utc(2020, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(FileDates::setCreated(file, QDateTime()));
    EXPECT_FALSE(FileDates::setModified(file, QDateTime()));
}

} // namespace

namespace {

// The time zone for the length of a test, Prague's by default: summer time starts and ends there.
struct ZoneFor {
    QByteArray saved = qgetenv("TZ");
    bool had = qEnvironmentVariableIsSet("TZ");
    explicit ZoneFor(const char* zone)
    {
        qputenv("TZ", zone);
        FileDates::refreshTimeZone();
    }
    ~ZoneFor()
    {
        if (had)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        FileDates::refreshTimeZone();
    }
};

// A file's date is the same instant as Qt's own local time of it and shows the same wall-clock
// time, also in the hour in which summer time starts or ends and in years with other rules.
TEST(FileDatesZone, LocalDatesShowTheOffsetOfTheirOwnInstant)
{
    const QDateTime instants[] = {
        utc(2024, 1, 15, 12, 0, 0),        // winter, +01:00
        utc(2024, 7, 15, 12, 0, 0, 250),   // summer, +02:00
        utc(2024, 3, 31, 0, 59, 59, 999),  // the last moment of winter time
        utc(2024, 3, 31, 1, 0, 0),         // the first of summer time
        utc(2024, 3, 31, 1, 30, 0),        // within the hour the clocks moved
        utc(2024, 10, 27, 0, 30, 0, 1),    // the repeated hour, first time round
        utc(2024, 10, 27, 1, 30, 0),       // and the second
        utc(1946, 7, 1, 10, 0, 0),         // a summer time of other rules, before 1970
        utc(1979, 4, 1, 0, 30, 0),         // the day summer time came back
        utc(1969, 12, 31, 23, 59, 59, 500), // just before the epoch
        utc(2024, 10, 5, 15, 15, 0),        // Lord Howe moves by half an hour at 15:30 UTC:
        utc(2024, 10, 5, 15, 45, 0),        // an hour with two offsets
    };
    for (const char* zone : {"Europe/Prague", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        const ZoneFor inZone(zone);
        for (const QDateTime& instant : instants) {
            const qint64 ms = instant.toMSecsSinceEpoch();
            SCOPED_TRACE(std::string(zone) + " " + instant.toString(Qt::ISODateWithMs).toStdString());
            const QDateTime expected = instant.toLocalTime();
            // Twice: the second comes from what the first kept.
            for (int round = 0; round < 2; ++round) {
                const QDateTime date = FileDates::localTime(ms);
                EXPECT_EQ(date, expected);
                EXPECT_EQ(date.toMSecsSinceEpoch(), ms);
                EXPECT_EQ(date.offsetFromUtc(), expected.offsetFromUtc());
                EXPECT_EQ(date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                          expected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
            }
        }
    }
    EXPECT_FALSE(FileDates::localTime(0).isValid());
}

// A file read by the scan's path shows its time in the zone in force when it is read, even when
// the zone changed since the last file was read on that thread.
TEST_F(FileDatesTest, AnOpenFileShowsItsTimeInTheZoneInForce)
{
    const QDateTime summer = utc(2023, 8, 1, 6, 0, 0);
    ASSERT_TRUE(FileDates::setModified(file, summer));
    for (const char* zone : {"Europe/Prague", "Asia/Tokyo"}) {
        const ZoneFor inZone(zone);
        QFile open(file);
        ASSERT_TRUE(open.open(QIODevice::ReadOnly));
        const FileDates::Dates dates = FileDates::ofOpenFile(open.handle(), file);
        EXPECT_EQ(dates.modified, summer);
        EXPECT_EQ(dates.modifiedMs, summer.toMSecsSinceEpoch());
        EXPECT_EQ(dates.modified.toString(QStringLiteral("HH:mm")),
                  QString::fromLatin1(QByteArrayView(zone) == "Asia/Tokyo" ? "15:00" : "08:00"))
            << zone;
    }
}

} // namespace
