/*
 * Builds the tray menu's two writing lines from translated templates, filled with formatted counts
 * and matching word forms.
 */
#include "system/TrayMenuText.h"

#include "text/TextTools.h"

#include <QCoreApplication>
#include <QLocale>

namespace TrayMenuText {

QString today(qint64 words, std::optional<qint64> dailyGoal)
{
    if (!dailyGoal)
        return QCoreApplication::translate("TrayMenuText", "Dnes %1 %2")
            .arg(TextTools::num(words), TextTools::words(words));
    // The noun agrees with the goal, not the count: for 1 of 500 its form is picked by 500.
    return QCoreApplication::translate("TrayMenuText", "Dnes %1 / %2 %3")
        .arg(TextTools::num(words), TextTools::num(*dailyGoal), TextTools::wordsGenitive(*dailyGoal));
}

QString sprint(qint64 words, const QDateTime& end)
{
    return QCoreApplication::translate("TrayMenuText", "Sprint: %1 %2, konec v %3")
        .arg(TextTools::num(words), TextTools::words(words),
             QLocale().toString(end.toLocalTime().time(), QLocale::ShortFormat));
}

} // namespace TrayMenuText
