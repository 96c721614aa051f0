#pragma once

#include <benchmark/benchmark.h>

// What BENCHMARK_MAIN does, for the benchmark programs whose main has work of its own first
// (a child process to be, an application to set up).
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
