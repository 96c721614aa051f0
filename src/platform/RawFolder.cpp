/*
 * Lists a folder through the C directory calls, so names arrive as the bytes on disk.
 */
#include "platform/RawFolder.h"

#include <QFile>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace RawFolder {

std::vector<Entry> list(const QByteArray& folder)
{
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return entries;
    while (const dirent* found = ::readdir(dir)) {
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0)
            continue;
        Entry entry;
        entry.name = QByteArray(found->d_name);
        entry.shownName = QFile::decodeName(entry.name);
        // The name must survive the way to text and back: a lone byte FF becomes U+FFFD, which
        // encodes as EF BF BD, so the comparison fails.
        entry.decodable = QFile::encodeName(entry.shownName) == entry.name;
        unsigned char type = found->d_type;
        // Some file systems give no type in the listing; only then is a status call made, on the
        // entry itself and not on a link's target. If that fails too, both flags stay false.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), found->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        }
        entry.isSymLink = type == DT_LNK;
        entry.isFolder = type == DT_DIR;
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

} // namespace RawFolder
