#pragma once

#include "platform/TextFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Reading and writing one sheet file. Writes are atomic: a crash or a full disk leaves the
// old file whole, never a half-written text.
namespace SheetFile {

// The file's text as UTF-8 (malformed bytes become replacement characters), or nothing
// when it cannot be read.
std::optional<QString> read(const QString& path);

// Writes the text as UTF-8 through a temporary file that replaces the old one in one step.
// Returns the system's description of the failure, or nothing on success.
std::optional<QString> write(const QString& path, const QString& text);

// What a sheet file carries besides its text: its tags and the creation date the library
// gave it. An atomic write replaces the file, and with it these attributes.
struct Attributes {
    QStringList tags;
    QDateTime created; // not recorded when invalid
};
// The same, with the attributes set on the temporary file before it replaces the old one:
// the text and its attributes arrive together or not at all.
std::optional<QString> write(const QString& path, const QString& text, const Attributes& attributes);
// The same, but only over the file as `seen` found it (FileStamp::of before it was read):
// a file another program wrote or replaced since stays as it is, and nothing is written.
TextFile::Replaced replace(const QString& path, const QString& text, const Attributes& attributes,
                           const FileStamp& seen, QString* error = nullptr);

// Creates the folder and any missing parents. Returns the system's description of the
// failure, or nothing on success.
std::optional<QString> createFolder(const QString& path);

} // namespace SheetFile
