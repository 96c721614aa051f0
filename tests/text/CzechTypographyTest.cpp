/*
 * Runs tables of Czech sentences through two passes over Markdown text. czechTypography() turns
 * quotes, apostrophes, dashes and dots into their typographic forms and also binds words with
 * no-break spaces; czechNBSP() does the binding alone. Both have to leave code, addresses and tag
 * attributes as they are while still changing the prose around them. The last tests cover the
 * exportNBSP setting, through which html() applies the binding.
 */
#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "text/CzechTypography.h"
#include "text/MarkdownHtml.h"

namespace {

// Test texts write a no-break space as "~".
QString nb(const char* text)
{
    // The tables pass their expected side through here and their input side not, so a tilde in an
    // expected text cannot stand for itself.
    return QString::fromUtf8(text).replace(QLatin1Char('~'), QChar(0x00A0));
}

struct Case {
    const char* in;
    const char* out;
};

} // namespace

TEST(CzechTypography, Rules)
{
    // An apostrophe between letters becomes ’, while a pair around a word becomes ‚ and ‘. A line
    // of three hyphens is a Markdown rule and stays. A unit binds to its number as a whole word:
    // "25 km" does, "5 kmh" does not.
    const Case cases[] = {
        {"\"Ahoj,\" řekl.", "„Ahoj,“ řekl."},
        {"don't", "don’t"},
        {"rock'n'roll", "rock’n’roll"},
        {"'slovo'", "‚slovo‘"},
        {"slovo - slovo", "slovo – slovo"},
        {"slovo -- slovo", "slovo – slovo"},
        {"slovo--slovo", "slovo–slovo"},
        {"---", "---"},
        {"Šel k lesu a v lese...", "Šel k~lesu a~v~lese…"},
        {"Bylo 25 km a 10 %.", "Bylo 25~km a~10~%."},
        {"5 kmh", "5 kmh"},
        {"(v domě)", "(v~domě)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTools::czechTypography(QString::fromUtf8(c.in)), nb(c.out)) << c.in;
}

TEST(CzechTypography, LeavesMarkdownSyntaxAlone)
{
    // Several rows end in prose that must change, which shows that the pass picks up again after
    // the protected piece. An unclosed <!-- keeps its hyphens too. In the table the delimiter row
    // stays but the cell "c -- d" gets its dash, and the front matter keeps its straight quotes
    // while the body loses them.
    const Case cases[] = {
        {"Kód `a -- \"b\"` a \"c\"", "Kód `a -- \"b\"` a~„c“"},
        {"```\nx -- \"y\"...\n```\n\"z\"", "```\nx -- \"y\"...\n```\n„z“"},
        {"[odkaz](https://example.com/a--b...c) a...", "[odkaz](https://example.com/a--b...c) a…"},
        {"Viz https://example.com/a--b a \"x\"", "Viz https://example.com/a--b a~„x“"},
        {"![obr](obr/\"a\"--b.png)", "![obr](obr/\"a\"--b.png)"},
        {"<img src=\"a.png\" alt='x'> \"y\"", "<img src=\"a.png\" alt='x'> „y“"},
        {"<!-- poznámka -- \"x\" -->", "<!-- poznámka -- \"x\" -->"},
        {"Text <!-- neuzavřený", "Text <!-- neuzavřený"},
        {"| x | y |\n|--|--|\n| c -- d | e |", "| x | y |\n|--|--|\n| c – d | e |"},
        {"x\n---|:--:\ny", "x\n---|:--:\ny"},
        {"- - -", "- - -"},
        {"---\ntitle: \"Rock'n'roll...\"\n---\n\n\"Text\"", "---\ntitle: \"Rock'n'roll...\"\n---\n\n„Text“"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTools::czechTypography(QString::fromUtf8(c.in)), nb(c.out)) << c.in;
}

TEST(CzechTypography, TextThatIsNotValidUtf16)
{
    // A lone surrogate fails the pattern search; the rules still run and nothing is lost.
    const QString text = QString(QChar(0xD800)) + QStringLiteral(" \"a\" <!-- x -- y --> k lesu");
    const QString result = TextTools::czechTypography(text);
    EXPECT_TRUE(result.startsWith(QChar(0xD800)));
    EXPECT_TRUE(result.contains(QStringLiteral("<!-- x -- y -->")));
    // A no-break space takes the place of one space, so the length cannot change.
    EXPECT_EQ(TextTools::czechNBSP(text).size(), text.size());
}

TEST(CzechNBSP, Rules)
{
    // Digits bind in groups of three: "1 000 000" is one number, "12 3456" is two and keeps its
    // plain space. The last row holds quotes, hyphens and dots that this pass must not touch.
    const Case cases[] = {
        {"Šel k lesu a v lese", "Šel k~lesu a~v~lese"},
        {"10 % a 5 km a 3 ks", "10~% a~5~km a~3~ks"},
        {"1 000 000 Kč", "1~000~000~Kč"},
        {"12 3456", "12 3456"},
        {"Dne 12. 5. 2024", "Dne 12.~5.~2024"},
        {"A. B. Cicero", "A.~B.~Cicero"},
        {"firma s. r. o.", "firma s.~r.~o."},
        {"Ing. Novák, str. 5, tel. 123", "Ing.~Novák, str.~5, tel.~123"},
        {"Synth a. s.", "Synth a.~s."},
        {"5 kmh", "5 kmh"},
        {"\"a\" -- b...", "\"a\" -- b..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTools::czechNBSP(QString::fromUtf8(c.in)), nb(c.out)) << c.in;
    // A null text (an import that found no text) has no characters to copy: the sanitizer build
    // halts on the copy from its null data.
    EXPECT_EQ(TextTools::czechNBSP(QString()), QString());
}

TEST(CzechNBSP, LeavesCodeLinksAndTagsAlone)
{
    // A link's text stays as it is along with its address, but the text between two HTML tags is
    // prose and gets bound. In the row with the bare address the "a" is the end of the address,
    // not a one-letter word.
    const Case cases[] = {
        {"`a k b` a k", "`a k b` a~k"},
        {"```\nv lese 5 km\n```", "```\nv lese 5 km\n```"},
        {"[v lese](a k b.html) a v", "[v lese](a k b.html) a~v"},
        {"https://x.cz/a k", "https://x.cz/a k"},
        {"<span title=\"a v b\">v lese</span>", "<span title=\"a v b\">v~lese</span>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTools::czechNBSP(QString::fromUtf8(c.in)), nb(c.out)) << c.in;
}

TEST(CzechNBSP, SettingDefaultsToOn)
{
    // With no stored value, boolValue() has to fall back to the default.
    Settings::instance().remove("exportNBSP");
    EXPECT_TRUE(Settings::instance().boolValue("exportNBSP"));
}

// An importer that finds no text hands the renderer a null string; the pass once copied from
// its null data.
TEST(CzechNBSP, EmptyAndNullTexts)
{
    EXPECT_EQ(TextTools::czechNBSP(QString()), QString());
    // QString compares a null and an empty string as equal, so this checks the content and not
    // which of the two comes back.
    EXPECT_EQ(TextTools::czechNBSP(QStringLiteral("")), QString());
    Settings::instance().setValue("exportNBSP", true);
    EXPECT_EQ(TextTools::html(QString()), QString());
    EXPECT_EQ(TextTools::html(QStringLiteral("v lese")), nb("<p>v~lese</p>"));
    Settings::instance().remove("exportNBSP");
}
