// The main thread after a save in a library of 10 000 sheets: the write itself, and then the
// longest single turn of the event loop while the folder watcher reports what happened and the
// sheet list follows the saved sheet, as the list of the main window does.

#include "library/LibraryStore.h"
#include "navigation/SheetListModel.h"
#include "shell/AppState.h"
#include "support/RealisticLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {

constexpr int sheetCount = 10000;
// A frame at 60 Hz: a turn of the event loop longer than this is a visible stall.
constexpr double frameMs = 16.0;

// Runs the event loop for `ms` and returns the longest single turn, in milliseconds.
double longestTurnMs(qint64 ms)
{
    QElapsedTimer total;
    total.start();
    double longest = 0;
    while (total.elapsed() < ms) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
    }
    return longest;
}

void BM_MainThreadStallAfterASave(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_save");
    const RealisticLibrary::Library& library = RealisticLibrary::make(sheetCount);
    AppState app(std::make_unique<LibraryStore>(library.root));
    LibraryStore& store = app.library();
    store.start();
    SheetListModel list(app);
    // The statistics of the open are counted and delivered before the first save.
    QThreadPool::globalInstance()->waitForDone();
    longestTurnMs(200);
    LibrarySheet* sheet = store.sheets().value(0);
    if (!sheet) {
        state.SkipWithError("no sheet");
        return;
    }
    double worstStall = 0;
    double worstWrite = 0;
    int round = 0;
    for (auto _ : state) {
        sheet->setContent(sheet->content() + QStringLiteral(" slovo%1").arg(++round));
        // What the edit itself sets off belongs to typing, not to the save.
        QCoreApplication::processEvents();
        QElapsedTimer write;
        write.start();
        store.write(sheet);
        const double writeMs = double(write.nsecsElapsed()) / 1e6;
        // The watcher reports after its settle time and again after its window.
        const double stall =
            std::max(writeMs, longestTurnMs(FolderWatcher::settleMs + FolderWatcher::latencyMs + 150));
        state.SetIterationTime(stall / 1000);
        worstStall = std::max(worstStall, stall);
        worstWrite = std::max(worstWrite, writeMs);
    }
    state.counters["worst_stall_ms"] = worstStall;
    state.counters["worst_write_ms"] = worstWrite;
    // Against the frame: the peer here is a fixed budget, not another program.
    state.counters["ratio"] = worstStall / frameMs;
    state.counters["sheets"] = double(store.sheets().size());
    state.SetLabel("goal ≤ 1.0× a 16 ms frame");
}
BENCHMARK(BM_MainThreadStallAfterASave)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
