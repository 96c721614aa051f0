/*
 * Checks the decisions made for typed and pasted text and the edits made for Return and Tab, using
 * strings that show the caret or selection in place. A marked string is parsed into text and
 * range, handed to the code under test, and the answer is applied to the text here, much as an
 * editor would do it. The result is written back in the same notation, so a case compares text and
 * caret in one string. Most tests are tables of such cases, where a new rule needs only a new row.
 */
#include "editor/SmartTyping.h"
#include "editor/TypingCommands.h"

#include <gtest/gtest.h>

namespace {

using SmartTyping::Decision;
using Kind = SmartTyping::Decision::Kind;

// The text with "‸" for the caret, or "«" "»" around a selection; what the text becomes after
// the decision, in the same notation.
struct Marked {
    QString text;
    TextRange selection;
};

// The returned range counts positions in the text without the marks. A caret wins over a
// selection, and the string must hold either a caret or both selection marks. In "a «slovo» b" the
// marks are at 2 and 8, so the selection is {2, 5}.
Marked parse(const QString& marked)
{
    Marked result;
    result.text = marked;
    if (const qsizetype caret = marked.indexOf(u'‸'); caret >= 0) {
        result.text.remove(caret, 1);
        result.selection = {int(caret), 0};
        return result;
    }
    const qsizetype open = marked.indexOf(u'«');
    const qsizetype close = marked.indexOf(u'»');
    // The closing mark goes first, since removing the opening one would shift it by one.
    result.text.remove(close, 1).remove(open, 1);
    result.selection = {int(open), int(close - open - 1)};
    return result;
}

// Inverse of parse: an empty range becomes a caret, any other is enclosed in the selection marks.
QString show(const QString& text, TextRange selection)
{
    QString shown = text;
    if (selection.length == 0)
        return shown.insert(selection.location, u'‸');
    // Inserting at the end first keeps the start position valid for the second insert.
    return shown.insert(selection.end(), u'»').insert(selection.location, u'«');
}

// Plays the editor's part for one typed key: it asks for a decision, carries it out on the text
// and returns the marked result. A refusal has no text to show, so it yields a fixed word that a
// case can expect instead.
QString typed(const QString& marked, const QString& key, const SmartTyping::Options& options = {})
{
    const Marked before = parse(marked);
    const Decision decision =
        SmartTyping::decide(before.text, before.selection, key, SmartTyping::Source::typing, options);
    switch (decision.kind) {
    // The key goes in as it is, replacing a selection if there is one, and the caret lands behind
    // it.
    case Kind::allow: {
        QString text = before.text;
        text.replace(before.selection.location, before.selection.length, key);
        return show(text, {before.selection.location + int(key.size()), 0});
    }
    case Kind::refuse:
        return QStringLiteral("refused");
    case Kind::replace: {
        QString text = before.text;
        text.replace(before.selection.location, before.selection.length, decision.text);
        // The range to select counts from the start of the whole new text, not from the inserted
        // piece: for "a (‸) b" it is {3, 0}.
        return show(text, decision.select);
    }
    // Stepping over a closing character already there changes no text, just the caret.
    case Kind::moveCaret:
        return show(before.text, decision.select);
    }
    return {};
}

SmartTyping::Options english()
{
    SmartTyping::Options options;
    options.englishQuotes = true;
    return options;
}

struct KeyCase {
    const char* name;
    QString before;
    QString key;
    QString after;
    // Last and with a default, so that rows testing the default settings can leave it out.
    SmartTyping::Options options = {};
};

TEST(SmartTypingTest, TypedKeysFollowTheRulesOfTheSettings)
{
    // Each of these switches off a single rule and leaves the others at their defaults, so a row
    // shows the effect of that one setting.
    SmartTyping::Options noNbsp;
    noNbsp.autoNBSP = false;
    SmartTyping::Options noPairs;
    noPairs.autoPair = false;
    SmartTyping::Options straight;
    straight.smartQuotes = false;
    // Rows without options expect Czech quotes, pairing and no-break spaces. The inline code rows
    // depend on the backticks before the caret on its own line: one in "a `kód ‸" means inside
    // code, two in "`a` ‸" mean the code is over, and one on the line above does not count.
    const QList<KeyCase> cases = {
        {"one-letter word at line start", "v‸", " ", u"v\u00A0‸"_qs},
        {"one-letter word after a parenthesis", "(v‸", " ", u"(v\u00A0‸"_qs},
        {"one-letter word after a space", "jdu k‸", " ", u"jdu k\u00A0‸"_qs},
        {"longer word ending in v", "lev‸", " ", "lev ‸"},
        {"no-break space switched off", "v‸", " ", "v ‸", noNbsp},
        {"Czech opening quote after a space", "řekl ‸", "\"", u"řekl „‸“"_qs},
        {"Czech closing quote after a word", "řekl „ahoj‸", "\"", u"řekl „ahoj“‸"_qs},
        {"English quotes after a space", "said ‸", "\"", u"said “‸”"_qs, english()},
        {"English closing quote", u"said “hi‸"_qs, "\"", u"said “hi”‸"_qs, english()},
        {"opening quote before a letter is not paired", "‸slovo", "\"", u"„‸slovo"_qs},
        {"apostrophe inside a word", "don‸t", "'", u"don’‸t"_qs},
        {"apostrophe in English", "don‸t", "'", u"don’‸t"_qs, english()},
        {"single quote after a digit, Czech", "80‸", "'", u"80‘‸"_qs},
        {"single quote after a digit, English", "80‸", "'", u"80’‸"_qs, english()},
        {"straight quotes when smart quotes are off", "a ‸", "\"", "a \"‸", straight},
        {"parenthesis at a boundary is paired", "a ‸ b", "(", "a (‸) b"},
        {"parenthesis before a letter stands alone", "a ‸b", "(", "a (‸b"},
        {"bracket at the end of the text is paired", "a ‸", "[", "a [‸]"},
        {"pairs switched off", "a ‸", "(", "a (‸", noPairs},
        {"closing parenthesis steps over", "(a‸)", ")", "(a)‸"},
        {"closing bracket steps over", "[a‸]", "]", "[a]‸"},
        {"closing quote steps over", u"„a‸“"_qs, "\"", u"„a“‸"_qs},
        {"asterisk wraps a selection", "a «slovo» b", "*", "a *«slovo»* b"},
        {"quote wraps a selection in Czech quotes", "a «slovo» b", "\"", u"a „«slovo»“ b"_qs},
        {"underscore wraps a selection", "«x»", "_", "_«x»_"},
        {"no rules inside inline code", "a `kód ‸", "\"", "a `kód \"‸"},
        {"no pairs inside inline code", "a `kód ‸", "(", "a `kód (‸"},
        {"a backtick closes the code span as typed", "a `kód‸", "`", "a `kód`‸"},
        {"code is over after an even number of backticks", "`a` ‸", "(", "`a` (‸)"},
        {"the rules look only at the caret's line", "`a\nb ‸", "(", "`a\nb (‸)"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typed(c.before, c.key, c.options), c.after);
    }
}

// The rules are for single keys. These samples contain quotes, a one-letter word with its space
// and a bracket, which would be altered if typed key by key, yet must pass as they are from either
// source.
TEST(SmartTypingTest, LongerTextsAreNeverChanged)
{
    for (const QString& text : {QStringLiteral("\"ahoj\""), QStringLiteral("v "), QStringLiteral("(")}) {
        SCOPED_TRACE(text.toStdString());
        // A lone "(" is a single key and would be paired, so it is doubled to make a longer text.
        const QString key = text == u"(" ? QStringLiteral("((") : text;
        EXPECT_EQ(
            SmartTyping::decide(QStringLiteral("a "), {2, 0}, key, SmartTyping::Source::typing, {}).kind,
            Kind::allow);
        EXPECT_EQ(
            SmartTyping::decide(QStringLiteral("a "), {2, 0}, key, SmartTyping::Source::pasting, {}).kind,
            Kind::allow);
    }
}

TEST(SmartTypingTest, SecondOpeningBracketStartsTheCompletion)
{
    // The caret stands between "[" and "b". The letter behind it prevents pairing, so the key is
    // allowed as typed, but completion must start all the same.
    const Decision decision = SmartTyping::decide(QStringLiteral("a [b"), {3, 0}, QStringLiteral("["),
                                                  SmartTyping::Source::typing, {});
    EXPECT_TRUE(decision.startCompletion);
    EXPECT_EQ(decision.kind, Kind::allow);
    // At the end of the text the second bracket is paired too, so the decision carries both a
    // replacement and the request for completion.
    const Decision paired = SmartTyping::decide(QStringLiteral("a ["), {3, 0}, QStringLiteral("["),
                                                SmartTyping::Source::typing, {});
    EXPECT_TRUE(paired.startCompletion);
    EXPECT_EQ(paired.text, QStringLiteral("[]"));
    EXPECT_FALSE(SmartTyping::decide(QStringLiteral("a "), {2, 0}, QStringLiteral("["),
                                     SmartTyping::Source::typing, {})
                     .startCompletion);
}

// The first argument decides unless it is "auto"; then the second one does. That is why "sk" with
// "en" gives no English quotes, while "auto" with "en" does.
TEST(SmartTypingTest, QuoteLanguageFollowsTheSpellingLanguage)
{
    EXPECT_TRUE(SmartTyping::englishQuotes(QStringLiteral("en"), QStringLiteral("cs")));
    EXPECT_TRUE(SmartTyping::englishQuotes(QStringLiteral("auto"), QStringLiteral("en")));
    EXPECT_FALSE(SmartTyping::englishQuotes(QStringLiteral("auto"), QStringLiteral("sk")));
    EXPECT_FALSE(SmartTyping::englishQuotes(QStringLiteral("sk"), QStringLiteral("en")));
}

TEST(SmartTypingTest, CompositeSeparatorIsGuardedOnEverySide)
{
    // "a\n<sep>\nb": the separator at 2, its line breaks at 1 and 3.
    const QString text = u"a\n\uE000\nb"_qs;
    struct Case {
        const char* name;
        TextRange range;
        QString replacement;
        bool refused;
    };
    // The separator must stay alone on its line. Inserting at 2 or 3 would put text beside it, and
    // deleting a break at 1 or 3 would join a neighbouring part to it. Position 1 is still the end
    // of "a" and position 4 the start of "b", so typing there is free.
    const QList<Case> cases = {
        {"deleting the break before", {1, 1}, QString(), true},
        {"deleting the break after", {3, 1}, QString(), true},
        {"deleting the separator", {2, 1}, QString(), true},
        {"typing on the separator's line, before it", {2, 0}, QStringLiteral("x"), true},
        {"typing on the separator's line, after it", {3, 0}, QStringLiteral("x"), true},
        {"typing in the first part", {1, 0}, QStringLiteral("x"), false},
        {"typing in the next part", {4, 0}, QStringLiteral("x"), false},
        {"deleting a letter of the next part", {4, 1}, QString(), false},
        {"pasting a separator anywhere", {0, 0}, u"x\uE000"_qs, true},
    };
    SmartTyping::Options composite;
    composite.composite = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decision decision =
            SmartTyping::decide(text, c.range, c.replacement, SmartTyping::Source::typing, composite);
        // Just refusal is compared, so a row with false does not say which of the other kinds is
        // chosen.
        EXPECT_EQ(decision.kind == Kind::refuse, c.refused);
    }
    // Outside a composite text only a pasted separator is refused: it would split the sheet
    // when it is next read as part of one.
    EXPECT_EQ(SmartTyping::decide(text, {1, 1}, QString(), SmartTyping::Source::typing, {}).kind,
              Kind::allow);
    EXPECT_EQ(
        SmartTyping::decide(QStringLiteral("ab"), {1, 0}, u"x\uE000y"_qs, SmartTyping::Source::pasting, {})
            .kind,
        Kind::refuse);
}

// Runs a command on a marked text and applies the edit it returns. An empty optional means the
// command leaves the key alone, which a case expects as "not handled".
QString afterEdit(const QString& marked,
                  const std::function<std::optional<TypingCommands::Edit>(const Marked&)>& run)
{
    const Marked before = parse(marked);
    const std::optional<TypingCommands::Edit> edit = run(before);
    if (!edit)
        return QStringLiteral("not handled");
    QString text = before.text;
    // The edit brings its own range, which may reach beyond the caret: ending a list replaces the
    // marker "- " before it, and a table edit can rewrite other rows.
    text.replace(edit->range.location, edit->range.length, edit->text);
    return show(text, edit->select);
}

TEST(TypingCommandsTest, ReturnContinuesAndEndsListsAndQuotes)
{
    struct Case {
        const char* name;
        QString before;
        QString after;
    };
    // A continued item repeats indent and delimiter, counts its number up and starts with an
    // unchecked box. Return on an item with no text takes the marker away instead: in "- a\n-
    // ‸\nb" the "- " becomes a line break. Return in the middle of an item or with a selection is
    // left to ordinary handling.
    const QList<Case> cases = {
        {"bullet", "- jedna‸", "- jedna\n- ‸"},
        {"indented star", "  * a‸\nb", "  * a\n  * ‸\nb"},
        {"nine becomes ten", "9. devět‸", "9. devět\n10. ‸"},
        {"parenthesis delimiter", "1) a‸", "1) a\n2) ‸"},
        {"checked box becomes empty", "- [x] hotovo‸", "- [x] hotovo\n- [ ] ‸"},
        {"open box", "- [ ] úkol‸", "- [ ] úkol\n- [ ] ‸"},
        {"empty item ends the list", "- a\n- ‸\nb", "- a\n\n‸\nb"},
        {"empty task item ends the list", "- [ ] ‸", "\n‸"},
        {"quote", "> citace‸", "> citace\n> ‸"},
        {"nested quote keeps one level", ">> a‸", ">> a\n>‸"},
        {"empty quote ends", "> a\n> ‸", "> a\n\n‸"},
        {"middle of an item", "- je‸dna", "not handled"},
        {"plain paragraph", "text‸", "not handled"},
        {"selection", "- «a»", "not handled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            afterEdit(c.before,
                      [](const Marked& m) { return TypingCommands::continueBlock(m.text, m.selection); }),
            c.after);
    }
}

TEST(TypingCommandsTest, TabAndReturnMoveThroughTables)
{
    struct Case {
        const char* name;
        QString before;
        int delta; // 0 is Return
        QString after;
    };
    // Moving also realigns the table: columns grow to their longest cell, so "ccccc" gives five
    // dashes, and "a" still gets three. In the second column "Sloupec 2" comes back selected,
    // ready to be overwritten, while "Sloupec 1" gets just a caret. Return on an empty last row
    // removes that row; a blank line already below is used rather than doubled, so both rows with
    // "Dál" end alike.
    const QList<Case> cases = {
        {"tab to the next cell", "| a‸   | b   |\n| --- | --- |\n| c   | d   |", 1,
         "| a   | ‸b   |\n| --- | --- |\n| c   | d   |"},
        {"tab onto a header the template gave selects it", "| Věk‸       | Sloupec 2 |\n| --- | --- |", 1,
         "| Věk | «Sloupec 2» |\n| --- | --------- |"},
        {"a header the writer named alike is not selected", "| a‸   | Sloupec 1 |\n| --- | --- |", 1,
         "| a   | ‸Sloupec 1 |\n| --- | --------- |"},
        {"tab from the header over the separator", "| a   | b‸   |\n| --- | --- |\n| c   | d   |", 1,
         "| a   | b   |\n| --- | --- |\n| ‸c   | d   |"},
        {"shift-tab back over the separator", "| a   | b   |\n| --- | --- |\n| ‸c   | d   |", -1,
         "| a   | ‸b   |\n| --- | --- |\n| c   | d   |"},
        {"shift-tab in the first cell stays", "| ‸a   | b   |\n| --- | --- |\n| c   | d   |", -1,
         "| ‸a   | b   |\n| --- | --- |\n| c   | d   |"},
        {"tab in the last cell appends a row", "| a   | b   |\n| --- | --- |\n| c   | d‸   |", 1,
         "| a   | b   |\n| --- | --- |\n| c   | d   |\n| ‸    |     |"},
        {"tab reformats", "|a|b‸|\n|-|-|\n|ccccc|d|", 1,
         "| a     | b   |\n| ----- | --- |\n| ‸ccccc | d   |"},
        {"return at a row's end adds a row", "| a   | b   |‸\n| --- | --- |\n| c   | d   |", 0,
         "| a   | b   |\n| ‸    |     |\n| --- | --- |\n| c   | d   |"},
        {"return on an empty last row leaves", "| a   | b   |\n| --- | --- |\n|     |     |‸", 0,
         "| a   | b   |\n| --- | --- |\n‸"},
        {"return on an empty last row keeps the text after", "| a | b |\n| --- | --- |\n| | |‸\nDál", 0,
         "| a   | b   |\n| --- | --- |\n‸\nDál"},
        {"a blank line after the table stays", "| a | b |\n| --- | --- |\n| | |‸\n\nDál", 0,
         "| a   | b   |\n| --- | --- |\n‸\nDál"},
        {"two lines add a row instead", "| a | b |\n| | |‸", 0,
         "| a   | b   |\n|     |     |\n| ‸    |     |"},
        {"return inside a row is a plain break", "| a ‸|  b |", 0, "not handled"},
        {"outside a table", "text‸", 1, "not handled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(afterEdit(c.before,
                            [&](const Marked& m) {
                                // Return and Tab are separate commands with the same result type,
                                // so one table of cases can cover both, with zero choosing the
                                // command that takes no direction.
                                return c.delta == 0
                                           ? TypingCommands::newTableRow(m.text, m.selection)
                                           : TypingCommands::moveInTable(m.text, m.selection, c.delta);
                            }),
                  c.after);
    }
}

} // namespace
