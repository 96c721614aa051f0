#pragma once

#include <QString>
#include <optional>

// Group folders on disk. A library synced from macOS may hold names with decomposed accents,
// and Linux file systems tell letter case apart: a path is therefore looked up by canonical
// equivalence, and a folder is never moved onto another item.
namespace GroupFolders {

// The root-relative path as it is spelled on disk, each component found as given or, failing
// that, by canonical equivalence; nothing when some component is missing.
std::optional<QString> onDisk(const QString& root, const QString& relPath);
// The path spelled as on disk as far as its folders exist, the missing rest as given: where a
// folder is to be made, it is made inside the existing one, never beside it in another spelling.
QString spelledAsFarAsExists(const QString& root, const QString& relPath);

// Returns the system's reason on failure, nothing on success. Fails when something lies at
// `to`, unless it is `from` itself under another spelling.
std::optional<QString> moveFolder(const QString& from, const QString& to);

} // namespace GroupFolders
