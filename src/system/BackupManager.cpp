/*
 * Archives the library on a timer or on request and reports the result to whoever asked. A backup
 * saves pending edits and collects its paths and settings on the calling thread, then a worker
 * writes the archive and prunes old ones, and a future watcher brings the result back to finish().
 * The running flag and the list of waiting completions are touched only outside the worker, which
 * is why they need no lock. The time of the last success lives in the settings and decides when
 * the next backup is due.
 */
#include "system/BackupManager.h"

#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/Trash.h"
#include "shell/LibrarySwitch.h"
#include "system/LibraryArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStandardPaths>
#include <QtConcurrent>
#include <algorithm>

namespace {

constexpr qint64 dueAfterSeconds = 20 * 3600;
constexpr int checkEveryMs = 3600 * 1000;

QString tr(const char* text)
{
    return QCoreApplication::translate("BackupManager", text);
}

// The archive of the library, made where the caller's thread runs.
BackupManager::Result makeBackup(const QString& root, const QString& folder, const QString& archive, int keep)
{
    // An archive inside the library would be archived by the next backup, and so on.
    if (LibrarySwitch::judge(root, folder) != LibrarySwitch::Verdict::Ask)
        return {{}, tr("Složka záloh nesmí ležet uvnitř knihovny.")};
    if (!QDir().mkpath(folder))
        return {{}, tr("Složku záloh „%1“ nelze vytvořit.").arg(folder)};
    if (const std::optional<QString> error = LibraryArchive::write(root, archive))
        return {{}, tr("Záloha se nepodařila: %1").arg(*error)};
    // Pruning comes after a successful write, so a failed backup never costs an older archive.
    BackupManager::prune(folder, keep);
    return {archive, {}};
}

} // namespace

bool BackupManager::enabled()
{
    return Settings::instance().boolValue(QStringLiteral("backupEnabled"));
}

// A missing or non-numeric setting gives 14; a stored 0 or negative number gives 1, so the newest
// archive is always kept.
int BackupManager::keep()
{
    bool whole = false;
    const int stored = Settings::instance().value(QStringLiteral("backupKeep")).toInt(&whole);
    if (!whole)
        return 14;
    return std::max(1, stored);
}

QString BackupManager::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Vellora – zálohy"));
}

QString BackupManager::folder()
{
    const QString stored = Settings::instance().stringValue(QStringLiteral("backupFolder"));
    return stored.isEmpty() ? defaultFolder() : stored;
}

std::optional<QDateTime> BackupManager::lastBackup()
{
    const QVariant stored = Settings::instance().value(QStringLiteral("backupLast"));
    // A value of another type counts as no backup at all, which makes the next check find one due.
    if (stored.metaType().id() != QMetaType::QDateTime)
        return std::nullopt;
    const QDateTime when = stored.toDateTime();
    if (!when.isValid())
        return std::nullopt;
    return when;
}

QString BackupManager::archiveName(const QDateTime& moment)
{
    return QStringLiteral("Vellora-") + moment.toUTC().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
           QStringLiteral(".zip");
}

bool BackupManager::isDue(const QDateTime& now)
{
    if (!enabled())
        return false;
    const std::optional<QDateTime> last = lastBackup();
    // The limit is 72,000 seconds: after a backup at 20:00, a check at 15:59 the next day finds
    // 71,940 and waits, one at 16:00 starts a backup.
    return !last || last->secsTo(now) >= dueAfterSeconds;
}

void BackupManager::runIfNeeded()
{
    if (isDue(Clock::now()))
        backup();
}

void BackupManager::start()
{
    m_timer.setInterval(checkEveryMs);
    // The unique connection keeps a second call of start() from running the check twice per tick.
    // The first tick comes a full interval after the start.
    connect(&m_timer, &QTimer::timeout, this, &BackupManager::runIfNeeded, Qt::UniqueConnection);
    m_timer.start();
}

void BackupManager::backup(Completion completion)
{
    // The completion is queued before the running check, so a request made during a backup is
    // still answered by finish().
    if (completion)
        m_waiting.append(std::move(completion));
    if (m_running)
        return;
    if (!m_library) {
        // The running flag is still false here, so finish() answers the completions without
        // emitting runningChanged.
        finish({{}, tr("Není otevřená žádná knihovna.")});
        return;
    }
    m_running = true;
    emit runningChanged(true);
    // The archive holds what the user sees: pending edits are saved first.
    m_library->flushAll();
    // Paths and the number to keep are fixed before the worker starts; a setting changed meanwhile
    // affects the next backup only.
    const QString root = m_library->root();
    const QString target = folder();
    const QString archive = QDir(target).filePath(archiveName(Clock::now()));
    const int kept = keep();
    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher] {
        watcher->deleteLater();
        finish(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(makeBackup, root, target, archive, kept));
}

void BackupManager::finish(const Result& result)
{
    if (m_running) {
        m_running = false;
        emit runningChanged(false);
    }
    // The time the archive was finished, not when it was started.
    if (result.ok())
        Settings::instance().setValue(QStringLiteral("backupLast"), Clock::now());
    // The list is emptied before the calls, and the running flag is already down, so a completion
    // may ask for another backup: it joins a fresh list and starts a new run.
    const QList<Completion> waiting = std::exchange(m_waiting, {});
    for (const Completion& completion : waiting)
        completion(result);
}

void BackupManager::prune(const QString& folder, int keep)
{
    QStringList archives;
    const QDir dir(folder);
    for (const QFileInfo& item : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (item.fileName().startsWith(QLatin1String("Vellora-")) && item.suffix() == QLatin1String("zip"))
            archives.append(item.fileName());
    }
    // Names carry the time in a fixed form, so the newest sort last.
    std::sort(archives.begin(), archives.end(), std::greater<>());
    // Newest first after the sort, so with 5 archives and keep 3 the ones at index 3 and 4 go. A
    // keep below 1 counts as 1.
    for (qsizetype i = std::max(1, keep); i < archives.size(); ++i)
        Trash::moveToTrash(dir.filePath(archives.at(i)));
}
