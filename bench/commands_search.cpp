// The command palette, quick open and library find over a library of 5 000 sheets and about
// 8 million characters: what one keystroke costs the main thread, with the folded texts warm
// as they are after the first keystroke, and how long a one-letter find takes until the first
// screen of hits is there.

#include "BenchRatio.h"
#include "commands/CommandPaletteItems.h"
#include "commands/CommandPaletteSearch.h"
#include "commands/FindResultsModel.h"
#include "commands/LibraryFind.h"
#include "commands/QuickOpenSearch.h"
#include "commands/SheetFolds.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "support/RealisticLibrary.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

namespace {

// Three benchmarks share one generated library, built on first use and kept for the rest of the
// process. The palette and quick open cases hand their search and a plain case-blind scan to
// BenchRatio::run, which times the search, runs the scan between iterations and reports the ratio
// of the two. The find case has no peer: it starts a search, pumps the event loop until enough
// rows have come in, and reports elapsed time. All three pass the same fold cache to the code they
// measure.
constexpr int sheetCount = 5000;
constexpr qint64 libraryCharacters = 8'000'000;

struct Library {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-bench-commands-XXXXXX")};
    std::unique_ptr<AppState> state;
    // Passed by reference to each benchmark, so what one search leaves in it is there for the next
    // one.
    SheetFolds folds;
    qint64 characters = 0;
};

// The static pointer is filled once and never deleted, so references to the library and its sheets
// hold until the process ends. The cost of building falls on the first benchmark to call this,
// before its timed loop.
Library& library()
{
    static Library* made = [] {
        RealisticLibrary::ensureApplication("bench_commands_search");
        auto* library = new Library;
        // Settings move into the scratch folder before AppState exists, so the run neither reads
        // nor changes the user's own.
        Settings::useFile(library->dir.filePath(QStringLiteral("settings.ini")));
        auto store = std::make_unique<LibraryStore>(library->dir.path());
        const QStringList groups = RealisticLibrary::bookGroups(sheetCount);
        store->setGroupPaths(groups);
        QList<LibrarySheet*> sheets;
        const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        // 8 000 000 / 5 000 = 1 600, so the sizes asked for below run from 320 to 3 199: sheet 0
        // gets 320, sheet 1 gets 320 + 7919 % 2880 = 2 479.
        const int average = int(libraryCharacters / sheetCount);
        for (int i = 0; i < sheetCount; ++i) {
            // Between a fifth and twice the average, the same every run.
            const int size = average / 5 + (i * 7919) % (average * 9 / 5);
            const QString text = QString::fromUtf8(RealisticLibrary::sheetText(i, size));
            // Counts the decoded UTF-16 units, which can differ from the size asked for; this sum
            // is what the "characters" counter shows.
            library->characters += text.size();
            sheets.append(
                new LibrarySheet(groups.at(i % groups.size()) + QStringLiteral("/List %1.md").arg(i), text,
                                 start.addSecs(i), start.addSecs(i)));
        }
        // The sheets go in while `store` still owns the object; the next line moves it into
        // AppState and leaves the pointer null.
        store->setSheets(sheets);
        library->state = std::make_unique<AppState>(std::move(store));
        return library;
    }();
    return *made;
}

// What every search of the titles must at least do: one case-blind look at each.
void titlePeer(const QString& query)
{
    qint64 found = 0;
    for (const LibrarySheet* sheet : library().state->library().sheets())
        found += sheet->title().contains(query, Qt::CaseInsensitive);
    benchmark::DoNotOptimize(found);
}

void BM_PaletteThreeLetters(benchmark::State& state)
{
    Library& l = library();
    CommandPaletteItems::Services services;
    const QString query = QStringLiteral("kap");
    // Warm, as after the first keystroke.
    CommandPaletteItems::sheets(*l.state, l.folds);
    qsizetype rows = 0;
    // Commands, groups and sheet candidates are gathered inside the timed body, so their cost
    // counts towards the keystroke along with the search itself.
    BenchRatio::run(
        state,
        [&] {
            rows = CommandPaletteSearch::results(query, CommandPaletteItems::commands(*l.state, services),
                                                 CommandPaletteItems::groups(*l.state),
                                                 CommandPaletteItems::sheetCandidates(*l.state, l.folds),
                                                 [&](LibrarySheet* sheet) {
                                                     return CommandPaletteItems::sheetItem(*l.state, sheet,
                                                                                           l.folds);
                                                 })
                       .size();
        },
        [&] { titlePeer(query); }, "5 000 sheets; goal < 10 ms (ratio to one case-blind look at each title)");
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PaletteThreeLetters)->Unit(benchmark::kMillisecond);

void BM_QuickOpenContentLevel(benchmark::State& state)
{
    Library& l = library();
    const QList<LibrarySheet*> sheets = l.state->library().sheets();
    // Found in no title, name or tag: every text is searched.
    const QString query = QStringLiteral("lucernou");
    // The result is dropped: this untimed call only fills the folds, so the first timed iteration
    // costs the same as later ones.
    QuickOpenSearch::results(sheets, query, l.folds);
    qsizetype rows = 0;
    BenchRatio::run(
        state, [&] { rows = QuickOpenSearch::results(sheets, query, l.folds).size(); },
        [&] {
            // The peer reads contents rather than titles, as this query drives the search down to
            // the texts. Summing the matches and passing the sum to DoNotOptimize keeps the
            // compiler from removing the loop.
            qint64 found = 0;
            for (const LibrarySheet* sheet : sheets)
                found += sheet->content().contains(query, Qt::CaseInsensitive);
            benchmark::DoNotOptimize(found);
        },
        "5 000 sheets, 8 M characters, warm; goal < 30 ms (ratio to a case-blind look at each text)");
    state.counters["rows"] = double(rows);
    state.counters["characters"] = double(l.characters);
}
BENCHMARK(BM_QuickOpenContentLevel)->Unit(benchmark::kMillisecond);

void BM_FindOneLetterFirstScreen(benchmark::State& state)
{
    Library& l = library();
    qint64 hits = 0;
    for (auto _ : state) {
        // A new model for each iteration, so no rows carry over; its construction and destruction
        // are part of the measured time.
        FindResultsModel model;
        bool screen = false;
        // Connected before search() starts, so a change signalled during that call is seen too.
        // `screen` stays true once 20 rows have been reached, even if the row count drops later.
        QObject::connect(&model, &FindResultsModel::changed,
                         [&] { screen = screen || model.rowCount() >= 20; });
        model.search(LibraryFind::pattern(QStringLiteral("a"), false, false),
                     LibraryFind::targets(l.state->library(), *l.state, false, l.folds), l.folds);
        // The second condition ends the wait when the search finishes with fewer than 20 rows;
        // without it the loop would never end.
        while (!screen && model.isSearching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The hits known when the wait stopped, not necessarily those of the whole library; the
        // counter keeps the last iteration's figure.
        hits = model.totalHits();
    }
    state.counters["first_screen_hits"] = double(hits);
    state.SetLabel("5 000 sheets, 8 M characters; goal < 100 ms until the first screen");
}
// Real time, because the user's wait counts here, including any part not spent as processor time
// on this thread.
BENCHMARK(BM_FindOneLetterFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
