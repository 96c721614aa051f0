#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>
#include <optional>

// RTF into the rich text of the conversion: text in the document's code pages and Unicode
// escapes, bold, italic, font sizes, hyperlink fields, and Word's and Cocoa's list tables for
// list items and their nesting. Pictures, headers, footers, notes and every other destination
// are skipped. Used for RTF and RTFD files and for the texts of Scrivener projects.
namespace RtfReader {

// Nothing, with the reason, when the bytes do not begin as RTF or nest their groups deeper than
// `NestingLimit::maxDepth`.
std::optional<AttributedText> read(const QByteArray& bytes, QString* error = nullptr);

} // namespace RtfReader
