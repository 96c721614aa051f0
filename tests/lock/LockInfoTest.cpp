/*
 * Pins down how a lock record travels to and from JSON and which values it may hold. Decoding is
 * strict about types but not about the range of the round count; roundsAllowed judges the range
 * separately. Encoding must give back an equal record, and a hint is cleaned before it is stored,
 * with a blank one becoming no hint.
 */
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "lock/LockInfo.h"

namespace {

std::optional<LockInfo> decode(const char* json)
{
    // Passes on whatever stands under "lock", be it an object, an array or null, so that fromJson
    // itself has to turn away the wrong shapes.
    return LockInfo::fromJson(QJsonDocument::fromJson(json).object().value(QStringLiteral("lock")));
}

TEST(LockInfo, DecodesOnlyWellTypedRecords)
{
    struct Case {
        const char* json;
        bool decodes;
    };
    // Salt, check and rounds are required; the hint may be missing or null, and unknown keys are
    // ignored. Rounds must be a JSON number with a whole value that fits: 310000.0 passes, while
    // 12.5, 1e300 and the string "310000" do not.
    const Case cases[] = {
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 310000, "hint": "h"}})", true},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 310000}})", true},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 310000, "hint": null}})", true},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 310000, "other": [1]}})", true},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 4000000000}})", true}, // decodes, never verifies
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 310000.0}})", true},
        {R"({"lock": {"salt": "s", "check": "c"}})", false},
        {R"({"lock": {"check": "c", "rounds": 310000}})", false},
        {R"({"lock": {"salt": "s", "rounds": 310000}})", false},
        {R"({"lock": {"salt": null, "check": "c", "rounds": 310000}})", false},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": null}})", false},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": "310000"}})", false},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 12.5}})", false},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 1e300}})", false},
        {R"({"lock": {"salt": 5, "check": "c", "rounds": 310000}})", false},
        {R"({"lock": {"salt": "s", "check": "c", "rounds": 310000, "hint": 7}})", false},
        {R"({"lock": ["s", "c", 310000]})", false},
        {R"({"lock": null})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decode(c.json).has_value(), c.decodes);
    }
    const std::optional<LockInfo> info = decode(R"({"lock": {"salt": "s", "check": "c", "rounds": 310000}})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->salt, u"s"_qs);
    EXPECT_EQ(info->check, u"c"_qs);
    EXPECT_EQ(info->rounds, 310000);
    EXPECT_FALSE(info->hint);
    // This count does not fit a signed 32-bit integer, so the field has to be wider to keep it
    // whole.
    EXPECT_EQ(decode(R"({"lock": {"salt": "s", "check": "c", "rounds": 4000000000}})")->rounds, 4000000000);
}

TEST(LockInfo, EncodesItsKeysAndLeavesOutAMissingHint)
{
    LockInfo info{u"P5ocbgstT3GFpsPp0LQXKA=="_qs, u"AQID"_qs, LockInfo::DefaultRounds, std::nullopt};
    QJsonObject json = info.toJson();
    // QJsonObject returns its keys sorted, hence the alphabetical list; the absent hint must leave
    // no key, not a null.
    EXPECT_EQ(json.keys(), (QStringList{u"check"_qs, u"rounds"_qs, u"salt"_qs}));
    EXPECT_EQ(json.value(u"rounds"_qs).toInteger(), 310000);
    EXPECT_EQ(LockInfo::fromJson(json), info);

    LockInfo withHint = info;
    withHint.hint = u"kůň"_qs;
    json = withHint.toJson();
    EXPECT_EQ(json.value(u"hint"_qs).toString(), u"kůň"_qs);
    EXPECT_EQ(LockInfo::fromJson(json), withHint);
    EXPECT_NE(withHint, info);
    withHint.hint = QString();
    EXPECT_NE(withHint, info); // an empty hint is not a missing one
}

TEST(LockInfo, HintIsTrimmedOfHorizontalSpaceOnly)
{
    struct Case {
        QString hint;
        std::optional<QString> stored;
    };
    // Unicode spaces such as U+00A0 and U+3000 are trimmed too, but line feeds stay, so
    // QString::trimmed, which also strips those, would fail the third case.
    const Case cases[] = {
        {u"  pes a kočka \t"_qs, u"pes a kočka"_qs},
        {u"\u00A0\u2003jméno\u202F"_qs, u"jméno"_qs},
        {u"\nřádek\n"_qs, u"\nřádek\n"_qs},
        {u" \t \u3000"_qs, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        EXPECT_EQ(LockInfo::cleanHint(c.hint), c.stored);
    }
}

TEST(LockInfo, RoundsBounds)
{
    EXPECT_TRUE(LockInfo::roundsAllowed(LockInfo::DefaultRounds));
    // Both bounds are inclusive: 100000 and 10000000 pass, and the next value outside each is
    // refused.
    EXPECT_TRUE(LockInfo::roundsAllowed(100000));
    EXPECT_TRUE(LockInfo::roundsAllowed(10000000));
    EXPECT_FALSE(LockInfo::roundsAllowed(99999));
    EXPECT_FALSE(LockInfo::roundsAllowed(10000001));
    EXPECT_FALSE(LockInfo::roundsAllowed(-1));
}

} // namespace
