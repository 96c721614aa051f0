#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "text/TextRange.h"

// Pipe tables: one row per line, cells between "|" characters and a separator row of dashes
// whose colons set each column's alignment. Offsets count UTF-16 units as the editor does;
// column widths count user-perceived characters.
namespace MarkdownTable {

enum class Align { left, center, right, none };

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};

// The trimmed cells of one row; never empty. An escaped "\|" stays inside its cell.
QStringList split(const QString& row);
bool isSeparatorCell(const QString& cell);
bool isSeparator(const QString& row);
bool isSeparator(QStringView row);
Align alignment(const QString& separatorCell);

// The table's HTML; empty when no row is a separator row.
QString html(const QStringList& rows, const std::function<QString(const QString&)>& inlineHtml);

// The same appended to `out`, the rows read in place and each cell's inline HTML appended by
// `appendInline(out, cell)`: the renderer writes a table straight into its page. Nothing is
// appended when no row is a separator row.
void appendHtml(QString& out, const QList<QStringView>& rows,
                const std::function<void(QString&, const QString&)>& appendInline);

// The consecutive table lines around a location, terminator of the last one included.
std::optional<TextRange> blockRange(const QString& text, int location);

// The table re-aligned so that each column has one width in every row.
QString format(const QString& table);
int offset(int row, int column, const QString& table);
Cell cell(int offset, const QString& table);
// A new empty table with headers "Sloupec 1", "Sloupec 2", ….
QString makeTemplate(int columns, int rows);
// The header the template gives the column (counted from 0), which the writer replaces.
QString placeholderHeader(int column);

// Without the tab and the Unicode space separators at both ends; line breaks stay.
QStringView trimmedView(QStringView text);

} // namespace MarkdownTable
