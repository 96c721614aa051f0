#pragma once

#include <QString>

class QFile;

// Opens a file for reading only when it is a regular file of at most `maxBytes`. The file is
// opened without blocking and checked on the open descriptor, so a FIFO, a device or a folder
// that replaced the file a moment ago is never read. Used by the thumbnail readers.
namespace RegularFile {

bool openForReading(QFile& file, const QString& path, qint64 maxBytes);

} // namespace RegularFile
