#pragma once

#include "library/LibraryDataFile.h"
#include "library/SeenRecords.h"
#include "library/WritingStats.h"
#include "platform/Clock.h"

#include <QObject>
#include <QString>

// Takes a copy of the statistics after every load and change: the desktop widget's bridge
// in the system layer, which the library does not know by name.
class WritingStatsSink {
public:
    virtual ~WritingStatsSink() = default;
    virtual void post(const WritingStats& stats) = 0;
};

// Keeps a library's writing statistics: the in-memory master copy, its file
// `.vellora/statistiky.json`, and the words and minutes that editing adds to it. Every change
// rewrites the whole file atomically and hands a copy to the widget's bridge. When another
// program or computer wrote the file since, its counts are taken in first (each side's growth
// added), and so are a sync tool's conflict copies of the file, which are removed once the
// merged statistics are on disk (see RecordMerge).
class WritingLog : public QObject {
    Q_OBJECT
public:
    // Without a sink nothing is handed on.
    explicit WritingLog(WritingStatsSink* sink = nullptr, QObject* parent = nullptr);
    // Where the copies go from now on; the composition root sets the program's at start-up.
    void setSink(WritingStatsSink* sink) { m_bridge = sink; }

    // Reads the library's file; a missing or unreadable one gives the empty statistics. A file
    // that exists but cannot be decoded is moved aside before the next save replaces it.
    void load(const QString& libraryRoot);
    QString filePath() const;
    // Reads what another program or computer changed in the file into the statistics, without
    // writing; when a sync tool left conflict copies of the file, merges them too and saves.
    void takeInOutsideChanges();

    const WritingStats& writing() const { return m_writing; }
    // Word deltas recorded since this log was made; not stored.
    qint64 sessionWords() const { return m_sessionWords; }

    // Counts the minute of the moment once, however many edits fall into it.
    void noteWritingMinute(const QDateTime& moment = Clock::now());
    // Adds a sheet's word delta since its last save to the moment's day (and, when positive,
    // to its hour).
    void recordWords(qint64 delta, const QDateTime& moment = Clock::now());
    void recordSprint(qint64 minutes, qint64 words);
    // Absent removes the goal; a number is kept at 1 or more.
    void setDailyGoal(std::optional<qint64> goal);

signals:
    void writingChanged();
    void sessionWordsChanged();
    // A damaged file was kept aside, or could not be; the store shows the text.
    void errorOccurred(const QString& message);

private:
    void assign(const WritingStats& stats);
    void save();
    // Reads what another writer left in the file into the statistics.
    void takeInFileChanges();
    // Merges the conflict copies beside the file into the statistics; returns those merged.
    QList<LibraryDataFile::ConflictCopy> mergeConflictCopies();
    void handToWidget();

    WritingStatsSink* m_bridge;
    QString m_root;
    // Present once a library was loaded.
    std::optional<LibraryDataFile> m_file;
    WritingStats m_writing;
    // The statistics as the file held them when this log last read or wrote it.
    WritingStats m_base;
    SeenRecords<WritingStats> m_seen;
    qint64 m_sessionWords = 0;
    qint64 m_lastWritingMinute = 0;
    bool m_damageReported = false;
    bool m_writeFailureReported = false;
};
