/*
 * Turns Markdown into typewriter-style manuscript documents and prints them to PDF. normostrana()
 * first rewrites the text as a whole (comments, notes, pictures), then reads it line by line and
 * passes each element to a Writer, which appends it as a block. normostranaPages() puts a title
 * page before a book's chapters, and both save functions end in printNormostrana(). Indents and
 * margins are derived from the measured width of normFont(), so changing that font moves them all.
 */
#include "export/Normostrana.h"

#include "export/PaginatedDocument.h"
#include "export/PdfExport.h"
#include "export/RichText.h"
#include "text/FrontMatter.h"
#include "text/MarkdownHtml.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>

namespace Exporter {

namespace {

// Every line of a standard page is 24 points high.
constexpr double kLinePitchPoints = 24;
// Only normMargins() uses this: it sets the column width, and the layout wraps the text there. No
// code counts characters while writing.
constexpr int kLineChars = 60;

// Character widths measured at 72 dots per inch, the resolution the pages are laid out in.
double charWidth()
{
    QImage device(1, 1, QImage::Format_RGB32);
    // At 72 dots per inch one pixel is one point, so the measured advance needs no conversion.
    device.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
    // Advances are kept in 1/64 of a pixel; measured 100 times larger the width is exact.
    QFont large = normFont();
    // A 12-point font is measured at 1200 points: an advance of 720 comes back as 7.2.
    large.setPointSizeF(large.pointSizeF() * 100);
    return QFontMetricsF(large, &device).horizontalAdvance(QLatin1Char('0')) / 100;
}

enum class Element { body, heading, empty, item, quote, sectionBreak, code };

// Appends blocks to a document it owns until take() hands that document to the caller, which is
// the last step.
class Writer {
public:
    Writer() : m_document(std::make_unique<QTextDocument>()), m_cursor(m_document.get()), m_cw(charWidth())
    {
        m_document->setDocumentMargin(0);
        m_document->setDefaultFont(normFont());
    }

    void write(Element element, const QString& text)
    {
        QTextBlockFormat block;
        block.setLineHeight(formatLength(kLinePitchPoints), QTextBlockFormat::FixedHeight);
        block.setAlignment(Qt::AlignLeft);
        QTextCharFormat chars;
        QFont font = normFont();
        switch (element) {
        case Element::body:
            // Five characters of 7.2 points make a 36-point indent.
            block.setTextIndent(5 * m_cw);
            break;
        case Element::heading:
            font.setBold(true);
            // Headings have the same font size as the text here, so the page breaker cannot
            // recognise them by size and needs this mark.
            block.setProperty(keepWithNextProperty, true);
            break;
        case Element::item:
            // A hanging indent: the first line is pulled back to the column edge, and wrapped
            // lines start two characters in, below the text after a dash and a space.
            block.setLeftMargin(2 * m_cw);
            block.setTextIndent(-2 * m_cw);
            break;
        case Element::quote:
            block.setLeftMargin(5 * m_cw);
            break;
        case Element::sectionBreak:
            block.setAlignment(Qt::AlignHCenter);
            break;
        case Element::empty:
            // Empty lines only set headings off; the one below a heading goes with it.
            block.setProperty(keepWithNextProperty, true);
            break;
        case Element::code:
            break;
        }
        chars.setFont(font);
        chars.setForeground(Qt::black);
        // Drops the blank line above a heading that opens the document. m_empty stays true, so the
        // heading itself still becomes the first block.
        if (element == Element::empty && m_empty)
            return;
        // A new QTextDocument already holds one block. The first element takes it over; inserting
        // another would leave an empty line at the top.
        if (m_empty)
            m_cursor.setBlockFormat(block);
        else
            m_cursor.insertBlock(block);
        m_cursor.setBlockCharFormat(chars);
        m_cursor.insertText(text, chars);
        m_empty = false;
    }

    std::unique_ptr<QTextDocument> take() { return std::move(m_document); }

private:
    // Must stay declared before m_cursor: members are initialised in this order, and the cursor is
    // built on the document.
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor;
    double m_cw;
    bool m_empty = true;
};

// Links shrink to their text before the marks go, so "[the *map*](a.html)" becomes "the map".
// Brackets without a parenthesis directly after them stay, which keeps note numbers such as "[1]".
QString cleaned(QString text)
{
    static const QRegularExpression link(QStringLiteral("!?\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression marks(QStringLiteral("[*_~`]"));
    text.replace(link, QStringLiteral("\\1"));
    return text.remove(marks);
}

// Also true for an empty string, so the caller checks the length first.
bool onlyRuleCharacters(const QString& t)
{
    for (QChar c : t)
        if (c != QLatin1Char('-') && c != QLatin1Char('*') && c != QLatin1Char('_'))
            return false;
    return true;
}

std::optional<QString> printNormostrana(std::vector<std::unique_ptr<QTextDocument>> pages, int numberOffset,
                                        const QString& title, const QString& path)
{
    // The constructor lays out all the pages, so a failure is known before writePdf() is called.
    PaginatedDocumentView view(std::move(pages), QSizeF(595, 842), normMargins(), std::nullopt);
    view.pageNumbers = true;
    // Subtracted from the page number, and only results above zero are printed. With 1, the first
    // page has no number and the second shows 1; with 0, the first page shows 1.
    view.numberOffset = numberOffset;
    view.numberFont = normFont();
    if (view.failure())
        return view.failure();
    return writePdf(view, path, title);
}

} // namespace

QFont normFont()
{
    for (const char* family : {"Courier New", "Liberation Mono", "Courier"}) {
        // QFont accepts a missing family and silently substitutes another, so presence is checked
        // first.
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(12);
            // Hinted advances round the 7.2-point character to whole pixels at 72 dpi.
            font.setHintingPreference(QFont::PreferNoHinting);
            return font;
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(QFont::Normal);
    return font;
}

QMarginsF normMargins()
{
    // With 7.2-point characters the column is 432.5 points, which leaves 162.5: 81 on the left and
    // 81.5 on the right. The extra half point keeps rounding from wrapping the sixtieth character.
    const double free = 595 - (kLineChars * charWidth() + 0.5);
    const double left = std::floor(free / 2);
    // 842 less twice 61 is 720 points, exactly 30 lines of 24.
    return QMarginsF(left, 61, free - left, 61);
}

std::unique_ptr<QTextDocument> normostrana(const QString& markdown)
{
    // Takes one space or tab before the comment along, so "a {>>x<<} b" becomes "a b". The lazy
    // match may span lines but stops at the first closing mark.
    static const QRegularExpression comment(QStringLiteral("[ \\t]?\\{>>[\\s\\S]*?<<\\}"));
    static const QRegularExpression noteMark(QStringLiteral("⁅FN(\\d+)⁆"));
    static const QRegularExpression image(QStringLiteral("!\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression heading(QStringLiteral("^#{1,6}\\s+(.*)$"));
    static const QRegularExpression item(QStringLiteral("^([-*+]|\\d+\\.)\\s+(.*)$"));

    QString text = FrontMatter::body(markdown);
    // Comments go before the notes are extracted, so a comment inside a note does not reach the
    // list at the end.
    text.remove(comment);
    const TextTools::ExtractedFootnotes extracted = TextTools::extractFootnotes(text);
    text = extracted.text;
    text.replace(noteMark, QStringLiteral("[\\1]"));
    // Must precede cleaned(), whose link pattern would reduce a picture to its bare description.
    text.replace(image, QStringLiteral("[") + QCoreApplication::translate("Exporter", "Obrázek") +
                            QStringLiteral(": \\1]"));
    if (!extracted.notes.isEmpty()) {
        QStringList notes;
        for (qsizetype i = 0; i < extracted.notes.size(); ++i)
            notes.append(QStringLiteral("%1. %2").arg(i + 1).arg(extracted.notes[i]));
        // The notes are appended as Markdown, so the loop below sets them like any other heading
        // and numbered items.
        text += QStringLiteral("\n\n## ") + QCoreApplication::translate("Exporter", "Poznámky") +
                QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    }

    Writer writer;
    QStringList buffer;
    // Writes the collected lines as one paragraph. It has to run before any other element is
    // written, or the paragraph would land after it; with nothing collected it does nothing, so
    // repeated blank lines add no blocks.
    const auto flush = [&] {
        if (buffer.isEmpty())
            return;
        writer.write(Element::body, cleaned(buffer.join(QLatin1Char(' '))));
        buffer.clear();
    };
    bool code = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            flush();
            code = !code;
            continue;
        }
        if (code) {
            // Code skips the trimming and cleaned(), so its indentation and characters such as "*"
            // survive this loop.
            writer.write(Element::code, line);
            continue;
        }
        qsizetype from = 0;
        qsizetype to = line.size();
        while (from < to && (line[from] == QLatin1Char(' ') || line[from] == QLatin1Char('\t')))
            ++from;
        while (to > from && (line[to - 1] == QLatin1Char(' ') || line[to - 1] == QLatin1Char('\t')))
            --to;
        const QString t = line.mid(from, to - from);
        QRegularExpressionMatch match;
        if (t.isEmpty()) {
            flush();
        } else if ((match = heading.match(t)).hasMatch()) {
            flush();
            writer.write(Element::empty, QString());
            writer.write(Element::heading, cleaned(match.captured(1)));
            writer.write(Element::empty, QString());
        } else if ((match = item.match(t)).hasMatch()) {
            flush();
            // Numbers are kept and bullets become a dash: "2. milk" stays as it is, "* milk" turns
            // into "– milk".
            const QString marker =
                match.captured(1).front().isDigit() ? match.captured(1) : QStringLiteral("–");
            writer.write(Element::item, marker + QLatin1Char(' ') + cleaned(match.captured(2)));
        } else if (t.startsWith(QLatin1Char('>'))) {
            flush();
            writer.write(Element::quote, cleaned(t.mid(1).trimmed()));
        } else if (t.size() >= 3 && onlyRuleCharacters(t)) {
            flush();
            writer.write(Element::sectionBreak, QStringLiteral("* * *"));
        } else {
            buffer.append(t);
        }
    }
    // Text that ends without a blank line still has its last paragraph in the buffer.
    flush();
    return writer.take();
}

std::vector<std::unique_ptr<QTextDocument>> normostranaPages(const BookSpec& book)
{
    std::vector<std::unique_ptr<QTextDocument>> pages;
    auto title = std::make_unique<QTextDocument>();
    title->setDocumentMargin(0);
    QTextCursor cursor(title.get());
    QTextBlockFormat line;
    line.setLineHeight(formatLength(kLinePitchPoints), QTextBlockFormat::FixedHeight);
    QTextCharFormat regular;
    regular.setFont(normFont());
    regular.setForeground(Qt::black);
    QTextCharFormat bold = regular;
    QFont boldFont = normFont();
    boldFont.setBold(true);
    bold.setFont(boldFont);
    QTextBlockFormat centred = line;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(line);
    cursor.setBlockCharFormat(regular);
    // With the block the document starts with, these make eleven empty lines, so the title stands
    // on the twelfth, 264 points down.
    for (int i = 0; i < 10; ++i)
        cursor.insertBlock(line, regular);
    cursor.insertBlock(centred, bold);
    cursor.insertText(book.title.toUpper(), bold);
    if (!book.author.isEmpty()) {
        // The first of the two blocks stays empty and separates the author from the title.
        cursor.insertBlock(centred, regular);
        cursor.insertBlock(centred, regular);
        cursor.insertText(book.author, regular);
    }
    pages.push_back(std::move(title));

    if (book.pageBreaks) {
        // The paginated view begins each source on a new page, so one document per chapter gives
        // the page breaks.
        for (const BookChapter& chapter : book.chapters)
            pages.push_back(normostrana(chapter.markdown));
        return pages;
    }
    auto all = std::make_unique<QTextDocument>();
    all->setDocumentMargin(0);
    QTextCursor end(all.get());
    for (qsizetype i = 0; i < book.chapters.size(); ++i) {
        if (i > 0) {
            // New blocks also keep a chapter's first paragraph from running into the last one of
            // the chapter before.
            end.insertBlock(line, regular);
            end.insertBlock(line, regular);
        }
        const std::unique_ptr<QTextDocument> chapter = normostrana(book.chapters[i].markdown);
        // The fragment is a copy with its own character formats, so the chapter can be freed after
        // each round and the font carries over.
        end.insertFragment(QTextDocumentFragment(chapter.get()));
    }
    pages.push_back(std::move(all));
    return pages;
}

std::optional<QString> saveNormostranaPdf(const BookChapter& sheet, const QString& path)
{
    std::vector<std::unique_ptr<QTextDocument>> pages;
    pages.push_back(normostrana(sheet.markdown));
    return printNormostrana(std::move(pages), 0, sheet.title, path);
}

std::optional<QString> saveNormostranaBookPdf(const BookSpec& book, const QString& path)
{
    return printNormostrana(normostranaPages(book), 1, book.title, path);
}

} // namespace Exporter
