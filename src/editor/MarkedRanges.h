#pragma once

#include <QList>
#include <algorithm>

// Ranges of the editor's text that carry a value (an author kind, a temporary colour) and
// move with the text as it is edited, without ever being part of the document. Text typed
// or pasted inside a range does not join it: the range splits around the new text, the way
// typed text never inherits an author mark.
template <class T> struct MarkedRange {
    int start = 0;
    int length = 0;
    T value{};
    int end() const { return start + length; }
};

template <class T> class MarkedRanges {
public:
    using Range = MarkedRange<T>;

    const QList<Range>& ranges() const { return m_ranges; }
    bool isEmpty() const { return m_ranges.isEmpty(); }
    void clear() { m_ranges.clear(); }

    // Later ranges are drawn over earlier ones where they overlap.
    void add(int start, int length, const T& value)
    {
        if (length > 0 && start >= 0)
            m_ranges.append(Range{start, length, value});
    }

    // Takes [start, start + length) out of every range, splitting the ones that span it.
    void remove(int start, int length)
    {
        if (length <= 0)
            return;
        const int stop = start + length;
        QList<Range> kept;
        for (const Range& r : std::as_const(m_ranges)) {
            if (r.end() <= start || r.start >= stop) {
                kept.append(r);
                continue;
            }
            if (r.start < start)
                kept.append(Range{r.start, start - r.start, r.value});
            if (r.end() > stop)
                kept.append(Range{stop, r.end() - stop, r.value});
        }
        m_ranges = kept;
    }

    // Follows an edit that replaced `removed` units at `from` by `added` new ones.
    void adjust(int from, int removed, int added)
    {
        const int delta = added - removed;
        const int removedEnd = from + removed;
        QList<Range> kept;
        for (const Range& r : std::as_const(m_ranges)) {
            if (r.end() <= from) {
                kept.append(r);
            } else if (r.start >= removedEnd) {
                kept.append(Range{r.start + delta, r.length, r.value});
            } else {
                const int leftLength = std::max(0, from - r.start);
                const int rightLength = std::max(0, r.end() - removedEnd);
                if (added == 0 && leftLength > 0 && rightLength > 0) {
                    kept.append(Range{r.start, leftLength + rightLength, r.value});
                    continue;
                }
                if (leftLength > 0)
                    kept.append(Range{r.start, leftLength, r.value});
                if (rightLength > 0)
                    kept.append(Range{from + added, rightLength, r.value});
            }
        }
        m_ranges = kept;
    }

    // The ranges that meet [start, end), clipped to it, in drawing order.
    QList<Range> within(int start, int end) const
    {
        QList<Range> result;
        for (const Range& r : m_ranges) {
            const int s = std::max(r.start, start);
            const int e = std::min(r.end(), end);
            if (s < e)
                result.append(Range{s, e - s, r.value});
        }
        return result;
    }

private:
    QList<Range> m_ranges;
};
