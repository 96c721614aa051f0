#include "import/XmlTree.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

const XmlNode* XmlNode::child(QStringView localName) const
{
    for (const XmlNode& node : children) {
        if (node.name == localName)
            return &node;
    }
    return nullptr;
}

QList<const XmlNode*> XmlNode::elements(QStringView localName) const
{
    QList<const XmlNode*> result;
    for (const XmlNode& node : children) {
        if (node.name == localName)
            result.append(&node);
    }
    return result;
}

QString XmlNode::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

bool XmlNode::hasAttribute(QStringView localName) const
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == localName)
            return true;
    }
    return false;
}

QString XmlNode::allText() const
{
    if (isText())
        return text;
    QString result;
    for (const XmlNode& node : children)
        result += node.allText();
    return result;
}

namespace XmlTree {

std::optional<XmlNode> parse(const QByteArray& bytes, QString* error)
{
    QXmlStreamReader reader(bytes);
    XmlNode root;
    QList<XmlNode*> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= maxDepth) {
                if (error)
                    *error = QCoreApplication::translate("XmlTree", "XML je vnořené příliš hluboko.");
                return std::nullopt;
            }
            XmlNode* node = nullptr;
            if (open.isEmpty()) {
                node = &root;
                haveRoot = true;
            } else {
                open.last()->children.append(XmlNode());
                node = &open.last()->children.last();
            }
            node->name = reader.name().toString();
            node->attributes = reader.attributes();
            open.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty()) {
                QList<XmlNode>& siblings = open.last()->children;
                if (!siblings.isEmpty() && siblings.last().isText())
                    siblings.last().text += reader.text();
                else
                    siblings.append(XmlNode{{}, reader.text().toString(), {}, {}});
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !haveRoot) {
        if (error)
            *error = reader.hasError() ? reader.errorString()
                                       : QCoreApplication::translate("XmlTree", "Soubor neobsahuje XML.");
        return std::nullopt;
    }
    return root;
}

} // namespace XmlTree
