#pragma once

#include "import/NestingLimit.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>
#include <functional>
#include <optional>

// A whole XML file as a small tree of elements and text, for the formats the importer walks
// back and forth (Word and OpenDocument parts, Scrivener projects, Ulysses sheets). Elements and
// attributes are looked up by their local names. Nesting deeper than `NestingLimit::maxDepth`
// is refused, so no walker can run out of stack on a crafted file.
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

// The document element; nothing and the reason when the bytes are not well-formed XML.
std::optional<XmlNode> parse(const QByteArray& bytes, QString* error = nullptr);

// A tree costs some hundred bytes an element, so the streaming readers build one only for a small
// element (a paragraph's or a run's properties, a style): past this many elements the rest of it
// is left out.
constexpr int maxElementNodes = 4096;

// The element the reader stands at (just read its start), with everything inside it, as a tree;
// the reader is left at the element's end. No more than `maxElementNodes` nodes are kept.
XmlNode readElement(BoundedXmlReader& reader);

// The attribute of that local name of the element the reader stands at, in any namespace;
// empty when absent.
QString attribute(const BoundedXmlReader& reader, QStringView localName);

// Skips the element the reader stands at, telling the local name of each element inside it.
void skipElement(BoundedXmlReader& reader, const std::function<void(QStringView)>& inside);

// Streams the bytes and hands each element of one of the local names over as a small tree
// (elements inside a handed-over one are not looked for again). False, with the reason, when
// the bytes are not well-formed XML; what was handed over until then stands.
bool forEach(const QByteArray& bytes, const QList<QStringView>& names,
             const std::function<void(const XmlNode&)>& visit, QString* error = nullptr);

} // namespace XmlTree
