/*
 * Runs the style checker on short Czech samples and compares what it reports with expected rule,
 * marked text and message. A table covers rules that offer no fix, one rule at a time; separate
 * tests cover sorting, front matter, decomposed letters and parallel runs. The hand-written text
 * walkers and the phrase finder are tested differently: a regular expression run over one shared
 * mixed sample supplies the expected ranges. Positions are UTF-16 units of the text passed in, so
 * a finding is checked by cutting its range out of that same text.
 */
#include "style/StyleChecker.h"
#include "style/PhraseFinder.h"
#include "style/StyleText.h"

#include <QRegularExpression>
#include <QtConcurrent/QtConcurrent>
#include <gtest/gtest.h>

namespace {

struct Found {
    StyleRule rule;
    QString marked;
    QString message;
    // EXPECT_EQ on two lists needs this; the lists compare element by element, so the order of
    // findings counts as well as their content.
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Found.
// Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Found& f, std::ostream* os)
{
    *os << rawValue(f.rule).toStdString() << " \"" << f.marked.toStdString() << "\" "
        << f.message.toStdString();
}

// Turns issues into comparable values by replacing each range with the text it covers, so a wrong
// offset shows up as wrong marked text. Use it only with rules that give no fix: an issue with a
// fixRange fails the expectation inside.
QList<Found> found(const QString& text, const QSet<StyleRule>& rules)
{
    QList<Found> result;
    for (const StyleIssue& issue : StyleChecker::analyze(text, rules)) {
        // EXPECT is needed here, not ASSERT: a fatal assertion returns without a value and
        // compiles only in void functions.
        EXPECT_FALSE(issue.fixRange.has_value());
        result.append({issue.rule, text.mid(issue.range.location, issue.range.length), issue.message});
    }
    return result;
}

// n distinct lower-case words of at least four letters that share no stem.
QString words(int n, const QString& first = QStringLiteral("slovo"))
{
    QStringList list;
    // The first added letter runs fastest: i = 0 gives "slovoaa", 25 gives "slovoza", 26 gives
    // "slovoab". The second letter stays within a to z up to n = 676.
    for (int i = 0; i < n; ++i)
        list << first + QString(QChar(u'a' + i % 26)) + QString(QChar(u'a' + i / 26));
    return list.join(QLatin1Char(' '));
}

struct StyleCase {
    const char* name;
    QString text;
    StyleRule rule;
    QList<Found> expected;
};

TEST(StyleChecker, EachRuleFindsWhatItShould)
{
    using R = StyleRule;
    // Messages quote both words as written in the text: the repeat first, then the earlier
    // occurrence.
    const QString repeated = QStringLiteral("„domova“ se opakuje (předtím „domovem“)");
    const QString longSentence = QStringLiteral("Věta má 36 slov – zkuste ji rozdělit");
    // 24 other words fit between a word and its repeat in the window of 25, 25 do not.
    const QString near = QStringLiteral("domovem ") + QString(QStringLiteral("a ")).repeated(24) + "domova";
    const QString far = QStringLiteral("domovem ") + QString(QStringLiteral("a ")).repeated(25) + "domova";
    // Several cases fix behaviour that is easy to change by accident. A line holding one space, or
    // an empty CR LF line, does not end the repetition window, while a plain empty line does. A
    // capitalised repeat of a lower-case word is not reported, but the reverse order is. A long
    // sentence is marked from right after the previous full stop, so its leading spaces and
    // closing "?!" belong to the range, and a sentence with inline code is not reported even with
    // 40 words around the code.
    const StyleCase cases[] = {
        {"different stems", "Pak přišel domů a domov ho nepoznal.", R::repetition, {}},
        {"same stem",
         "Šel za domovem a neviděl domova.",
         R::repetition,
         {{R::repetition, "domova", repeated}}},
        {"within the window", near, R::repetition, {{R::repetition, "domova", repeated}}},
        {"beyond the window", far, R::repetition, {}},
        {"new paragraph", "domovem\n\ndomova", R::repetition, {}},
        {"a blank line with a space",
         "domovem\n \ndomova",
         R::repetition,
         {{R::repetition, "domova", repeated}}},
        {"CR LF lines", "domovem\r\n\r\ndomova", R::repetition, {{R::repetition, "domova", repeated}}},
        {"capital then lower case",
         "Praha je krásná a praha je stará.",
         R::repetition,
         {{R::repetition, "praha", "„praha“ se opakuje (předtím „Praha“)"}}},
        {"lower case then capital", "praha je krásná a Praha je stará.", R::repetition, {}},
        {"inline code", "`domovem` a domova", R::repetition, {}},
        {"blank lines inside a fence", "domovem\n```\n\nkód\n```\ndomova", R::repetition, {}},

        {"35 words", words(35) + ".", R::longSentence, {}},
        {"36 words",
         "Krátká.  " + words(36) + "?!",
         R::longSentence,
         {{R::longSentence, "  " + words(36) + "?!", longSentence}}},
        {"heading", "# " + words(40), R::longSentence, {}},
        {"fence line", "```" + words(40), R::longSentence, {}},
        {"with inline code", words(20) + " `kód` " + words(20) + ".", R::longSentence, {}},
        {"CR LF ends the sentence before the CR",
         words(36) + "\r\nDalší",
         R::longSentence,
         {{R::longSentence, words(36), longSentence}}},

        {"filler at a sentence start",
         "V rámci projektu.",
         R::filler,
         {{R::filler, "V rámci", "„V rámci“ – zkuste „při“, „během“, „v“"}}},
        {"filler across lines",
         "Byl v\nrámci.",
         R::filler,
         {{R::filler, "v\nrámci", "„v\nrámci“ – zkuste „při“, „během“, „v“"}}},
        {"filler after a no-break space",
         "v\u00a0rámci",
         R::filler,
         {{R::filler, "v\u00a0rámci", "„v\u00a0rámci“ – zkuste „při“, „během“, „v“"}}},
        {"a longer word", "realizovatelný", R::filler, {}},
        {"officialese",
         "Na základě smlouvy v případě, že půjde.",
         R::officialese,
         {{R::officialese, "Na základě", "„Na základě“ – zkuste „podle“, „kvůli“"},
          {R::officialese, "v případě, že", "„v případě, že“ – zkuste „pokud“, „když“"}}},
        {"anglicism",
         "To dává smysl, ale mít smysl pro humor je jiné.",
         R::anglicism,
         {{R::anglicism, "dává smysl", "„dává smysl“ – zkuste „je rozumné“, „je pochopitelné“"}}},

        {"passive",
         "Dopis byl rychle napsán.",
         R::passive,
         {{R::passive, "byl rychle napsán", "Trpný rod „byl rychle napsán“ – zvažte činný"}}},
        {"být after a letter", "Dopis nebyl napsán.", R::passive, {}},

        {"double space", "dvě  slova", R::spacing, {{R::spacing, "  ", "Dvojitá mezera"}}},
        {"space before a comma at a line end",
         "slovo ,\ndalší",
         R::spacing,
         {{R::spacing, " ", "Mezera před interpunkcí"}}},
        {"no space after a comma",
         "slovo,slovo",
         R::spacing,
         {{R::spacing, ",", "Chybí mezera za interpunkcí"}}},
        {"no space after a full stop",
         "doma.Potom",
         R::spacing,
         {{R::spacing, ".", "Chybí mezera za koncem věty"}}},
        {"a tab and a no-break space", "dvě\t\tslova a\u00a0\u00a0b", R::spacing, {}},
        {"web addresses and link targets", "Viz https://a.cz/x,y a [text](bb,cc.Dd)", R::spacing, {}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One rule is switched on per case, so a sample may contain things other rules would
        // report without disturbing the expected list.
        EXPECT_EQ(found(c.text, {c.rule}), c.expected);
    }
}

TEST(StyleChecker, IssuesAreSortedStablyAcrossRules)
{
    // "je nutno" is both a filler and a passive match, and the double space comes after it. The
    // tie at the same range must come out as filler before passive.
    const QList<StyleIssue> issues = StyleChecker::analyze(
        QStringLiteral("Pak je nutno  jít."), {StyleRule::filler, StyleRule::passive, StyleRule::spacing});
    // Fatal on purpose: the lines below index the list and would read past its end if there were
    // fewer issues.
    ASSERT_EQ(issues.size(), 3);
    EXPECT_EQ(issues[0].rule, StyleRule::filler);
    EXPECT_EQ(issues[1].rule, StyleRule::passive);
    EXPECT_EQ(issues[0].range, issues[1].range);
    EXPECT_EQ(issues[2].rule, StyleRule::spacing);
    // Two issues can share a range, so the range cannot identify an issue; the ids have to differ.
    EXPECT_NE(issues[0].id, issues[1].id);

    // Only the proofing rules: only proofing issues, each with its fix.
    const QList<StyleIssue> proofing = StyleChecker::analyze(
        QStringLiteral("Je  vlastně jasné že byl napsán."), {StyleRule::comma, StyleRule::grammar});
    // The sentence also has a double space, the filler "vlastně" and a passive, so a single result
    // shows that rules outside the set stay silent.
    ASSERT_EQ(proofing.size(), 1);
    EXPECT_EQ(proofing[0].rule, StyleRule::comma);

    const QSet<StyleRule> all(allStyleRules.begin(), allStyleRules.end());
    // Empty text with all rules, and faulty text with no rules, both give an empty list.
    EXPECT_TRUE(StyleChecker::analyze(QString(), all).isEmpty());
    EXPECT_TRUE(StyleChecker::analyze(QStringLiteral("Je  vlastně jasné že byl napsán."), {}).isEmpty());
}

TEST(StyleChecker, FrontMatterIsLeftOutByEveryRule)
{
    const QSet<StyleRule> all(allStyleRules.begin(), allStyleRules.end());
    // The block is loaded with things that are reported in body text: a missing comma, a filler, a
    // double space, a passive and a comma without a space.
    const QString block = QStringLiteral("---\ntitle: Řekl že vlastně  byl napsán\ntags: a,b\n---\n");
    EXPECT_TRUE(StyleChecker::analyze(block + QStringLiteral("Text."), all).isEmpty());
    const QList<StyleIssue> after = StyleChecker::analyze(block + QStringLiteral("Řekl že."), all);
    ASSERT_EQ(after.size(), 1);
    // The block is skipped but still counted: "že" starts 5 units into "Řekl že.", and the offset
    // is measured from the start of the whole text.
    EXPECT_EQ(after[0].range.location, int(block.size()) + 5);
}

TEST(StyleChecker, DecomposedTextReportsInItsOwnPositions)
{
    // Here "ě" is written as "e" plus a combining caron, so the word takes 8 units, not 7. The
    // second occurrence starts at 23; in composed text it would be 22, so positions taken from a
    // composed copy would cut out the wrong text.
    const QString text = QStringLiteral("Byl to vlastne\u030C domov, vlastne\u030C.");
    const QList<StyleIssue> issues = StyleChecker::analyze(text, {StyleRule::filler});
    ASSERT_EQ(issues.size(), 2);
    EXPECT_EQ(text.mid(issues[0].range.location, issues[0].range.length), QStringLiteral("vlastne\u030C"));
    EXPECT_EQ(text.mid(issues[1].range.location, issues[1].range.length), QStringLiteral("vlastne\u030C"));
}

TEST(StyleChecker, StopwordsAreTheListOf129)
{
    EXPECT_EQ(StyleChecker::stopwords().size(), 129);
    EXPECT_TRUE(StyleChecker::stopwords().contains(QStringLiteral("protože")));
}

// A sample that exercises letters outside Latin, surrogate pairs, marks, joiners and ends.
const QString& mixedSample()
{
    // One static string serves the walkers and the patterns, so their ranges refer to the same
    // positions. Near misses such as "Vrámci", "v-rámci", "jakýsikoli" and "9jakýsi" are there to
    // be told apart from real phrases; editing the text can change the count of 3 expected for "v
    // rámci".
    static const QString text =
        QStringLiteral("Rock'n'roll a e-mail—don’t -x- x-- ab-'cd 𝒜𝒷 x𝒷y Ωmega ǅemal\n\n"
                       "Věta... Další?! A „třetí“… konec\nřádek bez tečky\n.!?\n  #nadpis. ```kód ok.\n"
                       "V RÁMCI v  rámci\tV\u00a0rámci v-rámci Vrámci v rámcích dává smysl. Na  základě\n"
                       "jakýsi JAKÝSI jakýsikoli 9jakýsi jakýsi9 nicméně ale nicméně  ale");
    return text;
}

// The matches of the pattern (with Unicode properties) in the sample.
QList<TextRange> matches(const QString& pattern, QRegularExpression::PatternOptions options)
{
    QList<TextRange> ranges;
    QRegularExpressionMatchIterator it =
        QRegularExpression(pattern, options | QRegularExpression::UseUnicodePropertiesOption)
            .globalMatch(mixedSample());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Captured positions are UTF-16 units, so a letter stored as a surrogate pair adds 2 to
        // the length.
        ranges.append({int(m.capturedStart()), int(m.capturedLength())});
    }
    return ranges;
}

TEST(StyleText, WordAndSentenceWalkersMatchTheirPatterns)
{
    // A joiner counts only directly between letters: "don’t" is one word, "x--" gives just "x",
    // and "ab-'cd" gives "ab" and "cd".
    EXPECT_EQ(StyleText::words(mixedSample(), 0, mixedSample().size()),
              matches(QStringLiteral("[\\p{L}]+(?:[-'’][\\p{L}]+)*"), {}));
    // The closing marks belong to the sentence, and a line end closes one without marks. A line of
    // marks alone, like ".!?", yields nothing because at least one other character is required.
    EXPECT_EQ(StyleText::sentences(mixedSample()),
              matches(QStringLiteral("[^.!?…\\n]+(?:[.!?…]+|$)"), QRegularExpression::MultilineOption));
}

TEST(StyleText, PhraseFinderMatchesThePatternOfEachPhrase)
{
    const QStringList phrases = {"v rámci", "dává smysl",  "na základě",
                                 "jakýsi",  "nicméně ale", "v případě, že"};
    // All phrases are searched in one call; the result has one list per phrase, in the order they
    // were given.
    const QList<QList<TextRange>> all = PhraseFinder(phrases).find(mixedSample());
    for (int i = 0; i < phrases.size(); ++i) {
        SCOPED_TRACE(phrases[i].toStdString());
        EXPECT_EQ(all[i],
                  matches(PhraseFinder::pattern(phrases[i]), QRegularExpression::CaseInsensitiveOption));
    }
    // The three are "V RÁMCI", "v  rámci" with two spaces and the one with a no-break space. A
    // fixed count also catches the finder and the pattern going wrong in the same way.
    EXPECT_EQ(all[0].size(), 3);
}

TEST(StyleChecker, RunsOnSeveralThreadsAtOnce)
{
    const QSet<StyleRule> all(allStyleRules.begin(), allStyleRules.end());
    const QString text =
        QString(QStringLiteral("Ženy šli domů a řekly že v rámci  byl napsán. ")).repeated(200);
    // Captures text and rules by reference, so both must outlive the runs; result() below blocks
    // until each run has finished. Only location and message are kept for comparison.
    const auto summary = [&] {
        QList<std::pair<int, QString>> result;
        for (const StyleIssue& issue : StyleChecker::analyze(text, all))
            result.append({issue.range.location, issue.message});
        return result;
    };
    QList<QFuture<QList<std::pair<int, QString>>>> runs;
    for (int i = 0; i < 4; ++i)
        runs.append(QtConcurrent::run(summary));
    const auto first = runs[0].result();
    EXPECT_FALSE(first.isEmpty());
    for (auto& run : runs)
        EXPECT_EQ(run.result(), first);
}

} // namespace
