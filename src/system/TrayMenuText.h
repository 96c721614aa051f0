#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The lines of the tray icon's menu that report writing.
namespace TrayMenuText {

// "Dnes 1 slovo" without a daily goal, "Dnes 1 234 / 500 slov" with one.
QString today(qint64 words, std::optional<qint64> dailyGoal);
// "Sprint: 120 slov, konec v 14:25".
QString sprint(qint64 words, const QDateTime& end);

} // namespace TrayMenuText
