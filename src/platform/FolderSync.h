#pragma once

#include <QString>
#include <optional>

// Flushes a folder itself to the disk: a file renamed into it, or removed from it, lasts a
// crash of the system only then. Returns the system's description of a failure, or nothing; a
// file system that cannot sync a folder (some FUSE ones) counts as done.
namespace FolderSync {

std::optional<QString> sync(const QString& folder);

} // namespace FolderSync
