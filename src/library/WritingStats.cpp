#include "library/WritingStats.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace {

// Dates in the file are seconds since 2001-01-01 00:00:00 UTC, the reference date of the
// format's first writer.
constexpr qint64 referenceDateMs = 978307200000;

double toReferenceSeconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch() - referenceDateMs) / 1000.0;
}

QDateTime fromReferenceSeconds(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0) + referenceDateMs);
}

// A JSON number that is a whole 64-bit integer; 12.5 or "12" is a type error.
std::optional<qint64> integerOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    // toInteger keeps the exact value of integers beyond 2^53 that the parser stored exactly.
    const qint64 exact = value.toInteger(0);
    if (exact == 0 && number != 0)
        return std::nullopt;
    return exact;
}

std::optional<QMap<QString, qint64>> dayMapOf(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, qint64> map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto count = integerOf(it.value());
        if (!count)
            return std::nullopt;
        map.insert(it.key(), *count);
    }
    return map;
}

// A JSON array whose every item decodes; one bad item makes the whole list a type error.
template <typename Decode>
auto listOf(const QJsonValue& value, Decode decodeItem)
    -> std::optional<QList<typename decltype(decodeItem(value))::value_type>>
{
    using Item = typename decltype(decodeItem(value))::value_type;
    if (!value.isArray())
        return std::nullopt;
    QList<Item> list;
    for (const QJsonValue& item : value.toArray()) {
        const auto decoded = decodeItem(item);
        if (!decoded)
            return std::nullopt;
        list.append(*decoded);
    }
    return list;
}

std::optional<QList<qint64>> integerListOf(const QJsonValue& value)
{
    return listOf(value, integerOf);
}

std::optional<SprintRecord> sprintOf(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue date = object.value(QLatin1String("date"));
    const auto minutes = integerOf(object.value(QLatin1String("minutes")));
    const auto words = integerOf(object.value(QLatin1String("words")));
    if (!date.isDouble() || !std::isfinite(date.toDouble()) || !minutes || !words)
        return std::nullopt;
    return SprintRecord{fromReferenceSeconds(date.toDouble()), *minutes, *words};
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

// Decodes an optional member: absent or null gives nothing; a present value must decode.
template <typename T, typename Decode>
bool readOptional(const QJsonObject& object, const char* key, std::optional<T>& field, Decode decode)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    field = decode(value);
    return field.has_value();
}

std::optional<QList<SprintRecord>> sprintListOf(const QJsonValue& value)
{
    return listOf(value, sprintOf);
}

QDate today()
{
    return Clock::now().toLocalTime().date();
}

void padToDay(std::optional<QList<qint64>>& hours)
{
    if (hours && hours->size() < WritingStats::hoursPerDay)
        hours->resize(WritingStats::hoursPerDay, 0);
}

} // namespace

QString WritingStats::dayKey(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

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
            array.append(QJsonObject{{QLatin1String("date"), toReferenceSeconds(sprint.date)},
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
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    WritingStats stats;
    const auto days = dayMapOf(object.value(QLatin1String("days")));
    if (!days)
        return std::nullopt;
    stats.days = *days;
    const bool readable = readOptional(object, "dailyGoal", stats.dailyGoal, integerOf) &&
                          readOptional(object, "sprints", stats.sprints, sprintListOf) &&
                          readOptional(object, "minutes", stats.minutes, dayMapOf) &&
                          readOptional(object, "hourWords", stats.hourWords, integerListOf) &&
                          readOptional(object, "hourMinutes", stats.hourMinutes, integerListOf);
    if (!readable)
        return std::nullopt;
    return stats;
}

WritingStats WritingStats::repaired() const
{
    WritingStats stats = *this;
    if (stats.dailyGoal)
        stats.dailyGoal = std::max<qint64>(*stats.dailyGoal, 1);
    padToDay(stats.hourWords);
    padToDay(stats.hourMinutes);
    return stats;
}

qint64 WritingStats::words(const QDate& day) const
{
    return std::max<qint64>(days.value(dayKey(day), 0), 0);
}

qint64 WritingStats::words(const QDateTime& moment) const
{
    return words(moment.toLocalTime().date());
}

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
    const QDate first = today();
    qint64 wordSum = 0;
    qint64 minuteSum = 0;
    for (qint64 i = 0; i < n; ++i) {
        const QDate day = first.addDays(-i);
        wordSum += words(day);
        minuteSum += minutesOn(day);
    }
    if (minuteSum < 10)
        return std::nullopt;
    return std::llround(double(wordSum) / (double(minuteSum) / 60.0));
}

double WritingStats::averagePace(qint64 n) const
{
    // A count below 1 has no days to average; answering 0 keeps callers clear of NaN.
    if (n < 1)
        return 0.0;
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

qint64 WritingStats::streak() const
{
    const qint64 goal = effectiveGoal();
    QDate day = today();
    if (words(day) < goal)
        day = day.addDays(-1);
    qint64 count = 0;
    while (words(day) >= goal) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}
