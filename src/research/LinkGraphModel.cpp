/*
 * Holds the state behind the link map and the geometry shared by drawing and pointer. A rebuild
 * collects the graph at once, hands bare index pairs to a pool thread and returns; layoutFinished
 * later brings the positions and resets the view. Zoom and pan each keep a current value and a
 * start value, so a gesture reports its total since it began and its end call makes the result the
 * next start. Hit test, highlight and labels are computed from this state on each call.
 */
#include "research/LinkGraphModel.h"

#include "platform/Settings.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace {

const QString entitiesKey = QStringLiteral("graphEntities");
const QString orphansKey = QStringLiteral("graphOrphans");

} // namespace

LinkGraphModel::LinkGraphModel(LibraryStore& library, QObject* parent) : QObject(parent), m_library(library)
{
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == entitiesKey || key == orphansKey)
            rebuild();
    });
}

LinkGraphModel::~LinkGraphModel()
{
    // The task can outlive the model. It holds its own reference to the flag, so setting it is
    // enough and nothing has to wait.
    if (m_cancel)
        m_cancel->store(true);
}

void LinkGraphModel::setScope(const QString& scope)
{
    if (m_scope == scope)
        return;
    m_scope = scope;
    rebuild();
}

void LinkGraphModel::rebuild()
{
    Settings& settings = Settings::instance();
    LinkGraph::Options options;
    options.scope = m_scope;
    options.showEntities = settings.boolValue(entitiesKey);
    options.showOrphans = settings.boolValue(orphansKey);
    m_graph = LinkGraph::build(m_library, options);
    // The index belongs to the old graph and could name another node, or none, in the new one.
    m_hover.reset();
    m_computing = true;

    if (m_cancel)
        m_cancel->store(true);
    // A new flag rather than the old one set back to false, which would let the superseded task
    // run on.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    const quint64 generation = ++m_generation;
    QList<std::pair<int, int>> pairs;
    pairs.reserve(m_graph.edges.size());
    for (const LinkGraph::Edge& edge : std::as_const(m_graph.edges))
        pairs.append({edge.a, edge.b});
    const int count = int(m_graph.nodes.size());
    // The task sees only its own copies; the flag is shared so that a newer rebuild stops it.
    auto watcher = std::make_unique<QFutureWatcher<std::optional<QList<QPointF>>>>();
    QFutureWatcher<std::optional<QList<QPointF>>>* raw = watcher.get();
    // Connected before setFuture so that a layout that ends very quickly is still reported. The
    // generation is captured by value and stays that of this rebuild.
    connect(raw, &QFutureWatcherBase::finished, this,
            [this, raw, generation] { layoutFinished(generation, raw->result()); });
    raw->setFuture(QtConcurrent::run([count, pairs, cancel = m_cancel] {
        return LinkGraph::layout(count, pairs, std::nullopt, cancel.get());
    }));
    m_watcher = std::move(watcher);
    emit graphChanged();
    emit viewChanged();
}

void LinkGraphModel::layoutFinished(quint64 generation, const std::optional<QList<QPointF>>& positions)
{
    // A different number means a newer rebuild has started; an empty result means the layout was
    // cancelled. Either way the newer rebuild ends the computing state.
    if (generation != m_generation || !positions)
        return;
    m_positions = *positions;
    m_computing = false;
    m_pan = m_panStart = QPointF();
    m_zoom = m_zoomStart = 1;
    emit graphChanged();
    emit viewChanged();
}

void LinkGraphModel::setHover(std::optional<int> index)
{
    if (m_hover == index)
        return;
    m_hover = index;
    emit viewChanged();
}

void LinkGraphModel::setZoom(double zoom)
{
    // Clamped before the comparison, so a step at the limit is silent: at zoom 4, zoomIn asks for
    // 5, gets 4 and emits nothing.
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (m_zoom == zoom)
        return;
    m_zoom = zoom;
    emit viewChanged();
}

void LinkGraphModel::zoomIn()
{
    setZoom(m_zoom * zoomStep);
    // Moves the base of the next pinch too, which would otherwise jump back to the zoom before
    // this step.
    m_zoomStart = m_zoom;
}

void LinkGraphModel::zoomOut()
{
    setZoom(m_zoom / zoomStep);
    m_zoomStart = m_zoom;
}

void LinkGraphModel::magnify(double factor)
{
    // The factor counts from the start of the pinch: from zoom 2, factors 1.2 and then 1.5 give
    // 2.4 and 3, not 3.6.
    setZoom(m_zoomStart * factor);
}

void LinkGraphModel::endMagnification()
{
    m_zoomStart = m_zoom;
}

void LinkGraphModel::drag(QPointF translation)
{
    if (std::hypot(translation.x(), translation.y()) < panThreshold)
        return;
    const QPointF pan = m_panStart + translation;
    if (pan == m_pan)
        return;
    m_pan = pan;
    emit viewChanged();
}

bool LinkGraphModel::endDrag(QPointF translation)
{
    if (std::hypot(translation.x(), translation.y()) < panThreshold)
        return true;
    drag(translation);
    m_panStart = m_pan;
    return false;
}

QPointF LinkGraphModel::screenPosition(int index, QSizeF size) const
{
    const QPointF p = m_positions.value(index);
    // The layout is centred on the origin, so half the size puts it mid-area. In 800 × 600, a node
    // at (100, 0) with zoom 2 and pan (10, 0) lands at (610, 300).
    return p * m_zoom + m_pan + QPointF(size.width() / 2, size.height() / 2);
}

std::optional<int> LinkGraphModel::hit(QPointF point, QSizeF size) const
{
    std::optional<int> best;
    double bestDistance = 0;
    // The counts can differ until the new layout arrives; the smaller one keeps both lists in
    // range.
    const int count = int(std::min(m_graph.nodes.size(), m_positions.size()));
    for (int i = 0; i < count; ++i) {
        const QPointF delta = point - screenPosition(i, size);
        const double distance = std::hypot(delta.x(), delta.y());
        // A radius of 5 reaches 9 points at zoom 1; at zoom 0.25 it would reach 5.25, so the floor
        // of 8 applies.
        if (distance > std::max(8.0, m_graph.nodes[i].radius * m_zoom + 4))
            continue;
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double LinkGraphModel::drawnScale() const
{
    return std::clamp(m_zoom, 0.6, 1.6);
}

QSet<int> LinkGraphModel::highlighted() const
{
    if (!m_hover)
        return {};
    QSet<int> set = m_graph.neighbors(*m_hover);
    // The neighbours leave out the node itself. Adding it also keeps the set non-empty for a node
    // without edges, so the rest still dims.
    set.insert(*m_hover);
    return set;
}

bool LinkGraphModel::labelled(int index, const QSet<int>& highlight) const
{
    const bool dimmed = !highlight.isEmpty() && !highlight.contains(index);
    if (dimmed)
        return false;
    // By the nodeRadius formula, a radius of 11 is reached at 900 words (30 ÷ 5 + 5).
    return m_hover == index || highlight.contains(index) || m_zoom >= 1.2 ||
           m_graph.nodes[index].radius >= 11 || m_graph.nodes.size() <= labelAllLimit;
}

double LinkGraphModel::edgeOpacity(const LinkGraph::Edge& edge, const QSet<int>& highlight)
{
    if (highlight.isEmpty())
        return 0.35;
    return highlight.contains(edge.a) && highlight.contains(edge.b) ? 0.8 : 0.08;
}
