/*
 * Turns the conflict copies beside a sheet file into a list of texts to choose from, and moves
 * such copies to the Trash. Both functions look the copies up when called, so discarding covers
 * what lies there at that moment, not a list made earlier.
 */
#include "library/ConflictVersions.h"

#include "lock/SheetCrypto.h"
#include "platform/ConflictCopies.h"
#include "platform/FaultPoint.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace ConflictVersions {

namespace {

} // namespace

QString thisComputer()
{
    const QString name = QSysInfo::machineHostName().trimmed();
    return name.isEmpty() ? QCoreApplication::translate("ConflictVersions", "Tento počítač") : name;
}

QList<ConflictVersion> copies(const QString& filePath, const LockKey* key, const QDateTime& now)
{
    QList<ConflictVersion> versions;
    for (const ConflictCopies::Copy& copy : ConflictCopies::copiesOf(filePath)) {
        ConflictVersion version;
        version.id = QUuid::createUuid();
        version.version = copy.path;
        version.device = copy.device.isEmpty()
                             ? QCoreApplication::translate("ConflictVersions", "Jiné zařízení")
                             : copy.device;
        // The file's modification time comes first, then the date the copy carries, and `now` only
        // when neither is valid.
        version.date = copy.modified.isValid() ? copy.modified : copy.date.isValid() ? copy.date : now;
        const QString raw = TextFile::readUtf8(copy.path).value_or(QString());
        if (SheetCrypto::isLocked(raw)) {
            // The flag tells a copy that stayed locked from one whose text is really empty, as
            // `text` is empty in both cases.
            const std::optional<QString> opened = key ? SheetCrypto::open(raw, *key) : std::nullopt;
            version.unreadableLock = !opened;
            version.text = opened.value_or(QString());
        } else {
            version.text = raw;
        }
        version.text = TextTools::normalizeLineEndings(version.text);
        versions.append(version);
    }
    return versions;
}

void discardCopies(const QString& filePath)
{
    for (const ConflictCopies::Copy& copy : ConflictCopies::copiesOf(filePath)) {
        FaultPoint::reach();
        Trash::moveToTrash(copy.path);
    }
}

} // namespace ConflictVersions
