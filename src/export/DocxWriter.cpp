/*
 * Builds a DOCX package from rich-text documents in three steps that have to run in order. docx()
 * writes the body through DocumentWriter, which gathers the lists and links it meets, so that
 * numbering, relationships and content types can be written to match afterwards. The body still
 * holds text marks for tables, pictures and footnotes; postprocessDocx() swaps them for markup and
 * adds the parts they need. applyEditorMarks() comes last, since it also works on the footnotes
 * part that the second step may create. The steps share only the package and find their places in
 * it by searching the text of its parts.
 */
#include "export/DocxWriter.h"

#include "export/BookLanguage.h"
#include "export/DocxMarks.h"
#include "export/EditorMarks.h"
#include "export/ExportImages.h"
#include "export/RichText.h"
#include "platform/Clock.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace Exporter {

namespace {

const QLatin1String kDeclaration("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
const QLatin1String kWordNs("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QLatin1String kRelNs("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QLatin1String kDrawingNs("http://schemas.openxmlformats.org/drawingml/2006/main");
const QLatin1String kPictureNs("http://schemas.openxmlformats.org/drawingml/2006/picture");
// Ends in a slash, unlike kRelNs, because relationship() appends the bare type name, such as
// "styles", to it.
const QLatin1String kRelTypes("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QLatin1String kDocumentPart("word/document.xml");
const QLatin1String kFootnotesPart("word/footnotes.xml");
const QLatin1String kRelsPart("word/_rels/document.xml.rels");
const QLatin1String kTypesPart("[Content_Types].xml");

// Word measures page, margins and indents in twentieths of a point, and drawings in EMU: 914400 to
// the inch, which is 12700 to the point.
constexpr int kTwipsPerPoint = 20;
constexpr int kEmuPerPoint = 12700;
// In points; drawingRun() scales wider pictures down to it.
constexpr double kMaxPictureWidth = 460;

// Rounds to whole units, as the attributes take integers: 12.5 points become "250".
QString twips(double points)
{
    return QString::number(qint64(std::lround(points * kTwipsPerPoint)));
}

// Qt's name starts with "#", which the colour attributes do not take, so "#a6a6a6" becomes
// "A6A6A6".
QString hexColor(const QColor& color)
{
    return color.name(QColor::HexRgb).mid(1).toUpper();
}

// One document part being written, with what its other parts must learn of it.
class DocumentWriter {
public:
    // The part is written after `opening`, straight into the string the package gets.
    DocumentWriter(const ExportStyle& style, const QString& opening)
        : m_baseSize(style.fontSize), m_xml(opening)
    {
    }

    // Appends one document to the body. Null and empty documents leave no trace, so they cause
    // neither a break nor a blank paragraph. A page break is only noted here; the next block or
    // table written carries it out.
    void page(const DocxPage& page)
    {
        if (!page.document || page.document->isEmpty())
            return;
        if (m_written) {
            if (page.newPage)
                m_pageBreak = true;
            else
                m_xml += QStringLiteral("<w:p/>");
        }
        // Appending to a string that is already large copies it when it has to grow: room for
        // the whole page's markup is made once, and at least doubled, so that a book of many
        // chapters is not copied once for each of them.
        const qsizetype needed = m_xml.size() + qsizetype(page.document->characterCount()) * 16;
        // Sixteen characters of markup per character of text is the estimate. With 1,000,000
        // characters written, the capacity just as large and a page of 5,000 characters, 1,080,000
        // are needed, and the doubling makes it 2,000,000.
        if (needed > m_xml.capacity())
            m_xml.reserve(std::max(needed, 2 * m_xml.capacity()));
        frame(page.document->rootFrame());
        m_written = true;
    }

    // Moves the text out, so it is called once, after the last page. The lists and links stay
    // available.
    QString take() { return std::move(m_xml); }
    // The pointers belong to the documents of the pages, which therefore have to live until
    // numberingXml() has read them. A list's index plus 1 is its number in the markup.
    const QList<const QTextList*>& lists() const { return m_lists; }
    // In the order they were opened; the index plus 1 is the number in the "rIdLink" id that the
    // relationships must repeat.
    const QList<QString>& links() const { return m_links; }

private:
    // A position in a frame is either a child frame or a block. Going down into child frames on
    // the spot keeps the text in document order.
    void frame(QTextFrame* frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    this->table(table);
                else
                    this->frame(child);
            } else if (it.currentBlock().isValid()) {
                block(it.currentBlock());
            }
        }
    }

    // Tables of the rich text itself (the book's tables come as marks): their cells' text.
    void table(QTextTable* table)
    {
        // A table has no page-break property of its own, so the break gets a paragraph in front of
        // it. Clearing the flag keeps the next block from breaking again.
        if (m_pageBreak) {
            m_xml += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
            m_pageBreak = false;
        }
        DocxTable plain;
        const int headerRows = table->format().headerRowCount();
        for (int r = 0; r < table->rows(); ++r) {
            QList<DocxTable::Cell> cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                DocxTable::Cell out;
                QStringList texts;
                // A cell's paragraphs are joined by line breaks into one text; character
                // formatting is not carried over.
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (it.currentBlock().isValid())
                        texts << it.currentBlock().text();
                }
                out.text = texts.join(QLatin1Char('\n'));
                out.header = r < headerRows;
                // The first paragraph of the cell sets the alignment for the whole cell.
                const Qt::Alignment align = cell.firstCursorPosition().blockFormat().alignment();
                out.align = align & Qt::AlignRight     ? QStringLiteral("right")
                            : align & Qt::AlignHCenter ? QStringLiteral("center")
                                                       : QStringLiteral("left");
                cells << out;
            }
            plain.rows << cells;
        }
        // The empty paragraph keeps two tables in a row apart; Word would otherwise join them into
        // one.
        m_xml += plain.xml() + QStringLiteral("<w:p/>");
    }

    // Writes one paragraph: its properties first, then its fragments as runs. The properties are
    // appended in the sequence the schema prescribes (style, keep, page break, numbering, spacing,
    // indents, alignment), so a new one has to go in at its proper place. The paragraph tag
    // carries no attributes, and paragraphAround() relies on that when it searches for it.
    void block(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        QString pPr;
        if (format.headingLevel() >= 1 && format.headingLevel() <= 6)
            pPr += QStringLiteral("<w:pStyle w:val=\"Heading%1\"/>").arg(format.headingLevel());
        // The heading styles keep with the next paragraph themselves; the manuscript's bold
        // headings are plain paragraphs.
        else if (format.boolProperty(keepWithNextProperty))
            pPr += QStringLiteral("<w:keepNext/>");
        if (m_pageBreak) {
            pPr += QStringLiteral("<w:pageBreakBefore/>");
            m_pageBreak = false;
        }
        // A list gets its number when its first item is met, and later items find it again by
        // pointer. Numbers start at 1 because 0 means "no numbering" in Word.
        if (const QTextList* list = block.textList()) {
            qsizetype id = m_lists.indexOf(list);
            if (id < 0) {
                id = m_lists.size();
                m_lists << list;
            }
            // Qt counts list indents from 1 and Word levels from 0, with nine levels at most:
            // indent 1 gives level 0, indent 12 is held at 8.
            const int level = std::clamp(list->format().indent() - 1, 0, 8);
            pPr += QStringLiteral("<w:numPr><w:ilvl w:val=\"%1\"/><w:numId w:val=\"%2\"/></w:numPr>")
                       .arg(level)
                       .arg(id + 1);
        }
        QString spacing;
        if (format.topMargin() > 0)
            spacing += QStringLiteral(" w:before=\"") + twips(format.topMargin()) + QLatin1Char('"');
        // Written even when it is zero, unlike the space before; a negative margin counts as zero.
        spacing +=
            QStringLiteral(" w:after=\"") + twips(std::max(0.0, format.bottomMargin())) + QLatin1Char('"');
        // Automatic line spacing is counted in 240ths of a line while Qt gives a percentage, hence
        // the factor 2.4: 150 percent becomes 360.
        if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
            spacing += QStringLiteral(" w:line=\"%1\" w:lineRule=\"auto\"")
                           .arg(std::lround(format.lineHeight() * 2.4));
        else if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            spacing += QStringLiteral(" w:line=\"") + twips(formatLengthPoints(format.lineHeight())) +
                       QStringLiteral("\" w:lineRule=\"exact\"");
        pPr += QStringLiteral("<w:spacing") + spacing + QStringLiteral("/>");
        // 40 is the width Qt gives one indent step by default. A margin of 10 with an indent of 2
        // makes 90 points, written as 1800.
        const double left = format.leftMargin() + format.indent() * 40;
        // With nothing to set, the element is left out altogether. Indents on the paragraph
        // override those of its numbering level, so a list item without margins of its own keeps
        // the indent from numberingXml().
        if (left > 0 || format.rightMargin() > 0 || format.textIndent() != 0) {
            pPr += QStringLiteral("<w:ind w:left=\"") + twips(left) + QStringLiteral("\" w:right=\"") +
                   twips(std::max(0.0, format.rightMargin())) + QLatin1Char('"');
            // A negative indent becomes a hanging one, which Word wants as a positive number: -18
            // points are written as a hanging indent of 360.
            if (format.textIndent() > 0)
                pPr += QStringLiteral(" w:firstLine=\"") + twips(format.textIndent()) + QLatin1Char('"');
            else if (format.textIndent() < 0)
                pPr += QStringLiteral(" w:hanging=\"") + twips(-format.textIndent()) + QLatin1Char('"');
            pPr += QStringLiteral("/>");
        }
        // Left alignment needs no element, as it is what a paragraph has without one.
        const Qt::Alignment align = format.alignment();
        if (align & Qt::AlignJustify)
            pPr += QStringLiteral("<w:jc w:val=\"both\"/>");
        else if (align & Qt::AlignHCenter)
            pPr += QStringLiteral("<w:jc w:val=\"center\"/>");
        else if (align & Qt::AlignRight)
            pPr += QStringLiteral("<w:jc w:val=\"right\"/>");
        m_xml += QStringLiteral("<w:p><w:pPr>") + pPr + QStringLiteral("</w:pPr>");

        // Headings take their font, size and weight from their style.
        const bool heading = format.headingLevel() >= 1 && format.headingLevel() <= 6;
        // The target of the hyperlink element now open, empty when there is none. Neighbouring
        // fragments with the same target share one element, so a link with a bold word in it opens
        // once and closes when the target changes. The same address further on gets a new entry.
        QString openLink;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            // Pictures reach the document as text marks, so an image fragment writes nothing. A
            // link open around it stays open.
            if (f.isImageFormat())
                continue;
            const QString href = f.isAnchor() ? linkTarget(f.anchorHref()) : QString();
            if (href != openLink) {
                if (!openLink.isEmpty())
                    m_xml += QStringLiteral("</w:hyperlink>");
                if (!href.isEmpty()) {
                    m_links << href;
                    m_xml += QStringLiteral("<w:hyperlink r:id=\"rIdLink%1\">").arg(m_links.size());
                }
                openLink = href;
            }
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            m_xml += DocxMarks::runs(text, runProperties(f, !href.isEmpty(), heading));
        }
        // The paragraph's end must not fall inside a link: an element left open here would make
        // the part malformed.
        if (!openLink.isEmpty())
            m_xml += QStringLiteral("</w:hyperlink>");
        m_xml += QStringLiteral("</w:p>");
    }

    // Only links the reader's programs may open become live; the rest stay text.
    static QString linkTarget(const QString& href)
    {
        const QString scheme = QUrl(href).scheme().toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                       scheme == QLatin1String("mailto")
                   ? href
                   : QString();
    }

    // The run properties for one fragment, or an empty string when it looks like plain body text.
    // They too follow the schema's sequence, from the character style down to the vertical
    // alignment. For a link, colour and underline are left to the "Hyperlink" style.
    QString runProperties(const QTextCharFormat& f, bool link, bool heading) const
    {
        QString rPr;
        if (link)
            rPr += QStringLiteral("<w:rStyle w:val=\"Hyperlink\"/>");
        const QStringList families = f.fontFamilies().toStringList();
        // Code is recognised by the fixed-pitch flag or by "mono" in the first font family, in
        // either case of letters. Other font families are not written, so such text takes the font
        // of the styles.
        if (f.fontFixedPitch() ||
            (!families.isEmpty() && families.first().contains(QLatin1String("mono"), Qt::CaseInsensitive)))
            rPr += QStringLiteral(
                "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier New\"/>");
        if (f.fontWeight() >= QFont::DemiBold && !heading)
            rPr += QStringLiteral("<w:b/>");
        if (f.fontItalic())
            rPr += QStringLiteral("<w:i/>");
        if (f.fontStrikeOut())
            rPr += QStringLiteral("<w:strike/>");
        if (!link && f.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor color = f.foreground().color();
            // The style sheet's near-black body text is Word's automatic colour.
            if (color.isValid() && std::max({color.red(), color.green(), color.blue()}) > 0x30)
                rPr += QStringLiteral("<w:color w:val=\"") + hexColor(color) + QStringLiteral("\"/>");
        }
        const double size = pointSize(f, m_baseSize);
        // The base size is already the document default in stylesXml(), so only a differing size
        // is written. Word counts in half points, which turns 10.5 into 21.
        if (std::abs(size - m_baseSize) > 0.01 && !heading)
            rPr += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(std::lround(size * 2));
        if (!link && f.fontUnderline())
            rPr += QStringLiteral("<w:u w:val=\"single\"/>");
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            rPr += QStringLiteral("<w:vertAlign w:val=\"superscript\"/>");
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            rPr += QStringLiteral("<w:vertAlign w:val=\"subscript\"/>");
        return rPr.isEmpty() ? QString() : QStringLiteral("<w:rPr>") + rPr + QStringLiteral("</w:rPr>");
    }

    // In points; has to be the size stylesXml() puts into the defaults, as text of this size is
    // written without one.
    double m_baseSize;
    QString m_xml;
    // Set once a page has put something into the body, so the first one gets no break before it.
    bool m_written = false;
    // A break that is owed to the next block or table.
    bool m_pageBreak = false;
    QList<const QTextList*> m_lists;
    QList<QString> m_links;
};

// Builds the styles part. The style ids are a contract with the rest of the code: block() names
// "Heading1" to "Heading6", runProperties() "Hyperlink", and the footnote code "FootnoteText" and
// "FootnoteReference". Renaming one here alone would leave those paragraphs and runs without their
// style.
QString stylesXml(const ExportStyle& style, const QString& languageTag)
{
    const QString body = DocxMarks::escape(style.font);
    // Headings either share the body font or are set in Arial; no other font name is taken over
    // from the setting.
    const QString heading = style.headingFont == QLatin1String("same") ? body : QStringLiteral("Arial");
    // In half points, as the size attributes require.
    const int size = int(std::lround(style.fontSize * 2));
    QString xml = kDeclaration + QStringLiteral("<w:styles xmlns:w=\"") + kWordNs + QStringLiteral("\">");
    xml += QStringLiteral("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" "
                          "w:eastAsia=\"%1\" w:cs=\"%1\"/><w:sz w:val=\"%2\"/><w:szCs w:val=\"%2\"/>"
                          "<w:lang w:val=\"%3\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
                          "<w:spacing w:after=\"0\"/></w:pPr></w:pPrDefault></w:docDefaults>")
               .arg(body)
               .arg(size)
               .arg(languageTag);
    xml += QStringLiteral(
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:qFormat/></w:style>");
    // Factors on the body size by heading level; levels 4 to 6 stay at body size unless
    // headingScale changes that.
    static const double scales[] = {1.7, 1.3, 1.1, 1.0, 1.0, 1.0};
    for (int level = 1; level <= 6; ++level) {
        // At 12 points and a heading scale of 1, the first level gets 12 * 2 * 1.7 = 40.8, rounded
        // to 41 half points. Outline levels count from 0, hence the level less one. The lower-case
        // name "heading 1" is Word's own for its built-in style.
        xml += QStringLiteral(
                   "<w:style w:type=\"paragraph\" w:styleId=\"Heading%1\"><w:name w:val=\"heading %1\"/>"
                   "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
                   "<w:pPr><w:keepNext/><w:keepLines/><w:outlineLvl w:val=\"%2\"/></w:pPr>"
                   "<w:rPr><w:rFonts w:ascii=\"%3\" w:hAnsi=\"%3\" w:cs=\"%3\"/><w:b/>"
                   "<w:sz w:val=\"%4\"/><w:szCs w:val=\"%4\"/></w:rPr></w:style>")
                   .arg(level)
                   .arg(level - 1)
                   .arg(heading)
                   .arg(std::lround(style.fontSize * 2 * scales[level - 1] * style.headingScale));
    }
    xml += QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"FootnoteText\"><w:name w:val=\"footnote text\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"FootnoteReference\"><w:name w:val=\"footnote reference\"/>"
        "<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Hyperlink\"><w:name w:val=\"Hyperlink\"/>"
        "<w:rPr><w:color w:val=\"0563C1\"/><w:u w:val=\"single\"/></w:rPr></w:style>");
    return xml + QStringLiteral("</w:styles>");
}

// Builds the numbering part from two shared definitions, 0 for bullets and 1 for decimals, and one
// instance for each list. The definitions come first because the schema wants them before the
// instances.
QString numberingXml(const QList<const QTextList*>& lists)
{
    QString xml = kDeclaration + QStringLiteral("<w:numbering xmlns:w=\"") + kWordNs + QStringLiteral("\">");
    for (int abstract = 0; abstract < 2; ++abstract) {
        xml += QStringLiteral(
                   "<w:abstractNum w:abstractNumId=\"%1\"><w:multiLevelType w:val=\"hybridMultilevel\"/>")
                   .arg(abstract);
        // Nine levels, 0 to 8, the same range block() clamps to.
        for (int level = 0; level < 9; ++level) {
            xml += QStringLiteral("<w:lvl w:ilvl=\"%1\"><w:start w:val=\"1\"/>").arg(level);
            // Only "%1" is replaced, and the percent sign in front of it stays. Level 0 thus gives
            // "%1." and level 2 gives "%3.", which Word reads as the counter of that level.
            xml += abstract == 0 ? QStringLiteral("<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"•\"/>")
                                 : QStringLiteral("<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%%1.\"/>")
                                       .arg(level + 1);
            // Half an inch more for each level: 720 twips, then 1440, with the sign hanging 360 to
            // the left of the text.
            xml += QStringLiteral("<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"%1\" "
                                  "w:hanging=\"360\"/></w:pPr></w:lvl>")
                       .arg(720 * (level + 1));
        }
        xml += QStringLiteral("</w:abstractNum>");
    }
    // The instance number, index plus 1, has to match what block() wrote for the list. Ordered
    // lists share one definition, so without the override Word would go on counting from one list
    // into the next.
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const QTextListFormat::Style style = lists[i]->format().style();
        // Lettered and roman lists count as ordered too and come out in decimals.
        const bool ordered =
            style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
            style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
            style == QTextListFormat::ListUpperRoman;
        // Each list of the text counts from its own start, a nested one at its own level.
        const int level = std::clamp(lists[i]->format().indent() - 1, 0, 8);
        xml += QStringLiteral(
                   "<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"%2\"/>"
                   "<w:lvlOverride w:ilvl=\"%4\"><w:startOverride w:val=\"%3\"/></w:lvlOverride></w:num>")
                   .arg(i + 1)
                   .arg(ordered ? 1 : 0)
                   .arg(1)
                   .arg(level);
    }
    return xml + QStringLiteral("</w:numbering>");
}

// Title and author are free text and get escaped; the language tag goes in as it is.
QString coreXml(const QString& title, const QString& author, const QString& languageTag)
{
    // Read once, so that both time stamps agree. In UTC the ISO form ends in "Z", which makes it a
    // complete time for the W3CDTF type.
    const QString now = Clock::now().toUTC().toString(Qt::ISODate);
    return kDeclaration +
           QStringLiteral(
               "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
               "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>") +
           DocxMarks::escape(title) + QStringLiteral("</dc:title><dc:creator>") + DocxMarks::escape(author) +
           QStringLiteral("</dc:creator><dc:language>") + languageTag +
           QStringLiteral("</dc:language><dcterms:created xsi:type=\"dcterms:W3CDTF\">") + now +
           QStringLiteral("</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">") + now +
           QStringLiteral("</dcterms:modified></cp:coreProperties>");
}

// The target is escaped because web addresses often hold "&". External targets need the mode
// attribute, or they would be looked up as parts within the package.
QString relationship(const QString& id, const QString& type, const QString& target, bool external = false)
{
    return QStringLiteral("<Relationship Id=\"") + id + QStringLiteral("\" Type=\"") + kRelTypes + type +
           QStringLiteral("\" Target=\"") + DocxMarks::escape(target) +
           (external ? QStringLiteral("\" TargetMode=\"External\"/>") : QStringLiteral("\"/>"));
}

// Where the run holding the mark at [from, to) begins and ends; the document writer puts every
// mark alone into a run.
std::pair<qsizetype, qsizetype> runAround(const QString& xml, qsizetype from, qsizetype to)
{
    // Searches for the run tag without attributes, the form written in this code; the closing
    // bracket keeps it from stopping at the run's properties.
    const qsizetype start = xml.lastIndexOf(QLatin1String("<w:r>"), from);
    const qsizetype end = xml.indexOf(QLatin1String("</w:r>"), to);
    // With no run around it, only the mark itself gets replaced.
    if (start < 0 || end < 0)
        return {from, to};
    // 6 is the length of the closing tag, so the range includes it.
    return {start, end + 6};
}

// The paragraph holding the mark.
std::pair<qsizetype, qsizetype> paragraphAround(const QString& xml, qsizetype from, qsizetype to)
{
    qsizetype start = xml.lastIndexOf(QLatin1String("<w:p>"), from);
    const qsizetype end = xml.indexOf(QLatin1String("</w:p>"), to);
    // A start of -1 lies before anything copied, so the caller passes over the mark and leaves it
    // in the text.
    if (start < 0 || end < 0)
        return {-1, -1};
    return {start, end + 6};
}

// Takes the size in points and keeps the proportions when it caps the width.
QString drawingRun(int drawingId, const QString& relId, const QString& name, const QString& alt,
                   const QSizeF& points)
{
    // A picture of 920 by 600 points shrinks to 460 by 300, or 5842000 by 3810000 EMU. One of
    // unknown size gets 400 by 264.
    const double width = points.width() > 0 ? std::min(kMaxPictureWidth, points.width()) : 400;
    const double height = points.width() > 0 ? points.height() * width / points.width() : width * 0.66;
    const QString cx = QString::number(qint64(width * kEmuPerPoint));
    const QString cy = QString::number(qint64(height * kEmuPerPoint));
    // All values go in with a single arg() call. Chained calls would search the inserted text
    // again, and a "%5" in a picture's description would then be taken for a place to fill.
    return QStringLiteral(
               "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
               "<wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"Obrázek %3\" descr=\"%4\"/>"
               "<wp:cNvGraphicFramePr><a:graphicFrameLocks xmlns:a=\"%5\" noChangeAspect=\"1\"/>"
               "</wp:cNvGraphicFramePr><a:graphic xmlns:a=\"%5\"><a:graphicData uri=\"%6\">"
               "<pic:pic xmlns:pic=\"%6\"><pic:nvPicPr><pic:cNvPr id=\"%3\" name=\"%7\"/><pic:cNvPicPr/>"
               "</pic:nvPicPr><pic:blipFill><a:blip r:embed=\"%8\"/><a:stretch><a:fillRect/></a:stretch>"
               "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/>"
               "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
               "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
        .arg(cx, cy, QString::number(drawingId), DocxMarks::escape(alt), kDrawingNs, kPictureNs, name, relId);
}

// The picture as Word shows it; empty when it cannot be stored.
std::pair<QString, QByteArray> storable(const DocxImage& image)
{
    // An empty result makes postprocessDocx() write placeholderRun() in place of a drawing.
    const std::optional<CoreImage> core = coreImage(image.bytes);
    if (!core)
        return {};
    return {core->extension, core->bytes};
}

// The words that stand in for a picture, in italics: "[obrázek: Mapa]" for the description "Mapa"
// when the label is not translated.
QString placeholderRun(const QString& alt)
{
    return QStringLiteral("<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">[") +
           DocxMarks::escape(QCoreApplication::translate("Exporter", "obrázek")) + QStringLiteral(": ") +
           DocxMarks::escape(alt) + QStringLiteral("]</w:t></w:r>");
}

// Builds the footnotes part from pairs of id and text. The ids must be those of the references in
// the document, or Word finds no note for them.
QString footnotesXml(const QList<std::pair<int, QString>>& notes)
{
    QString xml =
        kDeclaration + QStringLiteral("<w:footnotes xmlns:w=\"") + kWordNs + QStringLiteral("\">\n");
    // The two separators take the ids -1 and 0, which is why the notes themselves are numbered
    // from 1.
    xml += QStringLiteral("<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
                          "</w:footnote>\n<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
                          "<w:continuationSeparator/></w:r></w:p></w:footnote>\n");
    for (const auto& [number, text] : notes) {
        xml +=
            QStringLiteral("<w:footnote w:id=\"%1\"><w:p><w:pPr><w:pStyle w:val=\"FootnoteText\"/></w:pPr>"
                           "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/><w:sz w:val=\"18\"/></w:rPr>"
                           "<w:footnoteRef/></w:r>")
                .arg(number) +
            DocxMarks::runs(QLatin1Char(' ') + text, QStringLiteral("<w:rPr><w:sz w:val=\"18\"/></w:rPr>")) +
            QStringLiteral("</w:p></w:footnote>\n");
    }
    return xml + QStringLiteral("</w:footnotes>");
}

// Adds markup just before the last closing tag of a part. Empty additions and parts without that
// tag change nothing, so callers may pass whatever they have gathered.
void insertBefore(DocxPackage& package, const QString& part, const QString& closing, const QString& added)
{
    if (added.isEmpty())
        return;
    QString text = QString::fromUtf8(package.part(part));
    const qsizetype at = text.lastIndexOf(closing);
    if (at < 0)
        return;
    text.insert(at, added);
    package.setPart(part, text.toUtf8());
}

} // namespace

// Upright sizes in points; a name not listed here gives A4.
QSizeF paperSize(const QString& paper)
{
    if (paper == QLatin1String("A5"))
        return {420, 595};
    if (paper == QLatin1String("B5"))
        return {499, 709};
    if (paper == QLatin1String("Letter"))
        return {612, 792};
    return {595, 842};
}

// Writes the pages first, because only then is it known which lists and links the other parts have
// to declare. The documents of the pages have to stay alive throughout the call. The marks for
// tables, pictures and notes are still plain text in the package returned.
DocxPackage docx(const QList<DocxPage>& pages, const QString& title, const QString& author,
                 const ExportStyle& style, const QString& language)
{
    const QString languageTag = bookWords(language).tag;
    const QSizeF paper = paperSize(style.paper);
    // The margin is in millimetres: 20 become 56.69 points, written as 1134.
    const QString margin = twips(style.margin * 72 / 25.4);
    DocumentWriter writer(style,
                          kDeclaration + QStringLiteral("<w:document xmlns:w=\"") + kWordNs +
                              QStringLiteral("\" xmlns:r=\"") + kRelNs +
                              QStringLiteral("\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
                                             "wordprocessingDrawing\" xmlns:a=\"") +
                              kDrawingNs + QStringLiteral("\" xmlns:pic=\"") + kPictureNs +
                              QStringLiteral("\"><w:body>"));
    for (const DocxPage& page : pages)
        writer.page(page);
    QString document = writer.take();
    // The section's properties have to be the last element of the body, so they wait until the
    // pages are written. One margin serves all four sides.
    document +=
        QStringLiteral("<w:sectPr><w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%3\" "
                       "w:bottom=\"%3\" w:left=\"%3\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>"
                       "</w:sectPr></w:body></w:document>")
            .arg(twips(paper.width()), twips(paper.height()), margin);

    QString relations =
        kDeclaration +
        QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "relationships\">") +
        relationship(QStringLiteral("rIdStyles"), QStringLiteral("styles"), QStringLiteral("styles.xml"));
    // The general entry for "xml" covers parts with no entry of their own; Word needs the specific
    // types to recognise its main parts.
    QString types =
        kDeclaration +
        QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/"
                       "vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                       "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                       "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-package.core-properties+xml\"/>");
    // The numbering part needs three things that belong together: this relationship, its content
    // type and, further down, the part itself under the same condition. One without the others
    // would leave a dangling reference.
    if (!writer.lists().isEmpty()) {
        relations += relationship(QStringLiteral("rIdNumbering"), QStringLiteral("numbering"),
                                  QStringLiteral("numbering.xml"));
        types += QStringLiteral("<Override PartName=\"/word/numbering.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>");
    }
    // Repeats the numbers block() gave out, so the third link opened is "rIdLink3" in both places.
    for (qsizetype i = 0; i < writer.links().size(); ++i)
        relations += relationship(QStringLiteral("rIdLink%1").arg(i + 1), QStringLiteral("hyperlink"),
                                  writer.links()[i], true);
    relations += QStringLiteral("</Relationships>");
    types += QStringLiteral("</Types>");

    // The order of these calls is the order of the parts in the archive, with the content types in
    // front. The relationships in "_rels/.rels" are where a reader starts and finds the main
    // document.
    DocxPackage package;
    package.setPart(kTypesPart, types.toUtf8());
    package.setPart(
        QStringLiteral("_rels/.rels"),
        (kDeclaration +
         QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\">") +
         relationship(QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                      QStringLiteral("word/document.xml")) +
         QStringLiteral("<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/"
                        "2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                        "</Relationships>"))
            .toUtf8());
    package.setPart(kDocumentPart, document.toUtf8());
    package.setPart(kRelsPart, relations.toUtf8());
    package.setPart(QStringLiteral("word/styles.xml"), stylesXml(style, languageTag).toUtf8());
    if (!writer.lists().isEmpty())
        package.setPart(QStringLiteral("word/numbering.xml"), numberingXml(writer.lists()).toUtf8());
    package.setPart(QStringLiteral("docProps/core.xml"), coreXml(title, author, languageTag).toUtf8());
    return package;
}

// The same with the style that is set at the moment of the call.
DocxPackage docx(const QList<DocxPage>& pages, const QString& title, const QString& author,
                 const QString& language)
{
    return docx(pages, title, author, ExportStyle::current(), language);
}

// Needs a package that still has the marks docx() left in it. Mark number n stands for entry n - 1
// of `images` or `tables`, and `notes` is looked up by the text within a footnote mark, such as
// "3.2".
void postprocessDocx(DocxPackage& package, const QHash<QString, QString>& notes,
                     const QList<DocxImage>& images, const QList<DocxTable>& tables)
{
    QString document = QString::fromUtf8(package.part(kDocumentPart));

    // Pictures first get their parts and drawings; then one pass puts every table and picture in
    // place of its mark, and a second one the footnote references (after the tables, so notes in
    // table cells become footnotes too). Each pass walks the document once.
    QString relations;
    // Each file extension is declared once, however many pictures use it.
    QSet<QString> extensions;
    QStringList drawings;
    for (qsizetype i = 0; i < images.size(); ++i) {
        // Counts like the marks, so picture 3 is "image3.png" with the id "rIdVlrImg3".
        const int n = int(i + 1);
        const auto [extension, bytes] = storable(images[i]);
        if (bytes.isEmpty()) {
            // A picture that cannot be stored still gets its entry. `drawings` thus stays as long
            // as `images`, and the index taken from a mark fits both.
            drawings << placeholderRun(images[i].alt);
            continue;
        }
        const QString name = QStringLiteral("image%1.%2").arg(n).arg(extension);
        const QString relId = QStringLiteral("rIdVlrImg%1").arg(n);
        package.setPart(QStringLiteral("word/media/") + name, bytes);
        extensions.insert(extension);
        relations += relationship(relId, QStringLiteral("image"), QStringLiteral("media/") + name);
        drawings << drawingRun(int(i + 1000), relId, name, images[i].alt, images[i].points);
    }

    static const QRegularExpression placed(QStringLiteral("⟦(TBL|IMG)(\\d+)⟧"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (!tables.isEmpty() || !images.isEmpty()) {
        QString out;
        // Room for a rough guess at the new markup, so that the string seldom has to grow and be
        // copied.
        out.reserve(document.size() + tables.size() * 4096 + images.size() * 2048);
        qsizetype copied = 0;
        QRegularExpressionMatchIterator it = placed.globalMatch(document);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const bool table = m.capturedView(1) == QLatin1String("TBL");
            // A number beyond the list, such as picture 7 of three, leaves the mark in the text as
            // it is.
            const qsizetype index = m.capturedView(2).toLongLong() - 1;
            if (index < 0 || index >= (table ? tables.size() : images.size()))
                continue;
            // A table cannot stand inside a paragraph, so it takes the place of the whole one. A
            // picture is part of a line and replaces just its run.
            const auto [start, end] = table ? paragraphAround(document, m.capturedStart(), m.capturedEnd())
                                            : runAround(document, m.capturedStart(), m.capturedEnd());
            // Two table marks in one paragraph at 100 to 180 both give the start 100. After the
            // first, 180 characters are done, so the second is passed over; going back would copy
            // text twice. A start of -1 ends here as well.
            if (start < copied)
                continue;
            out += QStringView(document).mid(copied, start - copied);
            out += table ? tables[index].xml() + QStringLiteral("<w:p/>") : drawings[index];
            copied = end;
        }
        // Zero means that nothing was replaced; `out` is then empty and must not take the
        // document's place.
        if (copied > 0) {
            out += QStringView(document).mid(copied);
            document = std::move(out);
        }
    }

    // "⟦FN" c "." n "⟧", found by plain search: the document part is large.
    const QString opener = QStringLiteral("⟦FN");
    // `numbers` holds the number a note got at its first mark, and `written` the notes in that
    // order, for the footnotes part.
    QHash<QString, int> numbers;
    QList<std::pair<int, QString>> written;
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = document.indexOf(opener); at >= 0; at = document.indexOf(opener, at + 1)) {
        // Without a closing bracket after this point no later mark can be complete either, so the
        // search ends.
        const qsizetype close = document.indexOf(QChar(0x27E7), at);
        if (close < 0)
            break;
        const QString key = document.mid(at + opener.size(), close - at - opener.size());
        static const QRegularExpression keyPattern(QStringLiteral("^\\d+\\.\\d+$"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
        // Text that merely starts like a mark stays, and the search goes on one character further.
        if (!keyPattern.match(key).hasMatch())
            continue;
        const auto [start, end] = runAround(document, at, close + 1);
        if (start < copied)
            continue;
        // Reserved at the first replacement only, so a document without notes costs nothing.
        if (out.isEmpty())
            out.reserve(document.size() + notes.size() * 160);
        out += QStringView(document).mid(copied, start - copied);
        copied = end;
        // A repeated mark becomes a plain raised number, not a second reference, so the note is
        // printed once. If "3.2" was the first note, its second mark shows 1.
        if (const auto known = numbers.constFind(key); known != numbers.cend()) {
            out +=
                QStringLiteral("<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:t>%1</w:t></w:r>")
                    .arg(*known);
            continue;
        }
        // The hash grows by one with each new note, which gives 1, 2, 3 in the order of the text,
        // the same order in which Word counts the references.
        const int number = int(numbers.size() + 1);
        numbers.insert(key, number);
        // A mark without an entry in `notes` still gets its footnote, with an empty text.
        written.append({number, notes.value(key)});
        out += QStringLiteral(
                   "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/><w:vertAlign w:val=\"superscript\"/>"
                   "</w:rPr><w:footnoteReference w:id=\"%1\"/></w:r>")
                   .arg(number);
    }
    if (copied > 0) {
        out += QStringView(document).mid(copied);
        document = std::move(out);
    }
    package.setPart(kDocumentPart, document.toUtf8());

    QString types;
    // Part, relationship and content type are added together, and only when the text refers to at
    // least one note.
    if (!written.isEmpty()) {
        package.setPart(kFootnotesPart, footnotesXml(written).toUtf8());
        relations.prepend(relationship(QStringLiteral("rIdVelloraFootnotes"), QStringLiteral("footnotes"),
                                       QStringLiteral("footnotes.xml")));
        types += QStringLiteral("<Override PartName=\"/word/footnotes.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml\"/>");
    }
    insertBefore(package, kRelsPart, QStringLiteral("</Relationships>"), relations);
    const QString existing = QString::fromUtf8(package.part(kTypesPart));
    // A set has no fixed order; sorting gives the same bytes for the same pictures on each run.
    QStringList sorted(extensions.cbegin(), extensions.cend());
    sorted.sort();
    for (const QString& extension : std::as_const(sorted)) {
        // The package format allows one default per extension, so one that is already declared is
        // not added again.
        if (existing.contains(QStringLiteral("Extension=\"") + extension + QLatin1Char('"')))
            continue;
        // Whatever is neither PNG nor GIF is declared as JPEG.
        const QString mime = extension == QLatin1String("png")   ? QStringLiteral("image/png")
                             : extension == QLatin1String("gif") ? QStringLiteral("image/gif")
                                                                 : QStringLiteral("image/jpeg");
        types += QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>").arg(extension, mime);
    }
    insertBefore(package, kTypesPart, QStringLiteral("</Types>"), types);
}

// Puts the editor's marks into the finished text. Run before postprocessDocx(), it would find no
// footnotes part, and the notes would stay without marks.
void applyEditorMarks(DocxPackage& package, const EditorMarks& marks)
{
    // One serial over both parts keeps the change ids unique in the package.
    int serial = 1000;
    package.setPart(kDocumentPart,
                    marks.applyToPart(QString::fromUtf8(package.part(kDocumentPart)), serial).toUtf8());
    if (package.has(kFootnotesPart))
        package.setPart(kFootnotesPart,
                        marks.applyToPart(QString::fromUtf8(package.part(kFootnotesPart)), serial).toUtf8());
    // The text has had its marks by now; without comments there is no further part to declare.
    if (marks.comments.isEmpty())
        return;
    package.setPart(QStringLiteral("word/comments.xml"), marks.commentsXML().toUtf8());
    // Word finds the comments through this relationship and reads them by the content type below,
    // so both go in along with the part.
    insertBefore(package, kRelsPart, QStringLiteral("</Relationships>"),
                 relationship(QStringLiteral("rIdVelloraComments"), QStringLiteral("comments"),
                              QStringLiteral("comments.xml")));
    insertBefore(package, kTypesPart, QStringLiteral("</Types>"),
                 QStringLiteral("<Override PartName=\"/word/comments.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.wordprocessingml.comments+xml\"/>"));
}

} // namespace Exporter
