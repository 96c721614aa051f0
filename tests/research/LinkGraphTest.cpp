/*
 * Builds small libraries of linked sheets and checks the graph made from them. The first part
 * calls the LinkGraph functions directly: build turns the store into nodes and edges, and layout
 * turns a node count and index pairs into points. The second part drives LinkGraphModel, which
 * computes its layout on the global thread pool, so those tests call rebuild and then settle
 * before they read positions, zoom or hits. Titles are sorted before they are compared, so the
 * order of the nodes does not matter.
 */
#include "support/LibraryFixture.h"

#include "library/LibrarySheet.h"
#include "platform/Settings.h"
#include "research/LinkGraph.h"
#include "research/LinkGraphModel.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <cmath>

namespace {

using LinkGraph::Edge;

class LinkGraphTest : public LibraryFixture {
protected:
    LibrarySheet* sheet(const QString& relPath, const QString& text) { return addSheet(relPath, text); }

    // The entity kind makes the difference from a plain sheet: a card's name appearing in another
    // sheet's text gives a mention edge even without a link.
    LibrarySheet* card(const QString& relPath, const QString& name)
    {
        LibrarySheet* made = addSheet(relPath, QStringLiteral("# ") + name + "\n");
        made->setEntityKind(EntityKind::character);
        return made;
    }

    // Edges as "title–title" (link) or "title~title" (mention), in edge order.
    static QStringList edgeNames(const LinkGraph::Graph& graph)
    {
        QStringList names;
        for (const Edge& edge : graph.edges) {
            QStringList ends{graph.nodes[edge.a].title, graph.nodes[edge.b].title};
            // Sorted so that the name does not depend on which end has the lower index: an edge
            // from "B" to "A" still reads "A–B".
            ends.sort();
            names << ends.join(edge.mention ? QStringLiteral("~") : QStringLiteral("–"));
        }
        // Plain code unit order, in which "~" (U+007E) comes before "–" (U+2013). That is why
        // "Anna~Dva" is expected ahead of "Anna–Jedna".
        names.sort();
        return names;
    }

    static QStringList nodeNames(const LinkGraph::Graph& graph)
    {
        QStringList names;
        for (const LinkGraph::Node& node : graph.nodes)
            names << node.title;
        names.sort();
        return names;
    }
};

TEST_F(LinkGraphTest, LinksBecomeOneEdgePerPairWithinTheCandidates)
{
    // Holds a doubled link and a link to itself, which must not add edges, and links to a sheet
    // that does not exist, one in ".Koš" and one that is sealed, which must give nothing.
    sheet("Kniha/a.md", "# A\n[[B]] a znovu [[B]] a [[A]]\n[[Nikde]] [[Koš]] [[Zamčený]] [[Venku]]\n");
    sheet("Kniha/b.md", "# B\nzpět na [[A]]\n");
    sheet(".Koš/k.md", "# Koš\n");
    sheet("Kniha/Zamčený.md", "# Zamčený\n")->setSealed(true);
    sheet("Knihovna/v.md", "# Venku\n[[A]]\n");
    // Spaces and lower case inside the brackets still have to find the sheet titled "A".
    sheet("Kniha/Část 1/c.md", "# C\n[[ a ]]\n");
    sheet("Kniha/sam.md", "# Sám\n");

    struct Case {
        QString scope;
        bool orphans;
        QStringList edges;
        QStringList nodes;
    };
    // In "Kniha/Část 1" only C is in scope. Its one partner A is outside, so the edge goes, and C
    // with it as long as orphans are off. With orphans on, "Sám" appears, while the sealed sheet
    // stays out even then.
    const QList<Case> cases = {
        {"", false, {"A–B", "A–C", "A–Venku"}, {"A", "B", "C", "Venku"}},
        {"Kniha", false, {"A–B", "A–C"}, {"A", "B", "C"}},
        {"Kniha/Část 1", false, {}, {}},
        {"Kniha", true, {"A–B", "A–C"}, {"A", "B", "C", "Sám"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope.toStdString() + (c.orphans ? " with orphans" : ""));
        const LinkGraph::Graph graph = LinkGraph::build(*store, {c.scope, true, c.orphans});
        EXPECT_EQ(edgeNames(graph), c.edges);
        EXPECT_EQ(nodeNames(graph), c.nodes);
        // A pair is stored with the lower index first, which lets A→B and B→A fall together into
        // one edge and rules out loops.
        for (const Edge& edge : graph.edges)
            EXPECT_LT(edge.a, edge.b);
    }
}

TEST_F(LinkGraphTest, ALinkBeatsAMentionAndTheEntitySwitchDropsMentions)
{
    card("Postavy/anna.md", "Anna");
    // Names Anna both in plain text and in a link; only the link may remain as an edge.
    sheet("Kniha/jedna.md", "# Jedna\nAnna přišla. [[Anna]]\n");
    sheet("Kniha/dva.md", "# Dva\nViděl, jak Anna odchází.\n");
    card("Postavy/petr.md", "Petr");

    EXPECT_EQ(edgeNames(LinkGraph::build(*store, {"", true, false})),
              (QStringList{"Anna~Dva", "Anna–Jedna"}));
    EXPECT_EQ(edgeNames(LinkGraph::build(*store, {"", false, false})), QStringList{"Anna–Jedna"});
    // A card without links shows as an orphan only while entities are shown.
    EXPECT_EQ(nodeNames(LinkGraph::build(*store, {"", true, true})),
              (QStringList{"Anna", "Dva", "Jedna", "Petr"}));
    // With entities off, Petr disappears but Anna stays, because a link leads to her. Dva has lost
    // its mention edge and shows as an orphan.
    EXPECT_EQ(nodeNames(LinkGraph::build(*store, {"", false, true})), (QStringList{"Anna", "Dva", "Jedna"}));
}

TEST_F(LinkGraphTest, NodeRadiusFollowsTheWordCount)
{
    // The expected values fit 5 + √words / 5 with a ceiling of 18: 2500 words give 5 + 50 / 5 =
    // 15, and 4225 give 5 + 65 / 5 = 18, just reaching the ceiling. A negative count is treated
    // like zero.
    const QList<std::pair<qint64, double>> cases = {{0, 5},     {-3, 5},    {100, 7},
                                                    {2500, 15}, {4225, 18}, {90000, 18}};
    for (const auto& [words, radius] : cases) {
        SCOPED_TRACE(words);
        EXPECT_DOUBLE_EQ(LinkGraph::nodeRadius(words), radius);
    }
}

TEST_F(LinkGraphTest, ScopeIncludesSubgroupsOnly)
{
    EXPECT_TRUE(LinkGraph::inScope("Kniha", "Kniha"));
    EXPECT_TRUE(LinkGraph::inScope("Kniha/Část 1", "Kniha"));
    EXPECT_FALSE(LinkGraph::inScope("Knihovna", "Kniha"));
    EXPECT_TRUE(LinkGraph::inScope("", ""));
    // The second argument is the scope. A sheet at the library's root has an empty group path, so
    // it belongs to the empty scope but not to a named group.
    EXPECT_FALSE(LinkGraph::inScope("", "Kniha"));
}

TEST_F(LinkGraphTest, LayoutIsCentredAndFitsItsBound)
{
    for (int count : {1, 2, 5, 30, 120}) {
        for (quint32 seed : {1u, 7u}) {
            SCOPED_TRACE(QStringLiteral("%1 nodes, seed %2").arg(count).arg(seed).toStdString());
            QList<std::pair<int, int>> edges;
            // Since 7i is divisible by i, the partner is 3 % i: nodes 1 to 4 get 0, 1, 0 and 3,
            // and later ones get 3 as well. The partner is always below i, so there are no loops
            // and the nodes form one connected tree.
            for (int i = 1; i < count; ++i)
                edges.append({(i * 7 + 3) % i, i});
            const QList<QPointF> points = *LinkGraph::layout(count, edges, seed);
            ASSERT_EQ(points.size(), count);
            double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
            for (const QPointF& p : points) {
                ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
                minX = std::min(minX, p.x());
                maxX = std::max(maxX, p.x());
                minY = std::min(minY, p.y());
                maxY = std::max(maxY, p.y());
            }
            // It is the middle of the bounding box that lies at the origin, not the average of the
            // points.
            EXPECT_NEAR((minX + maxX) / 2, 0, 1e-6);
            EXPECT_NEAR((minY + maxY) / 2, 0, 1e-6);
            EXPECT_LE(std::max(maxX - minX, maxY - minY), LinkGraph::fittedSpan + 1e-6);
            if (count == 1)
                EXPECT_EQ(points[0], QPointF(0, 0));
            // The same seed gives the same drawing.
            EXPECT_EQ(*LinkGraph::layout(count, edges, seed), points);
        }
    }
    // No nodes is a valid result, an empty list, unlike a cancelled layout, which returns no list
    // at all.
    EXPECT_TRUE(LinkGraph::layout(0, {})->isEmpty());
}

TEST_F(LinkGraphTest, ACancelledLayoutGivesNothing)
{
    // Set before the call, so the layout sees the cancellation from its start.
    const std::atomic<bool> cancelled = true;
    EXPECT_FALSE(LinkGraph::layout(10, {}, 1u, &cancelled));
}

// ----- the window's model

class LinkGraphModelTest : public LinkGraphTest {
protected:
    // The model takes its switches from the shared settings, so both are cleared to begin from the
    // defaults.
    void SetUp() override
    {
        LinkGraphTest::SetUp();
        Settings::instance().remove(QStringLiteral("graphEntities"));
        Settings::instance().remove(QStringLiteral("graphOrphans"));
    }
    void TearDown() override
    {
        // A layout may still be running when a test ends. It is finished and its queued events are
        // delivered before the base fixture is torn down.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        Settings::instance().remove(QStringLiteral("graphOrphans"));
        LinkGraphTest::TearDown();
    }

    // Waiting for the pool is not enough, because the result reaches the model through the event
    // loop; each round therefore does both. With 500 rounds of at most 10 ms, a layout that never
    // finishes ends the wait after about five seconds.
    static void settle(const LinkGraphModel& model)
    {
        for (int i = 0; i < 500 && model.computing(); ++i) {
            QThreadPool::globalInstance()->waitForDone(10);
            QCoreApplication::processEvents();
        }
        // Any late result of an older layout has had its chance to land too.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // The modulo closes the chain into a ring: for 3 sheets N0→N1→N2→N0. Each sheet thus has a
    // link and is in the graph even with orphans off.
    void chain(int count)
    {
        for (int i = 0; i < count; ++i)
            sheet(QStringLiteral("K/%1.md").arg(i),
                  QStringLiteral("# N%1\n[[N%2]]\n").arg(i).arg((i + 1) % count));
    }
};

TEST_F(LinkGraphModelTest, PositionsAlwaysBelongToTheNewestGraph)
{
    chain(40);
    LinkGraphModel model(*store);
    model.rebuild();
    Settings::instance().setValue(QStringLiteral("graphOrphans"), true); // rebuilds
    // Has no links, so it is counted only because orphans were switched on: 40 + 1 = 41 nodes.
    sheet("K/extra.md", "# Extra\n");
    model.rebuild();
    // Three rebuilds have been asked for by now. A layout for the first 40 nodes may still finish,
    // and its points must not end up beside the graph of 41.
    EXPECT_TRUE(model.computing());
    settle(model);
    EXPECT_FALSE(model.computing());
    EXPECT_EQ(model.graph().nodes.size(), 41);
    EXPECT_EQ(model.positions().size(), 41);
}

TEST_F(LinkGraphModelTest, ZoomStopsAtItsLimitsAndTheHitRadiusStaysUsable)
{
    chain(3);
    LinkGraphModel model(*store);
    model.rebuild();
    settle(model);
    // More steps than the range needs, so the value has to stop at the limit. The drawn scale has
    // narrower limits of its own, 0.6 to 1.6 against 0.25 to 4.
    for (int i = 0; i < 20; ++i)
        model.zoomIn();
    EXPECT_DOUBLE_EQ(model.zoom(), 4);
    EXPECT_DOUBLE_EQ(model.drawnScale(), 1.6);
    for (int i = 0; i < 40; ++i)
        model.zoomOut();
    EXPECT_DOUBLE_EQ(model.zoom(), 0.25);
    EXPECT_DOUBLE_EQ(model.drawnScale(), 0.6);

    const QSizeF area(800, 600);
    const QPointF centre = model.screenPosition(0, area);
    // radius 5 · 0.25 + 4 is below 8, so 8 holds.
    EXPECT_EQ(model.hit(centre + QPointF(7.5, 0), area), 0);
    EXPECT_EQ(model.hit(centre + QPointF(0, 500), area), std::nullopt);
}

TEST_F(LinkGraphModelTest, AShortDragIsAClickAndALongOnePans)
{
    chain(3);
    LinkGraphModel model(*store);
    model.rebuild();
    settle(model);
    // The offset is about 8.5 long, still short enough for a click, so the map must not move and
    // endDrag returns true.
    model.drag({6, 6});
    EXPECT_EQ(model.pan(), QPointF());
    EXPECT_TRUE(model.endDrag({6, 6}));
    model.drag({30, 0});
    // Offsets count from the press and not from the last move, so the pan becomes (30, 10) and not
    // (60, 10).
    EXPECT_FALSE(model.endDrag({30, 10}));
    EXPECT_EQ(model.pan(), QPointF(30, 10));
    // A new drag adds to the pan that the last one left: (30 − 5, 10 − 20) = (25, −10).
    model.drag({-5, -20});
    EXPECT_EQ(model.pan(), QPointF(25, -10));
}

TEST_F(LinkGraphModelTest, HoverHighlightsNeighboursAndDimsTheRest)
{
    sheet("K/a.md", "# A\n[[B]]\n");
    sheet("K/b.md", "# B\n[[C]]\n");
    sheet("K/c.md", "# C\n");
    LinkGraphModel model(*store);
    model.rebuild();
    settle(model);
    const LinkGraph::Graph& graph = model.graph();
    // Nodes are looked up by title, as their order is not fixed here.
    const auto index = [&](const QString& title) {
        for (int i = 0; i < graph.nodes.size(); ++i)
            if (graph.nodes[i].title == title)
                return i;
        return -1;
    };
    model.setHover(index("A"));
    const QSet<int> highlight = model.highlighted();
    // B is A's direct neighbour. C is two links away and stays out, so it also loses its label.
    EXPECT_EQ(highlight, (QSet<int>{index("A"), index("B")}));
    EXPECT_TRUE(model.labelled(index("B"), highlight));
    EXPECT_FALSE(model.labelled(index("C"), highlight));
    for (const Edge& edge : graph.edges) {
        // An edge is bright only when both ends are highlighted: A–B gets 0.8, while B–C gets 0.08
        // although B is highlighted.
        const bool inside = highlight.contains(edge.a) && highlight.contains(edge.b);
        EXPECT_DOUBLE_EQ(LinkGraphModel::edgeOpacity(edge, highlight), inside ? 0.8 : 0.08);
    }
    // An empty set means that nothing is hovered, which gives the neutral opacity and does not dim
    // the edges.
    EXPECT_DOUBLE_EQ(LinkGraphModel::edgeOpacity(graph.edges[0], {}), 0.35);
}

} // namespace
