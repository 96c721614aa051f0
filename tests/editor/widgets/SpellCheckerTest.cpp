/*
 * Checks which words the shared spell checker marks and what it offers in their place. The table
 * hands its rows one at a time to a single parameterized test, which cuts the marked ranges out of
 * the text and compares them, in order, with the expected words. Suggestions and the answer for an
 * unknown language are checked apart from the table.
 */
#include "editor/SpellChecker.h"

#include "../TestNames.h"

#include <gtest/gtest.h>

struct SpellCase {
    const char* language;
    const char* text;
    QStringList misspelt;
};

// GoogleTest finds this overload through the argument's type and prints a failing row as language
// and text instead of raw bytes.
void PrintTo(const SpellCase& c, std::ostream* os)
{
    *os << c.language << " " << c.text;
}

class SpellCheckerTable : public ::testing::TestWithParam<SpellCase> {};

TEST_P(SpellCheckerTable, MarksTheWordsTheDictionaryRejects)
{
    const SpellCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    QStringList actual;
    // A miss counts in QString characters, not UTF-8 bytes: "domůů" in "Přijel domůů pozdě" is
    // start 7, length 5.
    for (const SpellChecker::Miss& miss :
         SpellChecker::shared().misspelled(text, QString::fromUtf8(c.language)))
        actual.append(text.mid(miss.start, miss.length));
    EXPECT_EQ(actual, c.misspelt) << c.language << " " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    SpellChecker, SpellCheckerTable,
    ::testing::Values(SpellCase{"cs", "Přijel domů pozdě večer.", {}},
                      SpellCase{"cs", "Přijel domůů pozdě", {QStringLiteral("domůů")}},
                      SpellCase{"cs", "the weather", {QStringLiteral("the"), QStringLiteral("weather")}},
                      SpellCase{"en", "the weather", {}}, SpellCase{"sk", "Prišiel domov neskoro.", {}},
                      SpellCase{"auto", "the weather a domů", {}},
                      SpellCase{"cs", "v 12 kapitole, viz https://example.com/stranka", {}},
                      // A colon ends a word in prose; "mailto:" goes on into an address.
                      SpellCase{"cs", "Poznámkka: napiš na mailto:jann", {QStringLiteral("Poznámkka")}},
                      SpellCase{"xx", "whatever qwzx", {}}),
    [](const ::testing::TestParamInfo<SpellCase>& info) {
        return readableTestName(info.index, QString::fromUtf8(info.param.language) + u' ' +
                                                QString::fromUtf8(info.param.text));
    });

TEST(SpellChecker, SuggestsCorrections)
{
    EXPECT_TRUE(SpellChecker::shared()
                    .suggestions(QStringLiteral("domůů"), QStringLiteral("cs"))
                    .contains(QStringLiteral("domů")));
    EXPECT_FALSE(SpellChecker::shared().isAvailable(QStringLiteral("xx")));
}
