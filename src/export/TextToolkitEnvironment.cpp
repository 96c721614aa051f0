/*
 * Fills one TextTools::Environment with callbacks into the settings, the clock, the account and
 * the export style, then hands it over whole. The lambdas look their values up at each call, so a
 * changed setting counts without a second install.
 */
#include "export/TextToolkitEnvironment.h"

#include <QByteArray>

#include "export/ExportStyle.h"
#include "platform/AccountName.h"
#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "text/TextEnvironment.h"
#include "text/TextTools.h"

namespace TextToolkitEnvironment {

namespace {

// Gives no signature when "signComments" is off or no name is found. A "commentAuthor" of spaces
// alone counts as empty and gives way to the account's full name.
std::optional<QString> commentSignature()
{
    const Settings& settings = Settings::instance();
    if (!settings.boolValue(QStringLiteral("signComments")))
        return std::nullopt;
    QString name = TextTools::trimmedSpaces(settings.stringValue(QStringLiteral("commentAuthor")));
    if (name.isEmpty())
        name = TextTools::trimmedSpaces(AccountName::fullName());
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

void install(std::function<bool(const QString& word, const QString& language)> dictionaries)
{
    TextTools::Environment environment;
    environment.language = [] { return InterfaceLanguage::uiLanguage(); };
    environment.now = [] { return Clock::now(); };
    environment.noBreakSpaces = [] { return Settings::instance().boolValue(QStringLiteral("exportNBSP")); };
    environment.commentSignature = commentSignature;
    environment.accountFullName = AccountName::fullName;
    environment.styleSheet = [] { return ExportStyle::current().css(); };
    // Without an argument this stays an empty std::function, which must be tested before it is
    // called.
    environment.dictionaryAccepts = std::move(dictionaries);
    TextTools::installEnvironment(std::move(environment));
}

} // namespace TextToolkitEnvironment
