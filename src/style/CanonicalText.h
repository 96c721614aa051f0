#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>

// A text with its combining marks composed onto their letters (NFC), and the way back to the
// positions of the text as written. The checks compare words and match patterns that are
// written precomposed; a sheet typed or pasted in decomposed form would otherwise pass
// unchecked. Findings are made on the composed text and reported in the writer's positions.
// Only letter-plus-mark clusters are composed: other canonical singletons never matter to
// the checks and stay as written.
class CanonicalText {
public:
    explicit CanonicalText(const QString& text);

    const QString& text() const { return m_text; }
    // False when the text was composed already; the ranges then need no mapping.
    bool changed() const { return !m_clusters.isEmpty(); }

    // A range of the composed text → the range of the text as written. An end inside a
    // composed cluster moves to the cluster's end, a start to its start.
    TextRange toWritten(TextRange range) const;
    // A range of the text as written → the composed text, widened the same way.
    TextRange fromWritten(TextRange range) const;

private:
    struct Cluster {
        int composedStart;
        int composedLength;
        int writtenStart;
        int writtenLength;
    };
    int map(int position, bool isEnd, bool fromComposed) const;

    QString m_text;
    QList<Cluster> m_clusters; // only the clusters that composition changed, in order
};
