#pragma once

#include "editor/AnalysisRunner.h"
#include "platform/Clock.h"
#include "text/TextDiff.h"

#include <QObject>
#include <functional>
#include <optional>

// The marks of a sheet in revision mode: the text inserted since its baseline is tinted and
// the places where baseline text was removed are marked. The diff runs off the main thread
// and is applied only when the editor still shows the compared text; a newer edit simply
// makes the older result fall away.
class RevisionMarks : public QObject {
    Q_OBJECT
public:
    static constexpr int afterEditMs = 400;
    static constexpr int afterKeyChangeMs = 50;

    struct Marks {
        QList<TextRange> inserts;
        QList<int> deletionPoints;
        bool isEmpty() const { return inserts.isEmpty() && deletionPoints.isEmpty(); }
        bool operator==(const Marks&) const = default;
    };
    // Inserted stretches are the new ranges that are not empty; a removal is marked where
    // its hunk starts in the new text.
    static Marks fromHunks(const QList<TextDiff::Hunk>& hunks);

    using TextSource = std::function<std::optional<QString>()>;
    // The sheet's baseline now; none when the sheet has none.
    using BaselineSource = std::function<std::optional<QString>()>;

    RevisionMarks(TextSource text, BaselineSource baseline, QObject* parent = nullptr);
    void setRunner(AnalysisRunner* runner) { m_runner = runner; }

    // Without a baseline the marks go at once; with one the diff follows after the delay.
    void schedule(int delayMs);
    bool isPending() const { return m_work.isPending(); }
    const Marks& marks() const { return m_marks; }

signals:
    void marksChanged(const RevisionMarks::Marks& marks);

private:
    void compare();

    TextSource m_text;
    BaselineSource m_baseline;
    AnalysisRunner* m_runner = nullptr;
    DelayedCall m_work;
    QString m_pendingBaseline;
    Marks m_marks;
};
