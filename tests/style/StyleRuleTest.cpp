/*
 * Pins the stored form of the rule set: a comma-separated list of raw names in which the marker
 * "v2" decides whether four rules are added on reading. Parsing is tested with irregular values,
 * and storing by a round trip over all possible sets, so changing a raw name or the marker affects
 * how saved settings are read.
 */
#include "style/StyleRule.h"

#include <gtest/gtest.h>

namespace {

using Rules = QSet<StyleRule>;
// These count as on whenever a stored value has no marker, even an empty one.
const Rules latecomers = {StyleRule::comma, StyleRule::grammar, StyleRule::officialese, StyleRule::anglicism};

struct ParseCase {
    const char* stored;
    Rules expected;
};

TEST(StyleRule, StoredSettingDecodesAsTheFirstVersionsLeftIt)
{
    const Rules all(allStyleRules.begin(), allStyleRules.end());
    const ParseCase cases[] = {
        {"", latecomers},
        {"v2", {}},
        {"comma,grammar,repetition,longSentence,filler,officialese,anglicism,passive,spacing", all},
        {"repetition,filler", latecomers + Rules{StyleRule::repetition, StyleRule::filler}},
        // Not exact raw values: another letter case, spaces, unknown words.
        {"Repetition, filler,filler ,tautology,v2", {}},
        {"passive,passive,v2", {StyleRule::passive}},
        {",,spacing,,v2,", {StyleRule::spacing}},
        // The marker is a plain substring test over the whole value.
        {"passive,xv2y", {StyleRule::passive}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // In "passive,xv2y" the second entry is no rule, yet it contains the marker, so only
        // passive is on and no latecomers are added.
        EXPECT_EQ(StyleRules::parse(QString::fromUtf8(c.stored)), c.expected);
    }
    EXPECT_EQ(StyleRules::parse(StyleRules::defaultValue()), all);
}

TEST(StyleRule, StoringKeepsDeclarationOrderAndEveryRuleSetSurvivesTheRoundTrip)
{
    EXPECT_EQ(StyleRules::store({StyleRule::spacing, StyleRule::comma}), QStringLiteral("comma,spacing,v2"));
    EXPECT_EQ(StyleRules::store({}), QStringLiteral("v2"));
    // 512 is 2 to the 9th, one bit for each of the nine rules. Mask 5, binary 101, picks the
    // entries at index 0 and 2. A tenth rule would need 1024.
    for (int mask = 0; mask < 512; ++mask) {
        Rules rules;
        for (size_t i = 0; i < allStyleRules.size(); ++i) {
            if (mask & (1 << i))
                rules.insert(allStyleRules[i]);
        }
        ASSERT_EQ(StyleRules::parse(StyleRules::store(rules)), rules) << mask;
    }
}

TEST(StyleRule, RawValuesAreTheCaseNamesAndNothingElse)
{
    for (const StyleRule rule : allStyleRules) {
        EXPECT_EQ(styleRuleFromRaw(rawValue(rule)), rule);
        EXPECT_FALSE(label(rule).isEmpty());
        EXPECT_FALSE(help(rule).isEmpty());
    }
    EXPECT_EQ(rawValue(StyleRule::longSentence), QStringLiteral("longSentence"));
    // The marker shares the list with the rule names but must not decode as a rule.
    EXPECT_EQ(styleRuleFromRaw(u"v2"), std::nullopt);
    EXPECT_EQ(styleRuleFromRaw(u"Comma"), std::nullopt);
    EXPECT_EQ(label(StyleRule::officialese), QStringLiteral("Kancelářština"));
    EXPECT_EQ(StyleRules::proofing(), (Rules{StyleRule::comma, StyleRule::grammar}));
}

} // namespace
