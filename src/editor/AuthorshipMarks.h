#pragma once

#include "library/AuthorshipFile.h"
#include "platform/Clock.h"
#include "text/TextRange.h"

#include <QObject>
#include <functional>
#include <optional>

// Author marks (assistant or pasted text) between the editor and the sheet's stored spans.
namespace AuthorshipMarks {

struct Mark {
    TextRange range;
    QString kind;
    bool operator==(const Mark&) const = default;
};

// Finds each stored span in the text, in stored order: at its own location when its text
// still stands there, else from the end of the previous span found onwards, else anywhere.
// A span that cannot be found gets no mark.
QList<Mark> anchor(const QString& text, const QList<AuthorSpan>& spans);

// The spans the marks stand for now: one per run of equal kind (where marks overlap, the
// later one counts), with the run's text.
QList<AuthorSpan> spans(const QString& text, const QList<Mark>& marks);

} // namespace AuthorshipMarks

// Saves an editor's author marks one second after the last change, and only when they differ
// from what was last loaded or saved for the sheet. A group edited as one text saves none.
class AuthorshipSave : public QObject {
    Q_OBJECT
public:
    static constexpr int delayMs = 1000;

    // The spans of the editor now; none while it has no text view.
    using SpanSource = std::function<std::optional<QList<AuthorSpan>>()>;
    using Store = std::function<void(const QList<AuthorSpan>& spans)>;

    AuthorshipSave(SpanSource current, Store store, QObject* parent = nullptr);

    void setComposite(bool composite) { m_composite = composite; }
    // What the sheet has stored, after loading it.
    void setSavedSpans(const QList<AuthorSpan>& spans) { m_savedSpans = spans; }
    const QList<AuthorSpan>& savedSpans() const { return m_savedSpans; }

    // After an edit: only worth it while the sheet has or had marks.
    void editMade(bool hasMarks);
    void schedule();
    bool isPending() const { return m_work.isPending(); }

private:
    void save();

    SpanSource m_current;
    Store m_store;
    DelayedCall m_work;
    QList<AuthorSpan> m_savedSpans;
    bool m_composite = false;
};
