#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "library/LibraryStore.h"

// Keeps ZIP archives of the whole library in the backup folder: one when a check finds the
// last backup 20 hours old or older (at launch and every hour), and one on demand. After each
// archive only the newest ones stay; the rest go to the Trash. The archive is written on a
// worker thread; everything else happens on the main thread.
class BackupManager : public QObject {
    Q_OBJECT
public:
    struct Result {
        QString archive; // the new archive, on success
        QString error;   // why it failed, else empty
        bool ok() const { return error.isEmpty(); }
    };
    using Completion = std::function<void(const Result&)>;

    // The library to archive; the manager saves its pending changes before each backup.
    void setLibrary(LibraryStore* library) { m_library = library; }

    // The settings, read afresh on each use.
    static bool enabled();
    static int keep();
    static QString folder();
    static QString defaultFolder();
    static std::optional<QDateTime> lastBackup();

    // "Vellora-2026-03-10-142501.zip": the moment in UTC, so that names sort by time whatever
    // the locale, calendar or time zone.
    static QString archiveName(const QDateTime& moment);

    // Backups are on and the last one is missing or at least 20 hours old.
    static bool isDue(const QDateTime& now);

    // A backup when one is due.
    void runIfNeeded();
    // The hourly check, for the rest of the process.
    void start();
    // A backup now. A request made while one runs starts no second one: its completion gets
    // the result of the backup under way.
    void backup(Completion completion = {});

    bool isRunning() const { return m_running; }

    // Moves all but the `keep` newest archives of the folder to the Trash; other files are
    // left alone.
    static void prune(const QString& folder, int keep);

signals:
    void runningChanged(bool running);

private:
    void finish(const Result& result);

    QPointer<LibraryStore> m_library;
    QTimer m_timer;
    bool m_running = false;
    QList<Completion> m_waiting;
};
