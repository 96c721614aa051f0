/*
 * Reads, renders and lays out pipe tables, where a row is one line and its cells lie between "|"
 * characters. Rendering, formatting and the separator test all cut rows with one splitter, so they
 * agree on where a cell ends. The first row made up wholly of dashes with optional colons divides
 * head from body and sets the column alignments. The HTML side works on views into the caller's
 * rows, which must stay alive during the call, while the formatting side copies cells into
 * strings. No state is kept between calls.
 */
#include "text/MarkdownTable.h"

#include <QVarLengthArray>
#include <algorithm>

#include "text/TextTools.h"
#include "text/UnitSearch.h"

namespace MarkdownTable {

namespace {

bool isTrimSpace(QChar c)
{
    const char16_t u = c.unicode();
    // In ASCII only the space is a space separator.
    if (u < 0x80)
        return u == u' ' || u == u'\t';
    // A no-break space (U+00A0) belongs to this category too, so it is trimmed like a plain space.
    return c.category() == QChar::Separator_Space;
}

// The cells of one row as views into it: the cells `split` gives.
template <typename Cells> void splitInto(QStringView row, Cells& cells)
{
    QStringView text = trimmedView(row);
    if (text.startsWith(QLatin1Char('|')))
        text = text.mid(1);
    // The closing pipe would otherwise add an empty cell: "| a | b |" becomes " a | b " and gives
    // "a" and "b". A final "\|" is cell text and stays.
    if (text.endsWith(QLatin1Char('|')) && !text.endsWith(QLatin1String("\\|")))
        text.chop(1);
    qsizetype start = 0;
    // A row's cells are long next to their pipes (a converted table pads them with spaces), so
    // the walk goes from pipe to pipe.
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = TextTools::nextOf<u'|'>(units, 0, n); i < n; i = TextTools::nextOf<u'|'>(units, i + 1, n)) {
        // The test for 0 keeps the look back inside the view. Only one unit before the pipe is
        // examined and the backslash is kept, so "a \| b | c" gives "a \| b" and "c".
        if (i == 0 || units[i - 1] != u'\\') {
            cells.append(trimmedView(text.mid(start, i - start)));
            start = i + 1;
        }
    }
    // Added even when nothing is left, so a blank row yields one empty cell and the list is never
    // empty.
    cells.append(trimmedView(text.mid(start)));
}

using CellViews = QVarLengthArray<QStringView, 16>;

bool isSeparatorView(QStringView cell)
{
    // ":?-{1,}:?" over the whole cell.
    qsizetype start = 0;
    qsizetype end = cell.size();
    if (start < end && cell[start] == QLatin1Char(':'))
        ++start;
    if (end > start && cell[end - 1] == QLatin1Char(':'))
        --end;
    // At least one dash is required: "::" leaves start and end both at 1, an empty cell leaves
    // both at 0. This is also what stops a blank row from passing as a separator.
    if (start >= end)
        return false;
    for (qsizetype i = start; i < end; ++i) {
        if (cell[i] != QLatin1Char('-'))
            return false;
    }
    return true;
}

Align alignmentOf(QStringView cell)
{
    const bool leading = cell.startsWith(QLatin1Char(':'));
    const bool trailing = cell.endsWith(QLatin1Char(':'));
    if (leading && trailing)
        return Align::center;
    if (trailing)
        return Align::right;
    if (leading)
        return Align::left;
    return Align::none;
}

QString cellLine(const QStringList& cells)
{
    // Pipes are not escaped here. Cells that come from split still carry their backslash, so a
    // joined row splits the same way again.
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

QLatin1String alignAttribute(const QVarLengthArray<Align, 16>& aligns, qsizetype column)
{
    // appendHtml asks for one index past the last column on purpose, to get the tag without a
    // style.
    if (column >= aligns.size())
        return {};
    switch (aligns[column]) {
    case Align::center:
        return QLatin1String(" style=\"text-align:center\"");
    case Align::right:
        return QLatin1String(" style=\"text-align:right\"");
    // Left and none both come out without an attribute, so the page's style decides for them.
    default:
        return {};
    }
}

} // namespace

QStringView trimmedView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimSpace(text[start]))
        ++start;
    while (end > start && isTrimSpace(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QStringList split(const QString& row)
{
    CellViews views;
    splitInto(row, views);
    QStringList cells;
    cells.reserve(views.size());
    for (QStringView cell : views)
        cells.append(cell.toString());
    return cells;
}

bool isSeparatorCell(const QString& cell)
{
    return isSeparatorView(cell);
}

bool isSeparator(const QString& row)
{
    // The explicit view selects the other overload; passing the string itself would call this
    // function again.
    return isSeparator(QStringView(row));
}

bool isSeparator(QStringView row)
{
    CellViews cells;
    splitInto(row, cells);
    return std::all_of(cells.begin(), cells.end(), isSeparatorView);
}

Align alignment(const QString& cell)
{
    return alignmentOf(cell);
}

QString html(const QStringList& rows, const std::function<QString(const QString&)>& inlineHtml)
{
    QList<QStringView> views;
    views.reserve(rows.size());
    for (const QString& row : rows)
        views.append(row);
    // Only an estimate to save reallocations, twice the source plus 32 units a row for tags;
    // longer output still grows the string.
    qsizetype size = 64;
    for (const QString& row : rows)
        size += row.size() * 2 + 32;
    QString out;
    out.reserve(size);
    appendHtml(out, views, [&inlineHtml](QString& to, const QString& cell) { to += inlineHtml(cell); });
    return out;
}

// Each cell reaches appendInline as a string laid over the row's own memory, so the callback must
// not keep it beyond the life of the rows.
void appendHtml(QString& out, const QList<QStringView>& rows,
                const std::function<void(QString&, const QString&)>& appendInline)
{
    // The first match wins; a later row of dashes is written as an ordinary body row.
    qsizetype separator = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (isSeparator(rows[i])) {
            separator = i;
            break;
        }
    }
    if (separator < 0)
        return;
    QVarLengthArray<Align, 16> aligns;
    {
        CellViews cells;
        splitInto(rows[separator], cells);
        for (QStringView cell : cells)
            aligns.append(alignmentOf(cell));
    }

    // Each column's opening tags are made once for the table; the last one serves the cells past
    // the separator's columns.
    QVarLengthArray<QString, 16> openings[2];
    // Kind 0 is a head cell and kind 1 a body cell, here and in writeRow.
    for (int kind = 0; kind < 2; ++kind) {
        for (qsizetype c = 0; c <= aligns.size(); ++c)
            openings[kind].append(QLatin1Char('<') + QLatin1String(kind ? "td" : "th") + alignAttribute(aligns, c) +
                                  QLatin1Char('>'));
    }
    auto writeRow = [&](QStringView row, int kind) {
        out += QLatin1String("<tr>");
        CellViews cells;
        splitInto(row, cells);
        const QStringView closing = kind ? QStringView(u"</td>") : QStringView(u"</th>");
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // With three separator columns there are four openings, and cells 3, 4 and beyond
            // share the plain one at index 3. A row with fewer cells is not filled up.
            out += openings[kind][std::min(c, aligns.size())];
            // The cell is read in place: the row outlives this call.
            appendInline(out, QString::fromRawData(cells[c].data(), cells[c].size()));
            out += closing;
        }
        out += QLatin1String("</tr>\n");
    };

    out += QLatin1String("<table>\n");
    // A separator in the first row means no head, and one in the last row no body; the empty
    // section is left out.
    if (separator > 0) {
        out += QLatin1String("<thead>\n");
        for (qsizetype i = 0; i < separator; ++i)
            writeRow(rows[i], 0);
        out += QLatin1String("</thead>\n");
    }
    if (separator + 1 < rows.size()) {
        out += QLatin1String("<tbody>\n");
        for (qsizetype i = separator + 1; i < rows.size(); ++i)
            writeRow(rows[i], 1);
        out += QLatin1String("</tbody>\n");
    }
    out += QLatin1String("</table>");
}

std::optional<TextRange> blockRange(const QString& text, int location)
{
    const qsizetype length = text.size();
    const qsizetype at = std::clamp<qsizetype>(location, 0, length);
    auto lineStart = [&](qsizetype pos) {
        // For position 0 the search would start at -1, which Qt reads as the last character, so
        // that case is answered without searching.
        const qsizetype nl = pos > 0 ? text.lastIndexOf(QLatin1Char('\n'), pos - 1) : -1;
        return nl + 1;
    };
    // The end of the line that begins at pos, its line feed included.
    auto lineEnd = [&](qsizetype pos) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), pos);
        return nl < 0 ? length : nl + 1;
    };
    auto isTableLine = [&](qsizetype from, qsizetype to) {
        // Only the front of the line matters: indentation is allowed and a closing pipe is not
        // required.
        return trimmedView(QStringView(text).mid(from, to - from)).startsWith(QLatin1Char('|'));
    };

    qsizetype start = lineStart(at);
    qsizetype end = lineEnd(start);
    if (!isTableLine(start, end))
        return std::nullopt;
    while (start > 0) {
        // start - 1 is the line feed ending the previous line, so this finds where that line
        // begins.
        const qsizetype previous = lineStart(start - 1);
        if (!isTableLine(previous, start))
            break;
        start = previous;
    }
    while (end < length) {
        const qsizetype next = lineEnd(end);
        if (!isTableLine(end, next))
            break;
        end = next;
    }
    // In "a\n|x|\n|y|" location 3 gives start 2; the line "a" stops the upward walk, the downward
    // walk reaches 9, and the range is 2 with length 7.
    return TextRange{int(start), int(end - start)};
}

QString format(const QString& table)
{
    QList<QStringList> rows;
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        if (!trimmedView(line).isEmpty())
            rows.append(split(line));
    }
    // This search has to come before short rows are filled up, because an added empty cell would
    // fail the test and hide a short separator row.
    qsizetype separator = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        bool all = true;
        for (const QString& cell : std::as_const(rows[i]))
            all = all && isSeparatorCell(cell);
        if (all) {
            separator = i;
            break;
        }
    }
    qsizetype columns = 1;
    for (const QStringList& row : std::as_const(rows))
        columns = std::max(columns, row.size());
    for (QStringList& row : rows) {
        while (row.size() < columns)
            row.append(QString());
    }
    QList<Align> aligns(columns, Align::none);
    if (separator >= 0) {
        for (qsizetype c = 0; c < columns; ++c)
            aligns[c] = rows[separator][c].isEmpty() ? Align::none : alignment(rows[separator][c]);
    }
    // Three is the narrowest width that can show ":-:"; the centred separator below takes width -
    // 2 dashes and needs one left.
    QList<int> widths(columns, 3);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The old dashes do not count, so an overlong separator shrinks to the widest cell of its
        // column.
        if (r == separator)
            continue;
        for (qsizetype c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], TextTools::characterCount(rows[r][c]));
    }

    QStringList lines;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (qsizetype c = 0; c < columns; ++c) {
            const int width = widths[c];
            if (r == separator) {
                switch (aligns[c]) {
                case Align::left:
                    cells << QLatin1Char(':') + QString(width - 1, QLatin1Char('-'));
                    break;
                case Align::center:
                    cells << QLatin1Char(':') + QString(width - 2, QLatin1Char('-')) + QLatin1Char(':');
                    break;
                case Align::right:
                    cells << QString(width - 1, QLatin1Char('-')) + QLatin1Char(':');
                    break;
                case Align::none:
                    cells << QString(width, QLatin1Char('-'));
                    break;
                }
                continue;
            }
            const QString& text = rows[r][c];
            // Never negative, since the width is the maximum of these same counts.
            const int pad = width - TextTools::characterCount(text);
            switch (aligns[c]) {
            case Align::center:
                // An odd remainder goes to the right: "ab" in a width of 5 gets one space before
                // and two after.
                cells << QString(pad / 2, QLatin1Char(' ')) + text + QString(pad - pad / 2, QLatin1Char(' '));
                break;
            case Align::right:
                cells << QString(pad, QLatin1Char(' ')) + text;
                break;
            default:
                cells << text + QString(pad, QLatin1Char(' '));
                break;
            }
        }
        lines << cellLine(cells);
    }
    return lines.join(QLatin1Char('\n'));
}

int offset(int row, int column, const QString& table)
{
    const QStringList lines = table.split(QLatin1Char('\n'));
    int base = 0;
    const qsizetype before = std::min<qsizetype>(row, lines.size());
    // The added 1 stands for the line feed that the split removed.
    for (qsizetype i = 0; i < before; ++i)
        base += int(lines[i].size()) + 1;
    if (row >= lines.size())
        return base;
    const QString& line = lines[row];
    int pipes = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('|'))
            continue;
        // Column 0 follows the first pipe. The result skips the pipe and the space after it,
        // capped at the line's end: in "| a | b |" column 1 meets the pipe at 4 and returns 6,
        // where "b" stands.
        if (pipes == column)
            return base + int(std::min<qsizetype>(line.size(), i + 2));
        ++pipes;
    }
    return base + int(line.size());
}

Cell cell(int offset, const QString& table)
{
    const QString before = table.left(std::clamp<qsizetype>(offset, 0, table.size()));
    const int row = int(before.count(QLatin1Char('\n')));
    const qsizetype lastBreak = before.lastIndexOf(QLatin1Char('\n'));
    const int pipes = int(QStringView(before).mid(lastBreak + 1).count(QLatin1Char('|')));
    // The pipes before the offset on its own line give the column: offset 6 in "| a | b |" has two
    // behind it, hence column 1. A position before or just after the first pipe counts as column
    // 0.
    return Cell{row, pipes <= 1 ? 0 : pipes - 1};
}

QString placeholderHeader(int column)
{
    return QStringLiteral("Sloupec %1").arg(column + 1);
}

QString makeTemplate(int columns, int rows)
{
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << placeholderHeader(c);
    QStringList dashes;
    QStringList blanks;
    for (const QString& cell : std::as_const(header)) {
        // Dashes and blanks copy the header's length, so the new table is already aligned:
        // "Sloupec 1" gives nine of each.
        dashes << QString(cell.size(), QLatin1Char('-'));
        blanks << QString(cell.size(), QLatin1Char(' '));
    }
    QStringList lines = {cellLine(header), cellLine(dashes)};
    for (int r = 0; r < rows; ++r)
        lines << cellLine(blanks);
    return lines.join(QLatin1Char('\n'));
}

} // namespace MarkdownTable
