#pragma once

#include <QString>
#include <optional>

#include "text/TextRange.h"

// The editor's typing rules, decided before a change reaches the text: the part separators of
// a composite text are protected, the space after a Czech one-letter word becomes a no-break
// space, straight quotes become the writing language's typographic quotes, brackets and quotes
// close themselves, a selection is wrapped in paired marks and a closing character that is
// already there is stepped over. Nothing here touches a view: the text view asks before it
// changes its text, and the editor carries out the answer as an undoable change of its own.
// Only the caret's line up to the change and one following character are read; the separator
// guard looks at the change's range and two units on either side.
namespace SmartTyping {

// Private-use character alone on the line between two sheets of a composite text.
inline constexpr QChar separatorChar(0xE000);

enum class Source {
    typing,  // keys and input-method commit strings
    pasting, // pasted and dropped text
};

struct Options {
    bool autoNBSP = true;
    bool smartQuotes = true;
    bool autoPair = true;
    bool englishQuotes = false;
    // A composite text, whose part separators no change may touch.
    bool composite = false;
};

struct Quotes {
    QChar openDouble;
    QChar closeDouble;
    QChar openSingle;
    QChar closeSingle;
};
Quotes quotes(bool english);
// "en" gives English quotes; "auto" follows the interface language; any other value Czech.
bool englishQuotes(const QString& spellLanguage, const QString& uiLanguage);

struct Decision {
    enum class Kind {
        allow,     // the view makes the change as asked
        refuse,    // beep, nothing changes
        replace,   // `text` replaces the asked range, then `select` is selected
        moveCaret, // nothing is inserted, the caret goes to `select`
    };
    Kind kind = Kind::allow;
    QString text;
    TextRange select;
    // The wiki-link completion opens once the keystroke is in.
    bool startCompletion = false;
    bool operator==(const Decision&) const = default;
};

// Whether changing `range` to `replacement` would touch a part separator of `text`: the
// replacement holds one, a change removes a separator or one of the line breaks around it, or
// an insertion lands right before or after one.
bool touchesSeparator(const QString& text, TextRange range, const QString& replacement);

// The answer to a change of `range` in `text` to `replacement` (none: only attributes change).
Decision decide(const QString& text, TextRange range, const std::optional<QString>& replacement,
                Source source, const Options& options);

} // namespace SmartTyping
