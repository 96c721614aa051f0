/*
 * Scores each paragraph against the known languages and turns the scores into one language per
 * paragraph or one for the whole text. The paragraph is first cut into checkable words, and these
 * are weighed with the caller's dictionary function and a small set of telling letters. The
 * resulting evidence may be a tie or come from too few words, so a separate step settles it with
 * the help of the preceding paragraph. The verdict for a whole text skips that step and counts
 * only paragraphs that decide by themselves.
 */
#include "text/ParagraphLanguage.h"

#include <QHash>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace ParagraphLanguage {

namespace {

bool isAddressNeighbour(QChar c)
{
    return c == u'/' || c == u'@' || c == u'_' || c == u':' || c == u'\\';
}

// After a word, a colon belongs to an address only when the address goes on ("https://",
// "mailto:jan"); "Poznámka: …" is prose.
bool endsInAddress(const QString& text, int end)
{
    if (end >= text.size())
        return false;
    const QChar next = text.at(end);
    if (next != u':')
        return isAddressNeighbour(next);
    // A colon that ends the text or stands before white space is punctuation, so the word is kept.
    return end + 1 < text.size() && !text.at(end + 1).isSpace();
}

// Letters that, of the three languages, only one writes: a word holding one counts once more
// for that language.
QString ownLetters(const QString& language)
{
    if (language == u"cs")
        return QStringLiteral("řůěŘŮĚ");
    if (language == u"sk")
        return QStringLiteral("äôĺľŕÄÔĹĽŔ");
    return QString();
}

bool holdsAnyOf(QStringView word, const QString& letters)
{
    return std::any_of(word.begin(), word.end(), [&](QChar c) { return letters.contains(c); });
}

} // namespace

const QStringList& languages()
{
    static const QStringList list = {QStringLiteral("cs"), QStringLiteral("sk"), QStringLiteral("en")};
    return list;
}

QString fallback()
{
    return QStringLiteral("cs");
}

QList<TextRange> checkableWords(const QString& text)
{
    QList<TextRange> result;
    if (text.isEmpty())
        return result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = -1;
    while (finder.position() < text.size()) {
        // One position can end a word and start the next. The end is handled first, after the
        // move, and the start is picked up here on the next pass.
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            start = int(finder.position());
        if (finder.toNextBoundary() < 0)
            break;
        const int end = int(finder.position());
        if (start < 0 || !(finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem))
            continue;
        // Taking the start also clears it, so a later end cannot reuse it.
        const int wordStart = std::exchange(start, -1);
        if (end - wordStart < 2)
            continue;
        const QStringView word = QStringView(text).mid(wordStart, end - wordStart);
        const bool hasLetter = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
        const bool hasDigit = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
        if (!hasLetter || hasDigit)
            continue;
        if ((wordStart > 0 && isAddressNeighbour(text.at(wordStart - 1))) || endsInAddress(text, end))
            continue;
        result.append(TextRange{wordStart, end - wordStart});
    }
    return result;
}

Evidence weigh(const QString& paragraph, const Accepts& accepts)
{
    const QList<TextRange> words = checkableWords(paragraph);
    Evidence evidence;
    evidence.isShort = words.size() < fewestWords;
    int bestScore = 0;
    for (const QString& language : languages()) {
        const QString letters = ownLetters(language);
        int score = 0;
        for (const TextRange& range : words) {
            const QString word = paragraph.mid(range.location, range.length);
            if (accepts(word, language))
                ++score;
            // Counted whether or not the dictionary knows the word, so one word can bring two
            // points: an accepted "řeka" scores 2 for Czech.
            if (!letters.isEmpty() && holdsAnyOf(word, letters))
                ++score;
        }
        if (score > bestScore) {
            bestScore = score;
            evidence.best = {language};
        } else if (score == bestScore) {
            // With bestScore starting at 0, languages that score nothing are collected here as
            // well, so best is never empty. Scores of 5, 5 and 1 leave "cs" and "sk".
            evidence.best.append(language);
        }
    }
    return evidence;
}

QString resolve(const Evidence& evidence, const QString& previous)
{
    // Length comes before score: a short paragraph follows the previous one even if its own words
    // name another language. With no previous one, its own evidence is used below.
    if (evidence.isShort && !previous.isEmpty())
        return previous;
    if (evidence.best.size() == 1)
        return evidence.best.first();
    if (!previous.isEmpty() && evidence.best.contains(previous))
        return previous;
    if (evidence.best.contains(fallback()))
        return fallback();
    // For a tie of "sk" and "en" after a "cs" paragraph, neither earlier rule applies and "sk" is
    // taken.
    return evidence.best.value(0, fallback());
}

QStringList identify(const QStringList& paragraphs, const Accepts& accepts)
{
    QList<Evidence> evidence;
    evidence.reserve(paragraphs.size());
    for (const QString& paragraph : paragraphs)
        evidence.append(weigh(paragraph, accepts));
    // Before the first paragraph with enough words stands only what follows it.
    const auto firstLong =
        std::find_if(evidence.cbegin(), evidence.cend(), [](const Evidence& e) { return !e.isShort; });
    // If every paragraph is short this stays empty; the first is then resolved from its own words
    // and the others follow it. For short, long Slovak, short, the seed is "sk" and all three get
    // it.
    QString previous = firstLong == evidence.cend() ? QString() : resolve(*firstLong, QString());
    QStringList result;
    result.reserve(paragraphs.size());
    for (qsizetype i = 0; i < evidence.size(); ++i) {
        // Leading short paragraphs: the first long one's language stands in for the one before.
        const bool leading = firstLong != evidence.cend() && i < firstLong - evidence.cbegin();
        const QString language = resolve(evidence.at(i), previous);
        result.append(language);
        if (!leading)
            previous = language;
    }
    return result;
}

QString dominant(const QStringList& paragraphs, const Accepts& accepts, const QString& fallback)
{
    QHash<QString, qsizetype> words;
    for (const QString& paragraph : paragraphs) {
        const Evidence evidence = weigh(paragraph, accepts);
        // Short and tied paragraphs add nothing to any language.
        if (evidence.decides())
            words[evidence.best.first()] += checkableWords(paragraph).size();
    }
    // Here the name means the parameter, not the function fallback().
    QString best = fallback;
    qsizetype most = words.value(fallback);
    for (const QString& language : languages()) {
        // The strict comparison keeps the earlier holder on a tie: 40 words each for "cs" and "en"
        // with fallback "en" stays "en".
        if (words.value(language) > most) {
            best = language;
            most = words.value(language);
        }
    }
    return best;
}

} // namespace ParagraphLanguage
