// The main thread after a save in a library of 10 000 sheets: the write itself, and then the
// longest single turn of the event loop while the folder watcher reports what happened and the
// sheet list follows the saved sheet, as the list of the main window does. And what a save of
// one long sheet costs the main thread, with the file as the store left it and after another
// program has changed it.

#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "navigation/SheetListModel.h"
#include "shell/AppState.h"
#include "support/RealisticLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cctype>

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
    SheetListModel list(store, app, app);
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

// The main thread's part of saving a long sheet: `write` from its call to its return (the
// writer thread does the writing). Arguments: the sheet's length in characters, and whether
// another program rewrote the file (same length, other text) before each save, which the
// store must then read back to keep that text in the version history.
void BM_SaveLongSheetMainThread(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_save");
    const qsizetype length = state.range(0);
    const bool foreign = state.range(1) != 0;
    QTemporaryDir root(qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath()) +
                       QStringLiteral("/vellora-bench-save-XXXXXX"));
    const QString path = QDir(root.path()).filePath(QStringLiteral("Rukopis.md"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("cannot write the sheet");
        file.write(QString::fromUtf8(RealisticLibrary::sheetText(1, int(length * 11 / 10))).left(length).toUtf8());
    }
    // Where the other program writes: a plain letter in the middle, which saves leave as it is.
    qint64 foreignAt = 0;
    {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        foreignAt = bytes.size() / 2;
        while (foreignAt < bytes.size() && !std::isalpha(uchar(bytes[foreignAt])))
            ++foreignAt;
    }
    LibraryStore store(root.path());
    store.start();
    LibrarySheet* sheet = nullptr;
    for (LibrarySheet* listed : store.sheets())
        sheet = listed->relPath() == QLatin1String("Rukopis.md") ? listed : sheet;
    if (!sheet)
        return state.SkipWithError("the sheet is not listed");
    double worstMs = 0;
    int round = 0;
    for (auto _ : state) {
        if (foreign) {
            // Same length and another text, in place, as an editor without atomic saves writes.
            QFile file(path);
            if (file.open(QIODevice::ReadWrite)) {
                file.seek(foreignAt);
                file.write(round % 2 ? "x" : "y");
            }
        }
        sheet->setContent(sheet->content() + QStringLiteral(" slovo%1").arg(++round));
        QElapsedTimer write;
        write.start();
        store.write(sheet);
        const double ms = double(write.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        worstMs = std::max(worstMs, ms);
        // Written and reported before the next save, which would otherwise skip the check.
        store.saveCycle().waitForWrites();
        QCoreApplication::processEvents();
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["chars"] = double(length);
}
BENCHMARK(BM_SaveLongSheetMainThread)
    ->ArgsProduct({{500 * 1000, 5 * 1000 * 1000}, {0, 1}})
    ->ArgNames({"chars", "foreign"})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
