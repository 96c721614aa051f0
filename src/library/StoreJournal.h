#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The intent journal of the store: `.vellora/zamery.json`. Every operation of the store that
// takes more than one step on disk (moving, trashing and restoring sheets, renaming after the
// title, renaming and deleting groups, joining, splitting, locking and unlocking sheets and
// groups, deleting a sheet forever, resolving a conflict, merging a library into another) records what it is about to do here, written and
// flushed to the disk before its first step, and removes the record after its last. When the
// library opens, before the scan, the store finishes or undoes each record left behind by what
// is actually on disk (see LibraryStore::recoverJournal), so that an operation cut short by a
// crash ends wholly before or wholly after.
//
// Stored form: a JSON object {"entries": [entry, …]}; an entry is
//   "id"          a UUID text
//   "operation"   "moveSheets", "renameGroup", "deleteGroup", "join", "split", "lock", "unlock",
//                 "lockGroup", "unlockGroup", "deleteSheet", "resolveConflict", "merge",
//                 "replace" or "import"
//   "moves"       [{"from", "to", "sheet": true when the item is a sheet file, "originalPath":
//                 the "where it came from" record to give the moved sheet, null to clear it,
//                 absent to leave it}], paths relative to the library (to the source library
//                 for the "from" of a merge), in the order they are made
//   "sheet", "part", "group", "groupTo", "source"   paths the operation is about
//   "sheets"      sheet paths whose metadata follows a renamed group
//   "copies"      conflict copies to move to the Trash
// A group's lock and unlock stay recorded until the key is at hand to finish them.
//   "digest"      SHA-256 (hex) of the sheet file before the operation wrote it
//   "keepsLocal"  a conflict resolved with this computer's text, which writes nothing
//   "meta"        the metadata record a merge brings along (knihovna.json's form)
// A replacement across sheets ("replace") keeps, beside "sheets", what to do in each:
//   "digests"     SHA-256 (hex) of each sheet file before it is changed, in the order of "sheets"
//   "pattern", "options", "template"   the regular expression, its option flags, the template
// A folder import ("import", "source" the folder, "group" the new group) keeps its progress:
//   "items"       the files to import, relative to the folder, in the order they are read
//   "done"        how many of them are settled (made into sheets or failed)
//   "made"        how many sheets the import made
// The file is removed when no entry is left. Only the store writes it, on the main thread.
class StoreJournal {
public:
    struct Move {
        QString from;
        QString to;
        bool sheet = false;
        enum class Origin { keep, set, clear };
        Origin origin = Origin::keep;
        QString originalPath; // with Origin::set
    };

    struct Entry {
        QString id;
        QString operation;
        QList<Move> moves;
        QString sheet;
        QString part;
        QString group;
        QString groupTo;
        QString source;
        QStringList sheets;
        QStringList copies;
        QByteArray digest;
        bool keepsLocal = false;
        QJsonObject meta;
        QList<QByteArray> digests;
        QString pattern;
        int options = 0;
        QString templ;
        QStringList items;
        qsizetype done = 0;
        qsizetype made = 0;

        QJsonObject encode() const;
        static std::optional<Entry> decode(const QJsonObject& object);
    };

    static inline const QString fileName = QStringLiteral("zamery.json");

    // `hiddenFolder` is the library's `.vellora`.
    explicit StoreJournal(const QString& hiddenFolder);

    QString path() const;
    // The entries on disk, oldest first; entries that cannot be decoded are left out.
    QList<Entry> entries() const;
    // Gives the entry an id and records it, synced to the disk. Returns the system's
    // description of the failure, or nothing once the entry is safely recorded.
    std::optional<QString> begin(Entry& entry);
    // Writes the entry anew, synced to the disk (an operation that records its progress).
    std::optional<QString> update(const Entry& entry);
    // Removes the entry; the file goes with the last one.
    void end(const Entry& entry);

    // SHA-256 in hex of the file's bytes; empty when the file cannot be read.
    static QByteArray digestOf(const QString& filePath);

private:
    std::optional<QString> store(const QList<Entry>& entries);

    QString m_folder;
};
