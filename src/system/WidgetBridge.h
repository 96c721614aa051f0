#pragma once

#include "library/WritingLog.h"
#include "library/WritingStats.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QString>

// Keeps the widget's data file `widget.json` in step with the writing statistics. The
// vellora-widget program watches that file, so writing it is all a reload takes.
//
// The file: one compact JSON object with sorted keys: "dailyGoal" (omitted without a goal),
// "days" (the last 60 calendar days that have an entry, counts never below 0) and "updated"
// (UTC, ISO 8601, whole seconds).
class WidgetBridge : public WritingStatsSink {
public:
    static constexpr qint64 delayMs = 2000;
    static constexpr int windowDays = 60;

    explicit WidgetBridge(QString filePath);

    // "widget.json" in QStandardPaths::AppDataLocation.
    static QString defaultFilePath();

    // Replaces the pending write with one of this value, due 2 s from now.
    void post(const WritingStats& stats) override;
    // Writes the file at once when the 60-day counts or the goal differ from the last write
    // attempted in this run. Failures are silent: the previous file stays.
    void write(const WritingStats& stats);

    QString filePath() const { return m_filePath; }
    bool isPending() const { return m_work.isPending(); }

private:
    QString m_filePath;
    WritingStats m_pending;
    QByteArray m_lastWritten;
    DelayedCall m_work;
};
