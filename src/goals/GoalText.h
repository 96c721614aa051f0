#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Small text helpers shared by the goal, statistics and journal views.
namespace GoalText {

// The date in the interface locale's long style without the weekday: "5. ledna 2024",
// "January 5, 2024".
QString longDate(const QDate& date);
// The same with the month's name shortened: "12. lis 2026", "Nov 12, 2026".
QString abbreviatedDate(const QDate& date);

// A number typed into a goal field: only its number characters count, so "12 000", "12.000"
// and "12000 slov" all read 12000 and "1.5" reads 15. Nothing when no digit is left or the
// digits do not fit.
std::optional<qint64> typedNumber(const QString& text);

} // namespace GoalText
