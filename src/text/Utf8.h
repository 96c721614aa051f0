#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// UTF-8 to and from the program's text, with the results of QString::fromUtf8 and
// QStringView::toUtf8 byte for byte, but quicker on prose that mixes ASCII with accented
// letters: runs of ASCII go sixteen bytes at a time and a two- or three-byte letter costs a few
// instructions, where the library's loops slow down at every letter outside ASCII. Anything
// unusual (a byte order mark at the start, a four-byte character, a malformed sequence, a lone
// surrogate) is left to the library from there on.
namespace TextTools {

QString decodeUtf8(QByteArrayView bytes);

// The same written into `out`, whose memory is kept when no other string shares it.
void decodeUtf8(QByteArrayView bytes, QString& out);

QByteArray encodeUtf8(QStringView text);

// Appends the UTF-8 of a text, for a caller that encodes a long text a piece at a time.
void appendUtf8(QByteArray& out, QStringView text);

} // namespace TextTools
