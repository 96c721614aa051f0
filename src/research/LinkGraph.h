#pragma once

#include "library/SheetTypes.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <atomic>
#include <optional>

class LibrarySheet;
class LibraryStore;

// The graph of the link map: which sheets become nodes, which wiki links and name mentions
// become edges, and the force-directed layout that places the nodes. Building reads the store
// on the main thread; the layout is a pure function of a node count and index pairs, meant to
// run on a worker thread. The window (LinkGraphView) owns one graph at a time and never
// observes the store: the graph stays as built until the next rebuild.
namespace LinkGraph {

struct Node {
    QPointer<LibrarySheet> sheet;
    QString title;
    // Points at zoom 1.
    double radius = 5;
    // The palette colour of the sheet's own group; nothing falls back to the accent colour
    // (a card is drawn purple whatever its group).
    std::optional<QColor> groupColor;
    std::optional<EntityKind> entity;
};

// `a` < `b`; a link and a mention between the same pair never both exist.
struct Edge {
    int a = 0;
    int b = 0;
    bool mention = false;
    bool operator==(const Edge&) const = default;
};

struct Graph {
    QList<Node> nodes;
    QList<Edge> edges;
    // The indexes at the other end of every edge that touches `index`.
    QSet<int> neighbors(int index) const;
};

struct Options {
    // A group path; empty = the whole library. A group includes its sub-groups.
    QString scope;
    bool showEntities = true;
    bool showOrphans = false;
};

// min(18, √words ÷ 5 + 5): 5 for an empty sheet, 18 from 4225 words on.
double nodeRadius(qint64 words);
// The group is the scope or lies below it ("Knihovna" is not in "Kniha").
bool inScope(const QString& groupPath, const QString& scope);

// Nodes in the order sheets are first touched (link edges, then mentions, then orphans);
// edges sorted by their ends so that equal graphs compare equal.
Graph build(const LibraryStore& library, const Options& options);

// The area side, the ideal distance and the iterations of the layout.
constexpr int layoutIterations = 320;
// The larger side of a finished layout is at most this many points at zoom 1.
constexpr double fittedSpan = 560;

// Fruchterman–Reingold from jittered positions on a circle, then centred on the origin and
// scaled so that its larger side is at most `fittedSpan` (a small graph grows at most 1.5×).
// `seed` fixes the jitter (tests, benchmarks); without one every layout differs. When
// `cancelled` becomes true the layout stops between iterations and returns nothing.
std::optional<QList<QPointF>> layout(int count, const QList<std::pair<int, int>>& edges,
                                     std::optional<quint32> seed = std::nullopt,
                                     const std::atomic<bool>* cancelled = nullptr);

} // namespace LinkGraph
