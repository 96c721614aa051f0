#include "library/FolderScanner.h"

#include "library/CanonicalText.h"
#include "library/LibraryFolders.h"
#include "library/LibrarySheet.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/FileDates.h"
#include "platform/FileTags.h"
#include "platform/LocalizedOrder.h"
#include "platform/RawFolder.h"
#include "text/TextTools.h"

namespace {

using CanonicalText::nfc;

// Threads of their own: the shared pool may be busy counting the statistics of the last scan,
// and a rescan must not wait behind that.
QThreadPool& readers()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        // More threads than processors: from a cold disk most of them wait for a read, and
        // more reads in flight finish sooner.
        created->setMaxThreadCount(std::clamp(2 * QThread::idealThreadCount(), 8, 32));
        return created;
    }();
    return *pool;
}

// One entry of a folder as its listing names it.
struct Entry {
    QString name;
    bool isSymLink = false;
    bool isFolder = false;
    // The name on disk is no UTF-8: its text holds replacement characters and opens nothing.
    bool badName = false;
};

// Every entry but "." and "..", hidden ones too, by name.
std::vector<Entry> listFolder(const QString& folder)
{
    std::vector<Entry> entries;
    for (RawFolder::Entry& found : RawFolder::list(QFile::encodeName(folder)))
        entries.push_back({std::move(found.shownName), found.isSymLink, found.isFolder, !found.decodable});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// A link is a folder when what it leads to is one.
bool isFolder(const Entry& entry, const QString& resolved)
{
    if (!entry.isSymLink)
        return entry.isFolder;
    struct stat st {};
    return ::stat(QFile::encodeName(resolved).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// What the scanner keeps of the files it read, by the file's path, in parts the reader threads
// fill side by side, each part under its own lock: taken in on the scanning thread one by one,
// thousands of records would hold up the sheets that wait behind them.
class FolderScanner::Kept {
public:
    // Only while nobody adds.
    const Cached* find(const QString& path) const
    {
        const Part& part = partOf(path);
        const auto found = part.entries.constFind(path);
        return found != part.entries.constEnd() ? &*found : nullptr;
    }
    void add(const QString& path, Cached entry)
    {
        Part& part = partOf(path);
        const std::lock_guard lock(part.mutex);
        part.entries.insert(path, std::move(entry));
    }
    void remove(const QString& path) { partOf(path).entries.remove(path); }

private:
    struct Part {
        std::mutex mutex;
        QHash<QString, Cached> entries;
    };
    static constexpr size_t partCount = 64;
    Part& partOf(const QString& path) { return m_parts[qHash(path) % partCount]; }
    const Part& partOf(const QString& path) const { return m_parts[qHash(path) % partCount]; }
    std::array<Part, partCount> m_parts;
};

struct FolderScanner::Found {
    QString relPath;
    FileStamp stamp;
    ScanRecord record;
    bool ok = false;
};

// The reads handed to the reader threads and what they have read, until the calling thread
// takes it. Waits for every read it handed out before it goes.
class FolderScanner::Reads {
    static constexpr int filesPerTask = 8;

public:
    // What is read is also kept in `keep`, when given.
    Reads(const FolderScanner& scanner, const QDateTime& now, Kept* keep)
        : m_scanner(scanner), m_now(now), m_keep(keep)
    {
    }
    ~Reads()
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [this] { return m_outstanding == 0; });
        lock.unlock();
        if (m_walker.joinable())
            m_walker.join();
    }

    // A few files to each task, from one folder or several: one task a file would cost more to
    // hand out than some reads, and the walker would spend its time waking readers. The files
    // named in `competed` have a conflict copy beside them. What does not fill a task waits
    // for more, or for `flush`.
    void add(const QStringList& relPaths, const QSet<QString>& competed = {})
    {
        for (const QString& relPath : relPaths) {
            if (!m_filling) {
                m_tasks.push_back(std::make_unique<Task>());
                m_filling = m_tasks.back().get();
            }
            Task& task = *m_filling;
            task.files[task.count] = relPath;
            if (!competed.isEmpty() && competed.contains(relPath))
                task.conflicts |= quint8(1 << task.count);
            if (++task.count == filesPerTask)
                flush();
        }
    }

    void flush()
    {
        Task* const task = std::exchange(m_filling, nullptr);
        if (!task)
            return;
        // Without the lock, which the readers hold in turn: the walk counts as outstanding
        // until it ends, so nobody can see the count fall to none before this.
        m_outstanding += task->count;
        readers().start([this, task] {
            for (int i = 0; i < task->count; ++i) {
                task->read[size_t(i)] = m_scanner.read(task->files[size_t(i)], m_now, m_keep);
                task->read[size_t(i)].record.conflict = (task->conflicts >> i) & 1;
            }
            const std::lock_guard lock(m_mutex);
            m_done.push_back(task);
            m_outstanding -= task->count;
            m_arrived.notify_all();
        });
    }

    // Runs `work` on a thread of its own, not among the readers, so that it never waits
    // behind the reads it hands out; what is read is not finished until it has run.
    void run(std::function<void()> work)
    {
        ++m_outstanding;
        m_walker = std::thread([this, work = std::move(work)] {
            work();
            const std::lock_guard lock(m_mutex);
            --m_outstanding;
            m_arrived.notify_all();
        });
    }

    // A task's files and what was read of them. Made by the adding thread and freed with the
    // reads, never by a reader: a block freed on another thread than the one that made it
    // waits for that thread's allocator, and the threads here allocate all the time.
    struct Task {
        std::array<QString, filesPerTask> files;
        int count = 0;
        quint8 conflicts = 0; // a bit a file
        std::array<Found, filesPerTask> read;
    };

    // The tasks read since the last call; with `wait`, waits until one is, unless nothing is
    // left to read. Empty once everything is taken.
    std::vector<Task*> take(bool wait)
    {
        std::unique_lock lock(m_mutex);
        if (wait)
            m_arrived.wait(lock, [this] { return !m_done.empty() || m_outstanding == 0; });
        return std::exchange(m_done, {});
    }

    bool finished()
    {
        const std::lock_guard lock(m_mutex);
        return m_outstanding == 0 && m_done.empty();
    }

private:
    const FolderScanner& m_scanner;
    const QDateTime m_now;
    Kept* const m_keep;
    std::vector<std::unique_ptr<Task>> m_tasks; // the adding thread's alone
    Task* m_filling = nullptr;
    std::thread m_walker;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Task*> m_done;
    // Changed under the lock, but for the additions of the one thread that adds.
    std::atomic<qsizetype> m_outstanding = 0;
};

FolderScanner::FolderScanner(QString root) : m_root(std::move(root)) {}
FolderScanner::FolderScanner(FolderScanner&&) noexcept = default;
FolderScanner& FolderScanner::operator=(FolderScanner&&) noexcept = default;
FolderScanner::~FolderScanner() = default;

bool FolderScanner::isSheetFileName(const QString& fileName)
{
    if (fileName.startsWith('.'))
        return false;
    // The part after the last dot, in any case; asked of every file of the library.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QStringView suffix = QStringView(fileName).mid(dot + 1);
    return suffix.compare(QLatin1String("md"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("markdown"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

bool FolderScanner::isInInbox(const QString& groupPath)
{
    const QString path = nfc(groupPath);
    return path == LibraryFolders::inbox || path.startsWith(LibraryFolders::inbox + '/');
}

QStringList FolderScanner::sortedGroupPaths(QStringList paths)
{
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        const bool aInbox = isInInbox(a);
        const bool bInbox = isInInbox(b);
        if (aInbox != bInbox)
            return aInbox;
        return LocalizedOrder::less(a, b);
    });
    return paths;
}

ScanResult FolderScanner::scan(const QDateTime& now, const Arrived& arrived)
{
    ScanResult result;
    m_canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    if (m_canonicalRoot.isEmpty() || !QFileInfo(m_canonicalRoot).isDir())
        return result;
    result.ok = true;
    if (m_watchFolder)
        result.watchedBy = m_watchOwner;
    FileDates::refreshTimeZone();
    m_nextCache = std::make_unique<Kept>();
    Walk walked;
    QSet<QString> present; // the sheets that have a conflict copy, as they were read
    {
        // The walk goes on another thread, and each folder's files are read as soon as it is
        // listed, so that this thread takes in the sheets while the rest of the tree is listed.
        // A folder's conflict copies are known once it is listed, so each sheet arrives with
        // its conflict flag final.
        Reads reads(*this, now, m_nextCache.get());
        reads.run([&] {
            QSet<QString> visited;
            walk(m_canonicalRoot, walked, visited, reads);
            reads.flush();
        });
        collect(reads, result, arrived, &present);
    }
    result.groupPaths = std::move(walked.groupPaths);
    result.folders = std::move(walked.folders);
    result.watches = std::move(walked.watches);
    result.badNames = std::move(walked.badNames);
    QStringList orphans; // copies whose original is gone: the copy is the only text left
    for (auto copy = walked.copies.constBegin(); copy != walked.copies.constEnd(); ++copy) {
        if (!present.contains(copy.value()))
            orphans.append(copy.key());
    }
    if (!orphans.isEmpty()) {
        Reads reads(*this, now, m_nextCache.get());
        reads.add(orphans);
        reads.flush();
        collect(reads, result, arrived, nullptr);
    }
    m_cache = std::move(m_nextCache);
    result.groupPaths = sortedGroupPaths(result.groupPaths);
    return result;
}

void FolderScanner::collect(Reads& reads, ScanResult& result, const Arrived& arrived, QSet<QString>* present)
{
    while (!reads.finished()) {
        for (Reads::Task* task : reads.take(true)) {
            for (int i = 0; i < task->count; ++i) {
                Found& item = task->read[size_t(i)];
                if (!item.ok)
                    continue;
                if (item.record.conflict && present)
                    present->insert(item.relPath);
                if (arrived)
                    arrived(item.relPath, item.record);
                else
                    result.sheets.insert(item.relPath, std::move(item.record));
            }
        }
    }
}

ScanResult FolderScanner::scanOne(const QString& relPath, const QDateTime& now)
{
    ScanResult result;
    m_canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    const QStringList parts = relPath.split(QLatin1Char('/'));
    if (m_canonicalRoot.isEmpty() || !isSheetFileName(parts.last()) || ConflictCopies::parse(parts.last()))
        return result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Hidden names only for the trash, and only for the files directly in it.
        const bool trash = i == 0 && parts.size() == 2 && nfc(parts[i]) == LibraryFolders::trash;
        if (parts[i].isEmpty() || (parts[i].startsWith(QLatin1Char('.')) && !trash))
            return result;
    }
    // The scan knows a file reached through a link by the path it leads to.
    const QString path = m_canonicalRoot + QLatin1Char('/') + relPath;
    if (QFileInfo(path).canonicalFilePath() != path)
        return result;
    FileDates::refreshTimeZone();
    // Kept for the next scan, which reads the file again only when it changed.
    if (!m_cache)
        m_cache = std::make_unique<Kept>();
    Found found = read(relPath, now, m_cache.get());
    if (!found.ok)
        return result;
    result.ok = true;
    result.sheets.insert(relPath, std::move(found.record));
    return result;
}

void FolderScanner::walk(const QString& folder, Walk& walked, QSet<QString>& visited, Reads& reads)
{
    // A symbolic link may lead back up the tree: enter every real folder once.
    if (visited.contains(folder))
        return;
    visited.insert(folder);
    if (m_watchFolder) {
        if (const int wd = m_watchFolder(folder); wd >= 0)
            walked.watches.insert(wd, folder == m_canonicalRoot ? QString()
                                                                : folder.mid(m_canonicalRoot.size() + 1));
    }

    // The files of the folder go to the readers before the walk goes deeper.
    QStringList files;
    QSet<QString> competed; // the files that have a conflict copy beside them
    struct Folder {
        QString resolved;
        QString relPath;
        bool isGroup; // every folder but the trash
    };
    std::vector<Folder> folders;
    for (const Entry& entry : listFolder(folder)) {
        // `folder` is already resolved, so only links need resolving.
        const QString resolved = entry.isSymLink ? QFileInfo(folder + '/' + entry.name).canonicalFilePath()
                                                 : folder + '/' + entry.name;
        // Dangling links and anything that leads out of the library are not part of it:
        // edits, renames and trashing must never act outside the root.
        if (resolved.isEmpty() || !resolved.startsWith(m_canonicalRoot + '/'))
            continue;
        const QString relPath = resolved.mid(m_canonicalRoot.size() + 1);
        const QString& name = entry.name;
        const bool inTrash = LibrarySheet::isTrashPath(relPath);

        if (entry.badName) {
            if (!name.startsWith('.') && (isFolder(entry, resolved) || isSheetFileName(name)))
                walked.badNames.append(relPath);
            continue;
        }
        if (name.startsWith('.')) {
            if (isFolder(entry, resolved) && nfc(relPath) == LibraryFolders::trash)
                folders.push_back({resolved, relPath, false});
            continue;
        }
        if (isFolder(entry, resolved)) {
            if (!inTrash)
                folders.push_back({resolved, relPath, true});
            continue;
        }
        if (!isSheetFileName(name)) {
            // A save cut short between the two steps of a file system that cannot swap left the
            // sheet's file aside under a name that says whose it is: back in place, and listed.
            const std::optional<QString> original = TextFile::belongsTo(name);
            if (original && isSheetFileName(*original) && TextFile::restoreAside(resolved))
                files.append(relPath.left(relPath.size() - name.size()) + *original);
            continue;
        }
        if (const auto copy = ConflictCopies::parse(name)) {
            const QString folderPath = QFileInfo(relPath).path();
            const QString original =
                folderPath == "." ? copy->originalName : folderPath + '/' + copy->originalName;
            walked.copies.insert(relPath, original);
            competed.insert(original);
            continue;
        }
        files.append(relPath);
    }
    reads.add(files, competed);
    for (const Folder& found : folders) {
        // A link to a folder listed before (or to one of its siblings) names no group of its own.
        if (visited.contains(found.resolved))
            continue;
        if (found.isGroup)
            walked.groupPaths.append(found.relPath);
        walked.folders.append(found.relPath);
        walk(found.resolved, walked, visited, reads);
    }
}

// Runs on the reader threads: touches nothing of the scanner but the cache, which nobody
// changes while they run.
FolderScanner::Found FolderScanner::read(const QString& relPath, const QDateTime& now, Kept* keep) const
{
    Found found;
    found.relPath = relPath;
    const QString path = m_canonicalRoot + '/' + relPath;
    const QByteArray name = QFile::encodeName(path);
    timespec before{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &before);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return found;
    found.stamp = FileStamp::of(st);
    // The stamp vouches for the text only when the file's times lie before the tick of the
    // coarse clock in which it was taken: a write later in that same tick would not move them.
    const qint64 beforeNs = qint64(before.tv_sec) * 1000000000 + before.tv_nsec;
    if (found.stamp.modifiedNs < beforeNs && found.stamp.changedNs < beforeNs)
        found.record.stamp = found.stamp;
    if (const Cached* kept = m_cache ? m_cache->find(path) : nullptr; kept && kept->stamp == found.stamp) {
        found.record = kept->record;
        found.ok = true;
        if (keep)
            keep->add(path, *kept);
        return found;
    }
    // One open file for the text and the times: every lookup of the path costs, and from a
    // cold disk each one may wait.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return found;
    ScanRecord& record = found.record;
    const FileDates::Dates dates = FileDates::ofOpenFile(fd, path);
    const bool read = readText(fd, st.st_size, record.text);
    ::close(fd);
    if (!read)
        return found;
    record.modified = dates.modified.isValid() ? dates.modified : now;
    record.modifiedMs = dates.modified.isValid() ? dates.modifiedMs : now.toMSecsSinceEpoch();
    record.hasCarriageReturn = record.text.contains(QLatin1Char('\r'));
    record.created = dates.created.isValid() ? dates.created : record.modified;
    if (dates.hasAttributes)
        record.tags = FileTags::read(path);
    record.title = TextTools::title(record.text);
    found.ok = true;
    if (keep)
        keep->add(path, Cached{found.stamp, record});
    return found;
}

void FolderScanner::forget(const QString& relPath)
{
    if (m_cache)
        m_cache->remove(m_canonicalRoot + '/' + relPath);
}

namespace {

// UTF-8 that fits the buffer, decoded into text of exactly its length: no allocation that is
// shrunk afterwards. False for bytes that are no UTF-8.
bool decodeWhole(QByteArrayView bytes, QString& text)
{
    // Checked first, so that the count below bounds what the decoder writes.
    if (!bytes.isValidUtf8())
        return false;
    // Every byte but a continuation byte starts a character; a four-byte one takes two units.
    qsizetype units = 0;
    for (const char c : bytes) {
        const uchar byte = uchar(c);
        units += qsizetype((byte & 0xC0) != 0x80) + qsizetype(byte >= 0xF0);
    }
    QString decoded(units, Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* const begin = decoded.data();
    const qsizetype length = decoder.appendToBuffer(begin, bytes) - begin;
    if (decoder.hasError() || length > units)
        return false;
    // Shorter by a byte order mark at the start, which is dropped.
    decoded.truncate(length);
    text = std::move(decoded);
    return true;
}

} // namespace

bool FolderScanner::readText(int fd, qint64 expectedSize, QString& text)
{
    // Decoded a piece at a time straight into text of the size the file needs: the whole file
    // is never held as bytes beside its text, which for a large sheet would be half as much
    // again, and a small file costs one allocation. The piece buffer stays with the thread.
    constexpr qsizetype pieceSize = 1 << 20;
    thread_local const std::unique_ptr<char[]> buffer(new char[pieceSize + 4]);
    char* const piece = buffer.get();
    // Nearly every sheet fits the buffer whole.
    for (qsizetype filled = 0;;) {
        const ssize_t got = ::read(fd, piece + filled, size_t(pieceSize - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return decodeWhole(QByteArrayView(piece, filled), text);
        filled += got;
        if (filled == pieceSize)
            break;
    }
    // A larger one is read again from its start, a piece at a time.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    // Every byte is at most one UTF-16 unit; a file that grew since the scan saw it grows the text.
    QString decoded(qsizetype(std::max<qint64>(expectedSize, 0)), Qt::Uninitialized);
    qsizetype length = 0;  // units decoded so far
    qsizetype pending = 0; // bytes of a sequence cut at the end of the last piece
    bool atStart = true;
    for (;;) {
        const ssize_t got = ::read(fd, piece + pending, size_t(pieceSize));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        const qsizetype filled = pending + got;
        // Up to the start of a sequence that may still be cut; at the end, everything.
        qsizetype complete = filled;
        if (got > 0) {
            for (qsizetype back = 1; back <= 3 && back <= filled; ++back) {
                const uchar byte = uchar(piece[filled - back]);
                if ((byte & 0xC0) != 0x80) {
                    const qsizetype sequence = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                    if (sequence > back)
                        complete = filled - back;
                    break;
                }
            }
        }
        if (length + complete > decoded.size())
            decoded.resize(std::max(length + complete, decoded.size() + decoded.size() / 2));
        // As the whole file would decode: a byte order mark is dropped only at its very start.
        QStringDecoder decoder(QStringDecoder::Utf8, atStart ? QStringDecoder::Flag::Stateless
                                                             : QStringDecoder::Flag::Stateless |
                                                                   QStringDecoder::Flag::ConvertInitialBom);
        QChar* const begin = decoded.data();
        length = decoder.appendToBuffer(begin + length, QByteArrayView(piece, complete)) - begin;
        if (decoder.hasError())
            return false;
        atStart = atStart && complete == 0;
        pending = filled - complete;
        std::memmove(piece, piece + complete, size_t(pending));
        if (got == 0)
            break;
    }
    if (pending > 0)
        return false;
    decoded.truncate(length);
    decoded.squeeze();
    text = std::move(decoded);
    return true;
}
