#pragma once

#include <QString>

// The interface language the user chose, read from the settings. The choice lives under the
// program's own key "interfaceLanguages" (preferred languages, best first); a settings file of
// an earlier version kept it under "AppleLanguages", which is moved over the first time it is
// read. The language itself is picked by the text toolkit's pure `TextTools::uiLanguage(list)`.
namespace InterfaceLanguage {

// The settings key of the choice.
QString settingsKey();

// "cs", "sk" or "en": the language settled at start, else the user's choice, else the system's
// preferred languages.
QString uiLanguage();

// Holds the language for the rest of the run: the one the interface's translations were loaded
// for. A choice stored later takes effect at the next start, every text at once, numbers and
// plural forms with the translated words. An empty language follows the settings again.
void settle(const QString& language);

} // namespace InterfaceLanguage
