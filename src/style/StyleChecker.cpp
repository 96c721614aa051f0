/*
 * Runs the enabled checks over a composed copy of the text and returns one list of issues in the
 * positions of the text as written. For each call an Analysis first collects the ranges to leave
 * out and, when needed, the words. Each check then appends to a shared issue list, which is sorted
 * by position at the end. Phrase tables, patterns and stop words are function-local statics built
 * on first use and shared by later calls. Ids and written positions are filled in last, once the
 * list is complete.
 */
#include "style/StyleChecker.h"

#include "style/CanonicalText.h"
#include "style/CzechProofing.h"
#include "style/PhraseFinder.h"
#include "style/StyleText.h"
#include "text/FrontMatter.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace StyleChecker {

namespace {

// A text of the tables below, marked there for translation.
QString translated(const char* text)
{
    // The context must equal the one given to QT_TRANSLATE_NOOP in the tables. With another name
    // the lookup finds no entry and the source text comes back.
    return QCoreApplication::translate("StyleChecker", text);
}

// Both members point to string literals, which lets the tables be constexpr. The tip is kept as
// source text and translated only when a match is reported.
struct Phrase {
    const char* phrase;
    const char* tip;
};

// The finder compares whole words without stemming, so each inflected form needs a row of its own:
// "realizovat" does not cover "realizuje". New rows need no other change, as the combined index is
// built from the arrays.
constexpr Phrase fillerPhrases[] = {
    {"v podstatě", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"de facto", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"v rámci", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „při“, „během“, „v“")},
    {"v neposlední řadě", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „a také“")},
    {"za účelem", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „aby“, „kvůli“")},
    {"ze strany", QT_TRANSLATE_NOOP("StyleChecker", "zkuste činný rod: kdo co udělal")},
    {"v současné době", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „teď“, „dnes“")},
    {"v průběhu", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „během“")},
    {"dochází k", QT_TRANSLATE_NOOP("StyleChecker", "zkuste sloveso: co se děje")},
    {"došlo k", QT_TRANSLATE_NOOP("StyleChecker", "zkuste sloveso: co se stalo")},
    {"je nutno", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „musíme“, „je třeba“")},
    {"je nutné", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „musíme“, „je třeba“")},
    {"realizovat", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „udělat“, „uskutečnit“")},
    {"momentálně", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „teď“")},
    {"prakticky", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"absolutně", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"naprosto", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"vlastně", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"tak nějak", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"jakýsi", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétnější slovo")},
    {"jakási", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétnější slovo")},
    {"jakési", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétnější slovo")},
    {"určitým způsobem", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétnější vyjádření")},
    {"poměrně", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétnější vyjádření")},
    {"relativně", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétnější vyjádření")},
    {"v každém případě", QT_TRANSLATE_NOOP("StyleChecker", "většinou jde vynechat")},
    {"na druhou stranu", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „ale“, „zato“")},
    {"nicméně ale", QT_TRANSLATE_NOOP("StyleChecker", "stačí jedno z nich")},
    {"avšak ale", QT_TRANSLATE_NOOP("StyleChecker", "stačí jedno z nich")},
    {"mezi sebou navzájem", QT_TRANSLATE_NOOP("StyleChecker", "stačí „navzájem“")},
    {"vzájemně spolupracovat", QT_TRANSLATE_NOOP("StyleChecker", "stačí „spolupracovat“")},
};

// Punctuation in a phrase is compared exactly, which is why "v případě, že" and "v případě že" are
// separate rows.
constexpr Phrase officialesePhrases[] = {
    {"na základě", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „podle“, „kvůli“")},
    {"v návaznosti na", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „po“, „kvůli“")},
    {"v souvislosti s", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „kvůli“, „kvůli tomu, že“")},
    {"ohledně", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „o“, „k“")},
    {"z důvodu", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „kvůli“, „protože“")},
    {"s ohledem na", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „kvůli“, „vzhledem k“")},
    {"v případě, že", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „pokud“, „když“")},
    {"v případě že", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „pokud“, „když“")},
    {"disponovat", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „mít“")},
    {"disponuje", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „má“")},
    {"provést kontrolu", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zkontrolovat“")},
    {"provedl kontrolu", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zkontroloval“")},
    {"provádět", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétní sloveso")},
    {"docílit", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „dosáhnout“")},
    {"obdržet", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „dostat“")},
    {"obdržel", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „dostal“")},
    {"dotyčný", QT_TRANSLATE_NOOP("StyleChecker", "zkuste jméno nebo „ten“")},
    {"výše uvedený", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „ten“, „zmíněný“")},
    {"jakožto", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „jako“")},
    {"v oblasti", QT_TRANSLATE_NOOP("StyleChecker", "často jde vynechat")},
    {"na úrovni", QT_TRANSLATE_NOOP("StyleChecker", "často jde vynechat")},
    {"učinit rozhodnutí", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „rozhodnout“")},
    {"činit kroky", QT_TRANSLATE_NOOP("StyleChecker", "zkuste konkrétní sloveso")},
};

// A pair whose tip begins "v pořádku" is kept for reference and never reported.
constexpr Phrase anglicismPhrases[] = {
    {"dává smysl", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „je rozumné“, „je pochopitelné“")},
    {"dávat smysl", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „být rozumné“")},
    {"na konci dne", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „nakonec“, „v konečném důsledku“")},
    {"udělat rozdíl", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „něco změnit“")},
    {"je to o", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „jde o“, „záleží na“")},
    {"implementovat", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zavést“, „uskutečnit“")},
    {"zaimplementovat", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zavést“")},
    {"mítink", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „schůzka“, „porada“")},
    {"deadline", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „termín“, „uzávěrka“")},
    {"feedback", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zpětná vazba“, „ohlas“")},
    {"fokus", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zaměření“")},
    {"focus", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „zaměření“")},
    {"challenge", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „výzva“")},
    {"updatovat", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „aktualizovat“")},
    {"reportovat", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „hlásit“, „podávat zprávu“")},
    {"sdílet emoce", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „mluvit o pocitech“")},
    {"být v kontaktu", QT_TRANSLATE_NOOP("StyleChecker", "zkuste „ozývat se“, „mít spojení“")},
    {"mít smysl pro", "v pořádku – jen pro kontrolu kalků"},
};

// The phrases of one rule, as pointers into the static arrays above. They stay valid for the life
// of the program.
struct PhraseList {
    StyleRule rule;
    QList<const Phrase*> phrases;
};

// The three phrase lists behind one finder: their phrases in list order, one after another.
struct PhraseTables {
    QList<PhraseList> lists;
    // Starts empty and is replaced when all lists are gathered, because a finder takes its phrases
    // only in its constructor.
    PhraseFinder finder{QStringList()};
};

const PhraseTables& phraseTables()
{
    static const PhraseTables tables = [] {
        PhraseTables t;
        QStringList all;
        // Appends to list.phrases and to all in step. This is what lets phrases() pair results
        // with rows by a running index: the filler table gives indices 0 to 30, so "na základě",
        // the first officialese row, is result 31.
        const auto add = [&](StyleRule rule, const auto& phrases) {
            PhraseList list{rule, {}};
            for (const Phrase& phrase : phrases) {
                // Tests the source text of the tip, not its translation, so the same rows are
                // dropped in every language. The row must be skipped before either append, or the
                // two sequences would drift apart.
                if (QString::fromUtf8(phrase.tip).startsWith(QStringLiteral("v pořádku")))
                    continue;
                // The loop variable is a reference, so this is the address of the array element. A
                // copy here would leave a dangling pointer.
                list.phrases.append(&phrase);
                all.append(QString::fromUtf8(phrase.phrase));
            }
            t.lists.append(list);
        };
        add(StyleRule::filler, fillerPhrases);
        add(StyleRule::officialese, officialesePhrases);
        add(StyleRule::anglicism, anglicismPhrases);
        t.finder = PhraseFinder(all);
        return t;
    }();
    return tables;
}

QRegularExpression compiled(const QString& pattern, QRegularExpression::PatternOptions options = {})
{
    // Unicode properties make \s cover white space beyond ASCII.
    QRegularExpression regex(pattern, options | QRegularExpression::UseUnicodePropertiesOption);
    // Compiles the pattern now, while the static that holds it is being built, instead of at its
    // first match.
    regex.optimize();
    return regex;
}

// Fenced code, inline code, link targets and web addresses.
const QRegularExpression& excludedPattern()
{
    // The fence alternative comes first, since the inline one could take the first two backticks
    // of a fence as empty code. Inline code may not cross a line break. The link alternative
    // starts at the closing bracket, so in "[text](cíl)" only "](cíl)" is left out and the link
    // text is still checked.
    static const QRegularExpression pattern =
        compiled(QStringLiteral("```[\\s\\S]*?```|`[^`\\n]*`|\\]\\([^)]*\\)|https?://\\S+"));
    return pattern;
}

const QRegularExpression& passivePattern()
{
    // A form of "být", at most one word between, then a word with at least three letters before a
    // listed ending. "byl rychle postaven" fits as "postav" + "en"; "je ten" does not, having one
    // letter before "en". The lookbehind keeps "byl" from matching inside "dobyl". The test goes
    // by spelling alone, so it cannot tell a participle from another word with the same ending.
    static const QRegularExpression pattern =
        compiled(QStringLiteral("(?<![\\p{L}])(je|jsou|byl|byla|bylo|byli|byly|bude|budou|být)\\s+"
                                "(?:\\p{L}+\\s+)?(\\p{L}{3,}(?:en|na|no|ni|ny|án|ána|áno|áni|ány|ít|ita|ito|"
                                "it[iy]|ut|uta|uto))(?![\\p{L}])"),
                 QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

struct SpacingRule {
    QRegularExpression pattern;
    const char* message;
};

const std::array<SpacingRule, 4>& spacingRules()
{
    // Lookarounds keep the neighbours out of the match, so the reported range is just the spaces
    // or the mark. The first rule needs text on both sides, which spares indentation and the two
    // trailing spaces of a Markdown line break. The third wants letters around the mark: "ano,ne"
    // is reported, "3,5" is not. The fourth wants two lower-case letters before and an upper-case
    // then a lower-case one after, so "konec.Začal" is reported and the initials "J.K." are not.
    static const std::array<SpacingRule, 4> rules = {{
        {compiled(QStringLiteral("(?<=\\S)  +(?=\\S)")), QT_TRANSLATE_NOOP("StyleChecker", "Dvojitá mezera")},
        {compiled(QStringLiteral("(?<=\\p{L}) +(?=[,.;:!?](?:\\s|$))"), QRegularExpression::MultilineOption),
         QT_TRANSLATE_NOOP("StyleChecker", "Mezera před interpunkcí")},
        {compiled(QStringLiteral("(?<=\\p{L})[,;](?=\\p{L})")),
         QT_TRANSLATE_NOOP("StyleChecker", "Chybí mezera za interpunkcí")},
        {compiled(QStringLiteral("(?<=\\p{Ll}{2})[.!?](?=\\p{Lu}\\p{Ll})")),
         QT_TRANSLATE_NOOP("StyleChecker", "Chybí mezera za koncem věty")},
    }};
    return rules;
}

// Calls visit for the successive, non-overlapping matches from left to right. The range covers the
// whole match in UTF-16 units; captured groups are available through the second argument.
template <typename Visit>
void forEachMatch(const QRegularExpression& pattern, const QString& text, Visit visit)
{
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        visit(TextRange{int(match.capturedStart()), int(match.capturedLength())}, match);
    }
}

// The spaces and tabs a sentence may start with.
bool isBlank(QChar c)
{
    // A line break is a control character, not a space separator, so it does not count as blank
    // here.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool startsLowerCase(QStringView word)
{
    if (word.isEmpty())
        return false;
    // Half of a surrogate pair has no case of its own, so the pair is joined before asking.
    if (word.front().isHighSurrogate() && word.size() > 1)
        return QChar::isLower(QChar::surrogateToUcs4(word.at(0), word.at(1)));
    return word.front().isLower();
}

// State of a single analysis. It keeps references to the text and the rules, so both must outlive
// it, and run() is meant to be called once: the issue list is never cleared, and a second call
// would append everything again.
class Analysis {
public:
    Analysis(const QString& text, const QSet<StyleRule>& rules) : m_text(text), m_rules(rules)
    {
        forEachMatch(excludedPattern(), m_text, [this](TextRange range, const QRegularExpressionMatch&) {
            m_excludedList.append(range);
        });
        // Front matter stands at the head of the text, so prepending keeps the list ordered by
        // start. An address inside the block may then be listed besides the block itself.
        if (const std::optional<FrontMatter> block = FrontMatter::parse(m_text))
            m_excludedList.prepend(block->range);
        // Built only after the list is complete. The checks here ask the set for overlaps, while
        // Czech proofing is given the plain list.
        m_excluded = StyleText::RangeSet(m_excludedList);
        // Only repetition and sentence length read the words, so they are not collected for the
        // other rules. A new check that uses m_words has to be added to this condition.
        if (on(StyleRule::repetition) || on(StyleRule::longSentence))
            m_words = StyleText::words(m_text, 0, m_text.size());
    }

    QList<StyleIssue> run()
    {
        // The order of these calls is visible in the result: the sort below is stable, so issues
        // at the same position stay in the order in which the checks ran.
        if (on(StyleRule::repetition))
            repetition();
        if (on(StyleRule::longSentence))
            longSentences();
        phrases();
        proofing();
        if (on(StyleRule::passive))
            passive();
        if (on(StyleRule::spacing))
            spacing();
        std::stable_sort(m_issues.begin(), m_issues.end(), [](const StyleIssue& a, const StyleIssue& b) {
            return a.range.location < b.range.location;
        });
        return m_issues;
    }

private:
    bool on(StyleRule rule) const { return m_rules.contains(rule); }
    QStringView at(TextRange range) const { return QStringView(m_text).mid(range.location, range.length); }
    void add(StyleRule rule, TextRange range, const QString& message)
    {
        // The null id is a placeholder that analyze replaces. The two empty optionals mean that
        // there is no range to fix and no replacement text.
        m_issues.append({QUuid(), rule, range, message, std::nullopt, std::nullopt});
    }

    // Reports a word whose stem already occurred among the last 25 words of the same paragraph.
    // All words outside the excluded ranges enter the window, including short and common ones, so
    // the distance is measured in running words.
    void repetition()
    {
        struct Seen {
            QString stem;
            size_t stemHash; // compared first: most stems in the window differ
            // A view into m_text, so the message can quote the earlier word as it was written
            // without copying each word of the text.
            QStringView word;
            int paragraph;
        };
        constexpr qsizetype windowSize = 25;
        QList<Seen> window; // oldest first
        // One more than the window size, because the new word is appended before the oldest is
        // removed.
        window.reserve(windowSize + 1);
        const QString message = QCoreApplication::translate("StyleChecker", "„%1“ se opakuje (předtím „%2“)");
        int paragraph = 0;
        int previousEnd = 0;
        for (const TextRange& range : m_words) {
            // A skipped word also leaves previousEnd alone. The next gap then spans the excluded
            // part, and a blank line in or around a code block separates paragraphs.
            if (m_excluded.overlaps(range))
                continue;
            // Several blank lines in one gap raise the number once, which is enough, as paragraph
            // numbers are only compared for equality.
            if (QStringView(m_text).mid(previousEnd, range.location - previousEnd).contains(u"\n\n"))
                ++paragraph;
            previousEnd = range.end();
            const QStringView word = at(range);
            const QString lower = word.toString().toLower();
            const int characters = TextTools::characterCount(lower);
            // Words under six characters are their own stem, longer ones are cut to five: "strom"
            // and "stromy" share "strom", "zahrada" and "zahradě" share "zahra".
            const QString stem = characters < 6 ? lower : TextTools::leftCharacters(lower, 5);
            const size_t stemHash = qHash(stem);
            // These conditions bind only the word being reported. The earlier one may be
            // capitalised, so "Zahrada" followed by "zahrada" is reported at the second, while a
            // capitalised repeat is passed over.
            if (characters >= 4 && !stopwords().contains(lower) && startsLowerCase(word)) {
                // Searching from the newest entry makes the message name the nearest occurrence,
                // and the break limits a word to one issue.
                for (qsizetype i = window.size() - 1; i >= 0; --i) {
                    const Seen& seen = window[i];
                    // Equal hashes do not prove equal stems, so the strings are still compared,
                    // last because that costs the most.
                    if (seen.stemHash == stemHash && seen.paragraph == paragraph && seen.stem == stem) {
                        add(StyleRule::repetition, range, message.arg(word.toString(), seen.word.toString()));
                        break;
                    }
                }
            }
            // Appended after the search, or the word would find itself. This happens whether or
            // not it was reported, so a third occurrence refers to the second.
            window.append({stem, stemHash, word, paragraph});
            if (window.size() > windowSize)
                window.removeFirst();
        }
    }

    void longSentences()
    {
        const QString message =
            QCoreApplication::translate("StyleChecker", "Věta má %1 slov – zkuste ji rozdělit");
        const auto byStart = [](const TextRange& word, int position) { return word.location < position; };
        for (const TextRange& sentence : StyleText::sentences(m_text)) {
            const QStringView matched = at(sentence);
            qsizetype first = 0;
            // Leading blanks are skipped only to recognise a heading or a fence. The count and the
            // reported range use the whole sentence.
            while (first < matched.size() && isBlank(matched.at(first)))
                ++first;
            const QStringView trimmed = matched.mid(first);
            if (trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1String("```")))
                continue;
            // Counts the words that start inside the sentence by two binary searches, which need
            // m_words ascending by location. The end is exclusive: for a sentence from 40 to 100 a
            // word at 40 counts and one at 100 belongs to what follows.
            const auto begin = std::lower_bound(m_words.begin(), m_words.end(), sentence.location, byStart);
            const auto end = std::lower_bound(begin, m_words.end(), sentence.end(), byStart);
            const qsizetype count = end - begin;
            // A sentence of 36 words is reported, one of 35 is not. Any overlap with an excluded
            // range, even one piece of inline code, drops the whole sentence.
            if (count < 36 || m_excluded.overlaps(sentence))
                continue;
            add(StyleRule::longSentence, sentence, message.arg(QString::number(count)));
        }
    }

    void phrases()
    {
        const PhraseTables& tables = phraseTables();
        bool any = false;
        // One search serves all three lists, so it is skipped only when none of their rules is
        // enabled.
        for (const PhraseList& list : tables.lists)
            any = any || on(list.rule);
        if (!any)
            return;
        const QList<QList<TextRange>> found = tables.finder.find(m_text);
        const QString message = QCoreApplication::translate("StyleChecker", "„%1“ – %2");
        qsizetype index = 0;
        for (const PhraseList& list : tables.lists) {
            for (const Phrase* phrase : list.phrases) {
                // The index must advance for each phrase, also for those of disabled rules. Moving
                // the increment below the continue would attach later matches to the wrong tips.
                const QList<TextRange>& matches = found[index++];
                if (!on(list.rule) || matches.isEmpty())
                    continue;
                const QString tip = translated(phrase->tip);
                for (const TextRange& range : matches) {
                    // The message quotes the text at the match, not the table row, so its letter
                    // case and spacing are those of the sheet.
                    if (!m_excluded.overlaps(range))
                        add(list.rule, range, message.arg(at(range).toString(), tip));
                }
            }
        }
    }

    void proofing()
    {
        const bool commas = on(StyleRule::comma);
        const bool grammar = on(StyleRule::grammar);
        if (!commas && !grammar)
            return;
        // One call covers both kinds, with flags telling which are wanted. The excluded list goes
        // along as an argument, so no overlap test follows here.
        for (const CzechProofing::Finding& finding :
             CzechProofing::check(m_text, m_excludedList, commas, grammar)) {
            // Kinds other than comma are filed under grammar, including any that may be added
            // later.
            const StyleRule rule =
                finding.kind == CzechProofing::Kind::comma ? StyleRule::comma : StyleRule::grammar;
            m_issues.append({QUuid(), rule, finding.range, finding.message, finding.fixRange, finding.fix});
        }
    }

    void passive()
    {
        const QString message = QCoreApplication::translate("StyleChecker", "Trpný rod „%1“ – zvažte činný");
        // Capture 0 is the whole match, so the message shows the auxiliary verb together with the
        // participle.
        forEachMatch(passivePattern(), m_text, [&](TextRange range, const QRegularExpressionMatch& match) {
            if (!m_excluded.overlaps(range))
                add(StyleRule::passive, range, message.arg(match.captured(0)));
        });
    }

    void spacing()
    {
        for (const SpacingRule& rule : spacingRules()) {
            const QString message = translated(rule.message);
            // Each rule scans the whole text on its own. The sort in run() later merges their
            // findings by position.
            forEachMatch(rule.pattern, m_text, [&](TextRange range, const QRegularExpressionMatch&) {
                if (!m_excluded.overlaps(range))
                    add(StyleRule::spacing, range, message);
            });
        }
    }

    const QString& m_text;
    const QSet<StyleRule>& m_rules;
    QList<TextRange> m_excludedList;
    // Empty until the constructor body has gathered the ranges.
    StyleText::RangeSet m_excluded{QList<TextRange>()};
    QList<TextRange> m_words;
    QList<StyleIssue> m_issues;
};

} // namespace

QList<StyleIssue> analyze(const QString& text, const QSet<StyleRule>& rules)
{
    if (text.isEmpty() || rules.isEmpty())
        return {};
    // The checks run on the composed text; a sheet written with combining marks gets its
    // findings back in its own positions.
    const CanonicalText canonical(text);
    // The Analysis is a temporary that refers to the composed text, and canonical outlives it. The
    // issues it returns hold positions in that composed text until the loop below converts them.
    QList<StyleIssue> issues = Analysis(canonical.text(), rules).run();
    for (StyleIssue& issue : issues) {
        issue.id = QUuid::createUuid();
        // After an "é" written as "e" plus a combining mark, composed position 3 is written
        // position 4. The fix range needs the same conversion, or a replacement would land on the
        // wrong characters.
        issue.range = canonical.toWritten(issue.range);
        if (issue.fixRange)
            issue.fixRange = canonical.toWritten(*issue.fixRange);
    }
    return issues;
}

// Entries are compared with lower-cased words, so they must be lower-case themselves. Repetition
// and the top words of readability ask for four characters before looking here, so shorter entries
// make no difference to them.
const QSet<QString>& stopwords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        const char* const list[] = {
            "a",      "i",     "o",       "u",     "v",     "ve",    "k",      "ke",    "s",      "se",
            "z",      "ze",    "na",      "do",    "od",    "po",    "za",     "pro",   "při",    "pod",
            "nad",    "před",  "mezi",    "bez",   "přes",  "kolem", "podle",  "až",    "že",     "aby",
            "když",   "kdyby", "protože", "ale",   "nebo",  "ani",   "jen",    "jak",   "tak",    "také",
            "taky",   "už",    "ještě",   "což",   "který", "která", "které",  "kteří", "jeho",   "její",
            "jejich", "jsem",  "jsi",     "je",    "jsme",  "jste",  "jsou",   "byl",   "byla",   "bylo",
            "byli",   "byly",  "být",     "bude",  "budou", "by",    "bych",   "bys",   "bychom", "byste",
            "to",     "ten",   "ta",      "ty",    "tu",    "tom",   "tím",    "toho",  "tomu",   "tento",
            "tato",   "toto",  "tyto",    "on",    "ona",   "ono",   "oni",    "ony",   "mu",     "mi",
            "mě",     "mne",   "ho",      "jí",    "jim",   "nás",   "vás",    "si",    "sebe",   "své",
            "svůj",   "svou",  "svého",   "jako",  "co",    "kdo",   "kde",    "kdy",   "proč",   "tam",
            "tady",   "teď",   "pak",     "potom", "není",  "nebyl", "nebylo", "mít",   "měl",    "měla",
            "mělo",   "má",    "mají",    "může",  "musí",  "the",   "and",    "of",    "in",
        };
        for (const char* word : list)
            set.insert(QString::fromUtf8(word));
        return set;
    }();
    return words;
}

} // namespace StyleChecker
