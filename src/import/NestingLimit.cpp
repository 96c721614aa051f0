/*
 * Reads XML through one counted step so that nesting past the limit ends in an error. The skipping
 * and text calls loop over readNext(), whose running depth lasts for the reader's life. Qt's own
 * versions would bypass that count.
 */
#include "import/NestingLimit.h"

#include <QCoreApplication>

namespace NestingLimit {

QString refusal()
{
    return QCoreApplication::translate("NestingLimit",
                                       "Dokument je vnořený příliš hluboko: načíst lze nejvýš %1 úrovní vnoření.")
        .arg(maxDepth);
}

} // namespace NestingLimit

BoundedXmlReader::TokenType BoundedXmlReader::readNext()
{
    const TokenType token = QXmlStreamReader::readNext();
    // With maxDepth 256, the 256th open element passes; the 257th raises the error.
    if (token == StartElement && ++m_depth > NestingLimit::maxDepth) {
        m_tooDeep = true;
        raiseError(NestingLimit::refusal());
        return Invalid;
    }
    if (token == EndElement)
        --m_depth;
    return token;
}

bool BoundedXmlReader::readNextStartElement()
{
    while (readNext() != Invalid) {
        if (isEndElement() || tokenType() == EndDocument)
            return false;
        if (isStartElement())
            return true;
    }
    return false;
}

void BoundedXmlReader::skipCurrentElement()
{
    // Starts at 1 for the element already entered: `<a><b/></a>` counts 1, 2, 1, 0.
    int depth = 1;
    while (depth > 0 && readNext() != Invalid) {
        if (isEndElement())
            --depth;
        else if (isStartElement())
            ++depth;
    }
}

QString BoundedXmlReader::readElementText()
{
    if (!isStartElement())
        return {};
    QString result;
    int depth = 1;
    while (depth > 0) {
        switch (readNext()) {
        case Characters:
        case EntityReference:
            result += text();
            break;
        case StartElement:
            ++depth;
            break;
        case EndElement:
            --depth;
            break;
        case Invalid:
            // Text gathered before an error is still returned, so only hasError() tells a partial
            // result from a whole one.
            return result;
        default:
            break;
        }
    }
    return result;
}
