/*
 * Derives totals, chart series and labels from the stored writing statistics, with the day passed
 * in by the caller. Day totals and the best day both go through perDay, which drops keys that are
 * not dates and floors the counts, so damaged entries do not reach them. The writing time half
 * works on minutes and on the list of hourly words, which it first brings to a fixed length.
 * Functions that return an optional give nothing when there is no figure worth a label.
 */
#include "goals/StatsFigures.h"

#include "goals/GoalText.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace StatsFigures {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("StatsFigures", text);
}

} // namespace

std::optional<QDate> parseDayKey(const QString& key)
{
    // Formatting the parsed date back and comparing it with the key is what enforces the exact
    // form.
    const QDate date = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    // Strict: "2025-1-5" or trailing text is no day key.
    if (!date.isValid() || WritingStats::dayKey(date) != key)
        return std::nullopt;
    return date;
}

QList<DayWords> perDay(const WritingStats& stats)
{
    QList<DayWords> result;
    for (auto it = stats.days.cbegin(); it != stats.days.cend(); ++it) {
        if (const std::optional<QDate> date = parseDayKey(it.key()))
            result.append({*date, std::max<qint64>(it.value(), 0)});
    }
    return result;
}

QDate weekStart(const QDate& today)
{
    // Qt numbers Monday 1 and Sunday 7, so a Wednesday goes back 1 - 3 = -2 days and a Sunday 1 -
    // 7 = -6.
    return today.addDays(1 - today.dayOfWeek());
}

QDate monthStart(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

Tiles tiles(const WritingStats& stats, const QDate& today)
{
    Tiles result;
    result.today = stats.words(today);
    const QDate week = weekStart(today);
    const QDate month = monthStart(today);
    // Week and month are tested separately because neither contains the other: on Thursday the
    // 1st, the week also holds three days of the month before.
    for (const DayWords& day : perDay(stats)) {
        result.total += day.words;
        if (day.date >= week)
            result.week += day.words;
        if (day.date >= month)
            result.month += day.words;
    }
    return result;
}

QList<DayWords> series(const WritingStats& stats, int range, const QDate& today)
{
    QList<DayWords> result;
    // A range of 7 runs from -6 to 0, which includes today; a range of 0 starts at 1 and gives an
    // empty list.
    for (int offset = -(range - 1); offset <= 0; ++offset) {
        const QDate day = today.addDays(offset);
        result.append({day, stats.words(day)});
    }
    return result;
}

int axisStride(int range)
{
    if (range <= 14)
        return 2;
    if (range <= 30)
        return 5;
    return 15;
}

bool reachesGoal(qint64 words, std::optional<qint64> goal)
{
    return goal && words >= *goal;
}

Sprints sprintsThisWeek(const WritingStats& stats, const QDate& today)
{
    Sprints result;
    const QDateTime start(weekStart(today), QTime(0, 0));
    for (const SprintRecord& sprint : stats.sprints.value_or(QList<SprintRecord>())) {
        if (sprint.date >= start) {
            ++result.count;
            result.words += sprint.words;
        }
    }
    return result;
}

std::optional<DayWords> bestDay(const WritingStats& stats)
{
    std::optional<DayWords> best;
    for (const DayWords& day : perDay(stats)) {
        if (!best || day.words > best->words)
            best = day;
    }
    // perDay keeps days with a count of 0, so a best day can exist here and still have no words.
    if (!best || best->words < 1)
        return std::nullopt;
    return best;
}

QString streakLabel(qint64 streak)
{
    return tr("Série: %1").arg(QString::number(streak) + QLatin1Char(' ') + TextTools::days(streak));
}

std::optional<QString> sprintLabel(const Sprints& sprints)
{
    if (sprints.count < 1)
        return std::nullopt;
    return tr("Sprinty tento týden: %1 (%2 %3)")
        .arg(QString::number(sprints.count), TextTools::num(sprints.words), TextTools::words(sprints.words));
}

std::optional<QString> bestDayLabel(const std::optional<DayWords>& best)
{
    if (!best)
        return std::nullopt;
    return tr("Nejlepší den: %1 %2 (%3)")
        .arg(TextTools::num(best->words), TextTools::words(best->words),
             GoalText::abbreviatedDate(best->date));
}

QString axisDate(const QDate& date)
{
    const QLocale locale = TextTools::uiLocale();
    // The short format without its year, in the locale's order: "5. 1." or "1/5".
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Takes the year with the separators on either side of it, wherever the locale puts it:
    // "M/d/yy" becomes "M/d" and "yyyy-MM-dd" becomes "MM-dd".
    static const QRegularExpression year(QStringLiteral("[^dM]*y+[^dM]*"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    format.remove(year);
    return locale.toString(date, format.trimmed());
}

} // namespace StatsFigures

namespace WritingTimeFigures {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WritingTimeFigures", text);
}

} // namespace

QString duration(qint64 minutes)
{
    if (minutes > 59)
        return tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    return tr("%1 min").arg(minutes);
}

qint64 lastSevenDays(const WritingStats& stats, const QDate& today)
{
    qint64 sum = 0;
    // Offsets 0 to -6 make seven days, today among them.
    for (int offset = 0; offset > -7; --offset)
        sum += stats.minutesOn(today.addDays(offset));
    return sum;
}

QString pace(const WritingStats& stats)
{
    // No rate for the last 30 days is shown as a dash, which keeps it distinct from a rate of 0.
    const std::optional<qint64> perHour = stats.wordsPerHour(30);
    if (!perHour)
        return QStringLiteral("—");
    return tr("%1 %2/h").arg(TextTools::num(*perHour), TextTools::words(*perHour));
}

QList<qint64> hours(const WritingStats& stats)
{
    QList<qint64> result(WritingStats::hoursPerDay, 0);
    const QList<qint64> stored = stats.hourWords.value_or(QList<qint64>());
    // Both limits are needed: a short stored list leaves the remaining zeros in place, and a long
    // one must not write past the end of the result. Negative counts become 0.
    for (int hour = 0; hour < WritingStats::hoursPerDay && hour < stored.size(); ++hour)
        result[hour] = std::max<qint64>(stored[hour], 0);
    return result;
}

int bestHour(const QList<qint64>& hours)
{
    int best = 0;
    // Starting from hour 0 and replacing it just for a strictly larger count makes the earlier
    // hour win a tie; an empty list skips the loop and gives 0.
    for (int hour = 1; hour < hours.size(); ++hour) {
        if (hours[hour] > hours[best])
            best = hour;
    }
    return best;
}

QString bestHourLine(int hour)
{
    // The end of the hour is not wrapped at midnight: hour 23 reads as 23 to 24.
    return tr("Nejvíc píšete mezi %1 a %2 h.").arg(hour).arg(hour + 1);
}

} // namespace WritingTimeFigures
