/*
 * Builds the regular expressions that find a name in Czech text, inflected or not. `patterns`
 * turns each name into escaped fragments: the plain one and, for a longer capitalised word, stems
 * that must be followed by an ending. `mentionPattern` joins them into one alternation with a
 * boundary on each side.
 */
#include "library/EntityNames.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "text/RegexTemplate.h"

namespace EntityNames {

namespace {

const QString endingGroup = QStringLiteral(
    "(?:a|e|é|ě|i|í|y|ý|u|ů|ou|em|ém|ovi|ové|ům|ech|ích|ách|ami|emi|ími|ého|ému|ým|ými|ův|ova|ovo|ovu|ovy|"
    "ově|ových|ovým|ovou|in|ina|ino|inu|iny|iné|ině|iným|inou)");

// Splits by grapheme cluster, so a letter with a combining accent is one item in the counts and
// cuts of `patterns`. The finder gives -1 at once for an empty text, which leaves the list empty.
QStringList characters(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        result << text.mid(start, end - start);
        start = end;
    }
    return result;
}

bool isVowel(const QString& character)
{
    static const QStringList vowels = characters(QStringLiteral("aáeéěiíoóuůúyý"));
    return vowels.contains(character.toLower());
}

bool isLineBreakOrSpace(QChar c)
{
    return c.isSpace() || c == QChar(0x85);
}

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isLineBreakOrSpace(text[start]))
        ++start;
    while (end > start && isLineBreakOrSpace(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Upper case as a proper name begins: a letter with the Uppercase property, or a cased
// character that upper-casing leaves as it is (title-case digraphs and the like).
bool startsUpperCase(const QString& firstCharacter)
{
    const uint scalar = firstCharacter.toUcs4().value(0);
    // A decomposed "Š" has two code points, so it skips this test and passes the one below:
    // lower-casing changes it, upper-casing does not.
    if (firstCharacter.toUcs4().size() == 1 && QChar::isUpper(scalar))
        return true;
    const bool cased =
        firstCharacter.toLower() != firstCharacter || QChar::isLower(scalar) || QChar::isTitleCase(scalar);
    return cased && firstCharacter.toUpper() == firstCharacter;
}

} // namespace

QStringList patterns(const QString& name, const QStringList& aliases)
{
    QStringList fragments;
    for (const QString& candidate : QStringList{name} + aliases) {
        const QString t = trimmed(candidate);
        const QStringList chars = characters(t);
        // An empty alias must stop here, as its fragment would match the empty string.
        if (chars.size() < 2)
            continue;
        fragments << RegexTemplate::escapedPattern(t);
        // Such names are matched only as written: "Eva" has three characters and gets no endings.
        if (t.contains(QLatin1Char(' ')) || chars.size() < 4 || !startsUpperCase(chars.first()))
            continue;
        const bool endsInVowel = isVowel(chars.last());
        // "Marta" gives "Mart" with an ending, which matches Marta, Martou and Martě.
        if (endsInVowel)
            fragments << RegexTemplate::escapedPattern(chars.mid(0, chars.size() - 1).join(QString())) +
                             endingGroup;
        // "Pavel" becomes "Pavl" with an ending, which matches Pavlem.
        if (chars[chars.size() - 2] == QLatin1String("e")) {
            QStringList withoutMobileE = chars;
            withoutMobileE.removeAt(chars.size() - 2);
            fragments << RegexTemplate::escapedPattern(withoutMobileE.join(QString())) + endingGroup;
        }
        if (!endsInVowel)
            fragments << RegexTemplate::escapedPattern(t) + endingGroup;
    }
    fragments.removeDuplicates();
    // The length includes the text of the ending group, so a stem with endings comes ahead of a
    // plain name of ordinary length.
    std::stable_sort(fragments.begin(), fragments.end(), [](const QString& a, const QString& b) {
        return characters(a).size() > characters(b).size();
    });
    return fragments;
}

QRegularExpression mentionPattern(const QStringList& fragments)
{
    // An empty alternation would match at any word-free position; this lookahead fails everywhere.
    if (fragments.isEmpty())
        return QRegularExpression(QStringLiteral("(?!)"));
    // The closing lookahead also picks the right ending: in "Pavlem" the ending "e" is tried
    // first, fails because "m" follows, and the engine goes on to "em".
    return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])(?:") + fragments.join('|') +
                                  QStringLiteral(")(?![\\p{L}\\p{N}])"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace EntityNames
