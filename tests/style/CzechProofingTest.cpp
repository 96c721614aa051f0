/*
 * Checks the Czech proofing rules for missing commas, subject and verb agreement and fixed wrong
 * forms, both directly and through StyleChecker. Positions are offsets in UTF-16 units of the text
 * as typed; a finding has one range to mark and another that its fix replaces. A shared table of
 * cases is run as it is and again behind a prefix, to prove that the ranges move correctly.
 * Further tests cover decomposed characters, excluded ranges, the order of findings and how text
 * is cut into lines. Sentence lists and two corpora weigh errors found against false alarms.
 */
#include "style/CzechProofing.h"
#include "style/StyleChecker.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

namespace CzechProofing {
// Lives in the namespace of Finding because GoogleTest finds it by argument-dependent lookup.
// Failed comparisons then show position, message and fix instead of raw bytes.
void PrintTo(const Finding& f, std::ostream* os)
{
    *os << "{" << f.range.location << "+" << f.range.length << " " << f.message.toStdString() << " → "
        << f.fix.toStdString() << "}";
}
} // namespace CzechProofing

namespace {

// One finding as the writer sees it: the words marked, the message, the stretch the fix
// replaces and the text after applying it.
struct Expected {
    // Marked and replaced are given as text, not as offsets, so the same expectation can be used
    // wherever the sentence stands.
    QString marked;
    QString message;
    QString replaced;
    QString fix;
    // The whole text with this one fix applied to the original. When a case has several findings,
    // the others remain unfixed here.
    QString fixed;
};

struct ProofCase {
    const char* name;
    QString text;
    QList<Expected> findings;
    // False for texts whose first line has a meaning of its own, such as front matter or a
    // heading, which a prefix would destroy.
    bool prefixable = true; // the case still holds behind a prefix on its first line
};

QString applied(const QString& text, TextRange range, const QString& fix)
{
    // QString::replace changes the string in place, so it works on a copy and the caller's text
    // stays as it was for the next finding.
    return QString(text).replace(range.location, range.length, fix);
}

QString comma(const QString& words)
{
    return QStringLiteral("Před „%1“ patří čárka.").arg(words);
}

// For a compound the mark and the message differ: in "Přišel i když pršelo" only "i" is marked,
// because the comma goes before it, while the message names "i když". For agreement the mark is
// the verb and the message quotes the subject: "Ženy šli domů." marks "šli" and offers "šly". The
// cases with an empty list matter as much, since they fix where a rule must keep silent, as in
// "Ženy a muži šli".
const QList<ProofCase>& proofCases()
{
    // Built once and shared by the tests that walk the table. In "Řekl že přijde." the word "že"
    // at offset 5 is marked, but the fix replaces the gap before it, offset 4 with length 1, by a
    // comma and a space. With two spaces the replaced stretch has length 2, so that no surplus
    // space is left behind.
    static const QList<ProofCase> cases = {
        {"comma before že", "Řekl že přijde.", {{"že", comma("že"), " ", ", ", "Řekl, že přijde."}}},
        {"comma already there", "Řekl, že přijde.", {}},
        {"a dash is no plain gap", "Řekl – že přijde.", {}},
        {"two spaces are replaced",
         "Řekl  že přijde.",
         {{"že", comma("že"), "  ", ", ", "Řekl, že přijde."}}},
        {"a no-break space is replaced",
         "Řekl\u00a0že přijde.",
         {{"že", comma("že"), "\u00a0", ", ", "Řekl, že přijde."}}},
        {"first word of a line", "Že přijde, věděl.", {}},
        {"conjunction after a conjunction",
         "Věděl že když přijde",
         {{"že", comma("že"), " ", ", ", "Věděl, že když přijde"}}},
        {"relative pronoun after a conjunction",
         "Věděl že který",
         {{"že", comma("že"), " ", ", ", "Věděl, že který"},
          {"který", comma("který"), " ", ", ", "Věděl že, který"}}},
        {"compound conjunction",
         "Přišel i když pršelo",
         {{"i", comma("i když"), " ", ", ", "Přišel, i když pršelo"}}},
        {"compound at the line start", "I když pršelo", {}},
        {"compound after a coordinating word", "Přišel a i když", {}},
        {"after a coordinating word", "Přišel a když pršelo", {}},
        {"preposition before a relative pronoun",
         "Dům o kterém mluvím",
         {{"o", comma("o kterém"), " ", ", ", "Dům, o kterém mluvím"}}},
        {"preposition at the line start", "O kterém mluvím", {}},
        {"jak is no comma word", "Šel hned jak mohl", {}},
        {"hned jakmile",
         "Šel hned jakmile mohl",
         {{"hned", comma("hned jakmile"), " ", ", ", "Šel, hned jakmile mohl"}}},
        {"místo aby", "Chtěl místo aby", {{"místo", comma("místo aby"), " ", ", ", "Chtěl, místo aby"}}},
        {"a digit splits a word", "abc1že", {}},

        {"feminine subject",
         "Ženy šli domů.",
         {{"šli", "„Ženy“ → „šly“ (shoda s podmětem, -ly).", "šli", "šly", "Ženy šly domů."}}},
        {"masculine subject after že",
         "Řekl, že muži šly.",
         {{"šly", "„muži“ → „šli“ (shoda s podmětem, -li).", "šly", "šli", "Řekl, že muži šli."}}},
        {"determiner and one filler",
         "Všechny ženy se smáli.",
         {{"smáli", "„ženy“ → „smály“ (shoda s podmětem, -ly).", "smáli", "smály",
           "Všechny ženy se smály."}}},
        {"only one filler is passed over", "Ženy se už smáli.", {}},
        {"subject inside a clause", "Viděl ženy šli", {}},
        {"subject after a comma",
         "Viděl, ženy šli",
         {{"šli", "„ženy“ → „šly“ (shoda s podmětem, -ly).", "šli", "šly", "Viděl, ženy šly"}}},
        {"two subjects", "Ženy a muži šli", {}},
        {"other subject after the participle", "Ženy viděli muži", {}},
        {"auta starts nothing", "Auta jeli", {}},
        {"Češi as written",
         "Češi šly",
         {{"šly", "„Češi“ → „šli“ (shoda s podmětem, -li).", "šly", "šli", "Češi šli"}}},
        {"češi in lower case", "češi šly", {}},
        {"capitals keep their case",
         "ŽENY ŠLI",
         {{"ŠLI", "„ŽENY“ → „ŠLY“ (shoda s podmětem, -ly).", "ŠLI", "ŠLY", "ŽENY ŠLY"}}},
        {"not a participle", "Ženy chvíli", {}},
        {"no participle ending", "Ženy celí", {}},
        {"no participle stem letter", "Ženy hrfli", {}},

        {"conditional by jsme",
         "By jsme šli",
         {{"By jsme", "Správně „bychom“ („abychom“, „kdybychom“). → „Bychom“", "By jsme", "Bychom",
           "Bychom šli"}}},
        {"conditional kdyby jste",
         "Řekni, kdyby jste chtěli.",
         {{"kdyby jste", "Správně „byste“ („abyste“, „kdybyste“). → „kdybyste“", "kdyby jste", "kdybyste",
           "Řekni, kdybyste chtěli."}}},
        {"colloquial abysme",
         "Šli, abysme viděli.",
         {{"abysme", "Spisovně „bychom“ („abychom“, „kdybychom“). → „abychom“", "abysme", "abychom",
           "Šli, abychom viděli."}}},
        {"k mě",
         "Přišel k mě.",
         {{"k mě", "Správně „ke mně“. → „ke mně“", "k mě", "ke mně", "Přišel ke mně."}}},
        {"k mně",
         "Přišel k mně.",
         {{"k mně", "Správně „ke mně“. → „ke mně“", "k mně", "ke mně", "Přišel ke mně."}}},
        {"ke mě",
         "Přišel ke mě.",
         {{"ke mě", "Ve 3. a 6. pádě „mně“ (ke mně, při mně). → „ke mně“", "ke mě", "ke mně",
           "Přišel ke mně."}}},
        {"u mně",
         "Byl u mně.",
         {{"u mně", "Ve 2. a 4. pádě „mě“ (u mě, pro mě). → „u mě“", "u mně", "u mě", "Byl u mě."}}},
        {"mě se líbí",
         "Mě se to líbí",
         {{"Mě se to líbí", "Ve 3. pádě „mně“ (mně se líbí). → „Mně se to líbí“", "Mě se to líbí",
           "Mně se to líbí", "Mně se to líbí"}}},
        {"mi jsme",
         "Mi jsme tady.",
         {{"Mi jsme", "Podmět „my“ (my jsme), „mi“ je „mně“. → „My jsme“", "Mi jsme", "My jsme",
           "My jsme tady."}}},
        {"vzal sebou",
         "Vzal sebou deštník.",
         {{"Vzal sebou", "„S sebou“ ve významu „vzít s sebou“. → „Vzal s sebou“", "Vzal sebou",
           "Vzal s sebou", "Vzal s sebou deštník."}}},
        {"z sebou",
         "Nesl to z sebou.",
         {{"z sebou", "Správně „s sebou“. → „s sebou“", "z sebou", "s sebou", "Nesl to s sebou."}}},
        {"shlédl film",
         "Shlédl film",
         {{"Shlédl film", "Film se „zhlédne“ (shlédnout = podívat se shora). → „Zhlédl film“", "Shlédl film",
           "Zhlédl film", "Zhlédl film"}}},
        {"shlédl z kopce", "shlédl z kopce", {}},
        {"vyjímka",
         "Je to vyjímka.",
         {{"vyjímka", "Správně „výjimka“, „výjimečně“. → „výjimka“", "vyjímka", "výjimka",
           "Je to výjimka."}}},
        {"standartní",
         "Standartní postup.",
         {{"Standartní", "Správně „standard“, „standardní“. → „Standardní“", "Standartní", "Standardní",
           "Standardní postup."}}},
        {"dyť",
         "Dyť víš. A dyť víš.",
         {{"dyť", "Spisovně „vždyť“. → „vždyť“", "dyť", "vždyť", "Dyť víš. A vždyť víš."}}},
        {"jestly",
         "Nevím jestly",
         {{"jestly", "Správně „jestli“. → „jestli“", "jestly", "jestli", "Nevím jestli"}}},
        {"doubled word", "a a", {{"a a", "Slovo je tu dvakrát. → „a“", "a a", "a", "a"}}},
        {"doubled word in capitals", "A a b", {{"A a", "Slovo je tu dvakrát. → „A“", "A a", "A", "A b"}}},
        {"diacritics count", "a á", {}},
        // "se se" is right before the preposition's noun and wrong only at a clause's end.
        {"reflexive se before the preposition se", "Smál se se mnou.", {}},
        {"doubled se at a clause end",
         "Smál se se.",
         {{"se se", "Slovo je tu dvakrát. → „se“", "se se", "se", "Smál se."}}},

        {"front matter",
         "---\ntitle: Řekl že\n---\nŘekl že přijde.",
         {{"že", comma("že"), " ", ", ", "---\ntitle: Řekl že\n---\nŘekl, že přijde."}},
         false},
        {"headings, tables, fences and code",
         "# Řekl že\n| Řekl že |\n```\nŘekl že\n```\nText `Řekl že` a [odkaz](http://x.cz/Řekl že)",
         {},
         false},
        {"carriage return line ends",
         "Řekl že ano.\r\nOna že ne.",
         {{"že", comma("že"), " ", ", ", "Řekl, že ano.\r\nOna že ne."},
          {"že", comma("že"), " ", ", ", "Řekl že ano.\r\nOna, že ne."}}},
    };
    return cases;
}

// The shift is the length of a prefix placed before the case. It is cut from the fixed text before
// comparing, so one table serves both plain and prefixed runs.
void expectFindings(const QString& text, const QList<Expected>& expected, int shift)
{
    const QList<StyleIssue> issues = StyleChecker::analyze(text, {StyleRule::comma, StyleRule::grammar});
    // Ends this helper before the loop could index past the shorter list. Findings are compared by
    // position, so their order is checked as well.
    ASSERT_EQ(issues.size(), expected.size());
    for (qsizetype i = 0; i < issues.size(); ++i) {
        SCOPED_TRACE(i);
        const StyleIssue& issue = issues[i];
        // Both optional values are dereferenced below, so a finding without a fix has to stop
        // here.
        ASSERT_TRUE(issue.fixRange && issue.fix);
        EXPECT_EQ(text.mid(issue.range.location, issue.range.length), expected[i].marked);
        EXPECT_EQ(issue.message, expected[i].message);
        EXPECT_EQ(text.mid(issue.fixRange->location, issue.fixRange->length), expected[i].replaced);
        EXPECT_EQ(*issue.fix, expected[i].fix);
        EXPECT_EQ(applied(text, *issue.fixRange, *issue.fix).mid(shift), expected[i].fixed);
    }
}

TEST(CzechProofing, FindsMissingCommasAndWrongFormsWithFixesThatLandExactly)
{
    for (const ProofCase& c : proofCases()) {
        SCOPED_TRACE(c.name);
        expectFindings(c.text, c.findings, 0);
    }
}

TEST(CzechProofing, RangesMoveByExactlyThePrefixBeforeThem)
{
    const QString prefix = QStringLiteral("😀\u00a0");
    // The emoji takes two UTF-16 units and the no-break space one. Code that counted characters
    // instead of units would move the ranges by 2 and fail. Neither is a letter, so the first word
    // of the case still counts as the start of its line.
    ASSERT_EQ(prefix.size(), 3);
    for (const ProofCase& c : proofCases()) {
        if (!c.prefixable)
            continue;
        SCOPED_TRACE(c.name);
        const QList<StyleIssue> plain = StyleChecker::analyze(c.text, {StyleRule::comma, StyleRule::grammar});
        const QList<StyleIssue> shifted =
            StyleChecker::analyze(prefix + c.text, {StyleRule::comma, StyleRule::grammar});
        ASSERT_EQ(shifted.size(), plain.size());
        for (qsizetype i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(shifted[i].range, (TextRange{plain[i].range.location + 3, plain[i].range.length}));
            EXPECT_EQ(shifted[i].fixRange->location, plain[i].fixRange->location + 3);
            EXPECT_EQ(shifted[i].fixRange->length, plain[i].fixRange->length);
            EXPECT_EQ(shifted[i].message, plain[i].message);
        }
        // Comparing the two runs shows that they agree with each other; this also holds the
        // prefixed run against the table, in case both were wrong in the same way.
        expectFindings(prefix + c.text, c.findings, 3);
    }
}

TEST(CzechProofing, DecomposedTextIsCheckedAsItsComposedForm)
{
    // "Ženy šli domů." typed with combining marks.
    const QString text = QStringLiteral("Z\u030Ceny s\u030Cli domu\u030A. Ženy šli.");
    const QList<CzechProofing::Finding> findings = CzechProofing::check(text, {}, true, true);
    ASSERT_EQ(findings.size(), 2);
    // The mark covers four units, the caron being a separate one: it starts at offset 6 of the
    // typed text, where the composed form would have it at 5 with length 3. Findings must be given
    // in positions of the typed text, or the editor would mark the wrong letters.
    EXPECT_EQ(text.mid(findings[0].range.location, findings[0].range.length), QStringLiteral("s\u030Cli"));
    EXPECT_EQ(findings[0].message, QStringLiteral("„Ženy“ → „šly“ (shoda s podmětem, -ly)."));
    // The fix is composed while the text around it is not, so both sides are compared in composed
    // form. The second sentence keeps its error because just the first fix is applied.
    EXPECT_EQ(applied(text, findings[0].fixRange, findings[0].fix).normalized(QString::NormalizationForm_C),
              QStringLiteral("Ženy šly domů. Ženy šli."));
    // The composed part behind it keeps its own positions.
    EXPECT_EQ(text.mid(findings[1].range.location, findings[1].range.length), QStringLiteral("šli"));
}

TEST(CzechProofing, ExcludedRangesDropOnlyWhatTheyOverlap)
{
    // The two flags of check switch commas and grammar on separately; here commas alone are
    // wanted.
    const QString text = QStringLiteral("Řekl že přijde.");
    // "že" is at 5..7.
    EXPECT_TRUE(CzechProofing::check(text, {{6, 1}}, true, false).isEmpty());
    // Ranges are half-open: this one starts at 7, where "že" has already ended, and does not touch
    // it.
    EXPECT_EQ(CzechProofing::check(text, {{7, 3}}, true, false).size(), 1);
    // This range covers the space at offset 4 that the fix would replace. The finding stays, so it
    // is the marked word that counts for the overlap and not the replaced gap.
    EXPECT_EQ(CzechProofing::check(text, {{0, 5}}, true, false).size(), 1);
    // Without the caller's exclusions the lines between fences are checked; only the fence
    // lines themselves are skipped.
    EXPECT_EQ(CzechProofing::check(QStringLiteral("```\nŘekl že\n```"), {}, true, false).size(), 1);
    // A text that only begins with "---" hides nothing.
    EXPECT_EQ(CzechProofing::check(QStringLiteral("----\nŘekl že přijde."), {}, true, false).size(), 1);
    // Front matter that is never closed is ordinary text, so the lines after the dashes are still
    // checked.
    EXPECT_EQ(CzechProofing::check(QStringLiteral("---\nŘekl že přijde."), {}, true, false).size(), 1);
}

TEST(CzechProofing, WithinALineCommasComeFirstThenAgreementThenFixedRules)
{
    const QString text = QStringLiteral("A ženy šli a řekl že by jsme.\nDruhý že.");
    const QList<CzechProofing::Finding> all = CzechProofing::check(text, {}, true, true);
    QStringList order;
    for (const CzechProofing::Finding& f : all)
        order << text.mid(f.range.location, f.range.length);
    // "že" at offset 18 comes before "šli" at offset 7, so within a line the findings are grouped
    // by rule and not sorted by position. The second line's comma still follows everything from
    // the first line.
    EXPECT_EQ(order, (QStringList{"že", "šli", "by jsme", "že"}));
    EXPECT_EQ(all[0].kind, CzechProofing::Kind::comma);
    EXPECT_EQ(all[1].kind, CzechProofing::Kind::grammar);

    // The per-line functions give what the whole-text scan gives for that line.
    const TextRange first = CzechProofing::lines(text).first();
    // The first three findings belong to the first line; the fourth, from the second line, is left
    // out of the comparison.
    EXPECT_EQ(CzechProofing::commas(text, first) + CzechProofing::agreement(text, first) +
                  CzechProofing::fixed(text, first),
              all.mid(0, 3));
    // The rule for "dyť" is case-sensitive.
    EXPECT_TRUE(CzechProofing::fixed(QStringLiteral("Dyť"), {0, 3}).isEmpty());
}

TEST(CzechProofing, FixedRulesTriedAtWordStartsFindWhatThePatternsFindAlongTheLine)
{
    // A dense mixture of hits and near misses: capitals, hyphenated words, no-break spaces,
    // tripled words, a digit before a word and a letter that needs two UTF-16 units.
    const QString text = QStringLiteral(
        "Kdyby jsme šli, aby jste přišli, by jsem, KDYBY JSI, abysme.\n"
        "Ke mě, k mně, K mě, při mě, u mně, pro mně, x-u mně, Mě se to líbí, mě tam chce, Mi jsme, mi víme.\n"
        "Vzal sebou, NESL SEBOU, z sebou, Shlédl film, shlédnu video, vyjímečně, VYJÍMKA, standartní, "
        "standart.\n"
        "dyť, Dyť, jestly, a a a, se se, se se mnou, na na, ale Ale, že že, v v, a-a a, a\u00a0a, ženy-šli.\n"
        "Ženy šli, a by jsme a by jsme, kk mě, ke-mě, bysmeX 1by jsme 𝒜by jsme");
    // Puts the result together line by line, agreement before fixed rules, which is the order
    // check is expected to give when commas are off.
    const auto perLine = [](const QString& text) {
        QList<CzechProofing::Finding> findings;
        for (const TextRange& line : CzechProofing::lines(text))
            findings += CzechProofing::agreement(text, line) + CzechProofing::fixed(text, line);
        return findings;
    };
    EXPECT_EQ(CzechProofing::check(text, {}, false, true), perLine(text));
    // Without a lower bound the comparison above would also pass if both sides found nothing.
    EXPECT_GT(perLine(text).size(), 30);
    // An unpaired surrogate (not valid UTF-16) costs no finding on its line or the others.
    const QString broken = text + QStringLiteral("\nx") + QChar(0xD800) + QStringLiteral(" by jsme");
    const QList<CzechProofing::Finding> found = CzechProofing::check(broken, {}, false, true);
    ASSERT_EQ(found.size(), perLine(text).size() + 1);
    EXPECT_EQ(found.mid(0, found.size() - 1), perLine(text));
    EXPECT_EQ(found.last().fix, QStringLiteral("bychom"));
}

// Correct, idiomatic sentences that look like the errors the rules are after: an accusative
// "mě", "ale" as a particle, conjunctions after opening particles, fronted objects.
TEST(CzechProofing, CorrectSentencesGiveNoFinding)
{
    // Small differences decide here. "Mě to nechce poslouchat." is right, while "Mě se to nechce."
    // in the next test is an error. In "Knihy nechali doma na stole." the books are the object and
    // the people who left them are not named, so the ending -li must not be corrected to agree
    // with "Knihy". A rule that is widened has to keep all of these silent.
    const char* const sentences[] = {
        "Nikdo mě nechce.",
        "Mě nikdo nechce.",
        "Mě to nechce poslouchat.",
        "Viděla mě včera na nádraží.",
        "Znáš mě dobře, Petře.",
        "Má mě rád a já jeho.",
        "Slyšel mě zpívat.",
        "Potkal mě před domem.",
        "Mně se nechce vstávat.",
        "Mně se to hodí.",
        "To je ale krásné.",
        "Ty jsi ale šikovná holka.",
        "To se ale nedělá.",
        "Já ale nevím, kdo to byl.",
        "Dnes je ale hezky.",
        "No ale to přece nejde.",
        "Tak když myslíš, půjdeme.",
        "No že tě to baví!",
        "A tak když přišel, nikdo nebyl doma.",
        "Tak i když pršelo, šli jsme ven.",
        "Přijď pokud možno brzy.",
        "Jeho věci si rozebrali příbuzní.",
        "Ruce měli svázané za zády.",
        "Knihy nechali doma na stole.",
        "Děti vzali s sebou.",
        "Ženy šly domů a muži šli za nimi.",
        "Všechny ženy se smály.",
        "Řekl, že přijde, ale nepřišel.",
        "Kdybychom to věděli, přišli bychom.",
        "Přišel ke mně a byl u mě celý večer.",
        "Smál se se mnou.",
    };
    for (const char* sentence : sentences) {
        const QString text = QString::fromUtf8(sentence);
        const QList<CzechProofing::Finding> findings = CzechProofing::check(text, {}, true, true);
        EXPECT_TRUE(findings.isEmpty()) << sentence << ": " << testing::PrintToString(findings);
    }
}

// Beside those sentences, the errors of the same shape are still found.
TEST(CzechProofing, ErrorsBesideTheCorrectSentencesAreStillFound)
{
    // For a missing comma the marked word is the conjunction and the fix is just the comma and
    // space put in place of the gap. In the last case the first clause is correct, so the single
    // finding must come from the second.
    const struct {
        const char* text;
        const char* marked;
        const char* fix;
    } cases[] = {
        {"Mě se chce spát.", "Mě se chce", "Mně se chce"},
        {"Mě se to nechce.", "Mě se to nechce", "Mně se to nechce"},
        {"Přišel ale neřekl nic.", "ale", ", "},
        {"Bylo to dobré ale drahé.", "ale", ", "},
        {"Odešel pokud vím domů.", "pokud", ", "},
        {"Ženy byli doma.", "byli", "byly"},
        {"Ženy si sedly a ženy se smáli.", "smáli", "smály"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QList<CzechProofing::Finding> findings = CzechProofing::check(text, {}, true, true);
        // Exactly one finding is required, so a rule that also complains about the correct part of
        // the sentence fails too.
        ASSERT_EQ(findings.size(), 1) << c.text << ": " << testing::PrintToString(findings);
        EXPECT_EQ(text.mid(findings[0].range.location, findings[0].range.length), QString::fromUtf8(c.marked))
            << c.text;
        EXPECT_EQ(findings[0].fix, QString::fromUtf8(c.fix)) << c.text;
    }
}

TEST(CzechProofing, GapsAndLines)
{
    // A gap counts as plain when it is not empty and consists of ordinary or no-break spaces. A
    // tab or any punctuation disqualifies it.
    EXPECT_TRUE(CzechProofing::plainGap(u" \u00a0 "));
    EXPECT_FALSE(CzechProofing::plainGap(u""));
    EXPECT_FALSE(CzechProofing::plainGap(u", "));
    EXPECT_FALSE(CzechProofing::plainGap(u"\t"));
    // The pair \r\n is one break: "b" is at offset 2 and the next line starts at 5, not with an
    // empty line between them. A line's range leaves its break out.
    EXPECT_EQ(CzechProofing::lines(u"a\nb\r\nc\rd\u2028e\u0085f"),
              (QList<TextRange>{{0, 1}, {2, 1}, {5, 1}, {7, 1}, {9, 1}, {11, 1}}));
    // A break at the very end opens one more line, which is empty.
    EXPECT_EQ(CzechProofing::lines(u"a\n"), (QList<TextRange>{{0, 1}, {2, 0}}));
}

// Two corpora of the commonest agreement errors, a few other planted errors and correct
// sentences, among them the fronted objects that look most like errors ("Knihy nechali doma").
// "shoda.txt" is the one the rules were fitted to; "shoda-overeni.txt" was written apart and
// never used to fit them. The whole checker runs over each as the editor runs it; the missed
// errors and false findings show in the output.
TEST(CzechProofing, CorporaOfPlantedErrorsAndCorrectSentencesKeepPrecisionAndRecall)
{
    for (const char* name : {"shoda.txt", "shoda-overeni.txt"}) {
        QFile file(QStringLiteral(VELLORA_TEST_DATA "/proofing/") + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        int planted = 0;
        int found = 0;
        int findings = 0;
        int wrong = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Skips blank lines and those starting with "#". The remaining lines have a mark in
            // the first column, "!" for a planted error, and the sentence from the third character
            // on.
            if (line.size() < 3 || line.startsWith(QLatin1Char('#')))
                continue;
            const bool error = line.startsWith(QLatin1Char('!'));
            QString text = line.mid(2);
            const qsizetype open = text.indexOf(QLatin1Char('['));
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            // The mark and the brackets around the wrong word must agree. A corpus line that has
            // one without the other stops the test instead of distorting the figures.
            ASSERT_EQ(error, open >= 0 && close > open) << line.toStdString();
            TextRange marked{0, 0};
            if (error) {
                // The closing bracket is removed first, because removing the opening one would
                // move it. For "Ženy [šli] domů." the brackets are at 5 and 9; the text becomes
                // "Ženy šli domů." and the mark starts at 5 with length 9 - 5 - 1 = 3.
                text.remove(close, 1).remove(open, 1);
                marked = TextRange{int(open), int(close - open - 1)};
                ++planted;
            }
            bool hit = false;
            for (const CzechProofing::Finding& finding : CzechProofing::check(text, {}, true, true)) {
                ++findings;
                // Any overlap of the two half-open ranges counts as finding the error, so a rule
                // may mark more words than the corpus does.
                const bool onMark = error && finding.range.location < marked.location + marked.length &&
                                    marked.location < finding.range.location + finding.range.length;
                // A planted error is credited once. A second finding on the same mark goes to the
                // false ones, as does any finding in a correct sentence or away from the mark.
                if (onMark && !hit) {
                    hit = true;
                    ++found;
                } else {
                    ++wrong;
                    std::cout << name << ": false finding: " << text.toStdString() << " ("
                              << finding.message.toStdString() << ")\n";
                }
            }
            if (error && !hit)
                std::cout << name << ": missed: " << text.toStdString() << "\n";
        }
        // With 40 errors planted, 37 found and 3 false findings there are 40 findings in all, and
        // both figures are 37 / 40 = 0.925. The conditions avoid a division by zero; a checker
        // that finds nothing gets precision 1 but fails on recall 0.
        const double precision = findings ? double(findings - wrong) / findings : 1.0;
        const double recall = planted ? double(found) / planted : 0.0;
        std::cout << name << ": planted " << planted << ", found " << found << ", findings " << findings
                  << ", false " << wrong << "; precision " << precision << ", recall " << recall << "\n";
        // Keeps an empty or misread corpus from passing, and keeps the shares from resting on a
        // handful of sentences.
        EXPECT_GE(planted, 30) << name;
        EXPECT_GE(precision, 0.9) << name;
        EXPECT_GE(recall, 0.9) << name;
    }
}

} // namespace
