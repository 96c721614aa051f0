#pragma once

#include <QString>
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

// Creates the folder and any missing parents. Returns the system's description of the
// failure, or nothing on success.
std::optional<QString> createFolder(const QString& path);

} // namespace SheetFile
