#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The Windows code pages that Czech and western texts come in when they are not UTF-8: 1250
// (Central European) and 1252 (Western). Qt 6.4 decodes neither without ICU, and text files
// and RTF files need both.
namespace LegacyCodepage {

// Whether the code page has a table of its own here.
bool isKnown(int codepage);
// One byte in the code page; U+FFFD for a byte the code page leaves undefined. Other code pages
// are read as 1252.
QChar decodeByte(unsigned char byte, int codepage);
// The whole text in the code page, undefined bytes as U+FFFD.
QString decodeLenient(const QByteArray& bytes, int codepage);
// The whole text in the code page; nothing when a byte is undefined there or is NUL, which no
// text in a legacy code page holds.
std::optional<QString> decodeStrict(const QByteArray& bytes, int codepage);

} // namespace LegacyCodepage
