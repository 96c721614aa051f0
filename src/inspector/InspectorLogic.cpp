/*
 * Pure calculations behind the inspector: each function takes plain values or text and returns
 * what a section shows, with no state kept between calls. Out-of-range input is mostly clamped or
 * answered with an empty result, so callers need few checks of their own.
 */
#include "inspector/InspectorLogic.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace InspectorLogic {

// A negative value counts as 0 and a target below 1 as 1, which also rules out division by zero:
// 250 of 500 gives 0.5, and 3 of 0 gives 1.0.
double goalFraction(qint64 value, qint64 target)
{
    const double fraction = double(std::max<qint64>(value, 0)) / double(std::max<qint64>(target, 1));
    return std::min(fraction, 1.0);
}

int goalPercent(double fraction)
{
    return int(std::trunc(fraction * 100.0));
}

// Relies on the versions coming newest first, since the first `shown` automatic ones are kept. All
// automatic ones are counted: with 20 of them and a limit of 15, 15 are listed and 5 reported as
// older. Named ones do not use up the limit.
VersionListing versionListing(const QList<SheetVersion>& versions, int shown)
{
    VersionListing listing;
    qint64 automatic = 0;
    for (const SheetVersion& version : versions) {
        if (version.name) {
            listing.named << version;
            continue;
        }
        if (automatic++ < shown)
            listing.automatic << version;
    }
    listing.older = std::max<qint64>(automatic - shown, 0);
    return listing;
}

// Each share is rounded on its own, so a column need not add up to 100: 1 of 8 gives 13 and 7 of 8
// gives 88.
std::optional<qint64> share(qint64 count, qint64 total)
{
    if (total < 1)
        return std::nullopt;
    // std::round rounds halves away from zero.
    return qint64(std::round(double(count) / double(total) * 100.0));
}

QString shownChange(const QString& text)
{
    constexpr qsizetype kLimit = 120;
    QString shown = text;
    // Replaced before the cut, so each line feed takes three of the 120 characters.
    shown.replace(QLatin1Char('\n'), QStringLiteral(" ¶ "));
    if (shown.size() > kLimit)
        shown = shown.left(kLimit) + QStringLiteral("…");
    return shown;
}

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// Offsets count UTF-16 units from the start of the text. For "# A\nb\n## C" the headings are at 0
// and 6.
QList<OutlineHeading> outline(const QString& text)
{
    // Whitespace must follow the marks, so "#tag" is no heading, nor is a line with seven marks.
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.+)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QList<OutlineHeading> headings;
    bool fenced = false;
    qint64 offset = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Only a fence at the very start of a line counts, and one left open hides all headings
        // after it.
        if (line.startsWith(QStringLiteral("```")))
            fenced = !fenced;
        if (!fenced) {
            const QRegularExpressionMatch match = heading.match(line);
            if (match.hasMatch())
                headings << OutlineHeading{int(match.capturedLength(1)), trimmedSpaces(match.captured(2)),
                                           offset};
        }
        // The extra one stands for the line feed that the split removed.
        offset += line.size() + 1;
    }
    return headings;
}

QStringList parseAliases(const QString& text)
{
    QStringList aliases;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString alias = trimmedSpaces(piece);
        // Catches pieces of blanks alone, which the split does not see as empty: "Jan, ,Eva" gives
        // two aliases.
        if (!alias.isEmpty())
            aliases << alias;
    }
    return aliases;
}

// Cuts at the last slash, so nested groups stay whole: "A/B/x" gives "A/B".
QString groupPath(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

} // namespace InspectorLogic
