#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QFileDevice;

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

// Makes a file the user keeps (an export, a printout into a file) through `produce`, which
// writes it whole into the file it is given: a PDF writer, a printer, plain bytes. The file is
// new, beside `path`, and replaces the old one only once `produce` succeeded and every byte
// reached the disk, so a full disk, a failing writer or a kill leaves the old file whole.
// `produce` returns false when it failed itself, and may set its own reason then. Returns the
// reason of a failure in the interface language ("na disku není místo"), or nothing on success.
// Every write into the file is a step of the fault hook (FaultPoint), so the crash tests can cut
// the writer short anywhere.
using Producer = std::function<bool(QFileDevice& file, QString* reason)>;
std::optional<QString> writeThrough(const QString& path, const Producer& produce);
// The same with the file's bytes at hand.
std::optional<QString> writeThrough(const QString& path, const QByteArray& bytes);

enum class Replaced { yes, changedMeanwhile, failed };
// Writes the bytes atomically as `writeAtomically` does, but only over the file it was meant
// for: the file at `path` is swapped with the new one in one step, and when `expected` does not
// accept what was there (another program replaced it after `stillWanted`'s last look), that
// file is put back in place and nothing changes. A missing file is displaced only by none. On
// a file system that cannot swap, the new file is renamed over the old one after the last
// look. `error` gets the system's description of a failure.
Replaced replaceExpected(const QString& path, const QByteArray& bytes,
                         const std::function<void(int fd)>& prepare, const std::function<bool()>& stillWanted,
                         const std::function<bool(const FileStamp& displaced)>& expected, QString* error);

// The name of the file whose old version `fileName` is, when `fileName` is the name a two-step
// replacement gave it aside ("knihovna.json.puvodni-x7Qa2b" belongs to "knihovna.json").
std::optional<QString> belongsTo(const QString& fileName);
// Puts a file left aside by a replacement cut short back under its name, unless something is
// there. Returns whether it went back.
bool restoreAside(const QString& path);
// The same for every such file directly in `folder`.
void restoreAsideIn(const QString& folder);

} // namespace TextFile
