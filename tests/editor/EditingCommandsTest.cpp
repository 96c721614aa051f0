/*
 * Checks the editing commands as plain functions from one text and selection to another. forAction
 * takes an action's name, a State and the Inputs from outside (clipboard, signature, sheet, time)
 * and gives a Plan of replacements, or none; apply carries the plan out. In the command table
 * marked() reads a state from a string with the selection drawn in, run() plans and applies, and
 * written() draws the result, so a row compares two strings. Tests that look at the plan itself,
 * or whose text would clash with the drawing, build a State directly.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "editor/EditingCommands.h"

using namespace EditingCommands;

namespace {

// A text with the selection written into it: "[" and "]" around the selected text, or one
// "|" for the caret.
State marked(const QString& written)
{
    State state;
    // The caret is looked for first, so a text with "|" may hold brackets of its own, such as
    // "Text[^1] a| dál".
    const int caret = written.indexOf(QLatin1Char('|'));
    if (caret >= 0) {
        state.text = QString(written).remove(caret, 1);
        state.selection = {caret, 0};
        return state;
    }
    const int open = written.indexOf(QLatin1Char('['));
    const int close = written.lastIndexOf(QLatin1Char(']'));
    // The closing bracket goes first so that the opening one keeps its index. In "Ahoj [slovo]
    // tady" they stand at 5 and 11, which gives the selection (5, 5).
    state.text = QString(written).remove(close, 1).remove(open, 1);
    state.selection = {open, close - open - 1};
    return state;
}

QString written(const State& state)
{
    QString text = state.text;
    if (state.selection.length == 0)
        return text.insert(state.selection.location, QLatin1Char('|'));
    // The end is marked before the start; the other way round the first bracket would shift the
    // end by one.
    return text.insert(state.selection.end(), QLatin1Char(']'))
        .insert(state.selection.location, QLatin1Char('['));
}

// The title, tags and date given here are what the front matter row expects back: the title in
// quotes, 2026-03-05 and [a, b].
Inputs inputs(const QString& clipboard = {}, std::optional<QString> signature = std::nullopt)
{
    Inputs result;
    result.clipboard = clipboard;
    result.signature = signature;
    result.sheet =
        Inputs::Sheet{QStringLiteral("Kapitola: první"), {QStringLiteral("a"), QStringLiteral("b")}};
    result.now = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    return result;
}

QString run(const QString& action, const QString& before, const Inputs& given = inputs())
{
    const std::optional<Plan> plan = forAction(action, marked(before), given);
    if (!plan)
        return QStringLiteral("<none>");
    return written(apply(marked(before), *plan));
}

} // namespace

// Selections are written as "[…]" and the caret as "|". The table, whose text holds "|", has
// a test of its own.
TEST(EditingCommands, CommandTable)
{
    // The blanks and the line break around the address are there on purpose: the link rows expect
    // it trimmed. A blank inside the address is another matter; that text is not taken as a link.
    const QString url = QStringLiteral("  https://example.org/a?b=c \n");
    // A row runs one command once. In the list rows a marker is removed only if every line that is
    // not blank has one: "- a", "* b" and "+ c" lose theirs, while "prostý" beside "- už" makes
    // both gain one, hence "- - už". The blank line between them is left alone.
    const struct {
        const char* action;
        // The caret need not stay where it was: heading commands put it at the end of the line,
        // and a list or quote command started from a caret ends with the whole line selected.
        QString before;
        // A footnote's definition comes after exactly one blank line, whatever the text ends with:
        // "Konec" gets two line breaks, "Věta" with one gets one more, and with two gets none.
        QString after;
        // Matters to the rows for links, comments and front matter; the others take the defaults.
        Inputs given;
    } cases[] = {
        // Bold three ways: adding, removing around, removing inside the selection.
        {"bold", QStringLiteral("Ahoj [slovo] tady"), QStringLiteral("Ahoj **[slovo]** tady"), inputs()},
        {"bold", QStringLiteral("Ahoj **[slovo]** tady"), QStringLiteral("Ahoj [slovo] tady"), inputs()},
        {"bold", QStringLiteral("Ahoj [**slovo**] tady"), QStringLiteral("Ahoj [slovo] tady"), inputs()},
        {"bold", QStringLiteral("Ahoj | tady"), QStringLiteral("Ahoj **|** tady"), inputs()},
        // A single "*" beside the selection counts as italic, also when it belongs to "**".
        {"italic", QStringLiteral("**[slovo]**"), QStringLiteral("*[slovo]*"), inputs()},
        {"strike", QStringLiteral("[x]"), QStringLiteral("~~[x]~~"), inputs()},
        {"code", QStringLiteral("a [b] c"), QStringLiteral("a `[b]` c"), inputs()},
        // A marker longer than the selection's surroundings is added, not removed.
        {"bold", QStringLiteral("*[a]*"), QStringLiteral("***[a]***"), inputs()},

        // Links with a URL or text on the clipboard.
        {"link", QStringLiteral("Viz [web] dál"), QStringLiteral("Viz [web](https://example.org/a?b=c)| dál"),
         inputs(url)},
        {"link", QStringLiteral("Viz [web] dál"), QStringLiteral("Viz [web](|) dál"),
         inputs(QStringLiteral("https://example.org/with space"))},
        {"link", QStringLiteral("Viz [web] dál"), QStringLiteral("Viz [web](|) dál"),
         inputs(QStringLiteral("slovo"))},
        {"link", QStringLiteral("Viz | dál"), QStringLiteral("Viz [|](https://example.org/a?b=c) dál"),
         inputs(url)},
        {"link", QStringLiteral("Viz | dál"), QStringLiteral("Viz [|]() dál"), inputs()},
        {"link", QStringLiteral("[x]"), QStringLiteral("[x](mailto:a@b.cz)|"),
         inputs(QStringLiteral("mailto:a@b.cz"))},

        // The heading cycle.
        {"h2", QStringLiteral("## Tit|ul\ndál"), QStringLiteral("Titul|\ndál"), inputs()},
        {"h1", QStringLiteral("## Tit|ul\ndál"), QStringLiteral("# Titul|\ndál"), inputs()},
        {"h3", QStringLiteral("před\nřá|dek"), QStringLiteral("před\n### řádek|"), inputs()},
        {"p", QStringLiteral("###   Ti|tul"), QStringLiteral("Titul|"), inputs()},
        {"p", QStringLiteral("Ob|yčejný"), QStringLiteral("Obyčejný|"), inputs()},
        {"h1", QStringLiteral("|"), QStringLiteral("# |"), inputs()},

        // List and quote toggles.
        {"list", QStringLiteral("[prostý\n\n- už]"), QStringLiteral("[- prostý\n\n- - už]"), inputs()},
        {"list", QStringLiteral("[- a\n* b\n+ c]"), QStringLiteral("[a\nb\nc]"), inputs()},
        {"quote", QStringLiteral("[>a\n> b]"), QStringLiteral("[a\nb]"), inputs()},
        {"quote", QStringLiteral("první\ndru|hý\ntřetí"), QStringLiteral("první\n[> druhý]\ntřetí"),
         inputs()},
        // A selection that ends right after a line break leaves the next line alone.
        {"quote", QStringLiteral("[a\n]b"), QStringLiteral("[> a]\nb"), inputs()},

        // Footnotes: one past the largest label, references and definitions alike.
        {"footnote", QStringLiteral("Text[^1] a| dál\n\n[^3]: pozn."),
         QStringLiteral("Text[^1] a[^4] dál\n\n[^3]: pozn.\n\n[^4]: |"), inputs()},
        {"footnote", QStringLiteral("[Věta]\n"), QStringLiteral("Věta[^1]\n\n[^1]: |"), inputs()},
        {"footnote", QStringLiteral("Věta|\n\n"), QStringLiteral("Věta[^1]\n\n[^1]: |"), inputs()},
        {"footnote", QStringLiteral("Konec|"), QStringLiteral("Konec[^1]\n\n[^1]: |"), inputs()},

        // Comments with and without a signature.
        {"comment", QStringLiteral("a | b"), QStringLiteral("a {>>[ ]<<} b"), inputs()},
        {"comment", QStringLiteral("a [text] b"), QStringLiteral("a {>>Jana: [text]<<} b"),
         inputs({}, QStringLiteral("Jana"))},

        // Wiki links over one line and over two.
        {"wikilink", QStringLiteral("Viz [Karel] tam"), QStringLiteral("Viz [[Karel]]| tam"), inputs()},
        {"wikilink", QStringLiteral("Viz [Karel\nNovák]"), QStringLiteral("Viz [[|]]Karel\nNovák"), inputs()},

        // Front matter: an existing block is only selected.
        {"frontmatter", QStringLiteral("---\ntitle: A\n---\nText|"),
         QStringLiteral("[---\ntitle: A\n---\n]Text"), inputs()},
        {"frontmatter", QStringLiteral("Te|xt"),
         QStringLiteral("---\ntitle: \"Kapitola: první\"\ndate: 2026-03-05\ntags: [a, b]\ndescription: |\n"
                        "draft: false\n---\n\nText"),
         inputs()},

        {"unknown", QStringLiteral("a|"), QStringLiteral("<none>"), inputs()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QLatin1String(c.action), c.before, c.given), c.after)
            << c.action << " on " << c.before.toStdString();
}

TEST(EditingCommands, TableGoesWhereTheSelectionIs)
{
    const QString table =
        QStringLiteral("| Sloupec 1 | Sloupec 2 | Sloupec 3 |\n| --------- | --------- | --------- |\n"
                       "|           |           |           |\n|           |           |           |\n");

    State start{QString(), {0, 0}};
    State after = apply(start, insertTable(start));
    EXPECT_EQ(after.text, table);
    // The first column's name is selected, ready to be typed over: two characters into the table,
    // nine long.
    EXPECT_EQ(after.selection, (TextRange{2, 9}));
    EXPECT_EQ(after.text.mid(2, 9), QStringLiteral("Sloupec 1"));

    // In the middle of a line a blank line goes in front.
    State middle{QStringLiteral("ab cd"), {2, 1}};
    after = apply(middle, insertTable(middle));
    EXPECT_EQ(after.text, QStringLiteral("ab\n\n") + table + QStringLiteral("cd"));
    EXPECT_EQ(after.text.mid(after.selection.location, after.selection.length), QStringLiteral("Sloupec 1"));

    // On a blank line no blank line is added.
    State blank{QStringLiteral("a\n  \nb"), {3, 0}};
    after = apply(blank, insertTable(blank));
    EXPECT_EQ(after.text, QStringLiteral("a\n ") + table + QStringLiteral(" \nb"));
    EXPECT_EQ(after.selection, (TextRange{5, 9}));
}

TEST(EditingCommands, FootnoteTwoStepsAndTheScroll)
{
    const State state{QStringLiteral("A[^2] vybraný konec"), {6, 7}};
    const Plan plan = insertFootnote(state);
    ASSERT_EQ(plan.replacements.size(), 2);
    // The reference goes after the selected text, which stays.
    EXPECT_EQ(plan.replacements[0].range, (TextRange{13, 0}));
    EXPECT_EQ(plan.replacements[0].text, QStringLiteral("[^3]"));
    EXPECT_EQ(plan.scroll, Scroll::selection);
    EXPECT_EQ(apply(state, plan).text, QStringLiteral("A[^2] vybraný[^3] konec\n\n[^3]: "));
}

TEST(EditingCommands, FootnoteNumberNeverOverflows)
{
    // Numbers go in and come out as text because a label may be longer than any integer type
    // holds. Leading zeros do not count: 007 and 12 give 13. A long row of nines carries into one
    // more digit, and the smaller 5 beside it changes nothing.
    const struct {
        QString text;
        QString next;
    } cases[] = {
        {QString(), QStringLiteral("1")},
        {QStringLiteral("[^0]"), QStringLiteral("1")},
        {QStringLiteral("[^007] [^12]"), QStringLiteral("13")},
        {QStringLiteral("[^a] [^] [^ 3]"), QStringLiteral("1")},
        {QStringLiteral("[^9223372036854775807]"), QStringLiteral("9223372036854775808")},
        {QStringLiteral("[^99999999999999999999999] [^5]"), QStringLiteral("100000000000000000000000")},
        // Other scripts' digits are not footnote numbers.
        {QStringLiteral("[^٣] [^2]"), QStringLiteral("3")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextFootnoteNumber(c.text), c.next) << c.text.toStdString();

    // The caret is right in front of the old reference, so the new one lands between the word and
    // it, with the same long number in its definition.
    const State state{QStringLiteral("Věta[^9223372036854775807]"), {4, 0}};
    EXPECT_EQ(apply(state, insertFootnote(state)).text,
              QStringLiteral("Věta[^9223372036854775808][^9223372036854775807]\n\n[^9223372036854775808]: "));
}

TEST(EditingCommands, WikiLinkCompletionOnlyForAnEmptyLink)
{
    EXPECT_TRUE(insertWikiLink({QStringLiteral("ab"), {1, 0}}).startCompletion);
    // A selection across a line break is not wrapped; an empty link is put in, so completion
    // starts as it does at a caret.
    EXPECT_TRUE(insertWikiLink({QStringLiteral("a\nb"), {0, 3}}).startCompletion);
    EXPECT_FALSE(insertWikiLink({QStringLiteral("ab"), {0, 2}}).startCompletion);
}

TEST(EditingCommands, FrontMatterNeedsASheet)
{
    Inputs without = inputs();
    without.sheet.reset();
    // The block is filled from the sheet's title and tags, so without a sheet there is no plan at
    // all.
    EXPECT_FALSE(forAction(QStringLiteral("frontmatter"), {QStringLiteral("Text"), {0, 0}}, without));

    const Plan plan = *forAction(QStringLiteral("frontmatter"), {QStringLiteral("Text"), {0, 0}}, inputs());
    EXPECT_EQ(plan.scroll, Scroll::start);
    EXPECT_EQ(plan.replacements.size(), 1);
}
