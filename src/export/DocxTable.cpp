/*
 * Takes tables out of HTML and writes them back as WordprocessingML. extract() swaps each one for
 * a numbered placeholder paragraph and keeps its rows in the caller's list; xml() later turns such
 * rows into markup. Reading goes by regular expressions: rows first, then their cells, then the
 * text of a cell. A placeholder's number is the table's position in the list, counted from 1, so
 * the list must keep its order until the marks are replaced.
 */
#include "export/DocxTable.h"

#include "export/DocxMarks.h"
#include "export/ExportImages.h"

#include <QRegularExpression>

namespace {

// Stands in until the numbers are known, because the replacing runs backwards and the numbering
// forwards.
const QString kPending = QStringLiteral("⟦TBLPENDING⟧");

QRegularExpression pattern(const char* source)
{
    return QRegularExpression(QString::fromUtf8(source), QRegularExpression::UseUnicodePropertiesOption);
}

// Tags go before the entities are resolved: an escaped angle bracket in the text is no tag yet at
// that point, so it survives as a character.
QString cellText(QString html)
{
    static const QRegularExpression tag = pattern("<[^>]+>");
    html.remove(tag);
    return Exporter::unescapeHtml(html);
}

DocxTable readTable(const QString& table)
{
    static const QRegularExpression row = pattern("<tr>([\\s\\S]*?)</tr>");
    // Group 1 tells th from td, group 2 is the alignment word and group 3 the content.
    static const QRegularExpression cell =
        pattern("<(th|td)(?: style=\"text-align:(\\w+)\")?>([\\s\\S]*?)</(?:th|td)>");
    DocxTable result;
    QRegularExpressionMatchIterator rows = row.globalMatch(table);
    while (rows.hasNext()) {
        const QString content = rows.next().captured(1);
        QList<DocxTable::Cell> cells;
        QRegularExpressionMatchIterator it = cell.globalMatch(content);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            DocxTable::Cell c;
            c.text = cellText(m.captured(3));
            c.header = m.captured(1) == QLatin1String("th");
            // A cell without a style keeps the default "left".
            if (m.hasCaptured(2) && !m.captured(2).isEmpty())
                c.align = m.captured(2);
            cells << c;
        }
        result.rows << cells;
    }
    return result;
}

QString cellXml(const DocxTable::Cell& cell)
{
    QString xml = QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/>");
    if (cell.header)
        xml += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"F2F2F2\"/>");
    // Any other word, "justify" for one, ends up as left.
    const QString jc = cell.align == QLatin1String("right")    ? QStringLiteral("right")
                       : cell.align == QLatin1String("center") ? QStringLiteral("center")
                                                               : QStringLiteral("left");
    // The paragraph is written for an empty text too, since a table cell must hold one.
    xml += QStringLiteral("</w:tcPr><w:p><w:pPr><w:spacing w:before=\"40\" w:after=\"40\"/><w:jc w:val=\"") +
           jc + QStringLiteral("\"/></w:pPr>");
    xml += DocxMarks::runs(cell.text, cell.header ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString());
    xml += QStringLiteral("</w:p></w:tc>");
    return xml;
}

} // namespace

QString DocxTable::extract(const QString& html, QList<DocxTable>& tables)
{
    static const QRegularExpression table = pattern("<table>[\\s\\S]*?</table>");
    QList<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator it = table.globalMatch(html);
    while (it.hasNext())
        matches << it.next();
    if (matches.isEmpty())
        return html;
    QString out = html;
    // Each insertion at this fixed index pushes the tables further down the text one place back;
    // tables of earlier calls stay in front.
    const qsizetype before = tables.size();
    // From the last to the first, so replacing one leaves the others' offsets valid; the
    // tables still go into the list in document order.
    for (qsizetype i = matches.size() - 1; i >= 0; --i) {
        const QRegularExpressionMatch& m = matches[i];
        tables.insert(before, readTable(m.captured()));
        out.replace(m.capturedStart(), m.capturedLength(),
                    QStringLiteral("<p>") + kPending + QStringLiteral("</p>"));
    }
    const qsizetype pending = out.count(kPending);
    // With two tables already listed and three found here, the size is 5 and the marks get 5 - 3 +
    // 1 = 3, then 4 and 5.
    qsizetype number = tables.size() - pending + 1;
    for (qsizetype at = out.indexOf(kPending); at >= 0; at = out.indexOf(kPending, at)) {
        const QString mark = DocxMarks::table(int(number++));
        out.replace(at, kPending.size(), mark);
        at += mark.size();
    }
    return out;
}

// The longest row decides; no rows give 0.
int DocxTable::columnCount() const
{
    qsizetype columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    return int(columns);
}

QString DocxTable::xml() const
{
    QString xml = QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>");
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        xml += QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"A6A6A6\"/>")
                   .arg(QLatin1String(side));
    xml += QStringLiteral("</w:tblBorders><w:tblCellMar><w:left w:w=\"100\" w:type=\"dxa\"/>"
                          "<w:right w:w=\"100\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>");
    const int columns = columnCount();
    // The widths come from the contents (the table fits them), but a grid column without a width
    // makes pandoc drop every cell of the table.
    for (int i = 0; i < columns; ++i)
        xml += QStringLiteral("<w:gridCol w:w=\"0\"/>");
    xml += QStringLiteral("</w:tblGrid>");
    for (const auto& row : rows) {
        xml += QStringLiteral("<w:tr>");
        // Word repeats a row marked this way on each page the table runs over.
        if (std::all_of(row.cbegin(), row.cend(), [](const Cell& c) { return c.header; }))
            xml += QStringLiteral("<w:trPr><w:tblHeader/></w:trPr>");
        for (const Cell& cell : row)
            xml += cellXml(cell);
        // In a grid of three columns, a row of two cells gets one empty cell here.
        for (qsizetype i = row.size(); i < columns; ++i)
            xml += cellXml(Cell{});
        xml += QStringLiteral("</w:tr>");
    }
    xml += QStringLiteral("</w:tbl>");
    return xml;
}
