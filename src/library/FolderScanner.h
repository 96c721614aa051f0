#pragma once

#include "platform/Clock.h"
#include "platform/FileStamp.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What the scan found for one sheet file.
struct ScanRecord {
    QString text; // the whole file, as read
    QDateTime created;
    QDateTime modified;
    qint64 modifiedMs = 0; // `modified` in milliseconds since the epoch
    QStringList tags;
    QString title;                  // the title of `text`, worked out while the file was read
    bool conflict = false;          // a sync tool left a conflict copy beside it (the copy is no sheet)
    bool hasCarriageReturn = false; // line ends other than "\n", to be converted on the way in
    FileStamp stamp;                // the file as stamped just before it was read
};

struct ScanResult {
    bool ok = false;                   // false when the root could not be listed: keep the model as it is
    QHash<QString, ScanRecord> sheets; // by path relative to the root
    QStringList groupPaths;            // sorted: the inbox first, then file-manager order
    QStringList folders;               // every folder the walk entered but the root, the trash too
    // The watch descriptor of every folder the walk entered, the root ("") among them, by the
    // folder's path relative to the root; made by the watch hook before the folder was listed.
    QHash<int, QString> watches;
    std::shared_ptr<const void> watchedBy; // the owner given with the watch hook
    // Sheet files and folders left out because their names on disk are no UTF-8, relative to
    // the root, each bad byte shown as a replacement character.
    QStringList badNames;
};

// Walks the library folder and reads every sheet file. Knows the folder's rules (hidden
// names, the trash, the data folder, sheet extensions) and nothing about sheet objects.
// Keeps what it read of files whose inode, size, modification and status-change times did
// not change since the last scan, so a rescan after one change reads one file. The
// status-change time covers the attributes (tags, creation date), which a write of the
// content does not touch. The walk lists the folders on a thread of its own and hands the
// files of each folder at once to several threads that stamp, read and decode them, which is
// what makes a library of thousands of sheets open quickly (and, from a cold disk, keeps
// several reads in flight while the walk goes on). What they read comes back to the calling
// thread as it arrives, so the caller takes in each sheet while the rest is still listed and read.
class FolderScanner {
public:
    explicit FolderScanner(QString root);
    FolderScanner(FolderScanner&&) noexcept;
    FolderScanner& operator=(FolderScanner&&) noexcept;
    ~FolderScanner();

    const QString& root() const { return m_root; }
    // `now` stands in for a file's missing modification time; a scan on another thread is
    // given it, since the clock may be a test's.
    // `arrived`, when given, is called on the calling thread with each sheet record as soon
    // as it is read (its conflict flag final), before the scan returns; the records are then
    // the caller's, and the result's `sheets` stay empty. Without it, the result holds them.
    using Arrived = std::function<void(const QString& relPath, const ScanRecord& record)>;
    ScanResult scan(const QDateTime& now, const Arrived& arrived = {});
    ScanResult scan() { return scan(Clock::now()); }

    // Called by the walk with the absolute path of each folder it enters (the root first)
    // before it lists that folder, on the thread that walks (not the caller's); returns the folder's watch
    // descriptor, or a negative number. A change in the folder after this call is thus seen by
    // the watcher, and one before it is found by the listing: nothing falls between them.
    // `owner` is handed on with the descriptors, so that they reach only the watcher that made them.
    using WatchFolder = std::function<int(const QString& path)>;
    void setWatchFolder(WatchFolder watch, std::shared_ptr<const void> owner)
    {
        m_watchFolder = std::move(watch);
        m_watchOwner = std::move(owner);
    }
    // Reads the one sheet file at `relPath` as a scan would, with no walk: whether its folder
    // exists, what lies beside it and conflict copies are left to the next scan. Nothing (not
    // `ok`) for a path a scan would not read under that name: outside the root, hidden, reached
    // through a link, or no sheet file. The next scan takes what it read unless the file changed.
    ScanResult scanOne(const QString& relPath, const QDateTime& now);

    // Drops what the scanner kept of the file at `relPath` (its text among it): the store has
    // just written the file, so the next scan reads it anew anyway.
    void forget(const QString& relPath);

    static bool isSheetFileName(const QString& fileName);
    static QStringList sortedGroupPaths(QStringList paths);
    static bool isInInbox(const QString& groupPath);

private:
    struct Cached {
        FileStamp stamp;
        ScanRecord record;
    };
    class Kept;
    struct Found;
    class Reads;
    // What the walk found besides the sheet files.
    struct Walk {
        QStringList groupPaths;
        QStringList folders;
        QHash<int, QString> watches;
        QHash<QString, QString> copies; // conflict copy → the sheet it competes with
        QStringList badNames;
    };
    void walk(const QString& folder, Walk& walked, QSet<QString>& visited, Reads& reads);
    // Takes in everything the readers read, as it arrives, until the walk and every read are
    // done; notes in `present`, when given, the sheets read that have a conflict copy.
    void collect(Reads& reads, ScanResult& result, const Arrived& arrived, QSet<QString>* present);
    // Also keeps what it read in `keep`, when given.
    Found read(const QString& relPath, const QDateTime& now, Kept* keep) const;
    static bool readText(int fd, qint64 expectedSize, QString& text);

    QString m_root;
    QString m_canonicalRoot;
    WatchFolder m_watchFolder;
    std::shared_ptr<const void> m_watchOwner;
    // What the last scan read, by the file's path, and what this one has read so far.
    std::unique_ptr<Kept> m_cache;
    std::unique_ptr<Kept> m_nextCache;
};
