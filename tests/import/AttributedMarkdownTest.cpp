/*
 * Checks how runs of styled text turn into Markdown. Cases are written as short lists of pieces,
 * which rich() joins into the attributed text a reader would give, and the converter's whole
 * output is compared with the expected string. One table covers headings, emphasis, links, lists
 * and dropped content; a separate test covers how the body size is found and which character
 * decides a paragraph's size.
 */
#include "import/AttributedMarkdown.h"

#include <gtest/gtest.h>

namespace {

// A stretch of rich text as a reader hands it over.
struct Piece {
    QString text;
    // Pieces that give no size share this one, so cases about emphasis or lists cannot turn into
    // headings by accident.
    double size = 12;
    bool bold = false;
    bool italic = false;
    std::optional<QString> link = std::nullopt;
    // One marker for each level, the outermost first, so the length is the depth and the last
    // entry is the item's own kind. Without a value the converter has to judge by the text.
    std::optional<QStringList> lists = std::nullopt;
    bool attachment = false;
};

// Each piece becomes one run. Paragraphs are split by the newlines in the text and not by the
// pieces, so a piece may hold several paragraphs or only a part of one.
AttributedText rich(const QList<Piece>& pieces)
{
    AttributedText text;
    for (const Piece& piece : pieces) {
        TextAttributes attributes;
        attributes.font = TextFont{piece.size, piece.bold, piece.italic};
        attributes.link = piece.link;
        attributes.lists = piece.lists;
        attributes.attachment = piece.attachment;
        text.append(piece.text, attributes);
    }
    return text;
}

const QStringList bullet = {QStringLiteral("{disc}")};
const QStringList nestedBullet = {QStringLiteral("{disc}"), QStringLiteral("{circle}")};
const QStringList numbered = {QStringLiteral("{decimal}")};
const QStringList nestedNumbered = {QStringLiteral("{decimal}"), QStringLiteral("{lower-alpha}")};
// A numbered item inside two levels of bullets: only the last marker decides that it is numbered,
// the others only its depth.
const QStringList thirdNumbered = {QStringLiteral("{disc}"), QStringLiteral("{disc}"),
                                   QStringLiteral("{decimal}")};

struct Case {
    const char* name;
    QList<Piece> pieces;
    QString markdown;
};

} // namespace

TEST(AttributedMarkdownTest, ConvertsTheRunModelToMarkdown)
{
    // Longer than the headings it is used with, so its 12 points count as the body size. Against
    // it 18 is 1.5 times as large and gives level one, 15 is 1.25 times and gives level two, 13.8
    // is 1.15 times and gives level three, while 13.7 falls just short and stays a paragraph.
    const QString body = QStringLiteral("Tělo textu, které určuje velikost písma těla.\n");
    // Nested items are indented by the width of the parent's marker: two columns under "- " and
    // three under "1. ", so a third level below two numbers starts at column six. Numbered items
    // are all written as "1.", whatever number was typed. Without list information a dash counts
    // as a marker only with a tab after it; with a space it opens Czech dialogue and has to
    // survive.
    const QList<Case> cases = {
        {"heading levels by size against the body",
         {{QStringLiteral("Velký\n"), 18},
          {QStringLiteral("Střední\n"), 15},
          {QStringLiteral("Malý\n"), 13.8},
          {QStringLiteral("Skoro\n"), 13.7},
          {body}},
         QStringLiteral("# Velký\n\n## Střední\n\n### Malý\n\nSkoro\n\n") + body},
        {"one size everywhere gives no heading",
         {{QStringLiteral("Nadpis\nText\n"), 30}},
         QStringLiteral("Nadpis\n\nText\n")},
        {"emphasis keeps spaces outside its marks",
         {{QStringLiteral("Text s")},
          {QStringLiteral(" tučným "), 12, true},
          {QStringLiteral("a")},
          {QStringLiteral(" kurzívou"), 12, false, true},
          {QStringLiteral(" a "), 12},
          {QStringLiteral("obojím"), 12, true, true},
          {QStringLiteral(".")}},
         QStringLiteral("Text s **tučným** a *kurzívou* a ***obojím***.\n")},
        {"a bold link has the link inside the marks",
         {{QStringLiteral("Viz ")},
          {QStringLiteral("web"), 12, true, false, QStringLiteral("https://example.com")}},
         QStringLiteral("Viz **[web](https://example.com)**\n")},
        {"a heading drops bold and keeps italic",
         {{QStringLiteral("Tučný "), 20, true},
          {QStringLiteral("skloněný"), 20, true, true},
          {QStringLiteral("\n")},
          {body}},
         QStringLiteral("# Tučný *skloněný*\n\n") + body},
        {"nested lists indent by level",
         {{QStringLiteral("a\n"), 12, false, false, std::nullopt, bullet},
          {QStringLiteral("b\n"), 12, false, false, std::nullopt, nestedBullet},
          {QStringLiteral("c\n"), 12, false, false, std::nullopt, thirdNumbered},
          {QStringLiteral("Odstavec")}},
         QStringLiteral("- a\n  - b\n    1. c\n\nOdstavec\n")},
        {"an item nests past its numbered parent's marker",
         {{QStringLiteral("a\n"), 12, false, false, std::nullopt, numbered},
          {QStringLiteral("b\n"), 12, false, false, std::nullopt, nestedNumbered},
          {QStringLiteral("c"), 12, false, false, std::nullopt, nestedNumbered + bullet}},
         QStringLiteral("1. a\n   1. b\n      - c\n")},
        {"typed-out markers without list information",
         {{QStringLiteral("•\tprvní\n1)\tdruhá\n12.\ttřetí\n–\tčtvrtá")}},
         QStringLiteral("- první\n1. druhá\n1. třetí\n- čtvrtá\n")},
        {"Czech dialogue stays a paragraph",
         {{QStringLiteral("– Ahoj, řekl.\n– Nazdar.\n-5 °C venku.")}},
         QStringLiteral("– Ahoj, řekl.\n\n– Nazdar.\n\n-5 °C venku.\n")},
        {"a dash inside a real list item is its marker",
         {{QStringLiteral("– položka"), 12, false, false, std::nullopt, bullet}},
         QStringLiteral("- položka\n")},
        {"page breaks, empty paragraphs and pictures leave no trace",
         {{QStringLiteral("Jedna\n\n\f\n \n")},
          {QStringLiteral("\uFFFC"), 12, false, false, std::nullopt, std::nullopt, true},
          {QStringLiteral("\nDva\fa půl")}},
         QStringLiteral("Jedna\n\nDvaa půl\n")},
        {"links that would run a script or open a local file keep only their text",
         {{QStringLiteral("klik"), 12, false, false, QStringLiteral(" JavaScript:alert(1)")},
          {QStringLiteral(" a ")},
          {QStringLiteral("soubor"), 12, false, false, QStringLiteral("file:///etc/passwd")}},
         QStringLiteral("klik a soubor\n")},
        {"only blank paragraphs", {{QStringLiteral(" \n\t\n\u00A0")}}, QStringLiteral("\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributedMarkdown::convert(rich(c.pieces)), c.markdown);
    }
    // No text at all gives an empty string, unlike blank paragraphs, which still give one newline.
    EXPECT_EQ(AttributedMarkdown::convert(AttributedText()), QString());
}

TEST(AttributedMarkdownTest, JudgesTheBodyByTheMostCommonSizeAndParagraphsByTheirFirstCharacter)
{
    // Most of the text is 10 points, so a 15-point paragraph is a first-level heading; a
    // paragraph whose first character is small stays a paragraph however large the rest is.
    const AttributedText text = rich({{QStringLiteral("Nadpis\n"), 15},
                                      {QStringLiteral("d"), 10},
                                      {QStringLiteral("ruhý\n"), 30},
                                      {QStringLiteral("Dlouhý text těla dokumentu v deseti bodech."), 10}});
    EXPECT_EQ(AttributedMarkdown::convert(text),
              QStringLiteral("# Nadpis\n\ndruhý\n\nDlouhý text těla dokumentu v deseti bodech.\n"));
}
