#pragma once

#include <QString>

struct stat;

// What tells, without reading it, that a file is still the one seen before: its identity
// (device, inode), size, modification time and status-change time (which also moves when
// attributes such as tags change). An atomic write replaces the inode, so any write shows.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;

    // The file at `path`; a link itself unless `followLinks`. A missing file has only
    // `exists` false.
    static FileStamp of(const QString& path, bool followLinks = true);
    static FileStamp of(const struct stat& info);
};
