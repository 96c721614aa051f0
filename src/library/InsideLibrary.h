#pragma once

#include <QByteArray>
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

// The path with every symbolic link followed; the part that does not exist yet is appended
// as it stands. Nothing when a dangling link lies on the way.
std::optional<QString> resolved(const QString& path);

// The writes of the store's folders, each checked by `refusal` at the path it writes, just
// before it writes; the refusal is returned in place of the system's failure. Without a root
// (a folder used on its own, outside any library) nothing is checked.

// Creates the folder with its missing parents.
std::optional<QString> makeFolder(const QString& root, const QString& folder);
// Writes the bytes atomically (see TextFile).
std::optional<QString> writeFile(const QString& root, const QString& path, const QByteArray& bytes);
// Copies a file to `target`, which must not exist yet.
std::optional<QString> copyFile(const QString& root, const QString& source, const QString& target);

} // namespace InsideLibrary
