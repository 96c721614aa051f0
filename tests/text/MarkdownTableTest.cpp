/*
 * Pins the table functions to exact strings and UTF-16 positions, from cutting one line into cells
 * up to rendering, reformatting and locating a whole table. The cases share no state, so they can
 * run in any order. Rendering and reformatting treat uneven rows differently: the first leaves
 * them as they are, the second pads them.
 */
#include <gtest/gtest.h>

#include "text/MarkdownTable.h"

namespace {

// Stands in for the inline renderer: a changed letter case in the output proves that the cell text
// went through the callback.
QString upper(const QString& cell)
{
    return cell.toUpper();
}

} // namespace

TEST(MarkdownTable, Split)
{
    EXPECT_EQ(MarkdownTable::split("| a | b |"), QStringList({"a", "b"}));
    EXPECT_EQ(MarkdownTable::split("a|b"), QStringList({"a", "b"}));
    EXPECT_EQ(MarkdownTable::split(""), QStringList({""}));
    EXPECT_EQ(MarkdownTable::split("|"), QStringList({""}));
    // An escaped pipe doesn't end a cell, and its backslash stays in the result.
    EXPECT_EQ(MarkdownTable::split("| x \\| y |"), QStringList({"x \\| y"}));
    EXPECT_EQ(MarkdownTable::split(QString::fromUtf8("\u00A0| a |\t")), QStringList({"a"}));
}

TEST(MarkdownTable, Separator)
{
    EXPECT_TRUE(MarkdownTable::isSeparator("|:-|-:|"));
    EXPECT_TRUE(MarkdownTable::isSeparator("---|:---:"));
    EXPECT_FALSE(MarkdownTable::isSeparator("| - | x |"));
    // Colons alone don't make a separator; a cell needs at least one dash.
    EXPECT_FALSE(MarkdownTable::isSeparator("|::|"));
    EXPECT_FALSE(MarkdownTable::isSeparator(""));
}

TEST(MarkdownTable, Html)
{
    EXPECT_EQ(
        MarkdownTable::html({"| A | B |", "|:-|-:|", "| 1 | 2 |"}, upper),
        "<table>\n<thead>\n<tr><th>A</th><th style=\"text-align:right\">B</th></tr>\n</thead>\n<tbody>\n"
        "<tr><td>1</td><td style=\"text-align:right\">2</td></tr>\n</tbody>\n</table>");
    // Without a separator line there is no table, so the result is empty rather than a body of
    // plain rows.
    EXPECT_EQ(MarkdownTable::html({"| A |", "| B |"}, upper), "");
    EXPECT_EQ(MarkdownTable::html({}, upper), "");
    // No head when the separator comes first; cells beyond the separator get no alignment and
    // rows are neither padded nor cut.
    EXPECT_EQ(MarkdownTable::html({"|:-:|", "| a | b |", "| c |"}, upper),
              "<table>\n<tbody>\n<tr><td style=\"text-align:center\">A</td><td>B</td></tr>\n"
              "<tr><td style=\"text-align:center\">C</td></tr>\n</tbody>\n</table>");
    EXPECT_EQ(MarkdownTable::html({"| h |", "|---|"}, upper),
              "<table>\n<thead>\n<tr><th>H</th></tr>\n</thead>\n</table>");
}

TEST(MarkdownTable, Format)
{
    // The widest cell has 12 characters, so "a" has 11 spaces to share: 5 go left and the odd one
    // right, making 6. A column is never narrower than three, as "b" shows.
    EXPECT_EQ(MarkdownTable::format("|a|b|\n|:-:|-|\n|dlouhé slovo|x|"),
              "|      a       | b   |\n| :----------: | --- |\n| dlouhé slovo | x   |");
    EXPECT_EQ(MarkdownTable::format("|a|"), "| a   |");
    // The blank line is dropped and the short row gains an empty cell.
    EXPECT_EQ(MarkdownTable::format("| a | b |\n\n| c |"), "| a   | b   |\n| c   |     |");
    EXPECT_EQ(MarkdownTable::format("|x|y|\n|-:|:-|\n|1|2|3|"), "|   x | y   |     |\n| --: | :-- | --- |\n"
                                                                "|   1 | 2   | 3   |");
    // Widths count user-perceived characters: an emoji and a decomposed letter are one each.
    EXPECT_EQ(MarkdownTable::format(QString::fromUtf8("|😀😀😀😀|e\u0301|")),
              QString::fromUtf8("| 😀😀😀😀 | e\u0301   |"));
}

TEST(MarkdownTable, Template)
{
    EXPECT_EQ(MarkdownTable::makeTemplate(2, 1),
              "| Sloupec 1 | Sloupec 2 |\n| --------- | --------- |\n|           |           |");
    EXPECT_EQ(MarkdownTable::makeTemplate(1, 0), "| Sloupec 1 |\n| --------- |");
    // A template must already be in formatted form, so that formatting it changes nothing.
    EXPECT_EQ(MarkdownTable::format(MarkdownTable::makeTemplate(3, 2)), MarkdownTable::makeTemplate(3, 2));
}

TEST(MarkdownTable, OffsetAndCell)
{
    const QString table = "| a | b |\n| c | d |";
    EXPECT_EQ(MarkdownTable::offset(1, 1, table), 16);
    EXPECT_EQ(MarkdownTable::offset(0, 0, table), 2);
    EXPECT_EQ(MarkdownTable::offset(0, 5, table), 9);
    // A row past the last gives 20 although the text has only 19 units, so a caller must clamp
    // before using it as a position.
    EXPECT_EQ(MarkdownTable::offset(7, 0, table), 20);
    EXPECT_EQ(MarkdownTable::cell(0, table), (MarkdownTable::Cell{0, 0}));
    EXPECT_EQ(MarkdownTable::cell(5, table), (MarkdownTable::Cell{0, 1}));
    EXPECT_EQ(MarkdownTable::cell(16, table), (MarkdownTable::Cell{1, 1}));
    // Past the closing pipe the column is 2, one beyond the last real cell.
    EXPECT_EQ(MarkdownTable::cell(999, table), (MarkdownTable::Cell{1, 2}));
}

TEST(MarkdownTable, BlockRange)
{
    const QString text = "úvod\n| a |\n|---|\n| b |\n\n| c |";
    EXPECT_FALSE(MarkdownTable::blockRange(text, 1).has_value());
    // The range runs from 5 to 23: three rows of five units, each with its line feed. The last
    // table has none after it, hence length 5 below.
    EXPECT_EQ(MarkdownTable::blockRange(text, 12), (TextRange{5, 18}));
    EXPECT_EQ(MarkdownTable::blockRange(text, 999), (TextRange{24, 5}));
    // Position 23 is the blank line between the tables and belongs to neither.
    EXPECT_FALSE(MarkdownTable::blockRange(text, 23).has_value());
}
