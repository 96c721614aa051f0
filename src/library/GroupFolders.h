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
// The path under the root, spelled as on disk where it exists, as given otherwise.
QString located(const QString& root, const QString& relPath);

// The two paths name one item (one folder reached by two spellings, for example).
bool sameItem(const QString& a, const QString& b);

// Each returns the system's reason on failure and an empty text on success.
QString createFolder(const QString& path);
// Fails when something exists at `to`, unless it is `from` itself under another spelling.
QString moveFolder(const QString& from, const QString& to);

} // namespace GroupFolders
