#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "text/TextRange.h"

// Finds texts in a text under canonical equivalence, the way the assistant compares what
// Claude quotes with what the sheet holds: a decomposed accent matches a composed one, and a
// match never splits a character (a base with its combining marks). Ranges are UTF-16
// positions of the text as written, so a found length may differ from the needle's.
class CanonicalSearch {
public:
    explicit CanonicalSearch(const QString& text);

    // The first match of `needle` that starts at or after the position `from`.
    std::optional<TextRange> find(const QString& needle, int from = 0) const;
    // Every match, overlapping ones included, in text order.
    QList<TextRange> findAll(const QString& needle) const;

    // Whether two texts are canonically equivalent.
    static bool equal(const QString& a, const QString& b);

private:
    struct Bound {
        int decomposed;
        int original;
    };

    std::optional<TextRange> findDecomposed(const QString& needle, int from) const;
    std::optional<int> originalAt(int decomposed) const;
    int decomposedAt(int original) const;

    QString m_nfd;
    std::vector<Bound> m_bounds;
};
