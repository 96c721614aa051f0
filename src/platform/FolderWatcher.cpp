/*
 * Keeps an inotify watch on each folder of interest and turns the raw events into a paced
 * `changed()`. The map from watch descriptor to relative path is the shared state: tree walks,
 * rewatches and taken-over watches fill it, and the event loop looks up each event's folder in it.
 * A file event must pass the visibility test, the file filter and the own-write check before it
 * reaches the two timers. The stamp of an own write is taken at the call, so that call has to come
 * after the write.
 */
#include "platform/FolderWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <algorithm>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_CLOSE_WRITE reports a written file once, at its close; IN_MODIFY would add events for the
// single writes. IN_ONLYDIR with IN_DONT_FOLLOW makes adding a watch fail on a plain file or a
// symbolic link, even if it took a folder's place after the listing.
constexpr uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                               IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

// Names synced from macOS may be decomposed, so ".Koš" is compared by canonical equivalence.
bool isTrashName(const QString& name)
{
    static const QString trash = QStringLiteral(".Koš").normalized(QString::NormalizationForm_C);
    return name.normalized(QString::NormalizationForm_C) == trash;
}

// The root's own path is empty, so a name in it gets no leading slash: "" and "a" give "a", "a"
// and "b" give "a/b".
QString join(const QString& rel, const QString& name)
{
    return rel.isEmpty() ? name : rel + QLatin1Char('/') + name;
}

// Whether a scan looks at an entry called `name` in the folder `rel`: hidden names are
// invisible to it, except the trash folder in the root.
bool isVisible(const QString& rel, const QString& name)
{
    return !name.startsWith(QLatin1Char('.')) || (rel.isEmpty() && isTrashName(name));
}

} // namespace

// Closing waits for the last shared owner because the system reuses descriptor numbers: a walk
// still adding watches would otherwise act on whatever was opened next.
struct FolderWatcher::Instance {
    int fd = -1;
    ~Instance()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

FolderWatcher::FolderWatcher(const QString& root, QObject* parent) : FolderWatcher(root, std::nullopt, parent)
{
}

FolderWatcher::FolderWatcher(const QString& root, const QStringList& folders, QObject* parent)
    : FolderWatcher(root, std::optional<QStringList>(folders), parent)
{
}

// The canonical path of a root that does not exist is empty, which makes open() fail; m_fd then
// stays -1 and the later calls return early on it.
FolderWatcher::FolderWatcher(const QString& root, const std::optional<QStringList>& folders, QObject* parent)
    : QObject(parent), m_root(QFileInfo(root).canonicalFilePath())
{
    m_window.setSingleShot(true);
    m_window.setTimerType(Qt::PreciseTimer);
    m_window.setInterval(latencyMs);
    connect(&m_window, &QTimer::timeout, this, &FolderWatcher::windowEnded);
    m_settle.setSingleShot(true);
    m_settle.setTimerType(Qt::PreciseTimer);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatcher::settled);

    if (!open())
        return;
    if (folders)
        rewatch(*folders);
    else
        watchTree(m_root, QString(), nullptr);
}

bool FolderWatcher::open()
{
    if (m_root.isEmpty())
        return false;
    // Without IN_NONBLOCK the loop in readEvents, which reads until nothing is left, would block
    // the event loop on its last read.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_instance = std::make_shared<Instance>();
    m_instance->fd = m_fd;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
    return true;
}

FolderWatcher::~FolderWatcher()
{
    // Left to QObject's destructor, the notifier would go only after the members, and so could
    // outlive the descriptor it listens on.
    delete m_notifier;
}

std::function<int(const QString&)> FolderWatcher::watchAdder() const
{
    if (!m_instance)
        return {};
    // The function captures the shared instance and not `this`, so it touches no member of the
    // watcher and leaves m_folders alone.
    return [instance = m_instance](const QString& path) {
        return inotify_add_watch(instance->fd, QFile::encodeName(path).constData(), watchMask);
    };
}

bool FolderWatcher::takeWatches(const QHash<int, QString>& watches, const std::shared_ptr<const void>& madeBy)
{
    // Descriptors are numbered per inotify instance, so the same number from another one would
    // name an unrelated folder.
    if (m_fd < 0 || !madeBy || madeBy != m_instance)
        return false;
    keepOnly(watches);
    return true;
}

bool FolderWatcher::isActive() const
{
    // An open instance is not enough: when even the root could not be watched, the map is empty.
    return m_fd >= 0 && !m_folders.isEmpty();
}

QStringList FolderWatcher::watchedFolders() const
{
    QStringList folders = m_folders.values();
    std::sort(folders.begin(), folders.end());
    return folders;
}

void FolderWatcher::rewatch()
{
    if (m_fd < 0 || m_root.isEmpty())
        return;
    // The old watches stay in place during the walk and the surplus ones go afterwards, so a
    // folder that remains is watched without a gap.
    QHash<int, QString> seen;
    watchTree(m_root, QString(), &seen);
    keepOnly(seen);
}

void FolderWatcher::rewatch(const QStringList& folders)
{
    if (m_fd < 0 || m_root.isEmpty())
        return;
    QHash<int, QString> seen;
    seen.reserve(folders.size() + 1);
    if (const int wd = addWatch(m_root, QString()); wd >= 0)
        seen.insert(wd, QString());
    for (const QString& rel : folders) {
        if (const int wd = addWatch(m_root + QLatin1Char('/') + rel, rel); wd >= 0)
            seen.insert(wd, rel);
    }
    keepOnly(seen);
}

// With 1:"", 2:"a", 3:"b" watched and 1:"", 2:"c" seen, watch 3 is removed and 2 is from now on
// known as "c". The kernel answers a removal with IN_IGNORED, which readEvents takes in later.
void FolderWatcher::keepOnly(const QHash<int, QString>& seen)
{
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it) {
        if (!seen.contains(it.key()))
            inotify_rm_watch(m_fd, it.key());
    }
    m_folders = seen;
}

int FolderWatcher::addWatch(const QString& path, const QString& rel)
{
    const int wd = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), watchMask);
    if (wd >= 0)
        m_folders.insert(wd, rel); // a folder already watched keeps its descriptor; its path is updated
    return wd;
}

void FolderWatcher::watchTree(const QString& path, const QString& rel, QHash<int, QString>* seen)
{
    // The watch comes before the listing: a sub-folder made in between shows up in the listing, as
    // an event, or both. Adding it twice does no harm, since inotify returns the same descriptor.
    const int wd = addWatch(path, rel);
    if (wd < 0)
        return;
    if (seen)
        seen->insert(wd, rel);
    if (isTrashName(rel))
        return; // folders inside the trash are neither groups nor scanned
    // Hidden folders are listed in the root alone, the one place where isVisible lets a hidden
    // name through.
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    if (rel.isEmpty())
        filters |= QDir::Hidden;
    const QStringList names = QDir(path).entryList(filters, QDir::Unsorted);
    for (const QString& name : names) {
        if (isVisible(rel, name))
            watchTree(path + QLatin1Char('/') + name, join(rel, name), seen);
    }
}

// The slash keeps siblings apart: forgetting "a" drops "a" and "a/b" but not "ab".
void FolderWatcher::forgetTree(const QString& rel)
{
    const QString below = rel + QLatin1Char('/');
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (it.value() == rel || it.value().startsWith(below)) {
            inotify_rm_watch(m_fd, it.key());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

void FolderWatcher::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    bool relevant = false;
    bool overflow = false;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // The step includes the padded name length and is taken before any `continue`, which
            // would otherwise read the same event forever.
            offset += ssize_t(sizeof(inotify_event) + event->len);

            if (event->mask & IN_Q_OVERFLOW) {
                relevant = overflow = true;
                continue;
            }
            // The kernel has already dropped this watch, because its folder is gone or it was
            // removed here.
            if (event->mask & IN_IGNORED) {
                m_folders.remove(event->wd);
                continue;
            }
            const auto folder = m_folders.constFind(event->wd);
            if (folder == m_folders.cend()) {
                // A watch a walk has added and not handed over yet (or one just forgotten):
                // what it saw cannot be placed, so the next scan looks.
                relevant = true;
                continue;
            }
            // A copy, because forgetTree and watchTree below change the map and would invalidate
            // the iterator.
            const QString rel = *folder;
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                relevant = true;
                continue;
            }
            if (event->len == 0)
                continue; // attribute changes of the folder itself mean nothing to a scan
            const QString name = QFile::decodeName(event->name);
            if (!isVisible(rel, name))
                continue; // editors' swap files, ".obrazky", ".vellora" and the like
            if (!(event->mask & IN_ISDIR)) {
                const QString relPath = join(rel, name);
                if (m_fileFilter && !m_fileFilter(relPath))
                    continue;
                if (isOwnChange(m_root + QLatin1Char('/') + relPath))
                    continue;
                relevant = true;
                continue;
            }
            relevant = true;
            const QString child = join(rel, name);
            if (event->mask & IN_MOVED_FROM)
                forgetTree(child); // it may have left the root; a move within it is re-added below
            // A folder may have been filled before its watch existed, so its sub-folders are
            // walked too; files already in it need no event, as the change is reported anyway.
            if ((event->mask & (IN_CREATE | IN_MOVED_TO)) && !isTrashName(rel))
                watchTree(m_root + QLatin1Char('/') + child, child, nullptr);
        }
    }
    // Events lost in an overflow may include new folders, so the tree is walked again once the
    // queue is drained.
    if (overflow)
        rewatch();
    if (relevant)
        noteChange();
}

void FolderWatcher::setFileFilter(std::function<bool(const QString&)> filter)
{
    m_fileFilter = std::move(filter);
}

void FolderWatcher::expectOwnChange(const QString& path)
{
    if (m_fd < 0)
        return;
    // Events name the file below the canonical root; the caller may know it by another path.
    const QFileInfo info(path);
    // The parent is resolved instead of the file, because a file just moved away or removed has no
    // canonical path.
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    if (folder.isEmpty())
        return;
    const QString canonical = folder + QLatin1Char('/') + info.fileName();
    m_ownChanges.insert(canonical, FileStamp::of(canonical, false));
}

// A match keeps its entry, since one write can bring several events, such as a create, a close and
// an attribute change.
bool FolderWatcher::isOwnChange(const QString& path)
{
    const auto expected = m_ownChanges.constFind(path);
    if (expected == m_ownChanges.cend())
        return false;
    if (FileStamp::of(path, false) == *expected)
        return true;
    // Someone else has changed it since: from now on its events count.
    m_ownChanges.erase(expected);
    return false;
}

// Say an event comes at 0 ms: `changed()` follows at 50 and the window runs to 450. An event at
// 200 only sets m_pending; at 450 the second `changed()` goes out and a window to 850 opens. If
// that one stays quiet, the next event starts again with the settle timer.
void FolderWatcher::noteChange()
{
    if (m_settle.isActive())
        return; // joins the batch about to be reported
    if (m_window.isActive()) {
        m_pending = true;
        return;
    }
    m_settle.start();
}

void FolderWatcher::settled()
{
    m_window.start();
    emit changed();
}

void FolderWatcher::windowEnded()
{
    if (!m_pending)
        return;
    // Cleared before the signal, so a change noted while a receiver runs counts for the next
    // window.
    m_pending = false;
    m_window.start();
    emit changed();
}
