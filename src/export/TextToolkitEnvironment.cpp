#include "export/TextToolkitEnvironment.h"

#include <QByteArray>
#include <pwd.h>
#include <unistd.h>

#include "export/ExportStyle.h"
#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "text/TextEnvironment.h"
#include "text/TextTools.h"

namespace TextToolkitEnvironment {

QString accountFullName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? size : 16384, Qt::Uninitialized);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return QString();
    // The GECOS field holds the full name first, then office and telephone after commas.
    return QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

namespace {

std::optional<QString> commentSignature()
{
    const Settings& settings = Settings::instance();
    if (!settings.boolValue(QStringLiteral("signComments")))
        return std::nullopt;
    QString name = TextTools::trimmedSpaces(settings.stringValue(QStringLiteral("commentAuthor")));
    if (name.isEmpty())
        name = TextTools::trimmedSpaces(accountFullName());
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

void install()
{
    TextTools::Environment environment;
    environment.language = [] { return InterfaceLanguage::uiLanguage(); };
    environment.now = [] { return Clock::now(); };
    environment.noBreakSpaces = [] { return Settings::instance().boolValue(QStringLiteral("exportNBSP")); };
    environment.commentSignature = commentSignature;
    environment.accountFullName = accountFullName;
    environment.styleSheet = [] { return ExportStyle::current().css(); };
    TextTools::installEnvironment(std::move(environment));
}

} // namespace TextToolkitEnvironment
