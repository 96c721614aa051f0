#pragma once

#include <QString>
#include <optional>

// A ZIP archive of a whole library folder, as a backup: the folder itself is the archive's
// top entry, with everything inside it (the hidden metadata and locked sheets as they lie on
// disk). Symbolic links are stored as links and never followed. The files' user attributes
// (tags, creation dates), which ZIP has no place for, go into the sidecar entry beside the
// folder. The archive appears under its name only once it is complete.
namespace LibraryArchive {

// The sidecar entry: a JSON object from each path inside the archive to its attributes
// (name → value in Base64).
inline constexpr char attributesEntry[] = ".vellora-attributes.json";

// Writes the archive of `root` to `archivePath`; the reason on failure, when nothing is left
// at `archivePath`.
std::optional<QString> write(const QString& root, const QString& archivePath);

} // namespace LibraryArchive
