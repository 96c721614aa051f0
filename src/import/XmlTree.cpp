/*
 * Turns XML bytes into XmlNode trees in two ways. The parse function builds the tree of a whole
 * document, while readElement builds one for the single element at which a streaming reader
 * stands; forEach combines the two ideas, scanning the stream and building a tree for each match.
 * Both builders keep a stack of open elements, so new nodes always go into the top one's children.
 * Lookups compare local names and hand back pointers into the tree, which hold only while the tree
 * lives unchanged.
 */
#include "import/XmlTree.h"

#include <QCoreApplication>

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

// An absent attribute and one with an empty value both give an empty string; hasAttribute tells
// them apart.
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

// Recursion goes one call deeper per level of the tree. Pieces are joined with nothing between
// them, so <p>ab<b>c</b></p> gives "abc".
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
    BoundedXmlReader reader(bytes);
    XmlNode root;
    // Pointers into the children lists of the tree being built. They stay valid because only the
    // last open element's list grows, and the nodes which that growth may move are already closed.
    // Appending to the list of an outer open element would leave the pointers below it dangling.
    QList<XmlNode*> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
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
            // Characters outside the document element have no parent to go into.
            if (!open.isEmpty()) {
                QList<XmlNode>& siblings = open.last()->children;
                // The reader may deliver one run of text in several pieces, for example around a
                // CDATA section. Joining them keeps two text nodes from standing next to each
                // other.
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
    // The error is checked after the loop, so a tree built before a late error is thrown away
    // whole.
    if (reader.hasError() || !haveRoot) {
        if (error)
            *error = reader.hasError() ? reader.errorString()
                                       : QCoreApplication::translate("XmlTree", "Soubor neobsahuje XML.");
        return std::nullopt;
    }
    return root;
}

// The reader must stand at a start element. When the input breaks off or is malformed, the loop
// ends early and the partial tree is returned, so the caller has to check the reader's error, as
// forEach does.
XmlNode readElement(BoundedXmlReader& reader)
{
    XmlNode root;
    root.name = reader.name().toString();
    root.attributes = reader.attributes();
    QList<XmlNode*> open = {&root};
    // The root is the first node counted; elements and text nodes share the one limit.
    int nodes = 1;
    // Depth below the last kept element, while elements are being left out.
    int skipped = 0;
    while (!open.isEmpty() && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Once one element is left out, everything inside it is too, and the depth count finds
            // its matching end. The reader still consumes it all, so it finishes at the root's end
            // tag even when the tree is cut short.
            if (skipped > 0 || nodes >= maxElementNodes) {
                ++skipped;
                break;
            }
            ++nodes;
            open.last()->children.append(XmlNode());
            open.append(&open.last()->children.last());
            open.last()->name = reader.name().toString();
            open.last()->attributes = reader.attributes();
            break;
        case QXmlStreamReader::EndElement:
            // Ends of left-out elements must not pop the stack, because they were never pushed.
            if (skipped > 0)
                --skipped;
            else
                open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (skipped == 0) {
                QList<XmlNode>& siblings = open.last()->children;
                // Text that extends an existing text node costs no node, so it is added even past
                // the limit. Text on both sides of a left-out element therefore runs together.
                if (!siblings.isEmpty() && siblings.last().isText())
                    siblings.last().text += reader.text();
                else if (nodes++ < maxElementNodes)
                    siblings.append(XmlNode{{}, reader.text().toString(), {}, {}});
            }
            break;
        default:
            break;
        }
    }
    return root;
}

QString attribute(const BoundedXmlReader& reader, QStringView localName)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

void skipElement(BoundedXmlReader& reader, const std::function<void(QStringView)>& inside)
{
    // Starts at one for the element itself, whose start has already been read; its own end tag
    // brings the depth to zero.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            inside(reader.name());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
}

bool forEach(const QByteArray& bytes, const QList<QStringView>& names,
             const std::function<void(const XmlNode&)>& visit, QString* error)
{
    BoundedXmlReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The call to readElement consumes the match up to its end tag, so the scan resumes behind
        // it. An element cut off by an error is not handed over.
        if (names.contains(reader.name())) {
            const XmlNode node = readElement(reader);
            if (!reader.hasError())
                visit(node);
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    return true;
}

} // namespace XmlTree
