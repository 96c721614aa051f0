#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Whole-file reads and atomic writes. A write goes through a temporary file that replaces the
// old one in one step, so a crash or a full disk leaves the old file whole.
struct FileStamp;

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

enum class Replaced { yes, changedMeanwhile, failed };
// Writes the bytes atomically as `writeAtomically` does, but only over the file it was meant
// for: the file at `path` is swapped with the new one in one step, and when `expected` does not
// accept what was there (another program replaced it after `stillWanted`'s last look), that
// file is put back in place and nothing changes. A missing file is displaced only by none. On
// a file system that cannot swap, the new file is renamed over the old one after the last
// look. `error` gets the system's description of a failure.
Replaced replaceExpected(const QString& path, const QByteArray& bytes, const std::function<void(int fd)>& prepare,
                         const std::function<bool()>& stillWanted,
                         const std::function<bool(const FileStamp& displaced)>& expected, QString* error);

} // namespace TextFile
