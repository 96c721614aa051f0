/*
 * Turns the difference between a baseline and the current text into marks. schedule restarts the
 * delay and takes the baseline; compare reads the text only when the delay ends, hands the diff to
 * a runner, and the step it returns stores the marks and emits the signal.
 */
#include "editor/RevisionMarks.h"

#include <QPointer>

RevisionMarks::Marks RevisionMarks::fromHunks(const QList<TextDiff::Hunk>& hunks)
{
    Marks marks;
    for (const TextDiff::Hunk& hunk : hunks) {
        // A hunk that replaces text yields both marks at one place: new range {5, 3} with old text
        // gives an insert {5, 3} and a deletion point at 5.
        if (hunk.newRange.length > 0)
            marks.inserts.append(hunk.newRange);
        if (!hunk.oldText.isEmpty())
            marks.deletionPoints.append(hunk.newRange.location);
    }
    return marks;
}

RevisionMarks::RevisionMarks(TextSource text, BaselineSource baseline, QObject* parent)
    : QObject(parent), m_text(std::move(text)), m_baseline(std::move(baseline)), m_work([this] { compare(); })
{
}

void RevisionMarks::schedule(int delayMs)
{
    m_work.cancel();
    if (!m_text())
        return;
    const std::optional<QString> baseline = m_baseline();
    if (!baseline) {
        if (!m_marks.isEmpty()) {
            m_marks = {};
            emit marksChanged(m_marks);
        }
        return;
    }
    m_pendingBaseline = *baseline;
    m_work.start(delayMs);
}

void RevisionMarks::compare()
{
    const std::optional<QString> text = m_text();
    if (!text)
        return;
    AnalysisRunner* runner = m_runner ? m_runner : &AnalysisRunner::threadPool();
    QPointer<RevisionMarks> self(this);
    // The diff works on captured copies and reads no member, so the object may be destroyed
    // meanwhile; `self` is then null and the result is dropped.
    runner->run(this, [self, baseline = m_pendingBaseline, compared = *text]() -> AnalysisRunner::Apply {
        const Marks marks = fromHunks(TextDiff::hunks(baseline, compared));
        return [self, compared, marks] {
            if (!self)
                return;
            const std::optional<QString> now = self->m_text();
            if (!now || *now != compared)
                return;
            self->m_marks = marks;
            emit self->marksChanged(marks);
        };
    });
}
