#include "shell/InterfaceTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace InterfaceTranslations {

namespace {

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
