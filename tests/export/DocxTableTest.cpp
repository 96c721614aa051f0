/*
 * Covers both halves of the way a table takes into Word: extract() lifts tables out of HTML,
 * leaving a numbered mark in the place of each, and xml() writes the stored rows as
 * WordprocessingML.
 */
#include "export/DocxTable.h"

#include <gtest/gtest.h>

TEST(DocxTable, ExtractsRowsOfCellsInDocumentOrder)
{
    // One table is already in the list, and new ones are appended, so the marks start at TBL2.
    // Mark numbers are positions counted from one.
    QList<DocxTable> tables{DocxTable{{{{"staré", false, "left"}}}}};
    const QString html =
        QString::fromUtf8("<p>a</p><table><tr><th>Jméno</th><th style=\"text-align:right\">Cena</th></tr>"
                          "<tr><td><em>Chléb</em> &amp; <img alt=\"x\" src=\"y.png\"></td><td "
                          "style=\"text-align:right\">35 &lt;Kč&gt;"
                          "</td><td>navíc</td></tr></table><p>b</p><table><tr><td "
                          "style=\"text-align:center\">c</td></tr></table>");
    EXPECT_EQ(DocxTable::extract(html, tables),
              QString::fromUtf8("<p>a</p><p>⟦TBL2⟧</p><p>b</p><p>⟦TBL3⟧</p>"));
    ASSERT_EQ(tables.size(), 3);
    EXPECT_EQ(tables[1].rows[0], (QList<DocxTable::Cell>{{"Jméno", true, "left"}, {"Cena", true, "right"}}));
    // Tags and the picture are dropped and entities decoded, while the space after the ampersand
    // stays. A cell without a style is left-aligned, and a cell beyond the header's width is kept.
    EXPECT_EQ(tables[1].rows[1],
              (QList<DocxTable::Cell>{
                  {"Chléb & ", false, "left"}, {"35 <Kč>", false, "right"}, {"navíc", false, "left"}}));
    EXPECT_EQ(tables[2].rows[0][0].align, "center");
    EXPECT_EQ(DocxTable::extract("<p>bez tabulky</p>", tables), "<p>bez tabulky</p>");
}

TEST(DocxTable, WritesAGridAsWideAsTheLongestRow)
{
    // The rows have two and three cells. The short one is filled up to the grid, giving 2 × 3 = 6
    // cells. Three are shaded: H1, H2, and x, a header cell in a mixed row; the filler cell is
    // not.
    DocxTable table;
    table.rows = {{{"H1", true, "left"}, {"H2", true, "right"}},
                  {{"a < b & c", false, "center"}, {"x", true, "left"}, {"z", false, "left"}}};
    const QString xml = table.xml();
    EXPECT_EQ(xml.count("<w:gridCol w:w=\"0\"/>"), 3);
    // Only the all-header row repeats on every page.
    EXPECT_EQ(xml.count("<w:tblHeader/>"), 1);
    EXPECT_EQ(xml.count("<w:tc>"), 6);
    EXPECT_EQ(xml.count("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"F2F2F2\"/>"), 3);
    EXPECT_TRUE(xml.contains("<w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
                             "<w:t xml:space=\"preserve\">H2</w:t>"));
    EXPECT_TRUE(xml.contains("<w:jc w:val=\"center\"/></w:pPr><w:r><w:t xml:space=\"preserve\">"
                             "a &lt; b &amp; c</w:t>"));
    EXPECT_TRUE(xml.startsWith("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders><w:top "
                               "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"A6A6A6\"/>"));
    EXPECT_EQ(DocxTable{}.xml().count("<w:gridCol"), 0);
}
