/*
 * Case-folds the phrases once and indexes each by its leading run of letters. The search then
 * walks the text one letter run at a time and looks the folded run up in that index, so only
 * phrases opening with this very word are compared character by character. A phrase is reached
 * through its leading letters alone, so it must begin with a letter to be found.
 */
#include "style/PhraseFinder.h"

#include "style/StyleText.h"
#include "text/PatternSpace.h"
#include "text/RegexTemplate.h"

PhraseFinder::PhraseFinder(const QStringList& phrases)
{
    for (int index = 0; index < phrases.size(); ++index) {
        const QString folded = phrases[index].toCaseFolded();
        m_folded.append(folded);
        qsizetype letters = 0;
        while (letters < folded.size() && StyleText::letterAt(folded, letters))
            ++letters;
        m_byFirstWord[folded.left(letters)].append(index);
    }
}

bool PhraseFinder::matchesAt(QStringView text, qsizetype at, const QString& folded, qsizetype* end) const
{
    qsizetype i = at;
    for (const QChar p : folded) {
        // One space in the phrase takes a whole run of white space but needs at least one: "v
        // rámci" fits with two spaces between the words, not "vrámci".
        if (p == QLatin1Char(' ')) {
            const qsizetype spaceStart = i;
            while (i < text.size() && TextTools::isPatternSpace(text.at(i)))
                ++i;
            if (i == spaceStart)
                return false;
            continue;
        }
        if (i >= text.size() || text.at(i).toCaseFolded() != p)
            return false;
        ++i;
    }
    // Without this test "fokus" would be found inside "fokusu". *end is written only on success.
    if (StyleText::letterAt(text, i))
        return false;
    *end = i;
    return true;
}

QList<QList<TextRange>> PhraseFinder::find(QStringView text) const
{
    QList<QList<TextRange>> found(m_folded.size());
    QList<qsizetype> lastEnd(m_folded.size(), 0);
    QString run;
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype units = 1;
    while (i < n) {
        if (!StyleText::letterAt(text, i, &units)) {
            i += units;
            continue;
        }
        // A run of letters not preceded by a letter: where a phrase may begin.
        const qsizetype start = i;
        run.clear();
        while (i < n && StyleText::letterAt(text, i, &units)) {
            if (units == 1)
                run += text.at(i).toCaseFolded();
            else
                run += text.mid(i, units);
            i += units;
        }
        const auto candidates = m_byFirstWord.constFind(run);
        if (candidates == m_byFirstWord.constEnd())
            continue;
        for (const int index : *candidates) {
            qsizetype end = 0;
            // A match may not start before the last match of the same phrase has ended, as in a
            // global pattern match. Different phrases may overlap, since each has its own entry in
            // lastEnd.
            if (start >= lastEnd[index] && matchesAt(text, start, m_folded[index], &end)) {
                found[index].append({int(start), int(end - start)});
                lastEnd[index] = end;
            }
        }
    }
    return found;
}

QString PhraseFinder::pattern(const QString& phrase)
{
    return QStringLiteral("(?<![\\p{L}])") +
           RegexTemplate::escapedPattern(phrase).replace(QLatin1Char(' '), QLatin1String("\\s+")) +
           QStringLiteral("(?![\\p{L}])");
}
