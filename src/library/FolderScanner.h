#pragma once

#include "platform/Clock.h"
#include "platform/FileStamp.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What the scan found for one sheet file.
struct ScanRecord {
    QString text; // the whole file, as read
    QDateTime created;
    QDateTime modified;
    qint64 modifiedMs = 0; // `modified` in milliseconds since the epoch
    QStringList tags;
    QString title;         // the title of `text`, worked out while the file was read
    bool conflict = false; // a sync tool left a conflict copy beside it (the copy is no sheet)
    bool hasCarriageReturn = false; // line ends other than "\n", to be converted on the way in
};

struct ScanResult {
    bool ok = false;                   // false when the root could not be listed: keep the model as it is
    QHash<QString, ScanRecord> sheets; // by path relative to the root
    QStringList groupPaths;            // sorted: the inbox first, then file-manager order
    QStringList folders;               // every folder the walk entered but the root, the trash too
};

// Walks the library folder and reads every sheet file. Knows the folder's rules (hidden
// names, the trash, the data folder, sheet extensions) and nothing about sheet objects.
// Keeps what it read of files whose inode, size, modification and status-change times did
// not change since the last scan, so a rescan after one change reads one file. The
// status-change time covers the attributes (tags, creation date), which a write of the
// content does not touch. The walk lists the folders on the calling thread; the files are
// then stamped, read and decoded on several threads at once, which is what makes a library
// of thousands of sheets open quickly (and, from a cold disk, keeps several reads in flight).
class FolderScanner {
public:
    explicit FolderScanner(QString root);

    const QString& root() const { return m_root; }
    // `now` stands in for a file's missing modification time; a scan on another thread is
    // given it, since the clock may be a test's.
    ScanResult scan(const QDateTime& now);
    ScanResult scan() { return scan(Clock::now()); }
    // Reads the one sheet file at `relPath` as a scan would, with no walk: whether its folder
    // exists, what lies beside it and conflict copies are left to the next scan. Nothing (not
    // `ok`) for a path a scan would not read under that name: outside the root, hidden, reached
    // through a link, or no sheet file.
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
    struct Found;
    void walk(const QString& folder, ScanResult& result, QSet<QString>& visited,
              QHash<QString, QString>& copies, QStringList& files);
    // Reads the files (those unchanged since the last scan from the cache) into the result.
    void addSheets(const QStringList& relPaths, const QDateTime& now, ScanResult& result);
    Found read(const QString& relPath, const QDateTime& now) const;
    static bool readText(int fd, qint64 expectedSize, QString& text);

    QString m_root;
    QString m_canonicalRoot;
    QHash<QString, Cached> m_cache;
    QHash<QString, Cached> m_nextCache;
};
