#pragma once

#include <QString>
#include <QStringList>

// The tags of a file, kept as the freedesktop extended attribute "user.xdg.tags": the tag
// names joined by commas, UTF-8 (the form file managers such as Dolphin read and write).
namespace FileTags {

inline constexpr char attribute[] = "user.xdg.tags";

enum class Status {
    Ok,
    Unsupported, // the file system keeps no user attributes (some tmpfs, FAT, network mounts)
    Invalid,     // a tag holds a comma, which the comma-separated form cannot store
    Failed,      // any other system error (missing file, no permission, no space)
};

struct WriteResult {
    Status status = Status::Ok;
    QString reason; // why it failed, to follow "Štítky nelze uložit: "; empty on success
    bool ok() const { return status == Status::Ok; }
};

// The file's tags in stored order, each trimmed, empty ones dropped. Empty when the file has
// none, cannot be read or lies on a file system without user attributes.
QStringList read(const QString& path);

// Stores the tags on the file; an empty list removes the attribute. Nothing is changed on
// failure. Removing tags from a file system that cannot hold any succeeds: nothing is lost.
WriteResult write(const QString& path, const QStringList& tags);

// The store's message for a failed write: "Štítky nelze uložit: " followed by the reason.
QString failureMessage(const WriteResult& result);

} // namespace FileTags
