#include "platform/Trash.h"

#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace Trash {

Result moveToTrash(const QString& path)
{
    Result result;
    // QFile would report a missing item with an empty or misleading reason.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        result.error = qt_error_string(ENOENT);
        return result;
    }
    QFile file(path);
    result.ok = file.moveToTrash();
    if (result.ok)
        result.pathInTrash = file.fileName();
    else
        result.error = SystemError::ofFile(file);
    return result;
}

} // namespace Trash
