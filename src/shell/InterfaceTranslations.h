#pragma once

#include <QString>

class QCoreApplication;

// Installs the interface's translations for one language: Vellora's own texts (written in
// Czech, so Czech needs none) and Qt's texts for its standard menus and dialog buttons.
// Called once by main() before the first window is built; tests run on the Czech sources.
namespace InterfaceTranslations {

// Returns false when Vellora's own translation for `language` could not be loaded.
bool install(QCoreApplication& app, const QString& language);

} // namespace InterfaceTranslations
