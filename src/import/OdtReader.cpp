/*
 * Turns the bytes of an ODT package into an AttributedText. read() unpacks the content part, hands
 * the styles part to a Document and lets it walk the content. Styles go into hash tables before
 * the body is reached, because paragraph() and inlines() resolve them through chain() and apply()
 * on the way. The body is read by functions that call one another: blocks() to table() and
 * paragraph(), paragraph() to inlines(), and a note from there back to blocks(). They share one
 * reader position, the output pointer, the list stack, the table cell and the white-space flag.
 */
#include "import/OdtReader.h"

#include "import/PartStream.h"
#include "import/ReadFailure.h"
#include "import/XmlTree.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>

namespace OdtReader {

namespace {

constexpr double defaultSize = 12;
// Bounds chain(): two styles that name each other as parent would otherwise keep it appending
// without end.
constexpr int maxStyleChain = 32;

// One style's own settings. An empty size or optional means the style does not say, so apply()
// leaves what an outer style has set.
struct Style {
    QString parent;
    QString size; // as written: "12pt", "115%"
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<int> outline;
};

// A length in points; nothing for a unit we do not know.
std::optional<double> points(const QString& length)
{
    // Factors to points, from 72 points to the inch: "2.54cm" gives 2.54 * 72 / 2.54 = 72. No unit
    // here is the ending of another, so their order does not matter.
    static const QList<std::pair<QString, double>> units = {
        {QStringLiteral("pt"), 1},         {QStringLiteral("in"), 72}, {QStringLiteral("cm"), 72 / 2.54},
        {QStringLiteral("mm"), 72 / 25.4}, {QStringLiteral("pc"), 12}, {QStringLiteral("px"), 0.75}};
    for (const auto& [unit, factor] : units) {
        if (length.endsWith(unit)) {
            bool ok = false;
            const double value = length.chopped(unit.size()).toDouble(&ok);
            // Zero and negative lengths count as no length, so the caller keeps the size it had.
            if (ok && value > 0)
                return value * factor;
        }
    }
    return std::nullopt;
}

// Made for one document: the style tables, the body size and the paragraph count carry on from the
// constructor through text() and are not set back.
class Document : PartStream {
public:
    // The styles part's styles; the content's own come with its stream.
    explicit Document(const std::optional<QByteArray>& styles)
    {
        if (styles)
            XmlTree::forEach(*styles, {u"style", u"default-style", u"list-style"},
                             [this](const XmlNode& node) { readStyle(node); });
    }

    // The content part; its own styles come before its body.
    std::optional<AttributedText> text(const QByteArray& content, QString* error)
    {
        return walk(
            content,
            [this] {
                // readNextStartElement() returns false at the parent's end tag. Each loop
                // therefore ends at its own parent, provided the child was read or skipped to its
                // end first.
                while (m_reader->readNextStartElement()) {
                    if (at(u"automatic-styles") || at(u"styles")) {
                        while (m_reader->readNextStartElement()) {
                            // A style with the same family and name as one from the styles part
                            // replaces it, since both go through readStyle() into the same tables.
                            if (at(u"style") || at(u"default-style") || at(u"list-style"))
                                readStyle(XmlTree::readElement(*m_reader));
                            else
                                m_reader->skipCurrentElement();
                        }
                    } else if (at(u"body")) {
                        // The body size has to be settled here, after the styles and before the
                        // first paragraph, which starts from it. A default size in percent has
                        // nothing to relate to, so points() refuses it and defaultSize is used.
                        const auto paragraphDefault = m_defaults.constFind(QStringLiteral("paragraph"));
                        if (paragraphDefault != m_defaults.cend())
                            m_body = points(paragraphDefault->size).value_or(defaultSize);
                        while (m_reader->readNextStartElement()) {
                            if (at(u"text"))
                                blocks();
                            else
                                m_reader->skipCurrentElement();
                        }
                    } else {
                        m_reader->skipCurrentElement();
                    }
                }
            },
            error);
    }

private:
    // The family is part of the key because a paragraph style and a text style may bear the same
    // name: "paragraph/P1" and "text/P1" stay apart.
    static QString key(const QString& family, const QString& name) { return family + u'/' + name; }

    void readStyle(const XmlNode& node)
    {
        if (node.is(u"style") || node.is(u"default-style")) {
            Style style;
            style.parent = node.attribute(u"parent-style-name");
            if (const XmlNode* props = node.child(u"text-properties")) {
                style.size = props->attribute(u"font-size");
                const QString weight = props->attribute(u"font-weight");
                // A weight that is present always sets the flag, so "normal", which toInt() turns
                // into 0, switches off a bold from the parent. "700" gives true, "400" false.
                if (!weight.isEmpty())
                    style.bold = weight == QLatin1String("bold") || weight.toInt() >= 600;
                const QString fontStyle = props->attribute(u"font-style");
                if (!fontStyle.isEmpty())
                    style.italic = fontStyle == QLatin1String("italic") || fontStyle == QLatin1String("oblique");
            }
            bool ok = false;
            const int outline = node.attribute(u"default-outline-level").toInt(&ok);
            // Text that is not a number, an empty one included, leaves the outline unset, so that
            // paragraph() looks further up the chain.
            if (ok)
                style.outline = outline;
            const QString family = node.attribute(u"family");
            if (node.is(u"default-style"))
                m_defaults.insert(family, style);
            else
                m_styles.insert(key(family, node.attribute(u"name")), style);
        } else if (node.is(u"list-style")) {
            // One marker for each of ten levels. Levels that are not numbered, such as bullets,
            // keep the disc.
            QStringList markers(10, QStringLiteral("{disc}"));
            for (const XmlNode& level : node.children) {
                bool ok = false;
                // The file counts levels from 1, the list from 0: level "1" fills markers[0],
                // while "11" gives 10 and is passed over. A failed conversion is caught by ok.
                const int index = level.attribute(u"level").toInt(&ok) - 1;
                if (!ok || index < 0 || index >= markers.size())
                    continue;
                if (level.is(u"list-level-style-number"))
                    markers[index] = AttributedText::markerFormat(level.attribute(u"num-format"));
            }
            m_listStyles.insert(node.attribute(u"name"), markers);
        }
    }

    // The named style and its parents, then the family's default unless it is left out.
    QList<const Style*> chain(const QString& family, const QString& name, bool withDefault = true) const
    {
        // The pointers lead into m_styles and m_defaults, so they hold only until the next
        // readStyle(). For P1 with the parent Standard the result is P1, Standard, then the
        // family's default.
        QList<const Style*> result;
        QString current = name;
        while (!current.isEmpty() && result.size() < maxStyleChain) {
            const auto it = m_styles.constFind(key(family, current));
            // An unknown name ends the search, but the styles found so far and the default still
            // count.
            if (it == m_styles.cend())
                break;
            result.append(&*it);
            current = it->parent;
        }
        const auto fallback = m_defaults.constFind(family);
        if (withDefault && fallback != m_defaults.cend())
            result.append(&*fallback);
        return result;
    }

    // Applies the chain's properties onto the font, the outermost style first.
    void apply(const QList<const Style*>& styles, TextFont& font) const
    {
        // chain() puts the named style first, so walking backwards gives it the last word over its
        // parents and the default.
        for (auto it = styles.crbegin(); it != styles.crend(); ++it) {
            const Style* style = *it;
            // A percentage scales the size reached so far: from 12 points a parent's "150%" makes
            // 18, and a child's "50%" then makes 9. Applied in the other order, an absolute size
            // further out would wipe the percentage away.
            if (style->size.endsWith(u'%')) {
                bool ok = false;
                const double percent = style->size.chopped(1).toDouble(&ok);
                if (ok && percent > 0)
                    font.size *= percent / 100;
            } else if (const std::optional<double> size = points(style->size)) {
                font.size = *size;
            }
            if (style->bold)
                font.bold = *style->bold;
            if (style->italic)
                font.italic = *style->italic;
        }
    }

    // ----- the stream: each function starts at its element's start and ends at its end


    void blocks()
    {
        // Called at the start of whatever holds the blocks: the body text, a list item, a section,
        // a cell or a note body.
        while (m_reader->readNextStartElement()) {
            if (at(u"p") || at(u"h")) {
                paragraph();
            } else if (at(u"list")) {
                const QString style = attribute(u"style-name");
                // A nested list without a style name goes on with the style of the list around it.
                // The push happens in either case, because the height of the stack is the nesting
                // depth that paragraph() reads.
                m_listStack.append(style.isEmpty() && !m_listStack.isEmpty() ? m_listStack.last() : style);
                while (m_reader->readNextStartElement()) {
                    // The item's content goes back through blocks(), so a list inside it finds
                    // this one already on the stack.
                    if (at(u"list-item") || at(u"list-header"))
                        blocks();
                    else
                        m_reader->skipCurrentElement();
                }
                m_listStack.removeLast();
            } else if (at(u"table")) {
                table();
            } else if (at(u"section")) {
                // A section adds nothing of its own; its blocks join the text as if they stood
                // outside it.
                blocks();
            } else {
                m_reader->skipCurrentElement();
            }
        }
    }

    void table()
    {
        // The answer is kept for endTable(): were a nested table to clear the cell, the rest of
        // the outer cell's text would fall out of its table.
        const bool outermost = beginTable();
        int row = 0;
        rows(outermost, row);
        endTable(outermost);
    }

    // The rows of a table or of one of its row groups.
    void rows(bool outermost, int& row)
    {
        while (m_reader->readNextStartElement()) {
            if (at(u"table-header-rows") || at(u"table-rows") || at(u"table-row-group")) {
                // The row counter is passed by reference, so groups continue one count: after a
                // header group with one row, the first body row is number 1.
                rows(outermost, row);
                continue;
            }
            if (!at(u"table-row")) {
                m_reader->skipCurrentElement();
                continue;
            }
            int column = 0;
            while (m_reader->readNextStartElement()) {
                // A cell covered by a merged one still takes its column.
                if (at(u"covered-table-cell")) {
                    // Beside a cell spanning two columns, the real cell is column 0, the covered
                    // one takes 1, and the next real cell becomes 2.
                    ++column;
                    m_reader->skipCurrentElement();
                    continue;
                }
                if (!at(u"table-cell")) {
                    m_reader->skipCurrentElement();
                    continue;
                }
                // Cells of a nested table do not call enterCell(), so their paragraphs keep the
                // position of the outer cell.
                if (outermost)
                    enterCell(row, column);
                blocks();
                ++column;
            }
            ++row;
        }
    }

    void paragraph()
    {
        // The break goes between paragraphs, so the first one in a text gets none. note() starts
        // the count again for the same reason.
        if (m_paragraphs++ > 0)
            m_out->appendParagraphBreak();
        const QString styleName = attribute(u"style-name");
        const QList<const Style*> styles = chain(QStringLiteral("paragraph"), styleName);
        TextFont font{m_body, false, false};
        apply(styles, font);
        TextAttributes attributes;
        // A heading's level comes from its own attribute, else from the nearest style in the chain
        // that has one, else it is 1.
        if (at(u"h")) {
            bool ok = false;
            int level = attribute(u"outline-level").toInt(&ok);
            if (!ok) {
                level = 1;
                for (const Style* style : styles) {
                    if (style->outline) {
                        level = *style->outline;
                        break;
                    }
                }
            }
            // This overrides the size the styles gave, while their bold and italic stay.
            font.size = AttributedText::headingSize(level, m_body);
            if (level >= 1)
                attributes.heading = level;
        }
        attributes.font = font;
        attributes.cell = m_cell;
        // One marker for each open list, outermost first, each taken from that list's style at its
        // own depth. Two lists deep, a style with numbers on level 1 and bullets on level 2 gives
        // "{decimal}", "{disc}". An unknown style or a depth beyond ten falls back to the disc.
        if (!m_listStack.isEmpty()) {
            QStringList lists;
            for (qsizetype depth = 0; depth < m_listStack.size(); ++depth)
                lists.append(
                    m_listStyles.value(m_listStack.at(depth), QStringList(10, QStringLiteral("{disc}")))
                        .value(depth, QStringLiteral("{disc}")));
            attributes.lists = lists;
        }
        // Counts the paragraph's start as following a space, so that white space before its first
        // word is dropped.
        m_afterSpace = true;
        inlines(attributes);
    }

    void append(const QString& text, const TextAttributes& attributes)
    {
        // Text that collapsed to nothing must leave m_afterSpace as it was, and back() needs at
        // least one character.
        if (text.isEmpty())
            return;
        m_out->append(text, attributes);
        // The flag carries across element borders: "a " followed by a span with " b" gives "a b"
        // with one space.
        m_afterSpace = text.back() == u' ';
    }

    // Reads the note into a text of its own by pointing m_out at it, then puts the surrounding
    // state back.
    void note(const TextAttributes& attributes)
    {
        AttributedText text;
        AttributedText* outer = m_out;
        const qsizetype paragraphs = m_paragraphs;
        const QStringList listStack = m_listStack;
        const std::optional<TableCell> cell = m_cell;
        const bool afterSpace = m_afterSpace;
        m_out = &text;
        // The note starts clean: no break before its first paragraph, and neither the list nor the
        // cell its reference stands in.
        m_paragraphs = 0;
        m_listStack.clear();
        m_cell.reset();
        while (m_reader->readNextStartElement()) {
            // Other children, such as the citation mark, are left out of the note's text.
            if (at(u"note-body"))
                blocks();
            else
                m_reader->skipCurrentElement();
        }
        // m_out has to be put back before the note is appended, both to reach the outer text and
        // because the local one ends with this function.
        m_out = outer;
        m_paragraphs = paragraphs;
        m_listStack = listStack;
        m_cell = cell;
        m_afterSpace = afterSpace;
        m_out->appendNote(text, attributes);
    }

    // Reads mixed text and elements up to the end tag of the element it was called in. Each branch
    // uses up its child's end tag, so an end tag seen by this loop is its own.
    void inlines(const TextAttributes& attributes)
    {
        while (!m_reader->atEnd()) {
            const QXmlStreamReader::TokenType token = m_reader->readNext();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::Characters) {
                // ODF collapses white space as HTML does; <text:s> and <text:tab> write it out.
                QString collapsed;
                for (const QChar c : m_reader->text()) {
                    // The first character of a white-space run becomes one space and the rest go:
                    // "a \n b" gives "a b". At the start of a piece, m_afterSpace stands in for
                    // the character before.
                    const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                    if (!space)
                        collapsed += c;
                    else if (!(collapsed.isEmpty() ? m_afterSpace : collapsed.back() == u' '))
                        collapsed += u' ';
                }
                append(collapsed, attributes);
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (at(u"span")) {
                TextAttributes inner = attributes;
                // The font is always set here, because paragraph() fills it before the first call
                // and the copies keep it. Working on a copy ends the span's formatting with the
                // span.
                TextFont font = *attributes.font;
                // A span's sizes are relative to its paragraph, not to the text default.
                apply(chain(QStringLiteral("text"), attribute(u"style-name"), false), font);
                inner.font = font;
                inlines(inner);
            } else if (at(u"a")) {
                TextAttributes inner = attributes;
                const QString href = attribute(u"href");
                // Without a target the text keeps the link of the element around it, if there is
                // one.
                if (!href.isEmpty())
                    inner.link = href;
                inlines(inner);
            } else if (at(u"s")) {
                bool ok = false;
                // A missing count means one space and "3" means three. The upper bound keeps a
                // huge number from filling memory.
                const int count = attribute(u"c").toInt(&ok);
                append(QString(ok ? std::clamp(count, 1, 1000) : 1, u' '), attributes);
                m_reader->skipCurrentElement();
            } else if (at(u"tab")) {
                append(QStringLiteral("\t"), attributes);
                m_reader->skipCurrentElement();
            } else if (at(u"line-break")) {
                append(QStringLiteral("\n"), attributes);
                // Has to follow append(), which clears the flag for a newline; white space after
                // the break is then dropped.
                m_afterSpace = true;
                m_reader->skipCurrentElement();
            } else if (at(u"frame")) {
                // One object: a picture when it shows one (a captioned picture is a text box
                // around it), else a text box or an equation when it is one, else a picture.
                bool image = false;
                bool textBox = false;
                bool equation = false;
                // Looks through the names inside and leaves the reader at the frame's end, so
                // nothing in the frame is read as text.
                XmlTree::skipElement(*m_reader, [&](QStringView inside) {
                    image = image || inside == u"image";
                    textBox = textBox || inside == u"text-box";
                    equation = equation || inside == u"math";
                });
                if (!image && textBox) {
                    m_out->omit(AttributedText::Omission::textBox);
                } else if (!image && equation) {
                    m_out->omit(AttributedText::Omission::equation);
                } else {
                    TextAttributes picture = attributes;
                    picture.attachment = true;
                    append(QString(QChar::ObjectReplacementCharacter), picture);
                }
            } else if (at(u"note")) {
                note(attributes);
            } else if (at(u"annotation")) {
                m_out->omit(AttributedText::Omission::comment);
                m_reader->skipCurrentElement();
            } else if (at(u"tracked-changes") || at(u"bookmark-start") || at(u"bookmark-end") ||
                       at(u"annotation-end")) {
                m_reader->skipCurrentElement();
            } else {
                // An unknown element is transparent: its text joins the paragraph with the
                // formatting around it.
                inlines(attributes);
            }
        }
    }

    // By key(), that is family and name; m_defaults goes by family alone and m_listStyles by the
    // list style's name.
    QHash<QString, Style> m_styles;
    QHash<QString, Style> m_defaults;
    QHash<QString, QStringList> m_listStyles;
    // The style names of the lists now open, outermost first.
    QStringList m_listStack;
    double m_body = defaultSize;

    qsizetype m_paragraphs = 0;
    bool m_afterSpace = true;
};

} // namespace

std::optional<AttributedText> read(const QByteArray& bytes, QString* error)
{
    const ZipReader zip(bytes, PartStream::maxPartBytes);
    QString reason;
    const std::optional<QByteArray> contentBytes =
        zip.isOpen() ? PartStream::read(zip, QStringLiteral("content.xml"), QStringLiteral("OpenDocument"), &reason)
                     : std::nullopt;
    // PartStream::read() gives a reason only for a part that is too large. An empty one therefore
    // means that the package or its content part could not be read, and the general message is
    // used.
    if (!contentBytes)
        return readFailure(error, !reason.isEmpty() ? reason
                                                    : QCoreApplication::translate(
                                                          "OdtReader", "Soubor není dokument OpenDocument (ODT)."));
    // Only the content part is required: with no styles part the document goes by the styles in
    // its content.
    std::optional<AttributedText> text =
        Document(zip.read(QStringLiteral("styles.xml"))).text(*contentBytes, &reason);
    if (!text)
        return readFailure(
            error, QCoreApplication::translate("OdtReader", "Text dokumentu OpenDocument nelze přečíst: %1")
                       .arg(reason));
    return text;
}

} // namespace OdtReader
