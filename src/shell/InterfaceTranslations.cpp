#include "shell/InterfaceTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace InterfaceTranslations {

namespace {

// Texts of Qt's own dialogs that some distributions' Qt catalogues lack (Debian's Slovak one has
// no button texts of the platform theme and no file kinds): listed here, they are translated in
// the program's catalogue, which is asked before Qt's.
[[maybe_unused]] constexpr const char* qtTexts[][2] = {
    QT_TRANSLATE_NOOP3("QPlatformTheme", "OK", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Save", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Save All", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Open", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "&Yes", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Yes to &All", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "&No", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "N&o to All", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Abort", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Retry", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Ignore", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Close", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Cancel", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Discard", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Help", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Apply", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Reset", ""),
    QT_TRANSLATE_NOOP3("QPlatformTheme", "Restore Defaults", ""),
    QT_TRANSLATE_NOOP3("QGnomeTheme", "&OK", ""),
    QT_TRANSLATE_NOOP3("QGnomeTheme", "&Save", ""),
    QT_TRANSLATE_NOOP3("QGnomeTheme", "&Cancel", ""),
    QT_TRANSLATE_NOOP3("QGnomeTheme", "&Close", ""),
    QT_TRANSLATE_NOOP3("QGnomeTheme", "Close without Saving", ""),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Drive", ""),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Shortcut", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Unknown", ""),
};

bool load(QCoreApplication& app, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool install(QCoreApplication& app, const QString& language)
{
    // Qt's own texts (Undo, Cut, Paste, Cancel…) exist for every interface language,
    // Czech included; a missing package leaves them in English, which is no error.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    load(app, QStringLiteral("qtbase_") + language, qtFolder);
    if (language == QLatin1String("cs"))
        return true;
    return load(app, QStringLiteral("vellora_") + language, QStringLiteral(":/i18n"));
}

} // namespace InterfaceTranslations
