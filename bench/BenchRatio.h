#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <sys/resource.h>

// The convention every benchmark with a goal follows: it measures its peer in the same run,
// interleaved with its own iterations (the machine may be shared, so only ratios count),
// reports `ratio` = our time / the peer's time, and states its goal in the label, e.g.
// "goal ≤ 1.0× cmark". bench/run prints one row for each benchmark with a ratio.
namespace BenchRatio {

// The processor time of the calling thread: on a shared machine, waiting for a core does not
// count against either side.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The processor time of every child process that has ended and been waited for: a peer that
// runs as a program of its own.
inline double childSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs `ours` as the timed body and `peer` untimed after each iteration; the peer's time is
// read from `peerClock`, the calling thread's processor time unless the peer runs elsewhere.
template <typename Ours, typename Peer>
void run(benchmark::State& state, Ours ours, Peer peer, const std::string& goal,
         double (*peerClock)() = threadSeconds)
{
    double ourSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        ours();
        const double middle = threadSeconds();
        state.PauseTiming();
        const double peerStart = peerClock();
        peer();
        const double peerEnd = peerClock();
        state.ResumeTiming();
        ourSeconds += middle - start;
        peerSeconds += peerEnd - peerStart;
    }
    if (peerSeconds > 0)
        state.counters["ratio"] = ourSeconds / peerSeconds;
    state.SetLabel(goal);
}

// The same with a peer that runs programs of its own: its time is that of its children.
template <typename Ours, typename Peer>
void runAgainstPrograms(benchmark::State& state, Ours ours, Peer peer, const std::string& goal)
{
    run(state, ours, peer, goal, childSeconds);
}

// The processor time of one call, in seconds, the best of `rounds`.
template <typename Work> double bestSeconds(Work work, int rounds = 5)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const double start = threadSeconds();
        work();
        best = std::min(best, threadSeconds() - start);
    }
    return best;
}

} // namespace BenchRatio
