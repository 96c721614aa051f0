#pragma once

#include <QString>
#include <QStringList>

// Backups made before sheets were locked hold their text as it was then: plain. When the user
// locks, these say which of the archives in the backup folder still hold the locked text in
// plain, so that the user may move them to the Trash; nothing here removes an archive unasked.
namespace PlainBackups {

// What has just been locked, as the library names it.
struct Locked {
    QStringList sheetPaths; // the sheets' relative paths
    QStringList sheetIds;   // their persistent ids: their versions and revision baselines
    QStringList groups;     // locked groups: every sheet file in them, subgroups included
};

// The archives of `folder` named as the backup manager names them ("Vellora-….zip"), newest
// first, whose library folder (the archive's top entry, named as `libraryRoot` is) holds any
// of the locked text not in the locked form: a sheet file at one of the paths or in one of
// the groups, or a version or revision baseline of one of the ids. An archive that cannot be
// read counts as holding nothing. Reads only each entry's first bytes; any thread.
QStringList holding(const QString& folder, const QString& libraryRoot, const Locked& locked);

// Moves the archives to the Trash; the paths of those that could not be moved.
QStringList moveToTrash(const QStringList& archives);

} // namespace PlainBackups
