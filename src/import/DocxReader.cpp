/*
 * Reads the main text of a DOCX package into an AttributedText. read() opens the archive, finds
 * the main part and builds a Document, whose constructor loads link targets, styles, numbering and
 * notes before text() walks the body as a stream. On the way down, setParagraph() works out what
 * holds for a whole paragraph, and run() refines it for each stretch and appends to m_out. The
 * walking functions share one XML reader, so each must consume exactly its own element, or its
 * caller loses its place.
 */
#include "import/DocxReader.h"

#include "import/PartStream.h"
#include "import/ReadFailure.h"
#include "import/XmlTree.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>
#include <QRegularExpression>

namespace DocxReader {

namespace {

// Word's size when a document names none.
constexpr double wordDefaultSize = 10;
// Ends the walk through styles that are based on each other in a circle.
constexpr int maxStyleChain = 32;

// Font properties of one layer of formatting. An unset value means that the layer says nothing and
// the layer below shows through, which is different from false.
struct RunProps {
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;

    // Lays the other properties on top of these: 11 points and bold, overlaid with 14 points
    // alone, give 14 points and bold.
    void over(const RunProps& other)
    {
        if (other.size)
            size = other.size;
        if (other.bold)
            bold = other.bold;
        if (other.italic)
            italic = other.italic;
    }
};

// A style as it is written, without what it inherits; chain() follows basedOn when the style is
// used, so styles may come in any order.
struct Style {
    QString basedOn;
    QString name;
    RunProps run;
    std::optional<int> outline;
    QString numId;
    std::optional<int> numLevel;
};

// Anything but the four words for off is on, so a toggle without a value counts as on.
bool isOn(const XmlNode& toggle)
{
    const QString value = toggle.attribute(u"val").toLower();
    return value != QLatin1String("0") && value != QLatin1String("false") && value != QLatin1String("off") &&
           value != QLatin1String("none");
}

RunProps runProps(const XmlNode* rPr)
{
    RunProps props;
    if (!rPr)
        return props;
    if (const XmlNode* b = rPr->child(u"b"))
        props.bold = isOn(*b);
    if (const XmlNode* i = rPr->child(u"i"))
        props.italic = isOn(*i);
    if (const XmlNode* sz = rPr->child(u"sz")) {
        // Word states sizes in half-points, so 24 is 12 points. A size that is unreadable or not
        // positive stays unset, and the inherited one holds.
        bool ok = false;
        const double halfPoints = sz->attribute(u"val").toDouble(&ok);
        if (ok && halfPoints > 0)
            props.size = halfPoints / 2;
    }
    return props;
}

// Takes a null node, so callers can pass the result of child() on without a check.
std::optional<int> intValue(const XmlNode* node)
{
    if (!node)
        return std::nullopt;
    bool ok = false;
    const int value = node->attribute(u"val").toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Holds the lookup tables of one package and the state of the walk through it. One object serves
// for one text(), because the notes are moved out of their tables as they are referred to.
class Document : PartStream {
public:
    Document(const ZipReader& zip, const QString& mainPart) : m_zip(zip)
    {
        // For word/document.xml the folder is word/ and the relationships are in
        // word/_rels/document.xml.rels. Without a slash the position is -1, so the name is taken
        // from 0, which is the whole of it.
        const int slash = mainPart.lastIndexOf(u'/');
        m_folder = slash >= 0 ? mainPart.left(slash + 1) : QString();
        const QString fileName = mainPart.mid(slash + 1);
        readRelationships(m_folder + QStringLiteral("_rels/") + fileName + QStringLiteral(".rels"));
        // Styles and numbering must be loaded before the notes, because the paragraphs of a note
        // are resolved through them while they are read.
        readStyles(m_folder + QStringLiteral("styles.xml"));
        readNumbering(m_folder + QStringLiteral("numbering.xml"));
        readNotes(m_folder + QStringLiteral("footnotes.xml"), u"footnote", m_footnotes);
        readNotes(m_folder + QStringLiteral("endnotes.xml"), u"endnote", m_endnotes);
    }

    // The text of the main part, read as a stream: nothing of the document is held but the text
    // made of it. Nothing, with the reason, when the part is no well-formed XML.
    std::optional<AttributedText> text(const QByteArray& document, QString* error)
    {
        return walk(
            document,
            [this] {
                while (m_reader->readNextStartElement()) {
                    if (at(u"body"))
                        blocks();
                    else
                        m_reader->skipCurrentElement();
                }
            },
            error);
    }

private:
    // The reason for a failure is dropped, as the parts read this way are optional: each caller
    // just leaves its table empty.
    std::optional<QByteArray> part(const QString& name) const { return PartStream::read(m_zip, name, {}, nullptr); }

    void readRelationships(const QString& name)
    {
        const std::optional<QByteArray> bytes = part(name);
        if (!bytes)
            return;
        XmlTree::forEach(*bytes, {u"Relationship"}, [this](const XmlNode& rel) {
            // Only the end of the type is compared, because the strict and the transitional form
            // of the format use different namespaces in front of it.
            if (rel.attribute(u"Type").endsWith(QLatin1String("/hyperlink")))
                m_links.insert(rel.attribute(u"Id"), rel.attribute(u"Target"));
        });
    }

    void readStyles(const QString& name)
    {
        const std::optional<QByteArray> bytes = part(name);
        if (!bytes)
            return;
        XmlTree::forEach(*bytes, {u"docDefaults", u"style"}, [this](const XmlNode& node) {
            if (node.is(u"docDefaults")) {
                if (const XmlNode* rPrDefault = node.child(u"rPrDefault"))
                    m_defaults = runProps(rPrDefault->child(u"rPr"));
                return;
            }
            Style style;
            const QString id = node.attribute(u"styleId");
            if (const XmlNode* basedOn = node.child(u"basedOn"))
                style.basedOn = basedOn->attribute(u"val");
            if (const XmlNode* styleName = node.child(u"name"))
                style.name = styleName->attribute(u"val");
            style.run = runProps(node.child(u"rPr"));
            if (const XmlNode* pPr = node.child(u"pPr")) {
                style.outline = intValue(pPr->child(u"outlineLvl"));
                if (const XmlNode* numPr = pPr->child(u"numPr")) {
                    if (const XmlNode* numId = numPr->child(u"numId"))
                        style.numId = numId->attribute(u"val");
                    style.numLevel = intValue(numPr->child(u"ilvl"));
                }
            }
            const QString type = node.attribute(u"type");
            // Paragraphs that name no style use this one, and its size is the measure of body
            // text.
            if (node.attribute(u"default") == QLatin1String("1") && type == QLatin1String("paragraph"))
                m_defaultParagraphStyle = id;
            m_styles.insert(id, style);
        });
    }

    void readNumbering(const QString& name)
    {
        const std::optional<QByteArray> bytes = part(name);
        if (!bytes)
            return;
        // A paragraph refers to a num, which refers to an abstractNum that holds the levels. Both
        // are collected first and joined after the pass, so their order in the part does not
        // matter.
        QHash<QString, QStringList> abstracts;
        QHash<QString, QString> nums;
        XmlTree::forEach(*bytes, {u"abstractNum", u"num"}, [&](const XmlNode& node) {
            if (node.is(u"num")) {
                if (const XmlNode* abstract = node.child(u"abstractNumId"))
                    nums.insert(node.attribute(u"numId"), abstract->attribute(u"val"));
                return;
            }
            // Nine levels, numbered 0 to 8. A level that is missing or states no format keeps the
            // disc.
            QStringList markers(9, QStringLiteral("{disc}"));
            for (const XmlNode* level : node.elements(u"lvl")) {
                bool ok = false;
                const int index = level->attribute(u"ilvl").toInt(&ok);
                if (!ok || index < 0 || index >= markers.size())
                    continue;
                if (const XmlNode* format = level->child(u"numFmt"))
                    markers[index] = format->attribute(u"val") == QLatin1String("bullet")
                                         ? QStringLiteral("{disc}")
                                         : AttributedText::markerFormat(format->attribute(u"val"));
            }
            abstracts.insert(node.attribute(u"abstractNumId"), markers);
        });
        for (auto it = nums.cbegin(); it != nums.cend(); ++it)
            m_numbering.insert(it.key(), abstracts.value(it.value()));
    }

    // The notes of a notes part by their ids; Word's separator lines are no notes.
    void readNotes(const QString& name, QStringView element, QHash<QString, AttributedText>& notes)
    {
        const std::optional<QByteArray> bytes = part(name);
        if (!bytes)
            return;
        // A note has no notes of its own.
        m_readingNotes = true;
        // A damaged notes part leaves the notes read until then.
        walk(
            *bytes,
            [&] {
                // While a note is read, m_out points at a local text. It has to be put back after
                // the loop, when that local is gone.
                AttributedText* part = m_out;
                while (m_reader->readNextStartElement()) {
                    const QString type = attribute(u"type");
                    if (!at(element) || (!type.isEmpty() && type != QLatin1String("normal"))) {
                        m_reader->skipCurrentElement();
                        continue;
                    }
                    const QString id = attribute(u"id");
                    AttributedText note;
                    m_out = &note;
                    // Starts the count again for each note, so that its first paragraph gets no
                    // line feed in front.
                    m_paragraphs = 0;
                    blocks();
                    notes.insert(id, note);
                }
                m_out = part;
            },
            nullptr);
        m_readingNotes = false;
        m_paragraphs = 0;
    }

    // The style and those it is based on, the style itself first.
    QList<const Style*> chain(const QString& id) const
    {
        // The pointers lead into m_styles, so nothing may be inserted there while they are in use;
        // readStyles() has finished before the first call. An unknown style ends the chain, and an
        // empty id gives an empty one.
        QList<const Style*> result;
        QString current = id;
        while (!current.isEmpty() && result.size() < maxStyleChain) {
            const auto it = m_styles.constFind(current);
            if (it == m_styles.cend())
                break;
            result.append(&*it);
            current = it->basedOn;
        }
        return result;
    }

    RunProps styleRun(const QString& id) const
    {
        RunProps props;
        const QList<const Style*> styles = chain(id);
        // Goes from the most basic style to the style itself, so the nearest statement wins.
        for (auto it = styles.crbegin(); it != styles.crend(); ++it)
            props.over((*it)->run);
        return props;
    }

    // The paragraph's own outline level comes first, then the nearest style that states one or is
    // named as a heading. Outline levels count from 0 and the result from 1: a style named
    // "heading 2" gives outline 1 and so level 2. A paragraph that states level 9 itself is body
    // text even in a heading style, because the styles are then not asked.
    std::optional<int> headingLevel(const XmlNode* pPr, const QString& styleId) const
    {
        std::optional<int> outline = pPr ? intValue(pPr->child(u"outlineLvl")) : std::nullopt;
        for (const Style* style : chain(styleId)) {
            if (outline)
                break;
            outline = style->outline;
            if (!outline) {
                static const QRegularExpression headingName(
                    QStringLiteral("^heading\\s*([1-9])$"),
                    QRegularExpression::CaseInsensitiveOption |
                        QRegularExpression::UseUnicodePropertiesOption);
                const QRegularExpressionMatch match = headingName.match(style->name);
                if (match.hasMatch())
                    outline = match.captured(1).toInt() - 1;
            }
        }
        // Level 9 is Word's body text.
        if (!outline || *outline < 0 || *outline >= 9)
            return std::nullopt;
        return *outline + 1;
    }

    // The paragraph's own numbering comes before that of its styles, and number and level are
    // settled separately: a paragraph that states only a level takes the number from its style and
    // keeps its level. The number "0" takes a paragraph out of the list its style would put it in;
    // as it is not empty, it also stops the search.
    std::optional<QStringList> lists(const XmlNode* pPr, const QString& styleId) const
    {
        QString numId;
        std::optional<int> level;
        if (const XmlNode* numPr = pPr ? pPr->child(u"numPr") : nullptr) {
            if (const XmlNode* id = numPr->child(u"numId"))
                numId = id->attribute(u"val");
            level = intValue(numPr->child(u"ilvl"));
        }
        for (const Style* style : chain(styleId)) {
            if (!numId.isEmpty())
                break;
            numId = style->numId;
            if (!level)
                level = style->numLevel;
        }
        if (numId.isEmpty() || numId == QLatin1String("0") || !m_numbering.contains(numId))
            return std::nullopt;
        const QStringList markers = m_numbering.value(numId);
        // A paragraph on level 1 gets the first two markers, its own and that of the list around
        // it.
        return markers.mid(0, std::clamp(level.value_or(0), 0, int(markers.size()) - 1) + 1);
    }

    // ----- the stream: each function starts at its element's start and ends at its end


    void blocks()
    {
        while (m_reader->readNextStartElement()) {
            if (at(u"p")) {
                paragraph();
            } else if (at(u"tbl")) {
                table();
            } else if (at(u"sdt")) {
                structured(&Document::blocks);
            } else if (at(u"customXml") || at(u"ins") || at(u"moveTo")) {
                // Inserted and moved-in paragraphs are read like plain ones. Deleted and
                // moved-away ones reach the last branch and are left out.
                blocks();
            } else {
                m_reader->skipCurrentElement();
            }
        }
    }

    // A content control: its content, its properties skipped.
    void structured(void (Document::*content)())
    {
        // The content function is passed in because a control can stand among paragraphs as well
        // as within one.
        while (m_reader->readNextStartElement()) {
            if (at(u"sdtContent"))
                (this->*content)();
            else
                m_reader->skipCurrentElement();
        }
    }

    // Only the outermost table sets cells. The paragraphs of a table inside a cell keep the place
    // of the outer cell, so their text stays there.
    void table()
    {
        const bool outermost = beginTable();
        int row = 0;
        while (m_reader->readNextStartElement()) {
            if (!at(u"tr")) {
                m_reader->skipCurrentElement();
                continue;
            }
            int column = 0;
            while (m_reader->readNextStartElement()) {
                if (!at(u"tc")) {
                    m_reader->skipCurrentElement();
                    continue;
                }
                if (outermost)
                    enterCell(row, column);
                // The width of a cell moves the next one on: after a cell in column 0 that spans
                // 2, the next stands in column 2. The limit of 64 keeps a stated span from running
                // the column number up.
                int span = 1;
                while (m_reader->readNextStartElement()) {
                    if (at(u"tcPr")) {
                        const XmlNode tcPr = XmlTree::readElement(*m_reader);
                        span = std::clamp(intValue(tcPr.child(u"gridSpan")).value_or(1), 1, 64);
                    } else if (at(u"p")) {
                        paragraph();
                    } else if (at(u"tbl")) {
                        table();
                    } else if (at(u"sdt")) {
                        structured(&Document::blocks);
                    } else {
                        m_reader->skipCurrentElement();
                    }
                }
                column += span;
            }
            ++row;
        }
        endTable(outermost);
    }

    void paragraph()
    {
        // The line feed goes in front of each paragraph but the first, so the text does not end
        // with an extra one.
        if (m_paragraphs++ > 0)
            m_out->appendParagraphBreak();
        // Sets the defaults for a paragraph without properties, which would otherwise keep the
        // heading and lists of the one before. When pPr follows, the second call replaces them
        // all.
        setParagraph(nullptr);
        // m_fieldLink is not reset here, since a field may run over several paragraphs until its
        // end mark.
        m_link.reset();
        while (m_reader->readNextStartElement()) {
            if (at(u"pPr")) {
                const XmlNode pPr = XmlTree::readElement(*m_reader);
                setParagraph(&pPr);
            } else {
                inlineElement();
            }
        }
    }

    void setParagraph(const XmlNode* pPr)
    {
        QString styleId = m_defaultParagraphStyle;
        if (const XmlNode* pStyle = pPr ? pPr->child(u"pStyle") : nullptr)
            styleId = pStyle->attribute(u"val");
        // Layers from weak to strong: document defaults, default paragraph style, the paragraph's
        // own style. With defaults of 11 points, a default style of 12 and an own style that says
        // only bold, the result is 12 points bold.
        m_paragraph = m_defaults;
        m_paragraph.over(styleRun(m_defaultParagraphStyle));
        if (styleId != m_defaultParagraphStyle)
            m_paragraph.over(styleRun(styleId));
        // The size of body text, against which headings are scaled: the default style's, else the
        // document's, else Word's 10 points.
        m_body = m_defaults.size.value_or(wordDefaultSize);
        if (const auto normal = styleRun(m_defaultParagraphStyle).size)
            m_body = *normal;
        m_heading = headingLevel(pPr, styleId);
        m_lists = lists(pPr, styleId);
    }

    void inlines()
    {
        while (m_reader->readNextStartElement())
            inlineElement();
    }

    void inlineElement()
    {
        if (at(u"r")) {
            run();
        } else if (at(u"hyperlink")) {
            // The link around this one is restored afterwards, so text behind the element does not
            // stay linked. An id without a known target leaves the outer link as it is.
            const std::optional<QString> outer = m_link;
            const QString id = attribute(u"id");
            if (!id.isEmpty() && m_links.contains(id))
                m_link = m_links.value(id);
            inlines();
            m_link = outer;
        } else if (at(u"fldSimple")) {
            const std::optional<QString> outer = m_link;
            // A field that is no hyperlink still has its result read as text, under whatever link
            // surrounds it.
            if (const std::optional<QString> target = AttributedText::hyperlinkFieldTarget(
                    attribute(u"instr")))
                m_link = target;
            inlines();
            m_link = outer;
        } else if (at(u"sdt")) {
            structured(&Document::inlines);
        } else if (at(u"ins") || at(u"moveTo") || at(u"smartTag") || at(u"customXml")) {
            // Tracked insertions count as accepted. Deletions and the old place of moved text fall
            // through to the last branch and are skipped.
            inlines();
        } else if (at(u"oMath") || at(u"oMathPara")) {
            m_out->omit(AttributedText::Omission::equation);
            m_reader->skipCurrentElement();
        } else {
            m_reader->skipCurrentElement();
        }
    }

    TextAttributes runAttributes(const XmlNode* rPr) const
    {
        // The character style goes over the paragraph's properties and the run's direct formatting
        // over both.
        RunProps props = m_paragraph;
        if (const XmlNode* rStyle = rPr ? rPr->child(u"rStyle") : nullptr)
            props.over(styleRun(rStyle->attribute(u"val")));
        props.over(runProps(rPr));
        TextAttributes attributes;
        // In a heading the computed size replaces the stated one, while bold and italic are kept
        // as the document has them.
        attributes.font = TextFont{m_heading ? AttributedText::headingSize(*m_heading, m_body)
                                             : props.size.value_or(m_body),
                                   props.bold.value_or(false), props.italic.value_or(false)};
        attributes.lists = m_lists;
        attributes.heading = m_heading;
        attributes.cell = m_cell;
        return attributes;
    }

    void run()
    {
        // Used when the run has no properties of its own; otherwise they are replaced as soon as
        // rPr is met.
        TextAttributes attributes = runAttributes(nullptr);
        while (m_reader->readNextStartElement()) {
            // Set anew for each child, because reading rPr replaces the attributes, link included,
            // and a field mark in the same run can open or close a link. The link of a field wins
            // over that of an enclosing element.
            attributes.link = m_fieldLink ? m_fieldLink : m_link;
            if (at(u"rPr")) {
                const XmlNode rPr = XmlTree::readElement(*m_reader);
                attributes = runAttributes(&rPr);
            } else if (at(u"fldChar")) {
                const QString type = attribute(u"fldCharType");
                if (type == QLatin1String("begin")) {
                    // A field comes as marks in the order begin, instruction, separate, result,
                    // end, often spread over several runs, so its state is kept in members. The
                    // instruction may be split as well and is judged only at separate.
                    m_instruction.clear();
                    m_inInstruction = true;
                } else if (type == QLatin1String("separate")) {
                    m_inInstruction = false;
                    m_fieldLink = AttributedText::hyperlinkFieldTarget(m_instruction);
                } else if (type == QLatin1String("end")) {
                    m_inInstruction = false;
                    m_fieldLink.reset();
                }
                m_reader->skipCurrentElement();
            } else if (at(u"instrText")) {
                // Read before the length is checked, since the reader has to get past the element
                // in either case.
                const QString instruction = elementText();
                // A field instruction is a line of words; a longer one is no link.
                if (m_instruction.size() < 4096)
                    m_instruction += instruction;
            } else if (m_inInstruction) {
                // Between begin and separate nothing is text. The field marks are tested before
                // this branch; otherwise separate and end would be skipped too, and the text after
                // them with them.
                m_reader->skipCurrentElement();
            } else if (at(u"t")) {
                m_out->append(elementText(), attributes);
            } else if (at(u"tab") || at(u"ptab")) {
                m_out->append(QStringLiteral("\t"), attributes);
                m_reader->skipCurrentElement();
            } else if (at(u"br")) {
                const bool page = attribute(u"type") == u"page";
                // Only a page break becomes a form feed; a column break is treated like a line
                // break.
                m_out->append(page ? QStringLiteral("\f") : QStringLiteral("\n"), attributes);
                m_reader->skipCurrentElement();
            } else if (at(u"cr")) {
                m_out->append(QStringLiteral("\n"), attributes);
                m_reader->skipCurrentElement();
            } else if (at(u"noBreakHyphen")) {
                m_out->append(QString(QChar(0x2011)), attributes);
                m_reader->skipCurrentElement();
            } else if (at(u"footnoteReference") || at(u"endnoteReference")) {
                const bool footnote = at(u"footnoteReference");
                const QString id = attribute(u"id");
                // Footnotes and endnotes are numbered apart in the file, so both may have an id 2.
                // The prefix keeps them distinct as f2 and e2, while the numbers given out by
                // appendNote run through both kinds.
                const QString key = (footnote ? u'f' : u'e') + id;
                // take() below moves the text out of this table, so later references must be found
                // through m_noteNumbers, which is asked first. A reference to an unknown id, or
                // one within a note, adds nothing.
                QHash<QString, AttributedText>& notes = footnote ? m_footnotes : m_endnotes;
                // A note referred to again keeps its number; its text is kept once.
                if (const auto number = m_noteNumbers.constFind(key); number != m_noteNumbers.cend())
                    m_out->appendNoteReference(*number, attributes);
                else if (notes.contains(id) && !m_readingNotes)
                    m_noteNumbers.insert(key, m_out->appendNote(notes.take(id), attributes));
                m_reader->skipCurrentElement();
            } else if (at(u"commentReference")) {
                m_out->omit(AttributedText::Omission::comment);
                m_reader->skipCurrentElement();
            } else if (at(u"drawing") || at(u"pict") || at(u"object") || at(u"AlternateContent")) {
                // One object, in whichever forms it comes (a shape and its copy for older readers):
                // a picture when it shows one, else a text box when it holds one, else a picture.
                bool image = false;
                bool textBox = false;
                // The whole object is consumed here and only the names of its elements are looked
                // at, so text inside a shape does not get into the paragraph.
                XmlTree::skipElement(*m_reader, [&](QStringView inside) {
                    image = image || inside == u"blip" || inside == u"imagedata";
                    textBox = textBox || inside == u"txbxContent";
                });
                if (textBox && !image) {
                    m_out->omit(AttributedText::Omission::textBox);
                } else {
                    TextAttributes picture = attributes;
                    // The stretch gets one placeholder character, and the flag tells the
                    // conversion that it is no text. The copy keeps the flag off the rest of the
                    // run.
                    picture.attachment = true;
                    m_out->append(QString(QChar::ObjectReplacementCharacter), picture);
                }
            } else {
                m_reader->skipCurrentElement();
            }
        }
    }

    // By default the reader raises an error on a child element in here, and the loops over
    // readNextStartElement then end.
    QString elementText() { return m_reader->readElementText(); }

    // Only referred to, so the archive must outlive the Document.
    const ZipReader& m_zip;
    QString m_folder;
    RunProps m_defaults;
    QString m_defaultParagraphStyle;
    QHash<QString, Style> m_styles;
    QHash<QString, QStringList> m_numbering;
    QHash<QString, QString> m_links;
    QHash<QString, AttributedText> m_footnotes;
    QHash<QString, AttributedText> m_endnotes;
    QHash<QString, int> m_noteNumbers;
    bool m_readingNotes = false;

    // Paragraphs begun in the text that m_out points at, be it the body or a single note.
    qsizetype m_paragraphs = 0;
    // This and the next three members describe the current paragraph and are written by
    // setParagraph().
    RunProps m_paragraph;
    double m_body = wordDefaultSize;
    std::optional<int> m_heading;
    std::optional<QStringList> m_lists;
    std::optional<QString> m_link;
    // Holds from the separate mark of a hyperlink field to its end mark, across runs and
    // paragraphs.
    std::optional<QString> m_fieldLink;
    QString m_instruction;
    bool m_inInstruction = false;
};

QString mainPartName(const ZipReader& zip)
{
    QString found;
    if (const std::optional<QByteArray> rels = zip.read(QStringLiteral("_rels/.rels"))) {
        XmlTree::forEach(*rels, {u"Relationship"}, [&](const XmlNode& rel) {
            // The first relationship whose target is in the archive wins; one that points to an
            // absent part is passed over and the search goes on.
            if (!found.isEmpty() || !rel.attribute(u"Type").endsWith(QLatin1String("/officeDocument")))
                return;
            QString target = rel.attribute(u"Target");
            // Targets may be written from the root of the package, but names in the archive have
            // no leading slash.
            while (target.startsWith(u'/'))
                target.remove(0, 1);
            if (zip.contains(target))
                found = target;
        });
    }
    // The usual place is tried when the relationships lead nowhere; if it is absent too, read()
    // reports the failure.
    return found.isEmpty() ? QStringLiteral("word/document.xml") : found;
}

} // namespace

std::optional<AttributedText> read(const QByteArray& bytes, QString* error)
{
    const ZipReader zip(bytes, PartStream::maxPartBytes);
    if (!zip.isOpen())
        return readFailure(error,
                           QCoreApplication::translate("DocxReader", "Soubor není dokument Word (DOCX)."));
    const QString mainPart = mainPartName(zip);
    QString reason;
    const std::optional<QByteArray> documentBytes = PartStream::read(zip, mainPart, QStringLiteral("Word"), &reason);
    // An empty reason means that the read gave no explanation, and the message about missing text
    // stands in for it.
    if (!documentBytes)
        return readFailure(error, !reason.isEmpty() ? reason
                                                    : QCoreApplication::translate(
                                                          "DocxReader", "V dokumentu Word chybí jeho text."));
    // The Document is a temporary, so its tables are freed once the text is made.
    std::optional<AttributedText> text = Document(zip, mainPart).text(*documentBytes, &reason);
    if (!text)
        return readFailure(
            error,
            QCoreApplication::translate("DocxReader", "Text dokumentu Word nelze přečíst: %1").arg(reason));
    return text;
}

} // namespace DocxReader
