#include "platform/InterfaceLanguage.h"

#include <QLocale>

#include "platform/Settings.h"
#include "text/TextTools.h"

namespace InterfaceLanguage {

QString settingsKey()
{
    return QStringLiteral("interfaceLanguages");
}

QString uiLanguage()
{
    Settings& settings = Settings::instance();
    const QString oldKey = QStringLiteral("AppleLanguages");
    // A value under the old key was written by an earlier version (or by someone editing the
    // file by hand since): it is the newer word, and it moves to our own key.
    if (settings.isStored(oldKey)) {
        settings.setValue(settingsKey(), settings.stringListValue(oldKey));
        settings.remove(oldKey);
    }
    const QStringList chosen = settings.stringListValue(settingsKey());
    return TextTools::uiLanguage(chosen.isEmpty() ? QLocale::system().uiLanguages() : chosen);
}

} // namespace InterfaceLanguage
