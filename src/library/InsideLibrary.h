#pragma once

#include <QString>
#include <optional>

// Where the store may write: inside the library folder once every symbolic link is followed.
// A group folder, the hidden folder or the inbox may be a link to a folder elsewhere, and a
// sheet file may be swapped for a link between a scan and a save; a write through either
// would land outside the library. Every write the store makes is checked here first, just
// before it happens. A library root that is itself a link is resolved like any path, so it
// stays allowed.
namespace InsideLibrary {

// Nothing when a file or folder written at `path` (existing or not) lands inside `root` and
// the path itself is no symbolic link; else the reason, as a sentence part for the user.
std::optional<QString> refusal(const QString& root, const QString& path);

} // namespace InsideLibrary
