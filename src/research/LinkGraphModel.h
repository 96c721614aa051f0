#pragma once

#include "research/LinkGraph.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <atomic>
#include <memory>
#include <optional>

class LibraryStore;

// The state of one link map window: its scope, the graph as last built, the node positions
// of the finished layout, zoom, pan and the hovered node, with the geometry the drawing and
// the pointer share (screen positions, the hit test, what is labelled and how strongly an
// edge is drawn). The settings `graphEntities` and `graphOrphans` are read at each rebuild,
// and a change of either rebuilds. Main thread only; the layout runs on the thread pool, and
// only the result of the newest rebuild is ever applied: an older one is cancelled and its
// late result dropped, so the positions always belong to the graph shown.
class LinkGraphModel : public QObject {
    Q_OBJECT
public:
    static constexpr double minZoom = 0.25;
    static constexpr double maxZoom = 4;
    static constexpr double zoomStep = 1.25;
    // A drag shorter than this is a click.
    static constexpr double panThreshold = 10;
    // Beyond this many nodes only large nodes are labelled at zoom 1.
    static constexpr int labelAllLimit = 40;

    explicit LinkGraphModel(LibraryStore& library, QObject* parent = nullptr);
    ~LinkGraphModel() override;

    // Builds the graph for the scope and the settings now and starts its layout.
    void rebuild();

    QString scope() const { return m_scope; }
    // A new scope rebuilds.
    void setScope(const QString& scope);

    const LinkGraph::Graph& graph() const { return m_graph; }
    // One per node once the layout has finished; a new graph keeps the old positions (of
    // another count) until then, and nothing is drawn while the counts differ.
    const QList<QPointF>& positions() const { return m_positions; }
    bool hasLayout() const { return m_positions.size() == m_graph.nodes.size(); }
    bool computing() const { return m_computing; }

    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    std::optional<int> hover() const { return m_hover; }
    void setHover(std::optional<int> index);

    void zoomIn();
    void zoomOut();
    // A pinch in progress, as a factor of the zoom at its start; `endMagnification` keeps it.
    void magnify(double factor);
    void endMagnification();
    // A drag in progress by `translation` from where it began; under the pan threshold it is
    // no pan (yet). `endDrag` keeps the pan reached and tells whether the drag was a click.
    void drag(QPointF translation);
    bool endDrag(QPointF translation);

    // Where a node is drawn in an area of `size`.
    QPointF screenPosition(int index, QSizeF size) const;
    // The nearest node within max(8, radius · zoom + 4) of the point; the lower index wins a
    // tie; nothing over empty space or while the layout of a new graph is running.
    std::optional<int> hit(QPointF point, QSizeF size) const;
    // The factor node shapes are drawn at: the zoom, held between 0.6 and 1.6.
    double drawnScale() const;
    // The hovered node and its neighbours; empty without a hovered node.
    QSet<int> highlighted() const;
    // Whether a node's title is drawn.
    bool labelled(int index, const QSet<int>& highlight) const;
    // 0.35 without a highlight, 0.8 for an edge inside it, 0.08 for the others.
    static double edgeOpacity(const LinkGraph::Edge& edge, const QSet<int>& highlight);

signals:
    // The graph, the positions or the computing flag changed.
    void graphChanged();
    // Zoom, pan or hover changed.
    void viewChanged();

private:
    void layoutFinished(quint64 generation, const std::optional<QList<QPointF>>& positions);
    void setZoom(double zoom);

    LibraryStore& m_library;
    QString m_scope;
    LinkGraph::Graph m_graph;
    QList<QPointF> m_positions;
    bool m_computing = false;
    double m_zoom = 1;
    double m_zoomStart = 1;
    QPointF m_pan;
    QPointF m_panStart;
    std::optional<int> m_hover;
    // The newest layout: its number and the flag that stops it.
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::unique_ptr<QFutureWatcher<std::optional<QList<QPointF>>>> m_watcher;
};
