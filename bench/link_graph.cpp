#include <benchmark/benchmark.h>

#include "research/LinkGraph.h"

#include <random>

namespace {

// A library-sized map: 1 000 sheets and 3 000 links between random pairs, always the same.
QList<std::pair<int, int>> randomEdges(int nodes, int edges)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, nodes - 1);
    QList<std::pair<int, int>> result;
    while (result.size() < edges) {
        const int a = pick(random);
        const int b = pick(random);
        if (a != b)
            result.append({std::min(a, b), std::max(a, b)});
    }
    return result;
}

// Runs on the thread pool, never on the UI thread; the goal is its whole time.
void BM_LinkGraphLayout(benchmark::State& state)
{
    const int nodes = int(state.range(0));
    const QList<std::pair<int, int>> edges = randomEdges(nodes, nodes * 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkGraph::layout(nodes, edges, 1u));
    state.SetLabel("goal < 500 ms for 1000 nodes, 3000 edges");
}
BENCHMARK(BM_LinkGraphLayout)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
