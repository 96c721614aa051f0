#include "platform/AccountName.h"

#include <QByteArray>
#include <pwd.h>
#include <unistd.h>

namespace AccountName {

QString fullName()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? size : 16384, Qt::Uninitialized);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), size_t(buffer.size()), &found) != 0 || !found ||
        !found->pw_gecos)
        return {};
    // The GECOS field holds the full name first, then office and telephone after commas.
    return QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace AccountName
