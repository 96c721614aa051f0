#pragma once

#include "WritingSnapshot.h"

#include <QFileSystemWatcher>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <optional>

// The desktop widget: a small frameless window that stays below the other windows and shows
// today's words against the goal, the streak and (in the medium size) the last seven days,
// from the file the program writes. It follows the file with a watcher and makes its entry
// again every hour and at midnight; a missing or unreadable file shows the empty state.
// It never writes anything.
class VelloraWidgetWindow : public QWidget {
    Q_OBJECT
public:
    enum class Size { small, medium };
    struct Options {
        QString path;
        Size size = Size::medium;
        bool preview = false; // the sample data instead of the file
    };

    // What one entry shows, worked out before any drawing.
    struct Content {
        bool empty = true;
        qint64 words = 0;
        std::optional<qint64> goal;
        double fraction = 0;
        QString figure;  // today's words
        QString caption; // "z 500", or the word form without a goal
        int streak = 0;
        QString streakText;    // "Začněte sérii" or "3 dny v řadě"
        QString weekTotalText; // "3 572 slov"
        QList<WritingSnapshot::Day> week;
    };

    explicit VelloraWidgetWindow(Options options, QWidget* parent = nullptr);

    // The entry for a snapshot (none: the empty state) at a moment, in the interface language.
    static Content contentFor(const std::optional<WritingSnapshot>& snapshot, const QDateTime& now,
                              const QString& language);
    const Content& content() const { return m_content; }
    // Reads the file (or the sample) again and repaints.
    void reload();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void watch();
    void paintRing(class QPainter& painter, const QRectF& area, double lineWidth) const;
    void paintStreak(QPainter& painter, const QRectF& area) const;
    void paintWeek(QPainter& painter, const QRectF& area) const;
    void paintEmpty(QPainter& painter) const;

    Options m_options;
    QString m_language;
    Content m_content;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;     // a burst of file events reads the file once
    QTimer m_nextReload; // the next hour or midnight
    QPoint m_dragOffset;
};
