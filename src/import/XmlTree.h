#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>
#include <optional>

// A whole XML file as a small tree of elements and text, for the formats the importer walks
// back and forth (Word and OpenDocument parts, Scrivener projects, Ulysses sheets). Elements and
// attributes are looked up by their local names. Nesting deeper than `maxDepth` is refused, so
// no walker can run out of stack on a crafted file.
struct XmlNode {
    QString name; // local name; empty for a text node
    QString text; // a text node's text
    QXmlStreamAttributes attributes;
    QList<XmlNode> children;

    bool isText() const { return name.isEmpty(); }
    bool is(QStringView localName) const { return name == localName; }
    // The first child element of that name, or null.
    const XmlNode* child(QStringView localName) const;
    QList<const XmlNode*> elements(QStringView localName) const;
    // The attribute of that local name, in any namespace; empty when absent.
    QString attribute(QStringView localName) const;
    bool hasAttribute(QStringView localName) const;
    // Every text below the node, in document order.
    QString allText() const;
};

namespace XmlTree {

constexpr int maxDepth = 256;

// The document element; nothing and the reason when the bytes are not well-formed XML.
std::optional<XmlNode> parse(const QByteArray& bytes, QString* error = nullptr);

} // namespace XmlTree
