#include "export/RichText.h"

#include "export/ExportImages.h"
#include "export/InstalledFonts.h"
#include "platform/Hyphenator.h"
#include "platform/Settings.h"
#include "text/MarkdownHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <functional>
#include <limits>

namespace Exporter {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMetresPerInch = 0.0254;
// A table may pass the column's edge by this much, a rounding of Qt's whole-pixel columns.
constexpr double kTableSlack = 0.5;

// A document that lays out in points and reads no resource by itself: the pictures it may show
// are handed to it before the HTML is read. Its layout is made only once the text is final:
// with a layout, every change of a paragraph would lay that paragraph out again.
class ExportTextDocument : public QTextDocument {
public:
    ExportTextDocument() : m_device(1, 1, QImage::Format_RGB32)
    {
        const int dotsPerMetre = int(std::lround(kPointsPerInch / kMetresPerInch));
        m_device.setDotsPerMeterX(dotsPerMetre);
        m_device.setDotsPerMeterY(dotsPerMetre);
    }

    QPaintDevice* points() { return &m_device; }
    void layOutInPoints() { documentLayout()->setPaintDevice(&m_device); }

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }

private:
    QImage m_device;
};

// The tags the image resolver writes in file mode: only it adds the size, because the
// renderer escapes every "<" of the sheet's own text.
const QRegularExpression& sizedFileImage()
{
    static const QRegularExpression pattern(
        QStringLiteral("<img alt=\"[^\"]*\" src=\"(file:[^\"]+)\" width=\"\\d+\" height=\"\\d+\">"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

void addPictures(QTextDocument& document, const QString& html)
{
    QRegularExpressionMatchIterator it = sizedFileImage().globalMatch(html);
    while (it.hasNext()) {
        const QUrl url(unescapeHtml(it.next().captured(1)));
        QImageReader reader(url.toLocalFile());
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (!image.isNull())
            document.addResource(QTextDocument::ImageResource, url, image);
    }
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

double pointSize(const QTextCharFormat& format, const QTextDocument& document)
{
    const QFont font = document.defaultFont();
    return Exporter::pointSize(format, font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize());
}

double roundedToHalf(double size)
{
    return std::round(size * 2) / 2;
}

// The size that covers most characters; of two equally frequent sizes the smaller.
std::optional<double> bodySize(const QTextDocument& document)
{
    QHash<double, qsizetype> counts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                counts[roundedToHalf(pointSize(fragment.charFormat(), document))] += fragment.length();
        }
    }
    std::optional<double> best;
    qsizetype bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount || (it.value() == bestCount && best && it.key() < *best)) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

double blockSize(const QTextBlock& block, const QTextDocument& document, double body)
{
    const auto it = block.begin();
    if (it.atEnd() || !it.fragment().isValid())
        return body;
    return pointSize(it.fragment().charFormat(), document);
}

// A heading by its HTML level, or by a size above the body's: the style sheet may set a heading
// no larger than the text (a scale below 1, the levels from h4 on), and Qt's reader keeps the
// body's size in a heading's format beside the step it lays the heading out at.
bool isHeading(const QTextBlock& block, const QTextDocument& document, double body)
{
    return block.blockFormat().headingLevel() > 0 || blockSize(block, document, body) > body + 1;
}

// The width the paragraph's text takes on one unbroken line.
double naturalWidth(const QTextBlock& block, const QTextDocument& document, QPaintDevice* device)
{
    QTextLayout layout(block.text(), document.defaultFont(), device);
    layout.setFormats(block.textFormats());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return width;
}

// Table columns as wide as their widest cell up to the limit, fixed, and space before the
// paragraph that follows a table.
// What a cell takes of its column's width beside its text, in the units of the cell's format:
// its padding and borders on both sides and the table's cell spacing; neighbouring cells of a
// table with collapsed borders share each border and keep no spacing.
double cellFrame(const QTextTable& table, const QTextTableCell& cell)
{
    const QTextTableFormat tableFormat = table.format();
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    const auto side = [&](QTextFormat::Property property, double fallback) {
        return format.hasProperty(property) ? format.doubleProperty(property) : fallback;
    };
    const double padding = tableFormat.cellPadding();
    const double border = tableFormat.border();
    const double paddings =
        side(QTextFormat::TableCellLeftPadding, padding) + side(QTextFormat::TableCellRightPadding, padding);
    const double borders =
        side(QTextFormat::TableCellLeftBorder, border) + side(QTextFormat::TableCellRightBorder, border);
    if (tableFormat.borderCollapse())
        return paddings + borders / 2;
    return paddings + borders + tableFormat.cellSpacing();
}

void fitTables(ExportTextDocument& document)
{
    struct Column {
        double text = 0;
        double frame = 0;
    };
    QHash<QTextTable*, QHash<int, Column>> widest;
    bool previousInCell = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextTable* table = cursor.currentTable();
        if (table) {
            const QTextTableCell cell = table->cellAt(block.position());
            Column& column = widest[table][cell.column()];
            column.text = std::max(column.text, naturalWidth(block, document, document.points()));
            column.frame = std::max(column.frame, cellFrame(*table, cell));
        } else if (previousInCell) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(std::max(spaceAfterTable, format.topMargin()));
            cursor.setBlockFormat(format);
        }
        previousInCell = table != nullptr;
    }
    for (auto table = widest.cbegin(); table != widest.cend(); ++table) {
        QTextTableFormat format = table.key()->format();
        QList<QTextLength> widths(table.key()->columns(), QTextLength(QTextLength::VariableLength, 0));
        for (auto column = table.value().cbegin(); column != table.value().cend(); ++column) {
            // The text's width in points, and the cell's frame around it: Qt counts a fixed
            // column width, like the frame, in units it scales to the page.
            const double text = std::ceil(std::min(maxCellWidth, column.value().text)) + cellPadding;
            const double width = formatLength(text) + column.value().frame;
            if (column.key() < widths.size())
                widths[column.key()] = QTextLength(QTextLength::FixedLength, width);
        }
        format.setColumnWidthConstraints(widths);
        table.key()->setFormat(format);
    }
}

// The hyphenator of the spell check's language, as the body text uses it; none without patterns.
std::shared_ptr<const Hyphenator> spellingHyphenator()
{
    const QString spelling = Settings::instance().value(QStringLiteral("spellLanguage")).toString();
    return Hyphenator::forLanguage(Hyphenation::languageForSpelling(spelling));
}

// A space that keeps its neighbours on one line.
bool isNoBreakSpace(QChar c)
{
    return c == QChar(0x00A0) || c == QChar(0x2007) || c == QChar(0x202F);
}

bool isBreakableSpace(QChar c)
{
    return c.isSpace() && !isNoBreakSpace(c);
}

// A place where a run of text too wide for its column is let break: a no-break space that
// becomes a plain one, or a soft hyphen put before the character at `position`.
struct ForcedBreak {
    int position = 0;
    bool space = false;
};

// Where a run without breakable spaces, wider than `room` points, breaks so that no piece is
// wider (a hyphen drawn at a break counted in): at its no-break spaces first, then at the
// hyphenation points of its words, and inside a piece still too wide between any two
// characters. Positions count from the run's start; `x` gives the horizontal position of an
// offset in the laid-out line.
QList<ForcedBreak> breaksForRoom(const QString& run, const std::function<double(int)>& x, double room,
                                 double hyphen, const Hyphenator* hyphenator)
{
    QList<int> spaces;
    QList<int> syllables;
    QList<int> characters;
    for (int i = 0; i < run.size(); ++i)
        if (isNoBreakSpace(run[i]))
            spaces.append(i);
    if (hyphenator) {
        for (int i = 0; i < run.size();) {
            if (!run[i].isLetter()) {
                ++i;
                continue;
            }
            int end = i;
            while (end < run.size() && (run[end].isLetter() || run[end].isMark()))
                ++end;
            for (int at : hyphenator->wordBreaks(QStringView(run).mid(i, end - i)))
                syllables.append(i + at);
            i = end;
        }
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, run);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < run.size(); at = finder.toNextBoundary())
        if (!isNoBreakSpace(run[at]) && !isNoBreakSpace(run[at - 1]))
            characters.append(int(at));

    QList<ForcedBreak> chosen;
    int start = 0;
    while (x(int(run.size())) - x(start) > room) {
        // The furthest break of the most fitting kind that keeps the piece within the room.
        std::optional<ForcedBreak> best;
        for (int at : std::as_const(spaces))
            if (at > start && x(at) - x(start) <= room)
                best = ForcedBreak{at, true};
        for (const QList<int>* kind : {&syllables, &characters}) {
            if (best)
                break;
            for (int at : *kind)
                if (at > start && x(at) - x(start) + hyphen <= room)
                    best = ForcedBreak{at, false};
        }
        // Not even one character fits: it goes alone, the least that can be done.
        if (!best) {
            for (int at : std::as_const(characters))
                if (at > start) {
                    best = ForcedBreak{at, false};
                    break;
                }
        }
        if (!best)
            break;
        chosen.append(*best);
        start = best->space ? best->position + 1 : best->position;
    }
    return chosen;
}

// The widest content a cell of each column was laid out at, in points.
QHash<int, double> laidColumnWidths(const QTextDocument& document, QTextTable* table)
{
    QHash<int, double> widths;
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (!cell.isValid() || cell.column() != column || cell.columnSpan() != 1)
                continue;
            for (QTextBlock block = document.findBlock(cell.firstPosition());
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                const QTextLayout* layout = block.layout();
                if (!layout || layout->lineCount() == 0)
                    continue;
                const QTextBlockFormat format = block.blockFormat();
                widths[column] =
                    std::max(widths.value(column),
                             layout->lineAt(0).width() + format.leftMargin() + format.rightMargin());
            }
        }
    }
    return widths;
}

// Qt's HTML reader ignores the style sheet's sizes in em: it keeps the body's size in a
// heading's format and marks the heading with a size step that it lays out from the desktop's
// own font, so that a heading would print as large as the desktop chose rather than as in
// Word's. Headings get the sizes of the style sheet, which the DOCX's heading styles have too.
void sizeHeadings(QTextDocument& document, const ExportStyle& style)
{
    static constexpr double levels[] = {1.7, 1.3, 1.1, 1.0, 1.0, 1.0};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 6)
            continue;
        const double size = style.fontSize * levels[level - 1] * style.headingScale;
        QList<std::pair<int, int>> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().hasProperty(QTextFormat::FontSizeAdjustment))
                runs.append({fragment.position(), fragment.length()});
        }
        for (const auto& [position, length] : runs) {
            QTextCursor cursor(&document);
            cursor.setPosition(position);
            cursor.setPosition(position + length, QTextCursor::KeepAnchor);
            QTextCharFormat format = cursor.charFormat();
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.setFontPointSize(size);
            cursor.setCharFormat(format);
        }
    }
}

void fitPictures(QTextDocument& document, double maxWidth,
                 double maxHeight = std::numeric_limits<double>::infinity())
{
    struct Change {
        int position;
        QTextImageFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            const double width = format.width() > 0 ? format.width() : image.width();
            const double height = format.height() > 0 ? format.height() : image.height();
            if (width <= 0 || height <= 0)
                continue;
            const double scale = std::min(maxWidth / width, maxHeight / height);
            if (scale >= 1)
                continue;
            format.setWidth(width * scale);
            format.setHeight(height * scale);
            for (int i = 0; i < fragment.length(); ++i)
                changes.append({fragment.position() + i, format});
        }
    }
    for (const Change& change : std::as_const(changes)) {
        QTextCursor cursor(&document);
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
}

// A paragraph of code (Qt's reader keeps the lines of <pre> from breaking) or of fixed-pitch text
// alone, outside tables, whose cells break their own way.
bool isCode(const QTextBlock& block)
{
    if (block.text().isEmpty() || QTextCursor(block).currentTable())
        return false;
    if (block.blockFormat().nonBreakableLines())
        return true;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid() && !it.fragment().charFormat().fontFixedPitch())
            return false;
    return true;
}

// Empty paragraphs and line breaks at the end would give the last page blank lines.
void dropTrailingBreaks(QTextDocument& document)
{
    while (true) {
        const QTextBlock last = document.lastBlock();
        const QString text = last.text();
        QTextCursor cursor(&document);
        if (!text.isEmpty() && isLineBreak(text.back())) {
            cursor.setPosition(last.position() + text.size() - 1);
            cursor.setPosition(last.position() + text.size(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            continue;
        }
        const QTextBlock previous = last.previous();
        // The block after a table belongs to the document's frame and cannot be removed.
        if (!text.isEmpty() || !previous.isValid() ||
            QTextCursor(previous).currentFrame() != QTextCursor(last).currentFrame())
            return;
        cursor.setPosition(previous.position() + previous.length() - 1);
        cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

double formatLengthScale()
{
    static const double scale = [] {
        // Two lines of a paragraph whose lines are 100 units apart.
        ExportTextDocument document;
        document.layOutInPoints();
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("x") + QChar(QChar::LineSeparator) + QStringLiteral("x"));
        QTextBlockFormat block;
        block.setLineHeight(100, QTextBlockFormat::FixedHeight);
        cursor.select(QTextCursor::Document);
        cursor.setBlockFormat(block);
        document.setTextWidth(1000);
        document.documentLayout()->blockBoundingRect(document.firstBlock());
        const QTextLayout* layout = document.firstBlock().layout();
        if (!layout || layout->lineCount() < 2)
            return 1.0;
        const double pitch = layout->lineAt(1).y() - layout->lineAt(0).y();
        return pitch > 0 ? pitch / 100 : 1.0;
    }();
    return scale;
}

bool keepsWithNext(const QTextBlockFormat& format)
{
    return format.headingLevel() > 0 || format.boolProperty(keepWithNextProperty);
}

double pointSize(const QTextCharFormat& format, double inherited)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    // At 72 dots per inch a pixel is a point.
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return format.intProperty(QTextFormat::FontPixelSize);
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        // Qt's steps from "small" to "xx-large", the adjustment counted from "medium".
        static const double steps[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        return inherited * steps[std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6)];
    }
    return inherited;
}

void hyphenate(QTextDocument& document, const Hyphenator& hyphenator)
{
    const std::optional<double> body = bodySize(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // Table cells and headings keep their words whole, as the style sheet asks.
        if (cursor.currentTable() || (body && isHeading(block, document, *body)))
            continue;
        const QList<int> breaks = hyphenator.breaks(block.text());
        for (auto it = breaks.crbegin(); it != breaks.crend(); ++it) {
            cursor.setPosition(block.position() + *it);
            // Code stays as written; a soft hyphen takes the look of the letter before it.
            const QTextCharFormat format = cursor.charFormat();
            if (format.fontFixedPitch() || format.isImageFormat())
                continue;
            cursor.insertText(QString(softHyphen), format);
        }
    }
}

void fitPicturesToArea(QTextDocument& document, QSizeF size)
{
    fitPictures(document, size.width(), size.height());
}

void fitTablesToWidth(QTextDocument& document, double width)
{
    QList<QTextTable*> tables;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextTable* table = QTextCursor(block).currentTable();
        if (table && !tables.contains(table))
            tables.append(table);
    }
    if (tables.isEmpty())
        return;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    std::shared_ptr<const Hyphenator> hyphenator;
    bool hyphenatorAsked = false;
    // A round narrows every table that is too wide and lets the words that are wider than their
    // new column break; the next lays the text out again and checks. Qt widens a fixed column to
    // its widest unbreakable word, so a second round is needed only where that word could not
    // be broken as measured.
    for (int round = 0; round < 3; ++round) {
        struct Narrowing {
            QTextTable* table;
            QTextTableFormat format;
            QList<ForcedBreak> breaks;
            // Cells kept on one line (table headers) whose line is wider than their column.
            QList<int> unwrapped;
        };
        QList<Narrowing> narrowings;
        for (QTextTable* table : std::as_const(tables)) {
            const QRectF bounds = layout->frameBoundingRect(table);
            const double excess = bounds.right() - width;
            if (excess <= kTableSlack)
                continue;
            const QHash<int, double> laid = laidColumnWidths(document, table);
            double total = 0;
            for (double w : laid)
                total += w;
            if (total <= 0)
                continue;
            // Every column gives up the same share of its width.
            const double factor = std::max(0.0, (total - excess - kTableSlack) / total);
            QTextTableFormat format = table->format();
            QList<QTextLength> constraints = format.columnWidthConstraints();
            constraints.resize(table->columns(), QTextLength(QTextLength::VariableLength, 0));
            QHash<int, double> frames;
            QHash<int, double> rooms;
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.isValid() && cell.column() == column)
                        frames[column] = std::max(frames.value(column), cellFrame(*table, cell));
                }
            for (auto it = laid.cbegin(); it != laid.cend(); ++it) {
                const double room = std::floor(it.value() * factor);
                rooms[it.key()] = room;
                constraints[it.key()] =
                    QTextLength(QTextLength::FixedLength, formatLength(room) + frames[it.key()]);
            }
            format.setColumnWidthConstraints(constraints);
            Narrowing narrowing{table, format, {}};
            // Words wider than their column break inside, as a word processor breaks them; the
            // others keep whole.
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (!cell.isValid() || cell.column() != column || !rooms.contains(column))
                        continue;
                    const double room = rooms[column];
                    for (QTextBlock block = document.findBlock(cell.firstPosition());
                         block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                        const QTextLayout* text = block.layout();
                        if (!text || text->lineCount() == 0)
                            continue;
                        if (block.blockFormat().nonBreakableLines() &&
                            text->lineAt(0).naturalTextWidth() > room)
                            narrowing.unwrapped.append(block.position());
                        const QString content = block.text();
                        qsizetype at = 0;
                        while (at < content.size()) {
                            while (at < content.size() && isBreakableSpace(content[at]))
                                ++at;
                            qsizetype end = at;
                            while (end < content.size() && !isBreakableSpace(content[end]))
                                ++end;
                            if (end == at)
                                break;
                            const QTextLine line = text->lineForTextPosition(int(at));
                            const auto x = [&](int offset) { return line.cursorToX(int(at) + offset); };
                            if (line.isValid() &&
                                text->lineForTextPosition(int(end)).lineNumber() == line.lineNumber() &&
                                x(int(end - at)) - x(0) > room) {
                                if (!hyphenatorAsked) {
                                    hyphenator = spellingHyphenator();
                                    hyphenatorAsked = true;
                                }
                                QTextCursor cursor(block);
                                cursor.setPosition(block.position() + int(at) + 1);
                                const double hyphen =
                                    QFontMetricsF(cursor.charFormat().font(), layout->paintDevice())
                                        .horizontalAdvance(QLatin1Char('-'));
                                for (ForcedBreak forced : breaksForRoom(content.mid(at, end - at), x, room,
                                                                        hyphen, hyphenator.get())) {
                                    forced.position += block.position() + int(at);
                                    narrowing.breaks.append(forced);
                                }
                            }
                            at = end;
                        }
                    }
                }
            }
            narrowings.append(narrowing);
        }
        if (narrowings.isEmpty())
            return;
        // The changes are made without a layout, which would follow each one, and the text is
        // laid out again once they are all in.
        document.setPageSize(QSizeF(0, 0));
        QList<ForcedBreak> breaks;
        for (const Narrowing& narrowing : std::as_const(narrowings)) {
            narrowing.table->setFormat(narrowing.format);
            breaks += narrowing.breaks;
            for (int position : narrowing.unwrapped) {
                QTextCursor cursor(&document);
                cursor.setPosition(position);
                QTextBlockFormat format = cursor.blockFormat();
                format.setNonBreakableLines(false);
                cursor.setBlockFormat(format);
            }
        }
        std::sort(breaks.begin(), breaks.end(),
                  [](const ForcedBreak& a, const ForcedBreak& b) { return a.position > b.position; });
        for (const ForcedBreak& forced : std::as_const(breaks)) {
            QTextCursor cursor(&document);
            cursor.setPosition(forced.position);
            if (forced.space) {
                cursor.setPosition(forced.position + 1, QTextCursor::KeepAnchor);
                cursor.insertText(QStringLiteral(" "), cursor.charFormat());
            } else {
                cursor.insertText(QString(softHyphen), cursor.charFormat());
            }
        }
        document.setTextWidth(width);
    }
}

void wrapCodeToWidth(QTextDocument& document, double width)
{
    // Layout positions are floating-point sums; a line this close to the edge fits.
    constexpr double kFitSlack = 0.01;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QString mark = QString(codeContinuation) + QLatin1Char(' ');
    struct Insertion {
        int position;
        QTextCharFormat format;
    };
    QList<Insertion> insertions;
    // Code that Qt would wrap, as it wraps prose, is kept on its lines too: its breaks get a mark.
    QList<QTextBlock> code;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (isCode(block))
            code << block;
    for (const QTextBlock& block : std::as_const(code)) {
        if (!block.blockFormat().nonBreakableLines()) {
            QTextBlockFormat format = block.blockFormat();
            format.setNonBreakableLines(true);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    // The lines are read from the whole layout, which Qt otherwise makes in stretches.
    layout->documentSize();
    for (const QTextBlock& block : std::as_const(code)) {
        const QTextLayout* laid = block.layout();
        if (!laid)
            continue;
        const double left = layout->blockBoundingRect(block).left();
        const double right = width - block.blockFormat().rightMargin();
        for (int i = 0; i < laid->lineCount(); ++i) {
            const QTextLine line = laid->lineAt(i);
            const double room = right - left - line.x();
            if (line.naturalTextWidth() <= room + kFitSlack)
                continue;
            QTextCursor at(block);
            at.setPosition(block.position() + line.textStart() + 1);
            const QTextCharFormat format = at.charFormat();
            const double markWidth =
                QFontMetricsF(format.font(), layout->paintDevice()).horizontalAdvance(mark);
            // The line's text broken as a paragraph of that width would break it, the rests
            // narrower by the mark; a piece with no space to break at breaks anywhere.
            QString text = block.text().mid(line.textStart(), line.textLength());
            while (text.endsWith(QChar(QChar::LineSeparator)))
                text.chop(1);
            QTextLayout pieces(text, format.font(), layout->paintDevice());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            pieces.setTextOption(option);
            pieces.beginLayout();
            for (QTextLine piece = pieces.createLine(); piece.isValid(); piece = pieces.createLine()) {
                piece.setLineWidth(std::max(markWidth, piece.lineNumber() == 0 ? room : room - markWidth));
                if (piece.lineNumber() > 0 && piece.textStart() < text.size())
                    insertions.append({block.position() + line.textStart() + piece.textStart(), format});
            }
            pieces.endLayout();
        }
    }
    for (auto it = insertions.crbegin(); it != insertions.crend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->position);
        cursor.insertText(QString(QChar::LineSeparator) + mark, it->format);
    }
}

std::unique_ptr<QTextDocument> attributed(const QString& html, const QString& title)
{
    std::unique_ptr<QTextDocument> document = attributedText(html, title);
    if (const auto hyphenator = spellingHyphenator())
        hyphenate(*document, *hyphenator);
    static_cast<ExportTextDocument&>(*document).layOutInPoints();
    return document;
}

std::unique_ptr<QTextDocument> attributedText(const QString& html, const QString& title)
{
    auto document = std::make_unique<ExportTextDocument>();
    addPictures(*document, html);
    // The page's own column (width, margins, padding) is the paper's business in paged output;
    // Qt would indent every paragraph by it. Qt draws no quote bar and no padding: the quote's
    // indent stands for them.
    QString page = TextTools::htmlDocument(title, html);
    // The style sheet is the page's one style element, before the body; the fonts it names are
    // set in the families installed here.
    const qsizetype sheetEnd = page.indexOf(QLatin1String("</style>"));
    if (sheetEnd >= 0) {
        const qsizetype sheetStart = page.lastIndexOf(QLatin1String("<style"), sheetEnd);
        page.replace(
            sheetStart, sheetEnd - sheetStart,
            InstalledFonts::resolved(page.mid(sheetStart, sheetEnd - sheetStart)) +
                QLatin1String("body{margin:0;padding:0;max-width:none} blockquote{margin-left:1em}\n"));
    }
    document->setHtml(page);
    sizeHeadings(*document, ExportStyle::current());
    fitTables(*document);
    applyStyleParagraphs(*document);
    fitPictures(*document, maxPictureWidth);
    dropTrailingBreaks(*document);
    return document;
}

void applyStyleParagraphs(QTextDocument& document, const ExportStyle& style)
{
    const std::optional<double> body = bodySize(document);
    if (!body)
        return;
    bool previousHeading = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        const bool heading = isHeading(block, document, *body);
        if (heading) {
            if (!previousHeading) {
                format.setTopMargin(std::max(format.topMargin(), 1.2 * *body));
                cursor.setBlockFormat(format);
            }
        } else if (!cursor.currentTable() && !block.textList() && format.leftMargin() == 0 &&
                   format.indent() == 0 && !(format.alignment() & Qt::AlignHCenter)) {
            format.setLineHeight(style.lineHeight / 1.2 * 100, QTextBlockFormat::ProportionalHeight);
            if (style.indent) {
                format.setTextIndent(previousHeading ? 0 : 1.5 * *body);
                format.setBottomMargin(0);
            }
            cursor.setBlockFormat(format);
        }
        previousHeading = heading;
    }
}

void applyStyleParagraphs(QTextDocument& document)
{
    applyStyleParagraphs(document, ExportStyle::current());
}

} // namespace Exporter
