// The command palette, quick open and library find as a user meets them: the real panels,
// shown (offscreen), over a library of 10 000 sheets. One iteration is one keystroke, timed
// on the wall clock from the key event to the end of the list's paint, so the search, the
// model's update, the row layout and the paint all count. Two libraries: sheets with short
// titles and sheets with long ones. The ratio is of the mean to one 16 ms frame; the goal is
// that every key stays within it, so the 95th percentile and the worst key are reported too.
// Quick open also reports when the hits in the texts, searched on a worker thread, are painted
// ("full_").

#include "support/WidgetBenchmarks.h"
#include "commands/SheetFolds.h"
#include "commands/widgets/CommandPaletteView.h"
#include "commands/widgets/FindReplaceView.h"
#include "commands/FindResultsModel.h"
#include "commands/widgets/QuickOpenView.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "support/RealisticLibrary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <numeric>

namespace {

constexpr int sheetCount = 10000;
constexpr double frameMs = 16.0;

struct Library {
    std::unique_ptr<AppState> state;
    SheetFolds folds;
};

QString longTitle(int index)
{
    return QStringLiteral("Kapitola %1: Hrdinka se vrací do města, kde všechno začalo, a potkává bratra, "
                          "kterého neviděla od války")
        .arg(index);
}

// `longTitles`: titles of about a hundred characters instead of a dozen.
Library& library(bool longTitles)
{
    static Library* made[2] = {nullptr, nullptr};
    Library*& slot = made[longTitles ? 1 : 0];
    if (slot)
        return *slot;
    slot = new Library;
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vellora-bench-panels-XXXXXX"));
    auto store = std::make_unique<LibraryStore>(dir.filePath(longTitles ? QStringLiteral("long")
                                                                         : QStringLiteral("short")));
    const QStringList groups = RealisticLibrary::bookGroups(sheetCount);
    store->setGroupPaths(groups);
    QList<LibrarySheet*> sheets;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < sheetCount; ++i) {
        QString text = QString::fromUtf8(RealisticLibrary::sheetText(i, 300 + (i * 7919) % 1500));
        if (longTitles)
            text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("# ") + longTitle(i));
        sheets.append(new LibrarySheet(groups.at(i % groups.size()) + QStringLiteral("/List %1.md").arg(i),
                                       text, start.addSecs(i), start.addSecs(i)));
    }
    store->setSheets(sheets);
    slot->state = std::make_unique<AppState>(std::move(store));
    return *slot;
}

// What the keys cost: the mean, the 95th percentile and the worst key.
void reportKeys(benchmark::State& state, QList<double> ms, const char* prefix)
{
    if (ms.isEmpty())
        return;
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.cbegin(), ms.cend(), 0.0) / double(ms.size());
    const std::string name(prefix);
    state.counters[name + "ms_per_key"] = mean;
    state.counters[name + "p95_ms"] = ms.at(std::min(ms.size() - 1, qsizetype(double(ms.size()) * 0.95)));
    state.counters[name + "worst_ms"] = ms.last();
}

// Types `keys` into `field` one key an iteration, clearing it (untimed) after the last; each
// iteration lasts until `painted` has returned. `complete`, when given, then waits (untimed)
// until the rest of the list that came from a worker thread is painted, and the time from the
// key to that point is reported apart ("full_").
template <typename Painted>
void typeKeys(benchmark::State& state, QWidget* window, QLineEdit* field, const QString& keys, Painted painted,
              const std::function<void()>& complete = {})
{
    window->show();
    QCoreApplication::processEvents();
    QList<double> first;
    QList<double> full;
    qsizetype next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, keys.at(next).toLatin1());
        painted();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        first.append(ms);
        if (complete) {
            complete();
            full.append(double(timer.nsecsElapsed()) / 1e6);
        }
        if (++next == keys.size()) {
            next = 0;
            field->clear();
            painted();
            if (complete)
                complete();
        }
    }
    window->close();
    QCoreApplication::processEvents();
    reportKeys(state, first, "");
    reportKeys(state, full, "full_");
    state.counters["ratio"] = state.counters["ms_per_key"] / frameMs;
}

// The list laid out and painted.
void paintList(QListView* list)
{
    QCoreApplication::processEvents();
    list->viewport()->repaint();
}

void BM_PaletteKeystroke(benchmark::State& state)
{
    Library& l = library(state.range(0) != 0);
    CommandPaletteView view(*l.state, l.folds, {}, nullptr);
    typeKeys(state, &view, view.field(), QStringLiteral("kapitola 12"), [&] { paintList(view.list()); });
    state.SetLabel(state.range(0) ? "10 000 sheets, long titles; goal ≤ 1.0× a 16 ms frame"
                                  : "10 000 sheets, short titles; goal ≤ 1.0× a 16 ms frame");
}
BENCHMARK(BM_PaletteKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_QuickOpenKeystroke(benchmark::State& state)
{
    Library& l = library(state.range(0) != 0);
    QuickOpenView view(l.state->library(), *l.state, l.folds);
    // "kapitola" is in every title; "lucernou" in no title, so the texts are searched, on a
    // worker thread, and the titles' rows are painted first.
    typeKeys(
        state, &view, view.field(), state.range(1) ? QStringLiteral("lucernou") : QStringLiteral("kapitola 12"),
        [&] { paintList(view.list()); },
        [&] {
            while (view.isSearchingTexts())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
            paintList(view.list());
        });
    state.SetLabel(std::string(state.range(0) ? "10 000 sheets, long titles" : "10 000 sheets, short titles") +
                   (state.range(1) ? ", words from the texts" : ", words from the titles") +
                   "; goal ≤ 1.0× a 16 ms frame");
}
BENCHMARK(BM_QuickOpenKeystroke)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Until the first results are painted (or the search has ended with none).
void BM_LibraryFindFirstResults(benchmark::State& state)
{
    Library& l = library(state.range(0) != 0);
    l.state->setFindQuery(QString());
    FindReplaceView view(*l.state, l.folds);
    FindResultsModel* model = view.results();
    typeKeys(state, &view, view.queryField(), QStringLiteral("lucernou"), [&] {
        QCoreApplication::processEvents();
        while (model->isSearching() && model->rowCount() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
        paintList(view.list());
    });
    state.SetLabel(state.range(0) ? "10 000 sheets, long titles; goal ≤ 1.0× a 16 ms frame"
                                  : "10 000 sheets, short titles; goal ≤ 1.0× a 16 ms frame");
}
BENCHMARK(BM_LibraryFindFirstResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
