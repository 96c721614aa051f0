/*
 * Turns stored author spans into marks on the current text and back again, and saves the result
 * after a pause. Loading goes through anchor, which looks up where each span stands now; saving
 * goes through spans, which cuts the marked text out again. AuthorshipSave asks for the current
 * spans only when its delay runs out and compares them with m_savedSpans, so that list has to
 * match the loaded sheet.
 */
#include "editor/AuthorshipMarks.h"

#include <algorithm>

namespace AuthorshipMarks {

QList<Mark> anchor(const QString& text, const QList<AuthorSpan>& spans)
{
    QList<Mark> marks;
    qsizetype cursor = 0;
    for (const AuthorSpan& span : spans) {
        if (span.text.isEmpty())
            continue;
        qsizetype found = -1;
        if (span.location >= 0 && span.location <= text.size() &&
            QStringView(text).mid(span.location).startsWith(span.text))
            found = span.location;
        // Searching from the cursor keeps repeated text apart: in "xab ab", spans "ab" stored at 0
        // and 3 land on 1 and 4, while a search from the start would put both on 1.
        if (found < 0)
            found = text.indexOf(span.text, cursor);
        if (found < 0)
            found = text.indexOf(span.text);
        if (found < 0)
            continue;
        marks.append({{int(found), int(span.text.size())}, span.kind});
        cursor = found + span.text.size();
    }
    return marks;
}

QList<AuthorSpan> spans(const QString& text, const QList<Mark>& marks)
{
    // The elementary stretches between all mark edges, each taking the kind of the last mark
    // over it; neighbours of equal kind join into one run, as attribute runs do.
    QList<int> edges;
    for (const Mark& mark : marks) {
        if (mark.range.length <= 0)
            continue;
        edges.append(std::clamp(mark.range.location, 0, int(text.size())));
        edges.append(std::clamp(mark.range.end(), 0, int(text.size())));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    QList<AuthorSpan> result;
    int runStart = -1;
    int runEnd = -1;
    QString runKind;
    const auto close = [&] {
        if (runStart >= 0 && runEnd > runStart)
            result.append({runKind, runStart, text.mid(runStart, runEnd - runStart)});
        runStart = -1;
    };
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        const int from = edges[i];
        const int to = edges[i + 1];
        const Mark* over = nullptr;
        // No break, so a later mark replaces an earlier one. Marks a over 0-10 and b over 4-6 give
        // the edges 0, 4, 6, 10 and the runs a, b, a.
        for (const Mark& mark : marks) {
            if (mark.range.length > 0 && mark.range.location <= from && mark.range.end() >= to)
                over = &mark;
        }
        if (!over) {
            close();
            continue;
        }
        if (runStart >= 0 && runEnd == from && runKind == over->kind) {
            runEnd = to;
            continue;
        }
        close();
        runStart = from;
        runEnd = to;
        runKind = over->kind;
    }
    close();
    return result;
}

} // namespace AuthorshipMarks

AuthorshipSave::AuthorshipSave(SpanSource current, Store store, QObject* parent)
    : QObject(parent), m_current(std::move(current)), m_store(std::move(store)), m_work([this] { save(); })
{
}

void AuthorshipSave::editMade(bool hasMarks)
{
    // Saved spans count too, so deleting the last mark still gets stored.
    if (!m_savedSpans.isEmpty() || hasMarks)
        schedule();
}

void AuthorshipSave::schedule()
{
    // Cancelled before the composite check, so a save already waiting is dropped as well.
    m_work.cancel();
    if (m_composite)
        return;
    m_work.start(delayMs);
}

void AuthorshipSave::save()
{
    const QList<AuthorSpan> current = m_current().value_or(QList<AuthorSpan>());
    if (current == m_savedSpans)
        return;
    m_savedSpans = current;
    m_store(current);
}
