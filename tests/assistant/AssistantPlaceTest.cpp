#include <gtest/gtest.h>

#include "assistant/AssistantPlace.h"
#include "assistant/AssistantSession.h"

using AssistantPlace::EditorSelection;
using AssistantPlace::Target;

TEST(AssistantPlace, TheTargetIsTheTrimmedSelectionOfAnEditorShowingTheSheetElseTheWholeSheet)
{
    const QString sheet = QStringLiteral("# Název\n\nPrvní věta.  Druhá věta.\n");
    const Target whole{{0, int(sheet.size())}, sheet, false};
    const QString decomposed = sheet.normalized(QString::NormalizationForm_D);
    struct Row {
        const char* name;
        std::optional<EditorSelection> editor;
        Target expected;
    };
    const Row rows[] = {
        {"no editor", std::nullopt, whole},
        {"no selection", EditorSelection{sheet, {5, 0}, true}, whole},
        {"only white space selected", EditorSelection{sheet, {20, 2}, true}, whole},
        {"selection trimmed at both ends",
         EditorSelection{sheet, {8, 14}, true},
         {{9, 11}, "První věta.", true}},
        {"editor of another sheet", EditorSelection{QStringLiteral("Jiný text, jiný list."), {0, 5}, true},
         whole},
        {"editor not in a window", EditorSelection{sheet, {9, 5}, false}, whole},
        {"the same text decomposed counts as this sheet",
         EditorSelection{decomposed, {0, 1}, true},
         {{0, 1}, "#", true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AssistantPlace::target(sheet, row.editor), row.expected);
    }
}

TEST(AssistantPlace, APassageIsFoundWhereItStandsElseNearestItsOldPlace)
{
    // "ab" at 10 and at 50, in forty characters of padding.
    const QString text = QString(10, QLatin1Char('x')) + "ab" + QString(38, QLatin1Char('x')) + "ab";
    struct Row {
        const char* name;
        QString text;
        QString passage;
        TextRange stored;
        std::optional<TextRange> range;
        bool ambiguous;
    };
    const Row rows[] = {
        {"still in place", text, "ab", {50, 2}, TextRange{50, 2}, false},
        {"moved: the nearer one", text, "ab", {28, 2}, TextRange{10, 2}, false},
        {"moved: equally near", text, "ab", {30, 2}, TextRange{10, 2}, true},
        {"overlapping occurrences count", "aaaa", "aa", {3, 2}, TextRange{2, 2}, false},
        {"gone", text, "zz", {10, 2}, std::nullopt, false},
        {"empty text", "", "ab", {0, 2}, std::nullopt, false},
        {"a decomposed accent matches",
         QStringLiteral("kůň a kůň").normalized(QString::NormalizationForm_D),
         QStringLiteral("kůň"),
         {40, 3},
         TextRange{8, 5},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AssistantPlace::Found found = AssistantPlace::locate(row.text, row.passage, row.stored);
        EXPECT_EQ(found.range, row.range);
        EXPECT_EQ(found.ambiguous, row.ambiguous);
    }
}

TEST(AssistantPlace, TheWordForSuggestionsAgreesWithItsNumber)
{
    struct Row {
        qint64 count;
        const char* language;
        const char* word;
    };
    const Row rows[] = {{1, "cs", "návrh"},      {3, "cs", "návrhy"},     {5, "cs", "návrhů"},
                        {0, "cs", "návrhů"},     {7, "sk", "návrhov"},    {2, "sk", "návrhy"},
                        {1, "en", "suggestion"}, {2, "en", "suggestions"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.count) + row.language);
        EXPECT_EQ(AssistantSession::suggestionsWord(row.count, QString::fromLatin1(row.language)),
                  QString::fromUtf8(row.word));
    }
}
