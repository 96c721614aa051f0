#pragma once

#include "text/TextRange.h"

#include <QString>
#include <optional>

// What read-aloud speaks of an editor's text. Markup is blanked out with spaces, never
// removed, so the spoken text has the editor text's length and every position the speech
// reports lies where the word stands in the editor.
namespace ReadAloudText {

// The text with comments, footnote markers, images, link targets, wiki-link brackets and
// hidden titles, heading, quote and list marks and the remaining emphasis characters turned
// into spaces, and no-break spaces into plain spaces; the same length in UTF-16 units.
QString speakable(const QString& text);

// What to read: the selection when it is not empty, else from the start of the caret's
// paragraph to the end of the text. None for an empty text.
std::optional<TextRange> readRange(const QString& text, TextRange selection);

// Whether a speakable text holds nothing but spaces and line ends.
bool isSilent(const QString& spoken);

} // namespace ReadAloudText
