#include "library/FolderScanner.h"

#include "library/CanonicalText.h"
#include "library/LibraryFolders.h"
#include "library/LibrarySheet.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <sys/stat.h>

#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/FileDates.h"
#include "platform/FileTags.h"
#include "platform/LocalizedOrder.h"
#include "text/TextTools.h"

namespace {

using CanonicalText::nfc;

// Threads of their own: the shared pool may be busy counting the statistics of the last scan,
// and a rescan must not wait behind that.
QThreadPool& readers()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8));
        return created;
    }();
    return *pool;
}

} // namespace

struct FolderScanner::Found {
    QString relPath;
    FileStamp stamp;
    ScanRecord record;
    bool ok = false;
};

FolderScanner::FolderScanner(QString root) : m_root(std::move(root)) {}

bool FolderScanner::isSheetFileName(const QString& fileName)
{
    if (fileName.startsWith('.'))
        return false;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("md") || suffix == QLatin1String("markdown") ||
           suffix == QLatin1String("txt");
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

ScanResult FolderScanner::scan()
{
    ScanResult result;
    m_canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    if (m_canonicalRoot.isEmpty() || !QFileInfo(m_canonicalRoot).isDir())
        return result;
    result.ok = true;
    m_nextCache.clear();
    m_nextCache.reserve(m_cache.size());
    result.sheets.reserve(m_cache.size());
    QSet<QString> visited;
    QHash<QString, QString> copies; // conflict copy → the sheet it competes with
    QStringList files;
    walk(m_canonicalRoot, result, visited, copies, files);
    addSheets(files, result);
    QStringList orphans; // copies whose original is gone: the copy is the only text left
    for (auto copy = copies.constBegin(); copy != copies.constEnd(); ++copy) {
        if (auto sheet = result.sheets.find(copy.value()); sheet != result.sheets.end())
            sheet->conflict = true;
        else
            orphans.append(copy.key());
    }
    addSheets(orphans, result);
    m_cache.swap(m_nextCache);
    m_nextCache.clear();
    result.groupPaths = sortedGroupPaths(result.groupPaths);
    return result;
}

void FolderScanner::walk(const QString& folder, ScanResult& result, QSet<QString>& visited,
                         QHash<QString, QString>& copies, QStringList& files)
{
    // A symbolic link may lead back up the tree: enter every real folder once.
    if (visited.contains(folder))
        return;
    visited.insert(folder);

    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // `folder` is already resolved, so only links need resolving.
        const QString resolved =
            entry.isSymLink() ? entry.canonicalFilePath() : folder + '/' + entry.fileName();
        // Dangling links and anything that leads out of the library are not part of it:
        // edits, renames and trashing must never act outside the root.
        if (resolved.isEmpty() || !resolved.startsWith(m_canonicalRoot + '/'))
            continue;
        const QString relPath = resolved.mid(m_canonicalRoot.size() + 1);
        const QString name = entry.fileName();
        const bool inTrash = LibrarySheet::isTrashPath(relPath);

        if (name.startsWith('.')) {
            if (entry.isDir() && nfc(relPath) == LibraryFolders::trash)
                walk(resolved, result, visited, copies, files);
            continue;
        }
        if (entry.isDir()) {
            if (inTrash)
                continue;
            result.groupPaths.append(relPath);
            walk(resolved, result, visited, copies, files);
            continue;
        }
        if (!isSheetFileName(name))
            continue;
        if (const auto copy = ConflictCopies::parse(name)) {
            const QString folderPath = QFileInfo(relPath).path();
            copies.insert(relPath,
                          folderPath == "." ? copy->originalName : folderPath + '/' + copy->originalName);
            continue;
        }
        files.append(relPath);
    }
}

void FolderScanner::addSheets(const QStringList& relPaths, ScanResult& result)
{
    if (relPaths.isEmpty())
        return;
    // Read once here: the clock may be a test's, which the readers must not touch.
    const QDateTime now = Clock::now();
    std::vector<Found> found(size_t(relPaths.size()));
    for (qsizetype i = 0; i < relPaths.size(); ++i)
        found[size_t(i)].relPath = relPaths[i];
    QtConcurrent::blockingMap(&readers(), found,
                              [this, &now](Found& item) { item = read(item.relPath, now); });
    for (Found& item : found) {
        if (!item.ok)
            continue;
        result.sheets.insert(item.relPath, item.record);
        m_nextCache.insert(m_canonicalRoot + '/' + item.relPath, Cached{item.stamp, std::move(item.record)});
    }
}

// Runs on the reader threads: touches nothing of the scanner but the cache, which nobody
// changes while they run.
FolderScanner::Found FolderScanner::read(const QString& relPath, const QDateTime& now) const
{
    Found found;
    found.relPath = relPath;
    const QString path = m_canonicalRoot + '/' + relPath;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return found;
    found.stamp = FileStamp::of(st);
    if (auto it = m_cache.constFind(path); it != m_cache.constEnd() && it->stamp == found.stamp) {
        found.record = it->record;
        found.ok = true;
        return found;
    }
    ScanRecord& record = found.record;
    if (!readText(path, record.text))
        return found;
    record.modified = FileDates::modified(path);
    if (!record.modified.isValid())
        record.modified = now;
    record.created = FileDates::created(path);
    if (!record.created.isValid())
        record.created = now;
    record.tags = FileTags::read(path);
    record.title = TextTools::title(record.text);
    found.ok = true;
    return found;
}

bool FolderScanner::readText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QString> decoded = TextFile::decodeUtf8(file.readAll());
    if (!decoded)
        return false;
    text = *decoded;
    return true;
}
