#include "style/CzechProofing.h"

#include "style/CanonicalText.h"
#include "style/CzechTokens.h"
#include "style/StyleText.h"
#include "text/FrontMatter.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace CzechProofing {

namespace detail {

QSet<QString> wordSet(std::initializer_list<const char*> words)
{
    QSet<QString> set;
    set.reserve(qsizetype(words.size()));
    for (const char* word : words)
        set.insert(QString::fromUtf8(word));
    return set;
}

QList<Token> tokenize(const QString& text, TextRange line)
{
    QList<Token> tokens;
    int previousEnd = line.location;
    for (const TextRange& word : StyleText::words(text, line.location, line.end())) {
        const QStringView written = QStringView(text).mid(word.location, word.length);
        const TextRange gapRange{previousEnd, word.location - previousEnd};
        tokens.append({written, written.toString().toLower(), word,
                       QStringView(text).mid(gapRange.location, gapRange.length), gapRange});
        previousEnd = word.end();
    }
    return tokens;
}

namespace {

// Words that need a comma before them.
const QSet<QString>& commaWords()
{
    static const QSet<QString> set = wordSet({
        "že",       "aby",     "abych",   "abys",    "abychom",  "abyste",    "protože",  "poněvadž",
        "jelikož",  "když",    "kdyby",   "kdybych", "kdybys",   "kdybychom", "kdybyste", "jestli",
        "jestliže", "pokud",   "ačkoli",  "ačkoliv", "přestože", "třebaže",   "zda",      "zdali",
        "jakmile",  "dokud",   "zatímco", "takže",   "neboť",    "ale",       "avšak",    "nýbrž",
        "který",    "která",   "které",   "kterého", "kterému",  "kterém",    "kterým",   "kterou",
        "kteří",    "kterých", "kterými", "jenž",    "jež",      "jehož",     "jemuž",    "jímž",
        "jejíž",    "jejichž",
    });
    return set;
}

const QSet<QString>& relativePronouns()
{
    static const QSet<QString> set =
        wordSet({"který", "která", "které", "kterého", "kterému", "kterém", "kterým", "kterou", "kteří",
                 "kterých", "kterými", "jenž", "jež", "jehož", "jemuž", "jímž", "jejíž", "jejichž"});
    return set;
}

// After these no comma is proposed.
const QSet<QString>& coordinating()
{
    static const QSet<QString> set =
        wordSet({"a", "i", "ani", "nebo", "anebo", "či", "ba", "co", "jako", "než", "proč"});
    return set;
}

// Prepositions that can stand before a relative pronoun ("o kterém").
const QSet<QString>& prepositions()
{
    static const QSet<QString> set = wordSet({
        "v",    "ve",    "na",    "o",     "s",     "se",   "z",     "ze",        "k",     "ke",
        "u",    "do",    "od",    "ode",   "po",    "pro",  "při",   "za",        "před",  "přede",
        "nad",  "nade",  "pod",   "pode",  "mezi",  "bez",  "kvůli", "díky",      "podle", "proti",
        "přes", "přese", "vedle", "kolem", "okolo", "mimo", "během", "uprostřed", "kromě", "místo",
    });
    return set;
}

// A first word and the conjunctions it forms one compound conjunction with ("i když"): the
// comma then goes before the first word.
const QHash<QString, QSet<QString>>& compoundPrefix()
{
    static const QHash<QString, QSet<QString>> map = {
        {QStringLiteral("i"), wordSet({"když", "kdyby", "kdybych", "kdybychom", "kdybyste", "kdybys"})},
        {QStringLiteral("až"), wordSet({"když", "kdyby"})},
        {QStringLiteral("jen"), wordSet({"když", "aby", "abych", "abychom", "abyste", "abys", "kdyby"})},
        {QStringLiteral("jenom"), wordSet({"když", "aby"})},
        {QStringLiteral("právě"), wordSet({"když", "protože"})},
        {QStringLiteral("teprve"), wordSet({"když"})},
        {QStringLiteral("hlavně"), wordSet({"když", "aby", "že"})},
        {QStringLiteral("zvláště"), wordSet({"když"})},
        {QStringLiteral("zejména"), wordSet({"když", "protože"})},
        {QStringLiteral("hned"), wordSet({"jak", "jakmile"})},
        {QStringLiteral("místo"), wordSet({"aby"})},
    };
    return map;
}

// Words that open a sentence without making a clause of it ("Tak když přijdeš", "No že by"):
// a conjunction after them starts the clause, and no comma goes before it.
const QSet<QString>& openingParticles()
{
    static const QSet<QString> set =
        wordSet({"tak", "no", "nu", "inu", "jo", "tož", "a", "ale", "hm", "ach"});
    return set;
}

// Words after which "ale" is, near a clause's start, the particle of emphasis ("To je ale
// krásné", "Já ale nevím") rather than the conjunction between two clauses: forms of "být",
// pronouns and the short words that stand before the verb.
const QSet<QString>& particleAleAfter()
{
    static const QSet<QString> set = wordSet({
        "je",   "jsi",  "jsem",  "jsme",  "jste",   "jsou",   "byl",   "byla", "bylo", "byli",
        "byly", "bude", "budu",  "budeš", "budeme", "budete", "budou", "se",   "si",   "to",
        "ten",  "ta",   "tohle", "toto",  "já",     "ty",     "on",    "ona",  "ono",  "my",
        "vy",   "oni",  "ony",   "no",    "tak",    "teď",    "dnes",  "tady", "tam",  "mi",
        "ti",   "mu",   "ho",    "tě",    "mě",     "jí",     "jim",   "nám",  "vám",
    });
    return set;
}

// The most words of a clause before a particle "ale".
constexpr qsizetype particleAleWithin = 3;

} // namespace

QList<Finding> commasIn(const QList<Token>& tokens)
{
    QList<Finding> findings;
    if (tokens.size() < 2)
        return findings;
    QSet<qsizetype> proposed;
    const auto propose = [&](qsizetype k, const QString& quoted) {
        if (proposed.contains(k))
            return;
        proposed.insert(k);
        findings.append({tokens[k].range,
                         QCoreApplication::translate("CzechProofing", "Před „%1“ patří čárka.").arg(quoted),
                         tokens[k].gapRange, QStringLiteral(", "), Kind::comma});
    };
    // The word before a compound or a preposition may take the comma only when it is itself
    // preceded by a plain gap and is no conjunction.
    const auto mayPrecede = [&](qsizetype i) {
        return i >= 2 && plainGap(tokens[i - 1].gap) && !coordinating().contains(tokens[i - 2].lower) &&
               !commaWords().contains(tokens[i - 2].lower);
    };
    const auto pair = [&](qsizetype i) {
        return tokens[i - 1].text.toString() + QLatin1Char(' ') + tokens[i].text.toString();
    };
    // The first word of the clause that holds word k: the line's first, or one after a comma,
    // a dash, a quote or other punctuation.
    const auto clauseStart = [&](qsizetype k) {
        while (k > 0 && plainGap(tokens[k].gap))
            --k;
        return k;
    };
    // Word k has words before it in its clause, and all of them are opening particles.
    const auto onlyParticlesBefore = [&](qsizetype k) {
        const qsizetype start = clauseStart(k);
        for (qsizetype j = start; j < k; ++j) {
            if (!openingParticles().contains(tokens[j].lower))
                return false;
        }
        return start < k;
    };
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const Token& cur = tokens[i];
        const Token& prev = tokens[i - 1];
        if (!commaWords().contains(cur.lower) || !plainGap(cur.gap))
            continue;
        if (onlyParticlesBefore(i))
            continue;
        // "pokud možno" is one expression: "if possible".
        if (cur.lower == QLatin1String("pokud") && i + 1 < tokens.size() && plainGap(tokens[i + 1].gap) &&
            tokens[i + 1].lower == QStringLiteral("možno"))
            continue;
        if (cur.lower == QLatin1String("ale") && particleAleAfter().contains(prev.lower) &&
            i - clauseStart(i) <= particleAleWithin)
            continue;
        const bool relative = relativePronouns().contains(cur.lower);
        if (commaWords().contains(prev.lower) && !relative)
            continue;
        if (const auto compound = compoundPrefix().constFind(prev.lower);
            compound != compoundPrefix().constEnd() && compound->contains(cur.lower)) {
            if (mayPrecede(i) && !onlyParticlesBefore(i - 1))
                propose(i - 1, pair(i));
            continue;
        }
        if (coordinating().contains(prev.lower))
            continue;
        if (relative && prepositions().contains(prev.lower)) {
            if (mayPrecede(i) && !onlyParticlesBefore(i - 1))
                propose(i - 1, pair(i));
            continue;
        }
        propose(i, cur.text.toString());
    }
    return findings;
}

} // namespace detail

using namespace detail;

bool plainGap(QStringView gap)
{
    if (gap.isEmpty())
        return false;
    return std::all_of(gap.begin(), gap.end(),
                       [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0); });
}

QList<TextRange> lines(QStringView text)
{
    QList<TextRange> result;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u != '\n' && u != '\r' && u != 0x0085 && u != 0x2028 && u != 0x2029)
            continue;
        result.append({int(start), int(i - start)});
        if (u == '\r' && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    result.append({int(start), int(n - start)});
    return result;
}

QList<Finding> commas(const QString& text, TextRange line)
{
    return commasIn(tokenize(text, line));
}

QList<Finding> agreement(const QString& text, TextRange line)
{
    return agreementIn(tokenize(text, line));
}

QList<Finding> fixed(const QString& text, TextRange line)
{
    QList<Finding> findings;
    const QStringView subject = QStringView(text).mid(line.location, line.length);
    for (int rule = 0; rule < fixedRuleCount(); ++rule)
        findings += fixedMatches(rule, subject, line.location);
    return findings;
}

QList<Finding> check(const QString& written, const QList<TextRange>& excludedWritten, bool withCommas,
                     bool withGrammar)
{
    QList<Finding> findings;
    if (!withCommas && !withGrammar)
        return findings;
    const CanonicalText canonical(written);
    const QString& text = canonical.text();
    QList<TextRange> excludedRanges;
    excludedRanges.reserve(excludedWritten.size());
    for (const TextRange& range : excludedWritten)
        excludedRanges.append(canonical.fromWritten(range));
    const StyleText::RangeSet excluded(excludedRanges);

    // The front matter is the block the rest of the program knows by that name: a "---" line
    // at the top and the next "---" line. A text that merely begins with "---" (a rule, an
    // unfinished block) is checked like any other.
    int frontMatterEnd = 0;
    if (const std::optional<FrontMatter> block = FrontMatter::parse(text))
        frontMatterEnd = block->range.end();

    const bool validUtf16 = QStringView(text).isValidUtf16();
    for (const TextRange& line : lines(text)) {
        if (line.location < frontMatterEnd)
            continue;
        const QString trimmed = TextTools::trimmedSpaces(QStringView(text).mid(line.location, line.length));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) ||
            trimmed.startsWith(QLatin1Char('|')) || trimmed.startsWith(QLatin1String("```")))
            continue;
        const QList<Token> tokens = tokenize(text, line);
        if (withCommas)
            findings += commasIn(tokens);
        if (withGrammar) {
            findings += agreementIn(tokens);
            findings += fixedIn(text, line, tokens, validUtf16);
        }
    }

    QList<Finding> kept;
    kept.reserve(findings.size());
    for (Finding& finding : findings) {
        if (excluded.overlaps(finding.range))
            continue;
        finding.range = canonical.toWritten(finding.range);
        finding.fixRange = canonical.toWritten(finding.fixRange);
        kept.append(std::move(finding));
    }
    return kept;
}

} // namespace CzechProofing
