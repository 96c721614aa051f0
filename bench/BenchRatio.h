#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// The convention every benchmark with a goal follows: it measures its peer in the same run,
// interleaved with its own iterations (the machine may be shared, so only ratios count),
// reports `ratio` = our time / the peer's time, and states its goal in the label, e.g.
// "goal ≤ 1.0× cmark". bench/run prints one row for each benchmark with a ratio.
namespace BenchRatio {

// Runs `ours` as the timed body and `peer` untimed after each iteration.
template <typename Ours, typename Peer>
void run(benchmark::State& state, Ours ours, Peer peer, const std::string& goal)
{
    using Clock = std::chrono::steady_clock;
    double ourSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        state.PauseTiming();
        const auto peerStart = Clock::now();
        peer();
        const auto peerEnd = Clock::now();
        state.ResumeTiming();
        ourSeconds += std::chrono::duration<double>(middle - start).count();
        peerSeconds += std::chrono::duration<double>(peerEnd - peerStart).count();
    }
    if (peerSeconds > 0)
        state.counters["ratio"] = ourSeconds / peerSeconds;
    state.SetLabel(goal);
}

// The time of one call, in seconds, the best of `rounds`.
template <typename Work> double bestSeconds(Work work, int rounds = 5)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace BenchRatio
