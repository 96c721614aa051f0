#pragma once

#include "platform/FileStamp.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

// Watches a library folder with inotify and reports every batch of changes as one
// `changed()` signal. QFileSystemWatcher is not enough: its folder watch does not see another
// program writing into an existing file.
//
// Watched: the root and every folder below it whose path has no component beginning with ".",
// plus the trash folder ".Koš" directly in the root (its own files, not its sub-folders) —
// exactly the folders a scan reads. The hidden data folder ".vellora", image folders like
// ".obrazky" and symbolic links are never watched, so the store's own metadata writes cost no
// rescan and nothing outside the root is ever followed.
//
// Batching: the first event after a quiet period is reported after `settleMs`, so that the
// few events of one operation of another program (open, write, close; change the times,
// close) make one batch; events arriving in the following `latencyMs` are gathered into one
// more `changed()` at the end of that window, and so on while events keep coming. A burst of
// writes thus costs two or three rescans. The timers run on real time, not on Clock: they
// pace real file-system events.
//
// Our own writes: the store tells the watcher what it has just written (or moved away), and
// an event that finds the file exactly as the store left it (inode, size, modification and
// status-change times) is the store's own and reports nothing; a save would otherwise cost a
// rescan of the whole library. A file filter set by the store leaves out files no scan reads
// (the temporary files of an atomic write among them).
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int latencyMs = 400;
    static constexpr int settleMs = 50;

    // Starts watching at once. A root that does not exist or an inotify instance that cannot
    // be created leaves the watcher inactive; nothing is reported.
    explicit FolderWatcher(const QString& root, QObject* parent = nullptr);
    // Watches the root and `folders` (relative to the root) alone, as a scan that has just
    // listed the tree found them: the tree is not listed a second time.
    FolderWatcher(const QString& root, const QStringList& folders, QObject* parent = nullptr);
    ~FolderWatcher() override;

    bool isActive() const;
    // The canonical root path (symbolic links resolved).
    QString root() const { return m_root; }

    // Brings the watch set in line with the folder tree: adds folders that appeared (also
    // those made while the watcher could not follow, e.g. after an event overflow), follows
    // folders that were renamed, drops folders that vanished or left the root. The store calls
    // it after every scan.
    void rewatch();
    // The same from the folders a scan has just listed (relative to the root, the root left
    // out), without listing the tree again.
    void rewatch(const QStringList& folders);

    // Adds the watch on the folder at an absolute `path` without listing anything, from any
    // thread (a scan walking the tree calls it before it lists each folder); returns its
    // descriptor, or a negative number. The function holds the inotify instance open, so it
    // may outlive the watcher. Until `takeWatches` records a descriptor, an event from it
    // counts as a change: nothing from a folder the walk has entered is missed.
    std::function<int(const QString& path)> watchAdder() const;
    // Takes the descriptors made by this watcher's `watchAdder` for a walk of the whole tree
    // (descriptor -> path relative to the root, "" the root) as the watch set, dropping the
    // watches not in it. False, changing nothing, when they came from another watcher.
    bool takeWatches(const QHash<int, QString>& watches, const std::shared_ptr<const void>& madeBy);
    // What `takeWatches` compares `madeBy` with; `watchAdder` hands it out along.
    std::shared_ptr<const void> instance() const { return m_instance; }

    // The watched folders as paths relative to the root ("" is the root), sorted.
    QStringList watchedFolders() const;

    // Which files matter, by their path relative to the root; folders always do. Without a
    // filter every visible file does.
    void setFileFilter(std::function<bool(const QString& relPath)> filter);
    // The caller has just written, moved or removed the file at `path`: events that find it
    // still exactly so are its own and report nothing.
    void expectOwnChange(const QString& path);

signals:
    void changed();

private:
    // Without `folders`, walks the tree from the root.
    FolderWatcher(const QString& root, const std::optional<QStringList>& folders, QObject* parent);
    void readEvents();
    void settled();
    void windowEnded();
    void noteChange();
    // Adds a watch on `path` (relative `rel`) and, recursively, on the folders below it that a
    // scan would enter. Collects the descriptors into `seen` when given.
    void watchTree(const QString& path, const QString& rel, QHash<int, QString>* seen);
    int addWatch(const QString& path, const QString& rel);
    // Opens the inotify instance; false when there is nothing to watch with.
    bool open();
    // Takes `seen` as the watch set, dropping the watches not in it.
    void keepOnly(const QHash<int, QString>& seen);
    void forgetTree(const QString& rel);

    QString m_root;
    // The inotify instance; closed when the watcher and every `watchAdder` are gone.
    struct Instance;
    std::shared_ptr<Instance> m_instance;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QHash<int, QString> m_folders; // watch descriptor -> relative path
    // Whether the event for `path` is one of the caller's own writes.
    bool isOwnChange(const QString& path);

    std::function<bool(const QString&)> m_fileFilter;
    QHash<QString, FileStamp> m_ownChanges; // canonical path -> the file as the caller left it
    QTimer m_settle;
    QTimer m_window;
    bool m_pending = false;
};
