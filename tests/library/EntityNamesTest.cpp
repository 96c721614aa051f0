/*
 * Checks how a name is turned into regular expression fragments for its Czech inflected forms, and
 * how these fragments find mentions in text. The first test compares the fragments as strings, the
 * second runs the joined expression over sentences.
 */
#include <gtest/gtest.h>

#include "library/EntityNames.h"

namespace {

// Compared character by character with the fragments produced, so the order of the endings counts
// here, not just the set of them.
const QString endings =
    "(?:a|e|é|ě|i|í|y|ý|u|ů|ou|em|ém|ovi|ové|ům|ech|ích|ách|ami|emi|ími|ého|ému|ým|ými|ův|"
    "ova|ovo|ovu|ovy|ově|ových|ovým|ovou|in|ina|ino|inu|iny|iné|ině|iným|inou)";

TEST(EntityNamesTest, FragmentsForCzechNames)
{
    struct Case {
        QString name;
        QStringList expected;
    };
    // "Pavel" also gets the stem "Pavl", and "Marta" loses its final vowel before the endings.
    // "Ema", the lowercase "hrad" and the two-word name stay literal, and a single letter gives
    // nothing. The dot in "R2.D2" is escaped so that it matches only a dot.
    const Case cases[] = {
        {"Pavel", {"Pavel" + endings, "Pavl" + endings, "Pavel"}},
        {"Marta", {"Mart" + endings, "Marta"}},
        {"Brno", {"Brn" + endings, "Brno"}},
        {"Ema", {"Ema"}},
        {"hrad", {"hrad"}},
        {"Petr Novák", {"Petr Novák"}},
        {"  X ", {}},
        {"R2.D2", {"R2\\.D2" + endings, "R2\\.D2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(EntityNames::patterns(c.name, {}), c.expected);
    }
    // The second argument adds further names: "Marta" and " Marta\t" fall together with the first
    // once trimmed, and "M" is too short to count.
    EXPECT_EQ(EntityNames::patterns("Marta", {"Marta", " Marta\t", "M"}),
              (QStringList{"Mart" + endings, "Marta"}));
}

TEST(EntityNamesTest, MentionsMatchInflectedFormsOnly)
{
    struct Case {
        QString name;
        QString text;
        bool mentioned;
    };
    // "Pavlem" is "Pavl" with "em". "Martička" must fail although "Mart" with "i" fits its
    // beginning, so a match has to end where the word ends.
    const Case cases[] = {
        {"Pavel", "Šel s Pavlem domů.", true},
        {"Marta", "Mluvil s Martou.", true},
        {"Marta", "Dal to Martě.", true},
        {"Marta", "(Marta)", true},
        {"Marta", "Marta, pojď.", true},
        {"Marta", "Martička spala.", false},
        {"Marta", "marta", false},
        {"Petr Novák", "Petra Nováka", false},
        {"hrad", "hradu", false},
        {"R2.D2", "R2xD2", false},
        {"R2.D2", "R2.D2 pípal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " / " + c.text).toStdString());
        const QRegularExpression re = EntityNames::mentionPattern(EntityNames::patterns(c.name, {}));
        EXPECT_TRUE(re.isValid());
        EXPECT_EQ(re.match(c.text).hasMatch(), c.mentioned);
    }
    // With no fragments the expression must match nothing; an empty alternative would match at
    // every position.
    EXPECT_FALSE(EntityNames::mentionPattern({}).match("cokoli").hasMatch());
}

} // namespace
