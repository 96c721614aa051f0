/*
 * Composes a text cluster by cluster and records the span of each changed cluster in both texts.
 * `map` uses these records to carry a position either way: text between changed clusters is only
 * shifted, so it needs no record.
 */
#include "style/CanonicalText.h"

#include "style/StyleText.h"

#include <algorithm>

CanonicalText::CanonicalText(const QString& text)
{
    if (!StyleText::hasCombiningMarks(text)) {
        m_text = text;
        return;
    }
    const qsizetype n = text.size();
    m_text.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        // A cluster: one base (a surrogate pair read whole) and the marks that follow it.
        qsizetype end = i + 1;
        if (text.at(i).isHighSurrogate() && end < n && text.at(end).isLowSurrogate())
            ++end;
        while (end < n && StyleText::isCombiningMark(text.at(end)))
            ++end;
        const QStringView cluster = QStringView(text).mid(i, end - i);
        // A lone unit or a bare surrogate pair has no mark to compose.
        if (end - i == 1 || !StyleText::isCombiningMark(text.at(end - 1))) {
            m_text += cluster;
        } else {
            const QString composed = cluster.toString().normalized(QString::NormalizationForm_C);
            // Recorded before the append below, while `m_text.size()` is still the cluster's
            // start. "e" plus a caron gives composed length 1, written length 2.
            if (composed != cluster)
                m_clusters.append({int(m_text.size()), int(composed.size()), int(i), int(end - i)});
            m_text += composed;
        }
        i = end;
    }
}

int CanonicalText::map(int position, bool isEnd, bool fromComposed) const
{
    const auto startOf = [fromComposed](const Cluster& c) {
        return fromComposed ? c.composedStart : c.writtenStart;
    };
    const auto lengthOf = [fromComposed](const Cluster& c) {
        return fromComposed ? c.composedLength : c.writtenLength;
    };
    // The last changed cluster that starts before the position.
    auto after = std::upper_bound(m_clusters.begin(), m_clusters.end(), position,
                                  [&](int p, const Cluster& c) { return p <= startOf(c); });
    // No changed cluster starts before the position, so nothing has shifted it.
    if (after == m_clusters.begin())
        return position;
    const Cluster& c = *(after - 1);
    const int targetStart = fromComposed ? c.writtenStart : c.composedStart;
    const int targetLength = fromComposed ? c.writtenLength : c.composedLength;
    if (position < startOf(c) + lengthOf(c))
        return isEnd ? targetStart + targetLength : targetStart;
    // With "děti" written as five units, the changed cluster is written 1 to 3 and composed 1 to
    // 2, so written 3 maps to 1 + 1 + (3 - 1 - 2) = 2.
    return targetStart + targetLength + (position - startOf(c) - lengthOf(c));
}

TextRange CanonicalText::toWritten(TextRange range) const
{
    if (!changed())
        return range;
    const int start = map(range.location, false, true);
    const int end = range.length > 0 ? map(range.end(), true, true) : start;
    return {start, end - start};
}

TextRange CanonicalText::fromWritten(TextRange range) const
{
    if (!changed())
        return range;
    const int start = map(range.location, false, false);
    // An empty range stays empty; mapping its end separately would widen it to a whole cluster
    // when it lies inside one.
    const int end = range.length > 0 ? map(range.end(), true, false) : start;
    return {start, end - start};
}
