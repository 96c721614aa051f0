/*
 * Formats a sheet's word and character counts with their units and works out how much of its goal
 * has been reached.
 */
#include "workspace/WordCountPillText.h"

#include "library/LibrarySheet.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace WordCountPillText {

QString words(int words)
{
    return TextTools::num(words) + QLatin1Char(' ') + TextTools::words(words);
}

QString chars(int chars)
{
    return TextTools::num(chars) + QLatin1Char(' ') + QCoreApplication::translate("WordCountPill", "zn.");
}

std::optional<double> ringValue(const LibrarySheet& sheet)
{
    if (!sheet.goalKind())
        return std::nullopt;
    const TextStats stats = sheet.textStats();
    const double measured = *sheet.goalKind() == GoalKind::words ? stats.words : stats.chars;
    // 750 words against a goal of 500 give 1.5; `measured` is a double, so the division keeps its
    // fraction.
    return measured / double(std::max<qint64>(sheet.goalTarget(), 1));
}

} // namespace WordCountPillText
