#include "export/PageBreak.h"

#include <gtest/gtest.h>

namespace {

using Exporter::PageLine;

constexpr double kLine = 20;
constexpr int kChars = 10;

struct Para {
    int lines;         // on this page
    double size = 12;  // font size
    int continued = 0; // lines of the paragraph on the next page
    bool blank = false;
    bool heading = false; // a heading by its level, whatever its size
};

// A full page of 20-point lines of ten characters, paragraph after paragraph.
QList<PageLine> page(const QList<Para>& paragraphs)
{
    QList<PageLine> lines;
    int position = 0;
    for (const Para& p : paragraphs) {
        const int start = position;
        const int end = start + (p.lines + p.continued) * kChars;
        for (int i = 0; i < p.lines; ++i) {
            PageLine line;
            line.top = double(lines.size()) * kLine;
            line.height = kLine;
            line.start = position;
            line.end = position + kChars;
            line.paragraphStart = start;
            line.paragraphEnd = end;
            line.blank = p.blank;
            line.fontSize = p.size;
            line.heading = p.heading;
            line.restHeight = double(p.lines - 1 - i + p.continued) * kLine;
            lines.append(line);
            position += kChars;
        }
        position = end;
    }
    return lines;
}

} // namespace

TEST(PageBreak, TheRulesOnPagesOfLines)
{
    const struct {
        const char* name;
        QList<Para> paragraphs;
        std::optional<double> height;
    } cases[] = {
        {"short page is never adjusted", {{2}, {1, 12, 3}}, std::nullopt},
        {"page ends with a paragraph end", {{6}, {4}}, std::nullopt},
        {"heading at the end moves with its paragraph", {{8}, {2, 18}}, 160.0},
        {"heading followed by blank lines still moves", {{8}, {1, 18}, {1, 12, 0, true}}, 160.0},
        {"heading one and a half points larger is text", {{8}, {2, 13.5, 1}}, std::nullopt},
        {"heading paragraph at the top stays",
         {{4, 18}, {1, 12, 0, true}, {1, 12, 0, true}, {1, 12, 0, true}},
         std::nullopt},
        {"lone first line moves", {{9}, {1, 12, 4}}, 180.0},
        {"lone last line: the last line on the page moves too", {{6}, {4, 12, 1}}, 180.0},
        {"two lines on the page and one left over stay", {{8}, {2, 12, 1}}, std::nullopt},
        {"more than one line left over stays", {{6}, {4, 12, 2}}, std::nullopt},
        {"lone first line on a shorter page", {{2}, {4}, {1, 12, 2}}, 120.0},
        // No heading ends a page, of any size and whatever the page loses.
        {"heading of the text's size at the end moves", {{8}, {1, 12, 1, false, true}}, 160.0},
        {"heading above the middle of the page moves", {{3}, {2, 18}}, 60.0},
        {"lone first line takes its heading along", {{7}, {1, 18}, {1, 12, 3}}, 140.0},
        {"lone first line takes a level-4 heading and a blank along",
         {{6}, {1, 12, 0, false, true}, {1, 12, 0, true}, {1, 12, 3}},
         120.0},
        {"two headings in a row go down together", {{6}, {1, 20}, {2, 16}, {1, 12, 2}}, 120.0},
        {"lone last line takes nothing above it along", {{1, 18}, {6}, {4, 12, 1}}, 200.0},
        {"heading that begins the page above a lone first line stays", {{3, 18}, {1, 12, 3}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const QList<PageLine> lines = page(c.paragraphs);
        EXPECT_EQ(Exporter::pageBreakAdjustment(lines, double(lines.size()) * kLine, 12), c.height) << c.name;
    }
}

// A heading above a table whose row of cells, each the first line of its paragraph, begins at
// the page's last line: the row goes down, and the heading with it.
TEST(PageBreak, AHeadingGoesDownWithTheTableRowBelowIt)
{
    QList<PageLine> lines = page({{8}, {1, 18}});
    for (int cell = 0; cell < 3; ++cell) {
        PageLine line;
        line.top = 9 * kLine;
        line.height = kLine;
        line.start = 1000 + cell * 100;
        line.end = line.start + kChars;
        line.paragraphStart = line.start;
        line.paragraphEnd = line.start + 2 * kChars;
        line.fontSize = 12;
        line.restHeight = kLine;
        lines.append(line);
    }
    EXPECT_EQ(Exporter::pageBreakAdjustment(lines, 10 * kLine, 12), 8 * kLine);
}

TEST(PageBreak, TheTwoThirdsLimitAgainstTheAvailableHeight)
{
    // A lone first line at 180 points: 0.66 of 275 points lies below it, of 272 points above.
    const QList<PageLine> lines = page({{9}, {1, 12, 4}});
    EXPECT_EQ(Exporter::pageBreakAdjustment(lines, 275, 12), std::nullopt);
    EXPECT_EQ(Exporter::pageBreakAdjustment(lines, 272, 12), 180.0);

    // A heading above a lone first line that may not move stays with it.
    const QList<PageLine> headed = page({{8}, {1, 18}, {1, 12, 4}});
    EXPECT_EQ(Exporter::pageBreakAdjustment(headed, 275, 12), std::nullopt);
    EXPECT_EQ(Exporter::pageBreakAdjustment(headed, 272, 12), 160.0);
}
