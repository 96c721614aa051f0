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
        {"cut above two thirds of the page is not made", {{5}, {5, 18}}, std::nullopt},
        {"lone first line on a shorter page", {{2}, {4}, {1, 12, 2}}, 120.0},
    };
    for (const auto& c : cases) {
        const QList<PageLine> lines = page(c.paragraphs);
        EXPECT_EQ(Exporter::pageBreakAdjustment(lines, double(lines.size()) * kLine, 12), c.height) << c.name;
    }
}

TEST(PageBreak, TheTwoThirdsLimitAgainstTheAvailableHeight)
{
    // A lone first line at 180 points: 0.66 of 275 points lies below it, of 272 points above.
    const QList<PageLine> lines = page({{9}, {1, 12, 4}});
    EXPECT_EQ(Exporter::pageBreakAdjustment(lines, 275, 12), std::nullopt);
    EXPECT_EQ(Exporter::pageBreakAdjustment(lines, 272, 12), 180.0);
}
