/*
 * Works out what Return, Tab and Shift-Tab do inside lists, quotes and pipe tables, as
 * computations on a string and a selection that keep no state between calls. Each command finds
 * the caret's line or table, builds the new text and returns it as an Edit, or none when the key
 * does not qualify. typing() inserts at the caret and marks the edit as typed; the other edits
 * replace a whole line or table. Tables are rebuilt through MarkdownTable::format, so the caret is
 * placed by its row and column in the formatted text, not by its old offset.
 */
#include "editor/TypingCommands.h"

#include "editor/EditingCommands.h"
#include "text/MarkdownTable.h"
#include "text/TextTools.h"

#include <QRegularExpression>
#include <QStringList>

namespace TypingCommands {

namespace {

// Lets \s and \d match Unicode spaces and digits as well, which is why nextNumber() has to turn
// the digits into ASCII.
constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// The caret's line without its line break.
struct Line {
    int start = 0;
    int end = 0;
    QString text;
};

Line lineAt(const QString& text, int position)
{
    Line line;
    // Searching from position - 1 keeps a caret right before a line break on its own line: in
    // "ab\ncd" position 2 gives start 0 and position 3 gives start 3. Position 0 skips the search,
    // because a start index of -1 would mean the last character.
    line.start = position > 0 ? int(text.lastIndexOf(u'\n', position - 1)) + 1 : 0;
    const qsizetype lineBreak = text.indexOf(u'\n', position);
    line.end = lineBreak < 0 ? int(text.size()) : int(lineBreak);
    line.text = text.mid(line.start, line.end - line.start);
    return line;
}

bool isBlank(QStringView text)
{
    return TextTools::trimmedSpaces(text).isEmpty();
}

// The number of a list item plus one, in ASCII digits whatever digits it was written in.
QString nextNumber(QStringView digits)
{
    QString ascii;
    ascii.reserve(digits.size());
    for (const QChar c : digits)
        ascii += QChar(u'0' + std::max(0, c.digitValue()));
    return EditingCommands::incremented(ascii);
}

// An empty list item or quoted line gives way to an empty line, with the caret on the line
// after it.
Edit ending(const Line& line)
{
    return {{line.start, line.end - line.start}, QStringLiteral("\n"), {line.start + 1, 0}, false};
}

Edit typing(int caret, const QString& text)
{
    return {{caret, 0}, text, {caret + int(text.size()), 0}, true};
}

// The table around a position: its text without the final line break, where it starts and
// how long its whole range is.
struct Table {
    int start = 0;
    int fullLength = 0;
    QString text;
};

std::optional<Table> tableAt(const QString& text, int position)
{
    const std::optional<TextRange> block = MarkdownTable::blockRange(text, position);
    if (!block)
        return std::nullopt;
    Table table{block->location, block->length, text.mid(block->location, block->length)};
    // With the final break left in, splitting the table into lines would give an extra empty row.
    if (table.text.endsWith(u'\n'))
        table.text.chop(1);
    return table;
}

QString emptyRow(qsizetype columns)
{
    QString row = QStringLiteral("|");
    for (qsizetype i = 0; i < std::max<qsizetype>(columns, 1); ++i)
        row += QStringLiteral(" |");
    return row;
}

} // namespace

std::optional<Edit> continueBlock(const QString& text, TextRange selection)
{
    // Groups: 1 indent, 2 bullet, 3 and 4 the number and its delimiter, 5 task box, 6 the item's
    // text.
    static const QRegularExpression listItem(
        QStringLiteral(R"(^(\s*)(?:([-*+])|(\d+)([.)]))[ \t]+(\[[ xX]\][ \t]+)?(.*)$)"), kUnicode);
    static const QRegularExpression quoted(QStringLiteral(R"(^(\s*>[ \t]?)(.*)$)"), kUnicode);

    if (selection.length != 0)
        return std::nullopt;
    const int caret = selection.location;
    const Line line = lineAt(text, caret);
    if (caret != line.end)
        return std::nullopt;

    if (const QRegularExpressionMatch item = listItem.match(line.text); item.hasMatch()) {
        if (isBlank(item.capturedView(6)))
            return ending(line);
        // At the end of "  9) [x] milk" this inserts "\n  10) [ ] ": indent and delimiter are
        // kept, the number goes up and the new box starts unticked.
        const QString marker = item.capturedLength(2) > 0
                                   ? item.captured(2)
                                   : nextNumber(item.capturedView(3)) + item.captured(4);
        const QString box = item.capturedLength(5) > 0 ? QStringLiteral("[ ] ") : QString();
        return typing(caret, u'\n' + item.captured(1) + marker + u' ' + box);
    }
    if (const QRegularExpressionMatch quote = quoted.match(line.text); quote.hasMatch()) {
        if (isBlank(quote.capturedView(2)))
            return ending(line);
        return typing(caret, u'\n' + quote.captured(1));
    }
    return std::nullopt;
}

std::optional<Edit> newTableRow(const QString& text, TextRange selection)
{
    if (selection.length != 0)
        return std::nullopt;
    const int caret = selection.location;
    const std::optional<Table> table = tableAt(text, caret);
    if (!table)
        return std::nullopt;
    const Line line = lineAt(text, caret);
    const MarkdownTable::Cell cell = MarkdownTable::cell(caret - table->start, table->text);
    const QStringList cells = MarkdownTable::split(line.text);
    QStringList lines = table->text.split(u'\n');
    const TextRange replaced{table->start, int(table->text.size())};

    const bool onLastLine = lines.size() == cell.row + 1;
    const bool emptyCells =
        std::all_of(cells.cbegin(), cells.cend(), [](const QString& c) { return c.isEmpty(); });
    // Three lines are the least that hold a header, a separator and one row, so Return does not
    // remove a line from a smaller table.
    if (onLastLine && emptyCells && lines.size() >= 3) {
        lines.removeLast();
        const QString formatted = MarkdownTable::format(lines.join(u'\n'));
        // A blank line after the table already parts it from what follows.
        const int end = table->start + table->fullLength;
        const bool blankAfter = end < text.size() && isBlank(lineAt(text, end).text);
        const QString replacement = formatted + (blankAfter ? QString() : QStringLiteral("\n"));
        const int newLength = int(text.size()) - replaced.length + int(replacement.size());
        // The + 1 steps over one line break, either the one just added or the one that already
        // stood before the blank line. The minimum keeps the caret inside the new text.
        const int caretAfter = std::min(table->start + int(formatted.size()) + 1, newLength);
        return Edit{replaced, replacement, {caretAfter, 0}, false};
    }

    if (caret != line.end)
        return std::nullopt;
    lines.insert(cell.row + 1, emptyRow(cells.size()));
    const QString formatted = MarkdownTable::format(lines.join(u'\n'));
    const int caretAfter = table->start + MarkdownTable::offset(cell.row + 1, 0, formatted);
    return Edit{replaced, formatted, {caretAfter, 0}, false};
}

std::optional<Edit> moveInTable(const QString& text, TextRange selection, int delta)
{
    const std::optional<Table> table = tableAt(text, selection.location);
    if (!table)
        return std::nullopt;
    const MarkdownTable::Cell cell = MarkdownTable::cell(selection.location - table->start, table->text);
    QString formatted = MarkdownTable::format(table->text);
    const QStringList rows = formatted.split(u'\n');
    const int columns = int(MarkdownTable::split(rows.first()).size());
    int separator = -1;
    for (int i = 0; i < rows.size() && separator < 0; ++i) {
        if (MarkdownTable::isSeparator(rows.at(i)))
            separator = i;
    }

    int row = cell.row;
    int column = cell.column + delta;
    // With three columns, Tab in column 2 gives 3 and wraps to column 0 of the next row; Shift-Tab
    // in column 0 gives -1 and wraps to column 2 of the row above.
    if (column >= columns) {
        ++row;
        column = 0;
    } else if (column < 0) {
        --row;
        column = columns - 1;
    }
    // The separator is stepped over in the direction of travel: Tab from the last header cell goes
    // from row 0 past 1 to row 2.
    if (row == separator)
        row += delta >= 1 ? 1 : -1;
    // Shift-Tab in the very first cell stays there.
    if (row < 0) {
        row = 0;
        column = 0;
    }
    if (row >= rows.size())
        formatted = MarkdownTable::format(formatted + u'\n' + emptyRow(columns));

    const int caretAfter = table->start + MarkdownTable::offset(row, column, formatted);
    // A header the template put there is selected, so that typing replaces it.
    const QString placeholder = MarkdownTable::placeholderHeader(column);
    // The space after the placeholder makes sure the whole word matches, so a header that merely
    // begins with it is not selected.
    const int selected =
        row == 0 && QStringView(formatted).mid(caretAfter - table->start).startsWith(placeholder + u' ')
            ? int(placeholder.size())
            : 0;
    return Edit{{table->start, int(table->text.size())}, formatted, {caretAfter, selected}, false};
}

} // namespace TypingCommands
