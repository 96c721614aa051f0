#pragma once

#include <QHash>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>

// The user's settings: one QSettings file (INI under the XDG config folder) behind typed
// getters. Every key is registered here with its type, and with its default where it has one,
// so a key that was never written reads the same everywhere. Reading a key that was never
// registered is a programming error (a misspelled key would silently read nothing): Debug
// builds stop on it. A change emits `changed(key)` only when the stored value really changed.
class Settings : public QObject {
    Q_OBJECT
public:
    static Settings& instance();

    // Points the shared instance at another INI file (tests, or a portable setup).
    static void useFile(const QString& iniPath);

    // Registers the defaults that follow the interface language ("cs", "sk" or "en"):
    // any language but English spells in that language and turns Czech typography on.
    void registerLanguageDefaults(const QString& uiLanguage);

    // Whether the key was registered (all of them are, by the constructor).
    bool isRegistered(const QString& key) const;
    // The registered type of the key's value; invalid for an unregistered key.
    QMetaType type(const QString& key) const;

    QVariant value(const QString& key) const;
    QVariant defaultValue(const QString& key) const;
    bool isStored(const QString& key) const;

    bool boolValue(const QString& key) const { return value(key).toBool(); }
    int intValue(const QString& key) const { return value(key).toInt(); }
    double doubleValue(const QString& key) const { return value(key).toDouble(); }
    QString stringValue(const QString& key) const { return value(key).toString(); }
    QStringList stringListValue(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // The settings file in use.
    QString fileName() const;

signals:
    void changed(const QString& key);

private:
    explicit Settings(const QString& iniPath);
    static std::unique_ptr<Settings>& slot();
    void registerBuiltInDefaults();

    void registerKey(const QString& key, QMetaType type);

    std::unique_ptr<QSettings> m_store;
    // Every key's type; the keys with a default take the default's type.
    QHash<QString, QMetaType> m_types;
    QHash<QString, QVariant> m_defaults;
    QHash<QString, QVariant> m_languageDefaults;
};
