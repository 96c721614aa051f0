#pragma once

#include <QList>
#include <QString>

// A table of a chapter's rendered HTML kept as plain rows of cells while the chapter becomes
// rich text, and written back into the DOCX document as a WordprocessingML table in place of
// its numbered placeholder paragraph. Reads only the table shapes the Markdown renderer writes.
struct DocxTable {
    struct Cell {
        QString text;
        bool header = false;
        // "left", "center", "right" or whatever word the cell's style named.
        QString align = QStringLiteral("left");
        bool operator==(const Cell&) const = default;
    };

    QList<QList<Cell>> rows;

    // Replaces every table of the HTML by the paragraph "<p>⟦TBLn⟧</p>" and appends the tables
    // to `tables`, n counting the tables of the whole list from 1, in document order.
    static QString extract(const QString& html, QList<DocxTable>& tables);

    // The `w:tbl` markup. Footnote marks in a cell's text stand alone in their own runs, so the
    // package writer can turn them into references as anywhere else.
    QString xml() const;

    int columnCount() const;
    bool operator==(const DocxTable&) const = default;
};
