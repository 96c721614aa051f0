#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Whole-file reads and atomic writes. A write goes through a temporary file that replaces the
// old one in one step, so a crash or a full disk leaves the old file whole.
namespace TextFile {

// The bytes as UTF-8; nothing when they are not valid UTF-8 (a cut-off sequence at the end
// counts as invalid).
std::optional<QString> decodeUtf8(const QByteArray& bytes);
// The file as strict UTF-8; nothing when it cannot be read or is not valid UTF-8.
std::optional<QString> readUtf8(const QString& path);
// Writes the bytes atomically. Returns the system's description of the failure, or nothing
// on success. `prepare`, when given, runs on the temporary file (its descriptor) once the
// bytes are in it and before it replaces the old file, so that what it sets (attributes)
// arrives in the same step as the bytes. `stillWanted`, when given, is asked last, just before
// the old file is replaced: when it says no, the temporary file goes, the old file stays and
// the caller's reason is up to `stillWanted` (the function returns an empty reason).
std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes,
                                       const std::function<void(int fd)>& prepare = {},
                                       const std::function<bool()>& stillWanted = {});

} // namespace TextFile
