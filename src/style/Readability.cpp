/*
 * Turns Markdown into the counts behind the LIX index in one pass, and derives the index, its band
 * and the two ratios from them on demand. The pass strips front matter and comments, splits the
 * rest into lines, counts sentence ends in each line's plain form and then cuts that form into
 * runs of letters. Each run is lower-cased once, and that form serves the length, weak verb and
 * frequency tests. The derived values hold no state, so they follow the counts and guard their own
 * divisions by zero.
 */
#include "style/Readability.h"

#include "style/StyleChecker.h"
#include "style/StyleText.h"
#include "text/FrontMatter.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

constexpr qsizetype longWordCharacters = 7;
constexpr qsizetype topWordCharacters = 4;
constexpr qint64 topWordMinimumCount = 3;
constexpr qsizetype topWordLimit = 8;

QRegularExpression pattern(const char* source)
{
    // The option widens \s to Unicode white space, so a full stop before a no-break space still
    // ends a sentence.
    return QRegularExpression(QString::fromUtf8(source), QRegularExpression::UseUnicodePropertiesOption);
}

// The user-perceived characters of a word of letters. Below U+0300 every code unit is a
// letter of its own (no marks, no surrogates, no jamo), which is all of a Czech text; only
// other scripts pay for the boundary finder.
qsizetype characters(const QString& word)
{
    if (std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 0x300; }))
        return word.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype count = 0;
    // The finder starts at 0 and returns -1 past the last boundary, so each round counts one
    // cluster.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool opensDialogue(QStringView line)
{
    // A hyphen counts only with an opening quote after it, because "- " alone also starts an
    // ordinary list item.
    return line.startsWith(u'„') || line.startsWith(u'–') || line.startsWith(u'—') || line.startsWith(u'"') ||
           line.startsWith(u"- „");
}

// Code point order: UTF-16 order would put a supplementary letter before U+E000–U+FFFF.
bool codePointLess(const QString& a, const QString& b)
{
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

QString translated(const char* text)
{
    return QCoreApplication::translate("Readability", text);
}

} // namespace

const QSet<QString>& Readability::weak()
{
    static const QSet<QString> forms = [] {
        QSet<QString> set;
        for (const char* form :
             {"dělat", "dělá",   "dělal",  "dělala",  "dělali", "udělat", "udělal", "udělala",
              "mít",   "má",     "měl",    "měla",    "měli",   "mají",   "dát",    "dal",
              "dala",  "dostat", "dostal", "dostala", "jít",    "šel",    "šla"})
            set.insert(QString::fromUtf8(form));
        return set;
    }();
    return forms;
}

Readability Readability::analyze(const QString& markdown)
{
    // The lazy body stops at the first end mark and may cross line breaks, so comments have to go
    // before the text is split into lines. One blank before the comment goes too: "slovo {>>x<<}
    // dále" becomes "slovo dále" with a single space.
    static const QRegularExpression commentPattern = pattern(R"([ \t]?\{>>[\s\S]*?<<\})");
    // An end mark inside "3.5" or "v.r." is not followed by a space, a line end or a quote.
    static const QRegularExpression sentenceEndPattern = pattern(R"([.!?…]+(?=\s|$|[“”"]))");

    QString body = FrontMatter::body(markdown);
    if (body.contains(QLatin1String("{>>")))
        body.remove(commentPattern);

    Readability result;
    QHash<QString, qint64> counts;
    for (const QStringView rawLine : QStringView(body).split(u'\n')) {
        const QString line = TextTools::trimmedSpaces(rawLine);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'|') || line.startsWith(u"```"))
            continue;
        ++result.paragraphs;
        if (opensDialogue(line))
            ++result.dialogLines;

        const QString plain = TextTools::plain(line);
        qint64 ends = 0;
        // A run of marks is one match, so "Opravdu?!" ends one sentence, not two. A line without
        // an end mark, such as "verze 3.5 vyšla", finds none and is raised to one below.
        for (auto it = sentenceEndPattern.globalMatch(plain); it.hasNext(); it.next())
            ++ends;
        result.sentences += std::max<qint64>(ends, 1);

        const QStringView text(plain);
        qsizetype units = 1;
        for (qsizetype i = 0; i < text.size();) {
            // letterAt also reports how many code units to step over, for letters and other
            // characters alike, so a surrogate pair is never split.
            if (!StyleText::letterAt(text, i, &units)) {
                i += units;
                continue;
            }
            const qsizetype start = i;
            while (i < text.size() && StyleText::letterAt(text, i, &units))
                i += units;
            QString word = text.mid(start, i - start).toString().toLower();
            if (StyleText::hasCombiningMarks(word)) // full case mapping may add one (İ → i̇)
                word = word.normalized(QString::NormalizationForm_C);
            ++result.words;
            const qsizetype length = characters(word);
            if (length >= longWordCharacters)
                ++result.longWords;
            if (weak().contains(word))
                ++result.weakVerbs;
            // Length is counted in perceived characters, not code units, and the stop words are
            // lower-case, so this test relies on the conversion above.
            if (length >= topWordCharacters && !StyleChecker::stopwords().contains(word))
                ++counts[word];
        }
    }

    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() >= topWordMinimumCount)
            result.topWords.append({it.key(), it.value()});
    }
    // A hash has no fixed order, so equal counts need the second key. Without it the words that
    // survive the cut to the limit could differ between runs on the same text.
    std::sort(result.topWords.begin(), result.topWords.end(), [](const TopWord& a, const TopWord& b) {
        return a.count != b.count ? a.count > b.count : codePointLess(a.word, b.word);
    });
    if (result.topWords.size() > topWordLimit)
        result.topWords.resize(topWordLimit);
    return result;
}

std::optional<double> Readability::lix() const
{
    if (words <= 0)
        return std::nullopt;
    // With 100 words, 10 sentences and 30 long words the index is 30 + 10 = 40.
    const double perSentence = sentences > 0 ? double(words) / double(sentences) : 0.0;
    return double(longWords) * 100.0 / double(words) + perSentence;
}

QString Readability::level() const
{
    // Each band includes its lower bound: 34.9 is still "velmi snadné", while exactly 35 is
    // "snadné".
    const double index = lixOrZero();
    if (words == 0 || index < 35)
        return translated(QT_TRANSLATE_NOOP("Readability", "velmi snadné"));
    if (index < 45)
        return translated(QT_TRANSLATE_NOOP("Readability", "snadné"));
    if (index < 55)
        return translated(QT_TRANSLATE_NOOP("Readability", "středně náročné"));
    if (index < 65)
        return translated(QT_TRANSLATE_NOOP("Readability", "náročné"));
    return translated(QT_TRANSLATE_NOOP("Readability", "velmi náročné"));
}

double Readability::averageSentence() const
{
    return sentences > 0 ? double(words) / double(sentences) : 0.0;
}

double Readability::dialogShare() const
{
    return paragraphs > 0 ? double(dialogLines) / double(paragraphs) : 0.0;
}
