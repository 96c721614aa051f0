/*
 * Checks how correction suggestions in a JSON answer are placed in the text that was sent, and
 * which schema is asked for. Two tables feed `Suggestion::parse` an answer, the text and an
 * offset, and compare the ranges that come back. The first covers malformed answers, repeated
 * passages and order; the second covers accents written as separate combining characters. Ranges
 * count UTF-16 units, as `QString` does.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "assistant/Suggestion.h"

namespace {

// The location includes the case's offset. The reason defaults to empty, so rows without one can
// leave it out.
struct Placed {
    const char* original;
    int location;
    int length;
    const char* reason = "";
};

} // namespace

TEST(Suggestion, AnswersArePlacedInTheSentText)
{
    // The positions the rows rely on: "jsem" at 4 and 19, "byl" at 15, "zpátky" at 24, "Mě" at 32.
    // Editing this sentence shifts them.
    const QString text = QStringLiteral("Byl jsem tam a byl jsem zpátky. Mě se to líbilo, mě ne.");
    const struct {
        const char* name;
        const char* answer;
        int offset;
        // In text order, not in the order of the answer. Each search starts behind the previous
        // hit: after "jsem" at 4 it goes on from 8 and finds 19. If nothing follows, the first
        // occurrence is taken: after "byl jsem", which ends at 23, "jsem" falls back to 4. A
        // fallback that overlaps a passage already placed is dropped, as with the second "zpátky".
        std::vector<Placed> placed;
    } cases[] = {
        {"not JSON", "Tady jsou opravy: …", 0, {}},
        {"no suggestions", R"({"suggestions": []})", 0, {}},
        {"not an object", R"([{"original": "Mě", "replacement": "Mně"}])", 0, {}},
        {"suggestions is not an array", R"({"suggestions": {"original": "Mě"}})", 0, {}},
        {"a string among objects empties all",
         R"({"suggestions": [{"original": "Mě", "replacement": "Mně", "reason": "x"}, "navíc"]})",
         0,
         {}},
        {"one with reason",
         R"({"suggestions": [{"original": "Mě", "replacement": "Mně", "reason": "Dativ."}]})",
         0,
         {{"Mě", 32, 2, "Dativ."}}},
        {"without a reason, shifted by the offset",
         R"({"suggestions": [{"original": "Byl", "replacement": "Byla"}]})",
         120,
         {{"Byl", 120, 3}}},
        {"a reason that is not text reads as empty",
         R"({"suggestions": [{"original": "Byl", "replacement": "Byla", "reason": 5}]})",
         0,
         {{"Byl", 0, 3}}},
        {"the same passage corrected twice lands on both occurrences",
         R"({"suggestions": [{"original": "jsem", "replacement": "jsme"},
                             {"original": "jsem", "replacement": "jsme"}]})",
         0,
         {{"jsem", 4, 4}, {"jsem", 19, 4}}},
        {"a passage listed after a later one falls back to its first occurrence",
         R"({"suggestions": [{"original": "byl jsem", "replacement": "byla jsem"},
                             {"original": "jsem", "replacement": "jsme"}]})",
         0,
         {{"jsem", 4, 4}, {"byl jsem", 15, 8}}},
        {"a second correction of a passage that occurs once overlaps and is dropped",
         R"({"suggestions": [{"original": "zpátky", "replacement": "zpět"},
                             {"original": "zpátky", "replacement": "nazpět"}]})",
         0,
         {{"zpátky", 24, 6}}},
        {"not in the text, equal replacement, empty or non-text original are dropped",
         R"({"suggestions": [{"original": "nikde", "replacement": "x"},
                             {"original": "tam", "replacement": "tam"},
                             {"original": "", "replacement": "x"},
                             {"original": 7, "replacement": "x"},
                             {"original": "tam"},
                             {"original": "Byl", "replacement": "Byla"}]})",
         0,
         {{"Byl", 0, 3}}},
        {"listed from the end come out in text order",
         R"({"suggestions": [{"original": "ne.", "replacement": "ne!"},
                             {"original": "líbilo", "replacement": "zamlouvalo"},
                             {"original": "Byl", "replacement": "Byla"}]})",
         0,
         {{"Byl", 0, 3}, {"líbilo", 41, 6}, {"ne.", 52, 3}}},
        {"a miss does not move the search start",
         R"({"suggestions": [{"original": "jsem", "replacement": "jsme"},
                             {"original": "nikde", "replacement": "x"},
                             {"original": "jsem", "replacement": "jsme"}]})",
         0,
         {{"jsem", 4, 4}, {"jsem", 19, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Suggestion> suggestions = Suggestion::parse(QString::fromUtf8(c.answer), text, c.offset);
        // Must stop the case on a mismatch, because the loop uses the same index for both lists.
        ASSERT_EQ(suggestions.size(), qsizetype(c.placed.size()));
        for (qsizetype i = 0; i < suggestions.size(); ++i) {
            const Placed& expected = c.placed[size_t(i)];
            EXPECT_EQ(suggestions[i].original, QString::fromUtf8(expected.original));
            EXPECT_EQ(suggestions[i].range, (TextRange{expected.location, expected.length}));
            EXPECT_EQ(suggestions[i].reason, QString::fromUtf8(expected.reason));
            // Ties the range to the text itself: with the offset taken off again, it has to cut
            // out exactly the passage. The original is composed first, since an answer may write
            // its accents differently.
            EXPECT_EQ(text.mid(suggestions[i].range.location - c.offset, suggestions[i].range.length),
                      suggestions[i].original.normalized(QString::NormalizationForm_C));
            // Every suggestion gets an id of its own making, as the answer carries none.
            EXPECT_FALSE(suggestions[i].id.isNull());
        }
    }
}

TEST(Suggestion, DecomposedAndComposedAccentsMatchAtWholeCharactersOnly)
{
    const QString decomposed = QStringLiteral("Pe\u0301c\u030Ce 🌍 cafe\u0301 a cafe");
    const struct {
        QString original;
        std::optional<TextRange> range;
    } cases[] = {
        {QStringLiteral("Péče"), TextRange{0, 6}},   {QStringLiteral("café"), TextRange{10, 5}},
        {QStringLiteral("🌍 café"), TextRange{7, 8}}, {QStringLiteral("cafe"), TextRange{18, 4}},
        {QStringLiteral("Pe"), std::nullopt},        {QStringLiteral("\u0301"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.original.toStdString());
        // No reason is given, which does not stop a suggestion from being placed.
        QJsonObject element{{"original", c.original}, {"replacement", "x"}};
        const QString answer =
            QString::fromUtf8(QJsonDocument(QJsonObject{{"suggestions", QJsonArray{element}}}).toJson());
        const QList<Suggestion> found = Suggestion::parse(answer, decomposed, 0);
        if (!c.range) {
            EXPECT_TRUE(found.isEmpty());
            // Skips the checks below, which need one suggestion and a range to compare it with.
            continue;
        }
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first().range, *c.range);
    }
}

TEST(Suggestion, SchemaAsksForTheThreeTextsOfEachSuggestion)
{
    const QJsonObject schema = Suggestion::schema();
    EXPECT_EQ(schema.value("type").toString(), QStringLiteral("object"));
    // Compared as a `QJsonValue` because a missing key is undefined and not equal to false, while
    // `toBool` would read it as false and pass.
    EXPECT_EQ(schema.value("additionalProperties"), QJsonValue(false));
    EXPECT_EQ(schema.value("required").toArray(), QJsonArray{"suggestions"});
    const QJsonObject list = schema.value("properties").toObject().value("suggestions").toObject();
    EXPECT_EQ(list.value("type").toString(), QStringLiteral("array"));
    const QJsonObject item = list.value("items").toObject();
    EXPECT_EQ(item.value("additionalProperties"), QJsonValue(false));
    // The schema demands a reason although `parse` gets by without one. The extra parentheses keep
    // the macro from splitting its argument at the commas.
    EXPECT_EQ(item.value("required").toArray(), (QJsonArray{"original", "replacement", "reason"}));
    const QJsonObject properties = item.value("properties").toObject();
    // The whole object is compared, so the description, which is part of what is sent, cannot
    // change unnoticed.
    EXPECT_EQ(properties.value("original").toObject(),
              (QJsonObject{{"type", "string"}, {"description", "Přesný úsek z textu, který je chybný."}}));
    EXPECT_EQ(properties.value("replacement").toObject(),
              (QJsonObject{{"type", "string"}, {"description", "Opravený úsek."}}));
    EXPECT_EQ(properties.value("reason").toObject(),
              (QJsonObject{{"type", "string"}, {"description", "Krátké vysvětlení česky."}}));
}
