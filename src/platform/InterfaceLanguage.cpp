#include "platform/InterfaceLanguage.h"

#include <QLocale>
#include <QRecursiveMutex>

#include "platform/Settings.h"
#include "text/TextTools.h"

namespace InterfaceLanguage {

QString settingsKey()
{
    return QStringLiteral("interfaceLanguages");
}

namespace {

QString readLanguage()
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

} // namespace

namespace {

// Workers format numbers too; moving an old key over reports the change from inside.
QRecursiveMutex& guard()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QString& settled()
{
    static QString language;
    return language;
}

} // namespace

void settle(const QString& language)
{
    const QMutexLocker lock(&guard());
    settled() = language;
}

QString uiLanguage()
{
    // Asked for every number, date and plural the views draw: read once, then again only
    // when the choice changes or another settings file takes over.
    struct Known {
        QString file;
        QString language;
        bool watching = false;
    };
    static Known known;
    const QMutexLocker lock(&guard());
    if (const QString& language = settled(); !language.isEmpty())
        return language;
    Settings& settings = Settings::instance();
    if (!known.watching) {
        known.watching = true;
        QObject::connect(&settings, &Settings::changed, &settings, [](const QString& key) {
            if (key == settingsKey() || key == QLatin1String("AppleLanguages")) {
                const QMutexLocker lock(&guard());
                known.language.clear();
            }
        });
    }
    const QString file = settings.fileName();
    if (known.language.isEmpty() || known.file != file) {
        known.language = readLanguage();
        known.file = file;
    }
    return known.language;
}

} // namespace InterfaceLanguage
