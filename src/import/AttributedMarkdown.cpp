/*
 * Converts attributed text to Markdown one paragraph at a time. Paragraphs and formatting runs are
 * both walked forwards: the run at a paragraph's start decides its size, heading, lists and table
 * cell, and each overlapping run adds its own stretch of inline Markdown. Finished lines become
 * blocks, while cells gather in a pending table that is written out when a paragraph outside it
 * comes or the text ends. Notes pass through the same conversion in an inline mode without block
 * markers, then follow as numbered definitions.
 */
#include "import/AttributedMarkdown.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <cmath>

namespace AttributedMarkdown {

namespace {

constexpr QChar pageBreak = QChar(0x000C);
constexpr double defaultBodySize = 12;

// Takes in no-break and other Unicode spaces besides the tab, but not the page break, which
// convertBlocks still has to recognise after trimming.
bool isTrimSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimSpace(text.at(start)))
        ++start;
    while (end > start && isTrimSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

double bodySize(const AttributedText& text)
{
    // Sizes are rounded to whole points before counting, so 11.6 and 12.4 both add to 12. Runs
    // without a font are left out.
    QHash<qint64, qsizetype> totals;
    for (const AttributedRun& run : text.runs()) {
        if (run.attributes.font)
            totals[std::llround(run.attributes.font->size)] += run.length;
    }
    return mostCommonSize(totals, defaultBodySize);
}

struct Paragraph {
    qsizetype start = 0;
    qsizetype end = 0;
};

// Ranges exclude the break itself, and a carriage return with its line feed counts as one: "a",
// CR, LF, "b" gives 0 to 1 and 3 to 4. The last paragraph is added even when empty.
QList<Paragraph> paragraphs(const QString& text)
{
    QList<Paragraph> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator)
            continue;
        result.append({start, i});
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    result.append({start, text.size()});
    return result;
}

// The spaces kept outside emphasis marks: plain spaces only.
QString wrapped(const QString& text, const QString& marker)
{
    // For "  ab " the lead is 2 and the trail 1. Markdown does not open emphasis with a mark that
    // a space follows, which is why the spaces move out; tabs at the edges are dropped by trimmed.
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == u' ')
        ++lead;
    qsizetype trail = 0;
    while (trail < text.size() - lead && text.at(text.size() - 1 - trail) == u' ')
        ++trail;
    return QString(lead, u' ') + marker + trimmed(text) + marker + QString(trail, u' ');
}

// Turns one run's share of a paragraph into inline Markdown. The link is written before the
// emphasis, so the marks enclose the whole link and not just its text.
QString stretchText(const QString& raw, const TextAttributes& attributes, double paragraphSize, double body,
                   bool heading)
{
    if (attributes.note)
        return QStringLiteral("[^%1]").arg(*attributes.note).repeated(raw.size());
    QString text = raw;
    text.remove(pageBreak);
    // Must come before the link, or a linked page break would leave brackets with no text.
    if (text.isEmpty() || attributes.attachment)
        return {};
    if (attributes.link && isSafeLinkTarget(*attributes.link))
        text = u'[' + text + QStringLiteral("](") + *attributes.link + u')';
    if (trimmed(text).isEmpty() || !attributes.font)
        return text;
    // Bold is left unmarked in headings, whether declared or judged by size; with a body of 12
    // that starts at 13.8. Italic stays.
    heading = heading || paragraphSize >= 1.15 * body;
    const bool bold = attributes.font->bold && !heading;
    const bool italic = attributes.font->italic;
    if (bold && italic)
        return wrapped(text, QStringLiteral("***"));
    if (bold)
        return wrapped(text, QStringLiteral("**"));
    if (italic)
        return wrapped(text, QStringLiteral("*"));
    return text;
}

// The Markdown marker of an item of a list with this marker format.
QString listMarker(const QString& format)
{
    const bool ordered = format.contains(QLatin1String("decimal")) || format.contains(QLatin1String("roman")) ||
                         format.contains(QLatin1String("alpha"));
    return ordered ? QStringLiteral("1. ") : QStringLiteral("- ");
}

// A declared heading wins over size, and size over list markers. With a body of 12, sizes from 18
// give one #, from 15 two and from 13.8 three; the largest threshold is tested first because such
// a size meets the smaller ones too. Typed bullets and numbers count only outside a declared list.
QString prefix(double size, double body, std::optional<int> heading, const std::optional<QStringList>& lists,
               bool bullet, bool numbered)
{
    if (heading)
        return QString(std::clamp(*heading, 1, 6), u'#') + u' ';
    if (size >= 1.5 * body)
        return QStringLiteral("# ");
    if (size >= 1.25 * body)
        return QStringLiteral("## ");
    if (size >= 1.15 * body)
        return QStringLiteral("### ");
    const bool inList = lists && !lists->isEmpty();
    if (bullet && !inList)
        return QStringLiteral("- ");
    if (numbered && !inList)
        return QStringLiteral("1. ");
    if (inList) {
        // A nested item starts where its parent item's text starts, past the parent's marker:
        // indented less, it would not nest under a numbered item.
        QString indent;
        // For a bullet inside a numbered list the parent's marker "1. " gives three spaces, and
        // the item's own "- " follows them.
        for (qsizetype i = 0; i + 1 < lists->size(); ++i)
            indent += QString(listMarker(lists->at(i)).size(), u' ');
        return indent + listMarker(lists->last());
    }
    return {};
}

bool isListLike(const QString& block)
{
    return block.startsWith(QLatin1String("- ")) || block.startsWith(QLatin1String("1. ")) ||
           block.startsWith(QLatin1String("  "));
}

} // namespace

double mostCommonSize(const QHash<qint64, qsizetype>& totals, double fallback)
{
    std::optional<qint64> best;
    qsizetype bestTotal = 0;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        if (!best || it.value() > bestTotal || (it.value() == bestTotal && it.key() < *best)) {
            best = it.key();
            bestTotal = it.value();
        }
    }
    return best ? double(*best) : fallback;
}

bool isSafeLinkTarget(const QString& target)
{
    // Browsers ignore leading blanks and controls and tabs or line breaks inside the scheme.
    QString scheme;
    // A target without a colon is read to its end, so a relative one passes unless its whole text
    // is one of the two words. Case is folded, so "JavaScript:" is caught as well.
    for (const QChar c : target) {
        if (c == u':')
            break;
        if (c.unicode() <= 0x20)
            continue;
        scheme += c.toLower();
    }
    return scheme != QLatin1String("javascript") && scheme != QLatin1String("file");
}

namespace {

// A table's cells as they come, by row and column; rows or columns a reader left without any
// text are filled with empty cells.
struct PendingTable {
    int table = -1;
    QMap<int, QMap<int, QString>> rows;

    bool isEmpty() const { return rows.isEmpty(); }

    void add(const TableCell& cell, const QString& line)
    {
        // Creates the row and column on first use. Further paragraphs of the same cell are joined
        // by a space, and the maps keep cells in order however they arrive.
        QString& text = rows[cell.row][cell.column];
        QString escaped = line;
        // A pipe inside a cell would end it; line breaks would end the row.
        escaped.replace(u'|', QStringLiteral("\\|"));
        escaped.replace(u'\n', u' ');
        if (!text.isEmpty() && !escaped.isEmpty())
            text += u' ';
        text += escaped;
    }

    // The pipe table, its first row as the header.
    QString markdown() const
    {
        int columns = 0;
        // The highest column number in any row sets the width: a row with cells 0 and 2 makes
        // three columns, and column 1 is written blank.
        for (const QMap<int, QString>& row : rows)
            columns = std::max(columns, row.isEmpty() ? 0 : row.lastKey() + 1);
        columns = std::max(columns, 1);
        const auto line = [columns](const QMap<int, QString>& row) {
            QString result = QStringLiteral("|");
            for (int column = 0; column < columns; ++column) {
                const QString cell = row.value(column);
                result += cell.isEmpty() ? QStringLiteral("   |") : u' ' + cell + QStringLiteral(" |");
            }
            return result;
        };
        QStringList lines;
        bool first = true;
        for (const QMap<int, QString>& row : rows) {
            lines.append(line(row));
            if (first)
                lines.append(QStringLiteral("|") + QStringLiteral(" --- |").repeated(columns));
            first = false;
        }
        return lines.join(u'\n');
    }
};

QString convertBlocks(const AttributedText& text, bool inlineOnly)
{
    const QString& string = text.text();
    static const auto options = QRegularExpression::UseUnicodePropertiesOption;
    // An en dash opens a bullet only when a tab follows it, as a typed-out list marker: a dash
    // and a space begin a line of dialogue.
    static const QRegularExpression bulletPattern(QStringLiteral("^(?:[•◦▪▫‣]\\s*|[-–]\\s*\\t)"), options);
    static const QRegularExpression numberedPattern(QStringLiteral("^\\d+[.)]\\s*\\t"), options);
    // A hyphen counts as a marker only with white space after it: "-5" keeps its minus.
    static const QRegularExpression bulletMarker(
        QStringLiteral("^(?:[•◦▪▫‣]\\s*\\t?\\s*|-(?=\\s)\\s*\\t?\\s*|–\\s*\\t\\s*)"), options);
    static const QRegularExpression listDash(QStringLiteral("^–\\s*"), options);
    static const QRegularExpression numberMarker(QStringLiteral("^(\\d+)[.)]\\s*\\t\\s*"), options);

    const double body = bodySize(text);
    const QList<AttributedRun>& runs = text.runs();
    qsizetype runIndex = 0;
    QStringList blocks;
    PendingTable table;
    const auto flushTable = [&] {
        if (!table.isEmpty())
            blocks.append(table.markdown());
        table = PendingTable();
    };
    for (const Paragraph& paragraph : paragraphs(string)) {
        // Skips runs that end at or before this paragraph's start. The index never goes back,
        // since later paragraphs start further on, and it stays on a run that spans several
        // paragraphs.
        while (runIndex < runs.size() &&
               runs.at(runIndex).start + runs.at(runIndex).length <= paragraph.start)
            ++runIndex;
        const TextAttributes* first = runIndex < runs.size() && runs.at(runIndex).start <= paragraph.start
                                          ? &runs.at(runIndex).attributes
                                          : nullptr;
        const QString whole = string.mid(paragraph.start, paragraph.end - paragraph.start);
        const QString content = trimmed(whole);
        // An empty paragraph, in a cell or between paragraphs, ends no table.
        if (content.isEmpty() || content == QString(pageBreak))
            continue;
        const std::optional<TableCell> cell = first && !inlineOnly ? first->cell : std::nullopt;
        // A paragraph outside the pending table, or in another one, closes it first, so blocks
        // keep the document's order.
        if (!cell || cell->table != table.table)
            flushTable();
        const double size = first && first->font ? first->font->size : body;
        const std::optional<QStringList> lists = first && !cell ? first->lists : std::nullopt;
        const std::optional<int> heading = first && !cell ? first->heading : std::nullopt;
        const bool inList = lists && !lists->isEmpty();

        QString line;
        for (qsizetype r = runIndex; r < runs.size() && runs.at(r).start < paragraph.end; ++r) {
            const AttributedRun& run = runs.at(r);
            // Clips the run to the paragraph, as one run may reach over several. Cells pass the
            // body size so that large type in a table is not taken for a heading.
            const qsizetype from = std::max(run.start, paragraph.start);
            const qsizetype to = std::min(run.start + run.length, paragraph.end);
            line += stretchText(string.mid(from, to - from), run.attributes, cell ? body : size, body,
                                heading.has_value());
        }
        line = trimmed(line);
        if (cell) {
            table.table = cell->table;
            table.add(*cell, line);
            continue;
        }

        // Tested before the markers are removed, because the prefix depends on them: "•", a tab
        // and "Milk" lose the bullet below and become "- Milk". A typed "3." with a tab turns into
        // "1. ".
        const bool bullet = bulletPattern.match(line).hasMatch();
        const bool numbered = numberedPattern.match(line).hasMatch();
        if (!inlineOnly) {
            line.remove(bulletMarker);
            // A list item written with a dash loses it; dialogue in a plain paragraph keeps it.
            if (inList)
                line.remove(listDash);
            line.remove(numberMarker);
        }

        // A paragraph of nothing but pictures leaves no empty line behind.
        if (line.isEmpty())
            continue;
        const QString start = inlineOnly ? QString() : prefix(size, body, heading, lists, bullet, numbered);
        // Bold is already unmarked in a heading, but two adjoining italic runs also meet in a
        // double asterisk: "*a**b*" becomes "*ab*".
        if (start.startsWith(u'#'))
            line.remove(QStringLiteral("**"));
        blocks.append(start + line);
    }
    flushTable();

    QString result;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        // Neighbouring list items form one tight list; other pairs get a blank line, without which
        // Markdown would run two paragraphs together.
        if (i > 0)
            result += isListLike(blocks.at(i - 1)) && isListLike(blocks.at(i)) && !inlineOnly
                          ? QStringLiteral("\n")
                          : QStringLiteral("\n\n");
        result += blocks.at(i);
    }
    return result;
}

} // namespace

QString convert(const AttributedText& text)
{
    if (text.text().isEmpty())
        return {};
    QString result = convertBlocks(text, false);
    // Each note as one definition line, its paragraphs joined by spaces.
    const std::vector<AttributedText>& notes = text.notes();
    for (size_t i = 0; i < notes.size(); ++i) {
        // Note i is defined as i + 1, matching the numbers appendNote gives out.
        QString note = convertBlocks(notes[i], true);
        note.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
        note.replace(u'\n', u' ');
        result += QStringLiteral("\n\n[^%1]: ").arg(i + 1) + note;
    }
    return result + u'\n';
}

} // namespace AttributedMarkdown
