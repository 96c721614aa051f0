#pragma once

#include <QString>
#include <QXmlStreamReader>

// How deep the readers of outside documents follow nesting: the elements of Word, OpenDocument,
// HTML and EPUB files and of a Word review, the groups of RTF. A reader holds something for
// every level open around where it reads, so a small crafted file that opens levels and never
// closes them would otherwise take memory (and stack) without bound. No word processor nests
// anywhere near this deep.
namespace NestingLimit {

constexpr int maxDepth = 256;

// The sentence for the user when a document nests deeper; it names the limit.
QString refusal();

} // namespace NestingLimit

// A streaming XML reader that stops, with `NestingLimit::refusal()` as its error, at the first
// element nested deeper than the limit. It offers the reading calls of QXmlStreamReader, each
// going through the depth count, and none that would pass it by.
class BoundedXmlReader : private QXmlStreamReader {
public:
    explicit BoundedXmlReader(const QByteArray& bytes) : QXmlStreamReader(bytes) {}

    using QXmlStreamReader::TokenType;

    TokenType readNext();
    bool readNextStartElement();
    void skipCurrentElement();
    // The text of the element the reader stands at, the text of the elements inside it
    // included; the reader is left at the element's end.
    QString readElementText();
    // Whether the reader stopped at the limit.
    bool tooDeep() const { return m_tooDeep; }

    using QXmlStreamReader::atEnd;
    using QXmlStreamReader::attributes;
    using QXmlStreamReader::errorString;
    using QXmlStreamReader::hasError;
    using QXmlStreamReader::isCharacters;
    using QXmlStreamReader::isEndElement;
    using QXmlStreamReader::isStartElement;
    using QXmlStreamReader::name;
    using QXmlStreamReader::qualifiedName;
    using QXmlStreamReader::raiseError;
    using QXmlStreamReader::setNamespaceProcessing;
    using QXmlStreamReader::text;
    using QXmlStreamReader::tokenType;

private:
    int m_depth = 0;
    bool m_tooDeep = false;
};
