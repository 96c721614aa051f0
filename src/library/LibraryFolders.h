#pragma once

#include <QString>

// The folders every library has, by the names the user sees on disk.
namespace LibraryFolders {

// The inbox group: new sheets land here when no other group is chosen.
inline const QString inbox = QStringLiteral("Doručené");
// The journal group.
inline const QString journal = QStringLiteral("Deník");
// The trash folder in the root; a sheet is trashed exactly when its path begins with it.
inline const QString trash = QStringLiteral(".Koš");

} // namespace LibraryFolders
