/*
 * Asks Qt for the Documents path and returns an empty cloud-drive path.
 */
#include "platform/SystemFolders.h"

#include <QStandardPaths>

namespace SystemFolders {

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString cloudDrive()
{
    return {};
}

} // namespace SystemFolders
