#pragma once

#include <QString>

// The desktop's Trash (the freedesktop trash under the XDG data folder, or the trash folder
// of the volume the item lies on), through QFile::moveToTrash.
namespace Trash {

struct Result {
    bool ok = false;
    QString pathInTrash; // where the item went, on success
    QString error;       // the system's reason, on failure
};

// Moves a file or a whole folder to the Trash, where the user can restore it.
Result moveToTrash(const QString& path);

} // namespace Trash
