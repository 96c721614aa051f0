/*
 * Reads, writes, lists and removes extended attributes by system calls. Both read and userNames
 * ask for the size first and then fetch into a buffer of that size, starting over when the kernel
 * answers ERANGE. Failures are reported as errno values, save in userNames, which returns an empty
 * list.
 */
#include "platform/ExtendedAttribute.h"

#include <QFile>

#include <cerrno>
#include <sys/xattr.h>

namespace ExtendedAttribute {

std::optional<QByteArray> read(const QString& path, const char* name, int* error)
{
    const QByteArray file = QFile::encodeName(path);
    // The value may grow between asking its size and reading it: retry a few times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(file.constData(), name, nullptr, 0);
        if (size < 0)
            break;
        QByteArray value(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = ::getxattr(file.constData(), name, value.data(), size_t(value.size()));
        if (got >= 0) {
            // The value may also have shrunk since its size was asked. An empty attribute gives an
            // empty array, a missing one nothing.
            value.truncate(got);
            if (error)
                *error = 0;
            return value;
        }
        if (errno != ERANGE)
            break;
    }
    if (error)
        *error = errno;
    return std::nullopt;
}

int write(const QString& path, const char* name, const QByteArray& value)
{
    // Flag 0 creates the attribute or replaces it.
    if (::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) ==
        0)
        return 0;
    return errno;
}

int write(int fd, const char* name, const QByteArray& value)
{
    if (::fsetxattr(fd, name, value.constData(), size_t(value.size()), 0) == 0)
        return 0;
    return errno;
}

QList<QByteArray> userNames(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    QList<QByteArray> names;
    // The list may grow between asking its size and reading it: retry a few times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::listxattr(file.constData(), nullptr, 0);
        // Zero means no attributes, a negative size a failure; the caller sees an empty list for
        // both.
        if (size <= 0)
            return names;
        QByteArray list(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = ::listxattr(file.constData(), list.data(), size_t(list.size()));
        if (got < 0) {
            if (errno == ERANGE)
                continue;
            return names;
        }
        list.truncate(got);
        // Each name ends in a zero byte, so the split leaves an empty last piece, which the prefix
        // test drops along with names of other namespaces.
        for (const QByteArray& name : list.split('\0')) {
            if (name.startsWith("user."))
                names.append(name);
        }
        return names;
    }
    return names;
}

int remove(const QString& path, const char* name)
{
    // An attribute that is already absent counts as removed.
    if (::removexattr(QFile::encodeName(path).constData(), name) == 0 || errno == ENODATA)
        return 0;
    return errno;
}

} // namespace ExtendedAttribute
