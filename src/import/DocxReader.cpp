#include "import/DocxReader.h"

#include "import/ReadFailure.h"
#include "import/XmlTree.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace DocxReader {

namespace {

// Word's size when a document names none.
constexpr double wordDefaultSize = 10;
constexpr int maxStyleChain = 32;

struct RunProps {
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;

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

struct Style {
    QString basedOn;
    QString name;
    RunProps run;
    std::optional<int> outline;
    QString numId;
    std::optional<int> numLevel;
};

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
        bool ok = false;
        const double halfPoints = sz->attribute(u"val").toDouble(&ok);
        if (ok && halfPoints > 0)
            props.size = halfPoints / 2;
    }
    return props;
}

std::optional<int> intValue(const XmlNode* node)
{
    if (!node)
        return std::nullopt;
    bool ok = false;
    const int value = node->attribute(u"val").toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

class Document {
public:
    Document(const ZipReader& zip, const QString& mainPart) : m_zip(zip)
    {
        const int slash = mainPart.lastIndexOf(u'/');
        const QString folder = slash >= 0 ? mainPart.left(slash + 1) : QString();
        const QString fileName = mainPart.mid(slash + 1);
        readRelationships(folder + QStringLiteral("_rels/") + fileName + QStringLiteral(".rels"));
        readStyles(part(folder + QStringLiteral("styles.xml")));
        readNumbering(part(folder + QStringLiteral("numbering.xml")));
    }

    AttributedText text(const XmlNode& document)
    {
        if (const XmlNode* body = document.child(u"body"))
            blocks(*body);
        return m_text;
    }

private:
    std::optional<XmlNode> part(const QString& name) const
    {
        const std::optional<QByteArray> bytes = m_zip.read(name);
        return bytes ? XmlTree::parse(*bytes) : std::nullopt;
    }

    void readRelationships(const QString& name)
    {
        const std::optional<XmlNode> rels = part(name);
        if (!rels)
            return;
        for (const XmlNode* rel : rels->elements(u"Relationship")) {
            if (rel->attribute(u"Type").endsWith(QLatin1String("/hyperlink")))
                m_links.insert(rel->attribute(u"Id"), rel->attribute(u"Target"));
        }
    }

    void readStyles(const std::optional<XmlNode>& styles)
    {
        if (!styles)
            return;
        if (const XmlNode* defaults = styles->child(u"docDefaults")) {
            if (const XmlNode* rPrDefault = defaults->child(u"rPrDefault"))
                m_defaults = runProps(rPrDefault->child(u"rPr"));
        }
        for (const XmlNode* node : styles->elements(u"style")) {
            Style style;
            const QString id = node->attribute(u"styleId");
            if (const XmlNode* basedOn = node->child(u"basedOn"))
                style.basedOn = basedOn->attribute(u"val");
            if (const XmlNode* name = node->child(u"name"))
                style.name = name->attribute(u"val");
            style.run = runProps(node->child(u"rPr"));
            if (const XmlNode* pPr = node->child(u"pPr")) {
                style.outline = intValue(pPr->child(u"outlineLvl"));
                if (const XmlNode* numPr = pPr->child(u"numPr")) {
                    if (const XmlNode* numId = numPr->child(u"numId"))
                        style.numId = numId->attribute(u"val");
                    style.numLevel = intValue(numPr->child(u"ilvl"));
                }
            }
            const QString type = node->attribute(u"type");
            if (node->attribute(u"default") == QLatin1String("1") && type == QLatin1String("paragraph"))
                m_defaultParagraphStyle = id;
            m_styles.insert(id, style);
        }
    }

    void readNumbering(const std::optional<XmlNode>& numbering)
    {
        if (!numbering)
            return;
        QHash<QString, QStringList> abstracts;
        for (const XmlNode* abstract : numbering->elements(u"abstractNum")) {
            QStringList markers(9, QStringLiteral("{disc}"));
            for (const XmlNode* level : abstract->elements(u"lvl")) {
                bool ok = false;
                const int index = level->attribute(u"ilvl").toInt(&ok);
                if (!ok || index < 0 || index >= markers.size())
                    continue;
                if (const XmlNode* format = level->child(u"numFmt"))
                    markers[index] = format->attribute(u"val") == QLatin1String("bullet")
                                         ? QStringLiteral("{disc}")
                                         : AttributedText::markerFormat(format->attribute(u"val"));
            }
            abstracts.insert(abstract->attribute(u"abstractNumId"), markers);
        }
        for (const XmlNode* num : numbering->elements(u"num")) {
            if (const XmlNode* abstract = num->child(u"abstractNumId"))
                m_numbering.insert(num->attribute(u"numId"), abstracts.value(abstract->attribute(u"val")));
        }
    }

    // The style and those it is based on, the style itself first.
    QList<const Style*> chain(const QString& id) const
    {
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
        for (auto it = styles.crbegin(); it != styles.crend(); ++it)
            props.over((*it)->run);
        return props;
    }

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
        return markers.mid(0, std::clamp(level.value_or(0), 0, int(markers.size()) - 1) + 1);
    }

    void blocks(const XmlNode& parent)
    {
        for (const XmlNode& node : parent.children) {
            if (node.is(u"p")) {
                paragraph(node);
            } else if (node.is(u"tbl")) {
                for (const XmlNode* row : node.elements(u"tr")) {
                    for (const XmlNode* cell : row->elements(u"tc"))
                        blocks(*cell);
                }
            } else if (node.is(u"sdt")) {
                if (const XmlNode* content = node.child(u"sdtContent"))
                    blocks(*content);
            } else if (node.is(u"customXml") || node.is(u"ins") || node.is(u"moveTo")) {
                blocks(node);
            }
        }
    }

    void paragraph(const XmlNode& p)
    {
        if (m_paragraphs++ > 0)
            m_text.append(QStringLiteral("\n"), {});
        const XmlNode* pPr = p.child(u"pPr");
        QString styleId = m_defaultParagraphStyle;
        if (const XmlNode* pStyle = pPr ? pPr->child(u"pStyle") : nullptr)
            styleId = pStyle->attribute(u"val");
        m_paragraph = m_defaults;
        m_paragraph.over(styleRun(m_defaultParagraphStyle));
        if (styleId != m_defaultParagraphStyle)
            m_paragraph.over(styleRun(styleId));
        m_body = m_defaults.size.value_or(wordDefaultSize);
        if (const auto normal = styleRun(m_defaultParagraphStyle).size)
            m_body = *normal;
        m_heading = headingLevel(pPr, styleId);
        m_lists = lists(pPr, styleId);
        m_link.reset();
        inline_(p);
    }

    void inline_(const XmlNode& parent)
    {
        for (const XmlNode& node : parent.children) {
            if (node.is(u"r")) {
                run(node);
            } else if (node.is(u"hyperlink")) {
                const std::optional<QString> outer = m_link;
                const QString id = node.attribute(u"id");
                if (!id.isEmpty() && m_links.contains(id))
                    m_link = m_links.value(id);
                inline_(node);
                m_link = outer;
            } else if (node.is(u"fldSimple")) {
                const std::optional<QString> outer = m_link;
                if (const std::optional<QString> target =
                        AttributedText::hyperlinkFieldTarget(node.attribute(u"instr")))
                    m_link = target;
                inline_(node);
                m_link = outer;
            } else if (node.is(u"sdt")) {
                if (const XmlNode* content = node.child(u"sdtContent"))
                    inline_(*content);
            } else if (node.is(u"ins") || node.is(u"moveTo") || node.is(u"smartTag") ||
                       node.is(u"customXml")) {
                inline_(node);
            }
        }
    }

    void run(const XmlNode& r)
    {
        RunProps props = m_paragraph;
        const XmlNode* rPr = r.child(u"rPr");
        if (const XmlNode* rStyle = rPr ? rPr->child(u"rStyle") : nullptr)
            props.over(styleRun(rStyle->attribute(u"val")));
        props.over(runProps(rPr));
        TextAttributes attributes;
        attributes.font = TextFont{m_heading ? AttributedText::headingSize(*m_heading, m_body)
                                             : props.size.value_or(m_body),
                                   props.bold.value_or(false), props.italic.value_or(false)};
        attributes.lists = m_lists;
        for (const XmlNode& node : r.children) {
            attributes.link = m_fieldLink ? m_fieldLink : m_link;
            if (node.is(u"fldChar")) {
                const QString type = node.attribute(u"fldCharType");
                if (type == QLatin1String("begin")) {
                    m_instruction.clear();
                    m_inInstruction = true;
                } else if (type == QLatin1String("separate")) {
                    m_inInstruction = false;
                    m_fieldLink = AttributedText::hyperlinkFieldTarget(m_instruction);
                } else if (type == QLatin1String("end")) {
                    m_inInstruction = false;
                    m_fieldLink.reset();
                }
            } else if (node.is(u"instrText")) {
                m_instruction += node.allText();
            } else if (m_inInstruction) {
                continue;
            } else if (node.is(u"t")) {
                m_text.append(node.allText(), attributes);
            } else if (node.is(u"tab") || node.is(u"ptab")) {
                m_text.append(QStringLiteral("\t"), attributes);
            } else if (node.is(u"br")) {
                m_text.append(node.attribute(u"type") == QLatin1String("page") ? QStringLiteral("\f")
                                                                               : QStringLiteral("\n"),
                              attributes);
            } else if (node.is(u"cr")) {
                m_text.append(QStringLiteral("\n"), attributes);
            } else if (node.is(u"noBreakHyphen")) {
                m_text.append(QString(QChar(0x2011)), attributes);
            } else if (node.is(u"drawing") || node.is(u"pict") || node.is(u"object")) {
                TextAttributes picture = attributes;
                picture.attachment = true;
                m_text.append(QString(QChar::ObjectReplacementCharacter), picture);
            }
        }
    }

    const ZipReader& m_zip;
    AttributedText m_text;
    RunProps m_defaults;
    QString m_defaultParagraphStyle;
    QHash<QString, Style> m_styles;
    QHash<QString, QStringList> m_numbering;
    QHash<QString, QString> m_links;
    qsizetype m_paragraphs = 0;
    RunProps m_paragraph;
    double m_body = wordDefaultSize;
    std::optional<int> m_heading;
    std::optional<QStringList> m_lists;
    std::optional<QString> m_link;
    std::optional<QString> m_fieldLink;
    QString m_instruction;
    bool m_inInstruction = false;
};

QString mainPartName(const ZipReader& zip)
{
    if (const std::optional<QByteArray> rels = zip.read(QStringLiteral("_rels/.rels"))) {
        if (const std::optional<XmlNode> root = XmlTree::parse(*rels)) {
            for (const XmlNode* rel : root->elements(u"Relationship")) {
                if (rel->attribute(u"Type").endsWith(QLatin1String("/officeDocument"))) {
                    QString target = rel->attribute(u"Target");
                    while (target.startsWith(u'/'))
                        target.remove(0, 1);
                    if (zip.contains(target))
                        return target;
                }
            }
        }
    }
    return QStringLiteral("word/document.xml");
}

} // namespace

std::optional<AttributedText> read(const QByteArray& bytes, QString* error)
{
    const ZipReader zip(bytes);
    if (!zip.isOpen())
        return readFailure(error,
                           QCoreApplication::translate("DocxReader", "Soubor není dokument Word (DOCX)."));
    const QString mainPart = mainPartName(zip);
    const std::optional<QByteArray> documentBytes = zip.read(mainPart);
    if (!documentBytes)
        return readFailure(error,
                           QCoreApplication::translate("DocxReader", "V dokumentu Word chybí jeho text."));
    QString reason;
    const std::optional<XmlNode> document = XmlTree::parse(*documentBytes, &reason);
    if (!document)
        return readFailure(
            error,
            QCoreApplication::translate("DocxReader", "Text dokumentu Word nelze přečíst: %1").arg(reason));
    return Document(zip, mainPart).text(*document);
}

} // namespace DocxReader
