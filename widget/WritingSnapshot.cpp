/*
 * Decodes the JSON of daily word counts and answers questions about single days, the streak and
 * the last week. The read function passes the file's bytes to decode, which returns a complete
 * snapshot or nothing. Streak and lastWeek step through local calendar dates and look each one up
 * through the date version of words, whose key format is also the one sample writes.
 */
#include "WritingSnapshot.h"

#include "system/WidgetBridge.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString dayKey(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString WritingSnapshot::filePath()
{
    return WidgetBridge::defaultFilePath();
}

std::optional<WritingSnapshot> WritingSnapshot::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

std::optional<WritingSnapshot> WritingSnapshot::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue days = object.value(QLatin1String("days"));
    const QJsonValue updated = object.value(QLatin1String("updated"));
    const QJsonValue goal = object.value(QLatin1String("dailyGoal"));
    if (!days.isObject() || !updated.isString())
        return std::nullopt;
    WritingSnapshot snapshot;
    snapshot.updated = QDateTime::fromString(updated.toString(), Qt::ISODate);
    if (!snapshot.updated.isValid())
        return std::nullopt;
    const QJsonObject dayObject = days.toObject();
    for (auto it = dayObject.begin(); it != dayObject.end(); ++it) {
        if (!it.value().isDouble())
            return std::nullopt;
        // The conversion drops a fraction, so 12.7 becomes 12. Negative counts are stored as they
        // are and raised to 0 only on lookup.
        snapshot.days.insert(it.key(), qint64(it.value().toDouble()));
    }
    // A missing goal and an explicit null both mean no goal; another type that is not a number
    // rejects the whole snapshot.
    if (!goal.isUndefined() && !goal.isNull()) {
        if (!goal.isDouble())
            return std::nullopt;
        snapshot.dailyGoal = qint64(goal.toDouble());
    }
    return snapshot;
}

WritingSnapshot WritingSnapshot::sample(const QDateTime& now)
{
    static constexpr qint64 counts[] = {420, 0, 610, 780, 350, 900, 512};
    WritingSnapshot snapshot;
    const QDate today = now.toLocalTime().date();
    // The first count lands six days back and the last, 512, on today.
    for (int k = 0; k < 7; ++k)
        snapshot.days.insert(dayKey(today.addDays(k - 6)), counts[k]);
    snapshot.dailyGoal = 500;
    snapshot.updated = now;
    return snapshot;
}

QDateTime WritingSnapshot::nextReload(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    // The start of the day is asked for because a clock change can skip 00:00 in some time zones.
    const QDateTime midnight = local.date().addDays(1).startOfDay();
    const QDateTime inAnHour = local.addSecs(3600);
    // At 23:20 midnight wins over 00:20; at 10:00 the result is 11:00.
    return midnight < inAnHour ? midnight : inAnHour;
}

qint64 WritingSnapshot::words(const QDateTime& moment) const
{
    return words(moment.toLocalTime().date());
}

qint64 WritingSnapshot::words(const QDate& day) const
{
    // A day without an entry counts as 0, which lets callers ask for any date.
    return std::max<qint64>(days.value(dayKey(day), 0), 0);
}

int WritingSnapshot::streak(const QDateTime& moment) const
{
    // A goal below 1 would make every day count, empty ones too, and the count would never
    // end: such a goal (from a file written by other means) counts as 1.
    const qint64 threshold = std::max<qint64>(dailyGoal.value_or(1), 1);
    QDate day = moment.toLocalTime().date();
    // An unfinished today does not break the streak; counting then starts from yesterday, and
    // gives 0 if that day fell short too.
    if (words(day) < threshold)
        day = day.addDays(-1);
    // Every counted day has an entry of its own, so the count never passes their number.
    int count = 0;
    // The threshold is at least 1, so a day without an entry stops the loop. With the sample data,
    // 512 and 900 reach 500 and 350 does not, which gives 2.
    while (count < days.size() && words(day) >= threshold) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

QList<WritingSnapshot::Day> WritingSnapshot::lastWeek(const QDateTime& moment) const
{
    const QDate today = moment.toLocalTime().date();
    QList<Day> week;
    // Days without an entry are added with 0 words, so the list has seven items even for an empty
    // snapshot.
    for (int offset = -6; offset <= 0; ++offset) {
        const QDate date = today.addDays(offset);
        week.append({date, words(date)});
    }
    return week;
}
