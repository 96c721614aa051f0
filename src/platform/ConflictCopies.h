#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The copies that file synchronisation tools leave beside a file when two machines changed
// it at once (Linux has no system-wide record of conflict versions):
//   Syncthing            NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
//   Nextcloud, ownCloud  NAME (conflicted copy [USER ]YYYY-MM-DD HHMMSS).EXT
//   Dropbox              NAME (DEVICE's conflicted copy YYYY-MM-DD[ (N)]).EXT
//   Unison               NAME (conflict[ #N]_on_YYYY-MM-DD[_was_deleted]).EXT
//                        (with -copyonconflict; "_was_deleted" when the file itself lost to a
//                        deletion or rename on the other side, so it may stand alone)
// The tools write the time in the local time of the machine that made the copy.
namespace ConflictCopies {

enum class Tool { Syncthing, Nextcloud, Dropbox, Unison };

struct Copy {
    Tool tool = Tool::Syncthing;
    QString fileName;     // the copy's own name
    QString originalName; // the file it competes with; a copy of a copy names the first original
    QString device;       // device id, user or computer name as the tool wrote it; empty when none
    QDateTime date;       // when the tool made the copy, from its name (Dropbox, Unison: the day only)
    QString path;         // the copy's full path (copiesOf only)
    QDateTime modified;   // the copy's content modification time (copiesOf only)
};

// The copy described by a file name (no folder part), or nothing for an ordinary name.
std::optional<Copy> parse(const QString& fileName);
inline bool isConflictCopy(const QString& fileName)
{
    return parse(fileName).has_value();
}

// The conflict copies of a file that lie in its folder, oldest first (ties by name). Names are
// matched by canonical equivalence; hidden files, folders and symbolic links are not copies.
QList<Copy> copiesOf(const QString& filePath);

// The name the copy takes when the file it competes with is renamed to `newOriginalName`, so
// that the two stay paired ("Alfa.sync-conflict-….md" beside "Beta.md" becomes
// "Beta.sync-conflict-….md"); its own name when it cannot be paired that way.
QString nameFor(const Copy& copy, const QString& newOriginalName);

} // namespace ConflictCopies
