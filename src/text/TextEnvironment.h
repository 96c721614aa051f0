#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// What the text toolkit needs to know of the running program: the interface language, the
// time, the typography switch of exports, the signature of new comments, the export style
// sheet and the dictionaries' verdicts. The toolkit reads no settings, clock or account
// itself, so that it depends on QtCore alone; the program installs one environment at start-up
// (tests and benchmarks install the same one), and any part left empty keeps its neutral
// default: Czech, the system clock, no-break spaces on, unsigned comments, no style sheet, no
// dictionaries.
namespace TextTools {

struct Environment {
    // "cs", "sk" or "en".
    std::function<QString()> language;
    std::function<QDateTime()> now;
    // Whether exports and the preview get the no-break spaces (the setting "exportNBSP").
    std::function<bool()> noBreakSpaces;
    // The name put at the start of a new comment, or none when comments are not signed.
    std::function<std::optional<QString>()> commentSignature;
    // The full name of the system user account, possibly empty.
    std::function<QString()> accountFullName;
    // The style sheet of the current export style, for complete pages.
    std::function<QString()> styleSheet;
    // Whether the dictionary of a language ("cs", "sk", "en") knows a word, as language
    // identification asks (ParagraphLanguage::Accepts); without dictionaries nothing is known,
    // and only the letters a language alone writes tell the languages apart.
    std::function<bool(const QString& word, const QString& language)> dictionaryAccepts;
};

// Replaces the installed environment; called on the main thread before any text is rendered.
void installEnvironment(Environment environment);
// The installed environment, every part filled in.
const Environment& environment();

} // namespace TextTools
