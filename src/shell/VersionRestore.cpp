/*
 * Explains why a version that reads as blank cannot be restored, by looking at its file again:
 * missing, locked, or unreadable for another reason.
 */
#include "shell/VersionRestore.h"

#include "lock/SheetCrypto.h"

#include <QCoreApplication>
#include <QFile>

namespace VersionRestore {

std::optional<QString> refusal(const SheetVersion& version, const QString& text)
{
    // Whitespace alone counts as blank.
    if (!text.trimmed().isEmpty())
        return std::nullopt;
    const auto refused = [](const QString& reason) {
        return QCoreApplication::translate("VersionRestore", "Verzi nelze obnovit: %1").arg(reason);
    };
    QFile file(version.url);
    if (!file.exists())
        return refused(QCoreApplication::translate("VersionRestore", "soubor verze chybí."));
    // A file that fails to open, or opens but is not locked, falls through to the general reason
    // below.
    if (file.open(QIODevice::ReadOnly) && SheetCrypto::isLocked(QString::fromUtf8(file.readAll())))
        return refused(QCoreApplication::translate("VersionRestore",
                                                   "verze je zamčená. Nejdřív odemkněte zamčené listy."));
    return refused(QCoreApplication::translate("VersionRestore", "soubor verze nelze přečíst."));
}

} // namespace VersionRestore
