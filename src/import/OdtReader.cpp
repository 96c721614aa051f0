#include "import/OdtReader.h"

#include "import/ReadFailure.h"
#include "import/XmlTree.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QHash>

namespace OdtReader {

namespace {

constexpr double defaultSize = 12;
constexpr int maxStyleChain = 32;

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
    static const QList<std::pair<QString, double>> units = {
        {QStringLiteral("pt"), 1},         {QStringLiteral("in"), 72}, {QStringLiteral("cm"), 72 / 2.54},
        {QStringLiteral("mm"), 72 / 25.4}, {QStringLiteral("pc"), 12}, {QStringLiteral("px"), 0.75}};
    for (const auto& [unit, factor] : units) {
        if (length.endsWith(unit)) {
            bool ok = false;
            const double value = length.chopped(unit.size()).toDouble(&ok);
            if (ok && value > 0)
                return value * factor;
        }
    }
    return std::nullopt;
}

class Document {
public:
    explicit Document(const std::optional<XmlNode>& styles, const XmlNode& content)
    {
        if (styles) {
            for (const XmlNode& section : styles->children)
                readStyles(section);
        }
        for (const XmlNode& section : content.children)
            readStyles(section);
        const auto paragraphDefault = m_defaults.constFind(QStringLiteral("paragraph"));
        if (paragraphDefault != m_defaults.cend())
            m_body = points(paragraphDefault->size).value_or(defaultSize);
    }

    AttributedText text(const XmlNode& content)
    {
        if (const XmlNode* body = content.child(u"body")) {
            if (const XmlNode* text = body->child(u"text"))
                blocks(*text);
        }
        return m_text;
    }

private:
    static QString key(const QString& family, const QString& name) { return family + u'/' + name; }

    void readStyles(const XmlNode& section)
    {
        if (!section.is(u"styles") && !section.is(u"automatic-styles"))
            return;
        for (const XmlNode& node : section.children) {
            if (node.is(u"style") || node.is(u"default-style")) {
                Style style;
                style.parent = node.attribute(u"parent-style-name");
                if (const XmlNode* props = node.child(u"text-properties")) {
                    style.size = props->attribute(u"font-size");
                    const QString weight = props->attribute(u"font-weight");
                    if (!weight.isEmpty())
                        style.bold = weight == QLatin1String("bold") || weight.toInt() >= 600;
                    const QString fontStyle = props->attribute(u"font-style");
                    if (!fontStyle.isEmpty())
                        style.italic =
                            fontStyle == QLatin1String("italic") || fontStyle == QLatin1String("oblique");
                }
                bool ok = false;
                const int outline = node.attribute(u"default-outline-level").toInt(&ok);
                if (ok)
                    style.outline = outline;
                const QString family = node.attribute(u"family");
                if (node.is(u"default-style"))
                    m_defaults.insert(family, style);
                else
                    m_styles.insert(key(family, node.attribute(u"name")), style);
            } else if (node.is(u"list-style")) {
                QStringList markers(10, QStringLiteral("{disc}"));
                for (const XmlNode& level : node.children) {
                    bool ok = false;
                    const int index = level.attribute(u"level").toInt(&ok) - 1;
                    if (!ok || index < 0 || index >= markers.size())
                        continue;
                    if (level.is(u"list-level-style-number"))
                        markers[index] = AttributedText::markerFormat(level.attribute(u"num-format"));
                }
                m_listStyles.insert(node.attribute(u"name"), markers);
            }
        }
    }

    // The named style and its parents, then the family's default unless it is left out.
    QList<const Style*> chain(const QString& family, const QString& name, bool withDefault = true) const
    {
        QList<const Style*> result;
        QString current = name;
        while (!current.isEmpty() && result.size() < maxStyleChain) {
            const auto it = m_styles.constFind(key(family, current));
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
        for (auto it = styles.crbegin(); it != styles.crend(); ++it) {
            const Style* style = *it;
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

    void blocks(const XmlNode& parent)
    {
        for (const XmlNode& node : parent.children) {
            if (node.is(u"p") || node.is(u"h")) {
                paragraph(node);
            } else if (node.is(u"list")) {
                const QString style = node.attribute(u"style-name");
                m_listStack.append(style.isEmpty() && !m_listStack.isEmpty() ? m_listStack.last() : style);
                for (const XmlNode& item : node.children) {
                    if (item.is(u"list-item") || item.is(u"list-header"))
                        blocks(item);
                }
                m_listStack.removeLast();
            } else if (node.is(u"section") || node.is(u"table") || node.is(u"table-header-rows") ||
                       node.is(u"table-rows") || node.is(u"table-row-group") || node.is(u"table-row") ||
                       node.is(u"table-cell")) {
                blocks(node);
            }
        }
    }

    void paragraph(const XmlNode& p)
    {
        if (m_paragraphs++ > 0)
            m_text.append(QStringLiteral("\n"), {});
        const QString styleName = p.attribute(u"style-name");
        const QList<const Style*> styles = chain(QStringLiteral("paragraph"), styleName);
        TextFont font{m_body, false, false};
        apply(styles, font);
        if (p.is(u"h")) {
            bool ok = false;
            int level = p.attribute(u"outline-level").toInt(&ok);
            if (!ok) {
                level = 1;
                for (const Style* style : styles) {
                    if (style->outline) {
                        level = *style->outline;
                        break;
                    }
                }
            }
            font.size = AttributedText::headingSize(level, m_body);
        }
        TextAttributes attributes;
        attributes.font = font;
        if (!m_listStack.isEmpty()) {
            QStringList lists;
            for (qsizetype depth = 0; depth < m_listStack.size(); ++depth)
                lists.append(
                    m_listStyles.value(m_listStack.at(depth), QStringList(10, QStringLiteral("{disc}")))
                        .value(depth, QStringLiteral("{disc}")));
            attributes.lists = lists;
        }
        m_afterSpace = true;
        inline_(p, attributes);
    }

    void append(const QString& text, const TextAttributes& attributes)
    {
        if (text.isEmpty())
            return;
        m_text.append(text, attributes);
        m_afterSpace = text.back() == u' ';
    }

    void inline_(const XmlNode& parent, const TextAttributes& attributes)
    {
        for (const XmlNode& node : parent.children) {
            if (node.isText()) {
                // ODF collapses white space as HTML does; <text:s> and <text:tab> write it out.
                QString collapsed;
                for (const QChar c : node.text) {
                    const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                    if (!space)
                        collapsed += c;
                    else if (!(collapsed.isEmpty() ? m_afterSpace : collapsed.back() == u' '))
                        collapsed += u' ';
                }
                append(collapsed, attributes);
            } else if (node.is(u"span")) {
                TextAttributes inner = attributes;
                TextFont font = *attributes.font;
                // A span's sizes are relative to its paragraph, not to the text default.
                apply(chain(QStringLiteral("text"), node.attribute(u"style-name"), false), font);
                inner.font = font;
                inline_(node, inner);
            } else if (node.is(u"a")) {
                TextAttributes inner = attributes;
                const QString href = node.attribute(u"href");
                if (!href.isEmpty())
                    inner.link = href;
                inline_(node, inner);
            } else if (node.is(u"s")) {
                bool ok = false;
                const int count = node.attribute(u"c").toInt(&ok);
                append(QString(ok ? std::clamp(count, 1, 1000) : 1, u' '), attributes);
            } else if (node.is(u"tab")) {
                append(QStringLiteral("\t"), attributes);
            } else if (node.is(u"line-break")) {
                append(QStringLiteral("\n"), attributes);
                m_afterSpace = true;
            } else if (node.is(u"frame")) {
                TextAttributes picture = attributes;
                picture.attachment = true;
                append(QString(QChar::ObjectReplacementCharacter), picture);
            } else if (!node.is(u"note") && !node.is(u"annotation") && !node.is(u"tracked-changes") &&
                       !node.is(u"bookmark-start") && !node.is(u"bookmark-end")) {
                inline_(node, attributes);
            }
        }
    }

    AttributedText m_text;
    QHash<QString, Style> m_styles;
    QHash<QString, Style> m_defaults;
    QHash<QString, QStringList> m_listStyles;
    QStringList m_listStack;
    double m_body = defaultSize;
    qsizetype m_paragraphs = 0;
    bool m_afterSpace = true;
};

} // namespace

std::optional<AttributedText> read(const QByteArray& bytes, QString* error)
{
    const ZipReader zip(bytes);
    const std::optional<QByteArray> contentBytes =
        zip.isOpen() ? zip.read(QStringLiteral("content.xml")) : std::nullopt;
    if (!contentBytes)
        return readFailure(
            error, QCoreApplication::translate("OdtReader", "Soubor není dokument OpenDocument (ODT)."));
    QString reason;
    const std::optional<XmlNode> content = XmlTree::parse(*contentBytes, &reason);
    if (!content)
        return readFailure(
            error, QCoreApplication::translate("OdtReader", "Text dokumentu OpenDocument nelze přečíst: %1")
                       .arg(reason));
    std::optional<XmlNode> styles;
    if (const std::optional<QByteArray> stylesBytes = zip.read(QStringLiteral("styles.xml")))
        styles = XmlTree::parse(*stylesBytes);
    return Document(styles, *content).text(*content);
}

} // namespace OdtReader
