#pragma once

#include <QString>

// The interface language the user chose, read from the settings. The choice lives under the
// program's own key "interfaceLanguages" (preferred languages, best first); a settings file of
// an earlier version kept it under "AppleLanguages", which is moved over the first time it is
// read. The language itself is picked by the text toolkit's pure `TextTools::uiLanguage(list)`.
namespace InterfaceLanguage {

// The settings key of the choice.
QString settingsKey();

// "cs", "sk" or "en": the user's choice, else the system's preferred languages.
QString uiLanguage();

} // namespace InterfaceLanguage
