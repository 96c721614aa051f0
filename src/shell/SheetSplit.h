#pragma once

#include <QString>

// The text rules of cutting one sheet in two and of appending one sheet to another. Both
// sides of a cut are trimmed, and footnote definitions follow the parts that reference them:
// a definition used on both sides is copied into both, one used by neither is dropped (the
// version taken before the cut still holds it).
namespace SheetSplit {

struct Cut {
    enum class Kind {
        // The caret is at the very start or end (or outside the text): nothing to do, nothing
        // to say.
        Nothing,
        // One side would be left without text.
        Refused,
        Parts,
    };
    Kind kind = Kind::Nothing;
    QString head; // the text that stays, without its final line break
    QString tail; // the text of the new sheet, without its final line break
};

// Cuts `content` at `at` (UTF-16 units).
Cut cut(const QString& content, qsizetype at);

// The refusal of a cut that leaves one side empty.
QString refusal();

// `first` and `second` trimmed, one blank line between them and one final line break.
QString joined(const QString& first, const QString& second);

} // namespace SheetSplit
