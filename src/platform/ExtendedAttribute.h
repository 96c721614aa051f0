#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Plain access to a file's extended attributes (symbolic links are followed). Failures come
// back as the errno value; ENOTSUP means the file system keeps no user attributes.
namespace ExtendedAttribute {

// The value, or nothing when the attribute is absent or cannot be read (errno in *error).
std::optional<QByteArray> read(const QString& path, const char* name, int* error = nullptr);
// 0 on success, else errno.
int write(const QString& path, const char* name, const QByteArray& value);
// The same on an open file, such as the temporary file of an atomic write.
int write(int fd, const char* name, const QByteArray& value);
// 0 on success or when the attribute was absent, else errno.
int remove(const QString& path, const char* name);
// The names of the file's user attributes ("user.…"); empty when it has none or they cannot
// be listed.
QList<QByteArray> userNames(const QString& path);

} // namespace ExtendedAttribute
