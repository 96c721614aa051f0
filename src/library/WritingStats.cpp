/*
 * Turns the writing statistics into JSON and back, and answers questions about days, pace and
 * streaks from them. One Reader gathers the errors of all fields, so fromJson gives either a
 * complete value or nothing; repaired then evens out values that decode but are out of range. Day
 * entries are looked up through dayKey, and the queries over several days step back from today by
 * calendar date. They take their words from words(), where a negative day counts as 0.
 */
#include "library/WritingStats.h"

#include "library/JsonCoding.h"
#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace {

using JsonCoding::Reader;

// Serves both the required "days" and the optional "minutes". A bad entry is recorded in the
// reader, and fromJson checks for it at the end.
QMap<QString, qint64> dayMap(Reader& reader, const QJsonValue& value)
{
    return reader.map<QMap<QString, qint64>>(
        value, [](Reader& itemReader, const QJsonValue& item) { return itemReader.integer(item); });
}

// One bad item makes the whole list a type error.
QList<qint64> integerList(Reader& reader, const QJsonValue& value)
{
    QList<qint64> list;
    for (const QJsonValue& item : reader.array(value)) {
        list.append(reader.integer(item));
        if (!reader.ok())
            return {};
    }
    return list;
}

// A sprint that lacks one of its three fields fails the whole list, and with it the file.
QList<SprintRecord> sprintList(Reader& reader, const QJsonValue& value)
{
    QList<SprintRecord> list;
    for (const QJsonValue& item : reader.array(value)) {
        const QJsonObject object = reader.object(item);
        list.append(SprintRecord{reader.required(object, QLatin1String("date"), &Reader::date),
                                 reader.required(object, QLatin1String("minutes"), &Reader::integer),
                                 reader.required(object, QLatin1String("words"), &Reader::integer)});
        if (!reader.ok())
            return {};
    }
    return list;
}

QJsonObject dayMapJson(const QMap<QString, qint64>& map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QJsonArray integerListJson(const QList<qint64>& list)
{
    QJsonArray array;
    for (qint64 number : list)
        array.append(number);
    return array;
}

// The same conversion to local time as in dayKey, so that today's date finds the entries recorded
// today.
QDate today()
{
    return Clock::now().toLocalTime().date();
}

// A list of 10 hours gains 14 zeros; an absent list stays absent and a longer one keeps its
// length.
void padToDay(std::optional<QList<qint64>>& hours)
{
    if (hours && hours->size() < WritingStats::hoursPerDay)
        hours->resize(WritingStats::hoursPerDay, 0);
}

} // namespace

// Existing entries are found by this exact text, so changing the format would orphan them. Year
// first also makes the maps sort by date.
QString WritingStats::dayKey(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

// The local day decides: 23:30 UTC on 1 March is keyed as 2 March in a zone two hours ahead.
QString WritingStats::dayKey(const QDateTime& moment)
{
    return dayKey(moment.toLocalTime().date());
}

QByteArray WritingStats::toJson() const
{
    // QJsonObject keeps its keys sorted, so the file comes out with sorted keys at every level.
    QJsonObject object;
    object.insert(QLatin1String("days"), dayMapJson(days));
    if (dailyGoal)
        object.insert(QLatin1String("dailyGoal"), *dailyGoal);
    if (sprints) {
        QJsonArray array;
        for (const SprintRecord& sprint : *sprints) {
            // The date is stored as a number, which has to stay in the form that Reader::date
            // reads back in sprintList.
            array.append(QJsonObject{{QLatin1String("date"), JsonCoding::referenceSeconds(sprint.date)},
                                     {QLatin1String("minutes"), sprint.minutes},
                                     {QLatin1String("words"), sprint.words}});
        }
        object.insert(QLatin1String("sprints"), array);
    }
    if (minutes)
        object.insert(QLatin1String("minutes"), dayMapJson(*minutes));
    if (hourWords)
        object.insert(QLatin1String("hourWords"), integerListJson(*hourWords));
    if (hourMinutes)
        object.insert(QLatin1String("hourMinutes"), integerListJson(*hourMinutes));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<WritingStats> WritingStats::fromJson(const QByteArray& json)
{
    const std::optional<QJsonObject> parsed = JsonCoding::parseObject(json);
    if (!parsed)
        return std::nullopt;
    const QJsonObject& object = *parsed;

    Reader reader;
    WritingStats stats;
    stats.days = dayMap(reader, reader.required(object, QLatin1String("days"), &Reader::object));
    stats.dailyGoal = reader.optional(object, QLatin1String("dailyGoal"), &Reader::integer);
    stats.sprints = reader.optionalRecord(object, QLatin1String("sprints"), sprintList);
    stats.minutes = reader.optionalRecord(object, QLatin1String("minutes"), dayMap);
    stats.hourWords = reader.optionalRecord(object, QLatin1String("hourWords"), integerList);
    stats.hourMinutes = reader.optionalRecord(object, QLatin1String("hourMinutes"), integerList);
    // One check covers all the fields above, so a value filled only in part never leaves this
    // method.
    if (!reader.ok())
        return std::nullopt;
    return stats;
}

// Works on a copy and is separate from fromJson, which lets WritingLog keep the unrepaired content
// as its merge base. An unset goal stays unset.
WritingStats WritingStats::repaired() const
{
    WritingStats stats = *this;
    if (stats.dailyGoal)
        stats.dailyGoal = std::max<qint64>(*stats.dailyGoal, 1);
    padToDay(stats.hourWords);
    padToDay(stats.hourMinutes);
    return stats;
}

// Deletions can push a stored day below zero; such a day and a missing one both read as 0.
qint64 WritingStats::words(const QDate& day) const
{
    return std::max<qint64>(days.value(dayKey(day), 0), 0);
}

qint64 WritingStats::words(const QDateTime& moment) const
{
    return words(moment.toLocalTime().date());
}

// Gives 0 for a missing day or when no minutes were ever stored. Unlike words(), it passes a
// negative number through.
qint64 WritingStats::minutesOn(const QDate& day) const
{
    return minutes ? minutes->value(dayKey(day), 0) : 0;
}

qint64 WritingStats::minutesOn(const QDateTime& moment) const
{
    return minutesOn(moment.toLocalTime().date());
}

std::optional<qint64> WritingStats::wordsPerHour(qint64 n) const
{
    // Taken once, so that midnight passing during the loop cannot shift the days.
    const QDate first = today();
    qint64 wordSum = 0;
    qint64 minuteSum = 0;
    for (qint64 i = 0; i < n; ++i) {
        const QDate day = first.addDays(-i);
        wordSum += words(day);
        minuteSum += minutesOn(day);
    }
    // This also keeps the division below clear of zero, and answers for n of 0 or less, where the
    // loop adds nothing.
    if (minuteSum < 10)
        return std::nullopt;
    // For example, 300 words in 20 minutes give 300 / (20 / 60) = 900 words per hour.
    return std::llround(double(wordSum) / (double(minuteSum) / 60.0));
}

double WritingStats::averagePace(qint64 n) const
{
    // A count below 1 has no days to average; answering 0 keeps callers clear of NaN.
    if (n < 1)
        return 0.0;
    // The loop starts one day back. Days without writing count in the divisor, so 700 words on one
    // day of seven average 100.
    const QDate first = today();
    qint64 sum = 0;
    for (qint64 i = 1; i <= n; ++i)
        sum += words(first.addDays(-i));
    return double(sum) / double(n);
}

qint64 WritingStats::effectiveGoal() const
{
    // A goal below 1 would let every empty day count and the streak never end.
    return std::max<qint64>(dailyGoal.value_or(1), 1);
}

// With a goal of 200, 50 words today and 250, 300 and 100 on the days before, counting starts
// yesterday and gives 2.
qint64 WritingStats::streak() const
{
    const qint64 goal = effectiveGoal();
    QDate day = today();
    if (words(day) < goal)
        day = day.addDays(-1);
    qint64 count = 0;
    // Ends at the first day without an entry at the latest, because that reads as 0 and the goal
    // is at least 1.
    while (words(day) >= goal) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}
