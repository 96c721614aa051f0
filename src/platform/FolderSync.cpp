/*
 * Syncs a folder through a read-only descriptor and turns errno into text.
 */
#include "platform/FolderSync.h"

#include "platform/SystemError.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace FolderSync {

std::optional<QString> sync(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return SystemError::text(errno);
    std::optional<QString> failure;
    // The text is taken before close, which may overwrite errno; EINVAL and ENOTSUP leave
    // `failure` empty.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        failure = SystemError::text(errno);
    ::close(fd);
    return failure;
}

} // namespace FolderSync
