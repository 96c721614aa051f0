/*
 * Turns the library into a graph of sheets joined by wiki links and entity mentions, and finds
 * positions for such a graph. build() filters the sheets, makes a node when a sheet is first
 * needed and gathers edges as pairs of node indices. layout() knows nothing of sheets: it takes a
 * node count and index pairs, simulates forces and returns centred points in index order, so point
 * i belongs to node i.
 */
#include "research/LinkGraph.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "navigation/GroupStyle.h"
#include "text/WikiLinks.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace LinkGraph {

namespace {

// "Notes/Work/a.md" gives "Notes/Work"; a path without a slash lies at the top level and gives an
// empty group.
QString groupOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

// `LibraryStore::sheetTitled` for every title at once: the store's lookup walks all sheets per
// call, which would make a build of a large, densely linked library quadratic. Same rule: the
// first sheet with the title outside the trash, else the first trashed one.
class TitleIndex {
public:
    explicit TitleIndex(const QList<LibrarySheet*>& sheets)
    {
        for (LibrarySheet* sheet : sheets) {
            QHash<QString, LibrarySheet*>& first = sheet->trashed() ? m_trashed : m_live;
            const QString key = WikiLinks::titleKey(sheet->title());
            if (!first.contains(key))
                first.insert(key, sheet);
        }
    }
    // Null when no sheet has the title. A trashed match is returned as well, and the caller has to
    // filter it.
    LibrarySheet* find(const QString& title) const
    {
        const QString key = WikiLinks::titleKey(title);
        return m_live.value(key, m_trashed.value(key));
    }

private:
    QHash<QString, LibrarySheet*> m_live;
    QHash<QString, LibrarySheet*> m_trashed;
};

} // namespace

// An edge is stored once, whichever way the link points, so both ends are compared. Links and
// mentions count alike.
QSet<int> Graph::neighbors(int index) const
{
    QSet<int> result;
    for (const Edge& edge : edges) {
        if (edge.a == index)
            result.insert(edge.b);
        if (edge.b == index)
            result.insert(edge.a);
    }
    return result;
}

// Grows with the square root of the length: 0 words give 5, 400 give 20 / 5 + 5 = 9, and from 4225
// words on the limit of 18 holds. A negative count is taken as 0, which keeps the root defined.
double nodeRadius(qint64 words)
{
    return std::min(18.0, std::sqrt(double(std::max<qint64>(0, words))) / 5.0 + 5.0);
}

// The added slash makes the match end at a whole folder name: scope "Work" takes in "Work/2024"
// but not "Workshop". An empty scope takes in everything.
bool inScope(const QString& groupPath, const QString& scope)
{
    return scope.isEmpty() || groupPath == scope || groupPath.startsWith(scope + QLatin1Char('/'));
}

Graph build(const LibraryStore& library, const Options& options)
{
    const QList<LibrarySheet*> all = library.sheets();
    QList<LibrarySheet*> candidates;
    QSet<const LibrarySheet*> isCandidate;
    for (LibrarySheet* sheet : all) {
        if (sheet->trashed() || sheet->sealed() || !inScope(groupOf(sheet->relPath()), options.scope))
            continue;
        candidates.append(sheet);
        isCandidate.insert(sheet);
    }

    Graph graph;
    QHash<const LibrarySheet*, int> indexOf;
    // Returns the index of the sheet's node and makes the node on first use, so a sheet without
    // edges has none unless the orphan pass adds it. Nodes are only appended, so an index stays
    // valid.
    const auto node = [&](LibrarySheet* sheet) {
        if (const auto found = indexOf.constFind(sheet); found != indexOf.cend())
            return *found;
        Node made;
        made.sheet = sheet;
        made.title = sheet->title();
        made.radius = nodeRadius(sheet->textStats().words);
        made.entity = sheet->entityKind();
        if (!made.entity)
            made.groupColor = GroupStyle::groupColor(library, groupOf(sheet->relPath()));
        graph.nodes.append(made);
        const int index = int(graph.nodes.size() - 1);
        indexOf.insert(sheet, index);
        return index;
    };

    QSet<std::pair<int, int>> links;
    QSet<std::pair<int, int>> mentions;
    // Indexes all sheets, not just the candidates. A link whose title belongs to a sheet outside
    // the scope is thus dropped, instead of being bound to a namesake inside it.
    const TitleIndex titles(all);
    for (LibrarySheet* sheet : std::as_const(candidates)) {
        const QString content = sheet->content();
        if (!content.contains(QLatin1String("[[")))
            continue;
        for (const QString& title : WikiLinks::targets(content)) {
            LibrarySheet* target = titles.find(title);
            if (!target || target == sheet || target->trashed() || !isCandidate.contains(target))
                continue;
            const int u = node(sheet);
            const int v = node(target);
            // With the smaller index first, a link from 5 to 2 and one from 2 to 5 both become {2,
            // 5} and make one edge.
            links.insert({std::min(u, v), std::max(u, v)});
        }
    }
    if (options.showEntities) {
        for (LibrarySheet* card : std::as_const(candidates)) {
            if (!card->entityKind())
                continue;
            for (const LibraryStore::Mention& mention : library.occurrences(card)) {
                if (!isCandidate.contains(mention.sheet))
                    continue;
                const int o = node(card);
                const int t = node(mention.sheet);
                const std::pair<int, int> ends{std::min(o, t), std::max(o, t)};
                // A wiki link outranks a mention between the same two sheets, so the links must be
                // complete before this pass.
                if (!links.contains(ends))
                    mentions.insert(ends);
            }
        }
    }
    if (options.showOrphans) {
        for (LibrarySheet* sheet : std::as_const(candidates)) {
            // For a sheet that has a node already this changes nothing. An entity card without
            // edges is added only while entities are shown; one joined by a wiki link is in the
            // graph either way.
            if (!sheet->entityKind() || options.showEntities)
                node(sheet);
        }
    }

    for (const auto& [a, b] : std::as_const(links))
        graph.edges.append({a, b, false});
    for (const auto& [a, b] : std::as_const(mentions))
        graph.edges.append({a, b, true});
    // The order of a QSet is arbitrary; sorting gives the edges a defined order.
    std::sort(graph.edges.begin(), graph.edges.end(), [](const Edge& x, const Edge& y) {
        return std::tie(x.a, x.b, x.mention) < std::tie(y.a, y.b, y.mention);
    });
    return graph;
}

// Repulsion between all pairs, attraction along edges and a weak pull to the origin move the nodes
// in ever smaller steps. Edge indices must lie in 0 to count - 1, as they are not checked. No
// value means cancelled, while a count below 1 gives an empty list.
std::optional<QList<QPointF>> layout(int count, const QList<std::pair<int, int>>& edges,
                                     std::optional<quint32> seed, const std::atomic<bool>* cancelled)
{
    if (count < 1)
        return QList<QPointF>();
    const auto n = size_t(count);
    // The area grows with the count, so the spacing k stays even: 100 nodes give a side of 1300
    // and k = 0.75 · 130 = 97.5. Below about 15 nodes the minimum of 500 applies; 4 nodes get k =
    // 187.5.
    const double side = std::max(130.0 * std::sqrt(double(count)), 500.0);
    const double k = 0.75 * std::sqrt(side * side / double(count));
    const double k2 = k * k;
    const double startTemperature = side / 8.0;

    std::mt19937 random(seed ? *seed : QRandomGenerator::global()->generate());
    std::uniform_real_distribution<double> jitter(-10.0, 10.0);
    std::vector<double> x(n), y(n), dx(n), dy(n);
    for (size_t i = 0; i < n; ++i) {
        // Nodes start spread over a circle because two at the same point have δ = 0 and would not
        // repel each other.
        const double angle = double(i) / double(count) * 2.0 * std::numbers::pi;
        x[i] = side / 3.0 * std::cos(angle) + jitter(random);
        y[i] = side / 3.0 * std::sin(angle) + jitter(random);
    }

    for (int m = 0; m < layoutIterations; ++m) {
        // Relaxed order is enough, as the flag guards no other data. It is read once per round, so
        // a cancel takes effect after the current one.
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return std::nullopt;
        // Falls evenly from the start value plus 1; the added 1 still lets nodes move a little in
        // the last rounds.
        const double temperature = (1.0 - double(m) / layoutIterations) * startTemperature + 1.0;
        std::fill(dx.begin(), dx.end(), 0.0);
        std::fill(dy.begin(), dy.end(), 0.0);
        // Repulsion k²/d along δ/d is δ·k²/d², so no square root is needed here; a distance
        // below 0.5 counts as 0.5, as in the plain formula.
        for (size_t i = 0; i < n; ++i) {
            const double xi = x[i];
            const double yi = y[i];
            double sumX = 0;
            double sumY = 0;
            // Visits each pair once and gives the second node the opposite force, which halves the
            // work of this quadratic step.
            for (size_t j = i + 1; j < n; ++j) {
                const double ddx = xi - x[j];
                const double ddy = yi - y[j];
                const double factor = k2 / std::max(0.25, ddx * ddx + ddy * ddy);
                sumX += ddx * factor;
                sumY += ddy * factor;
                dx[j] -= ddx * factor;
                dy[j] -= ddy * factor;
            }
            dx[i] += sumX;
            dy[i] += sumY;
        }
        for (const auto& [a, b] : edges) {
            const double ddx = x[size_t(a)] - x[size_t(b)];
            const double ddy = y[size_t(a)] - y[size_t(b)];
            // Attraction d²/k equals repulsion k²/d at d = k, so a lone pair settles near that
            // distance.
            const double d = std::max(0.5, std::hypot(ddx, ddy));
            // (δ ÷ d) · d² ÷ k
            const double factor = d / k;
            dx[size_t(a)] -= ddx * factor;
            dy[size_t(a)] -= ddy * factor;
            dx[size_t(b)] += ddx * factor;
            dy[size_t(b)] += ddy * factor;
        }
        // Without this pull, parts that no edge joins would only repel each other and drift apart.
        const double gravity = 0.02 * k / 10.0;
        for (size_t i = 0; i < n; ++i) {
            dx[i] -= x[i] * gravity;
            dy[i] -= y[i] * gravity;
            // The temperature caps the step but keeps its direction: a force of 400 at temperature
            // 100 moves the node by 100, one of 40 by 40. The lower bound avoids a division by
            // zero when the forces cancel out.
            const double length = std::max(0.01, std::hypot(dx[i], dy[i]));
            const double step = std::min(temperature, length) / length;
            x[i] += dx[i] * step;
            y[i] += dy[i] * step;
        }
    }

    const auto [minX, maxX] = std::minmax_element(x.begin(), x.end());
    const auto [minY, maxY] = std::minmax_element(y.begin(), y.end());
    const double centreX = (*minX + *maxX) / 2.0;
    const double centreY = (*minY + *maxY) / 2.0;
    const double span = std::max(*maxX - *minX, *maxY - *minY);
    // Fits the longer side to fittedSpan but enlarges by 1.5 at most, so a small graph is not
    // blown up. A span below 1, as with a single node, is not divided by.
    const double scale = span >= 1.0 ? std::min(fittedSpan / span, 1.5) : 1.5;
    QList<QPointF> result;
    result.reserve(count);
    for (size_t i = 0; i < n; ++i)
        result.append(QPointF((x[i] - centreX) * scale, (y[i] - centreY) * scale));
    return result;
}

} // namespace LinkGraph
