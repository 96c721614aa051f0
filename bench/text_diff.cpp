// The word diff on a 200 KB text with one edit (goal: 5 ms), 2 MB with one edit (goal: at most
// twice the 200 KB time, measured in the same run), a size series in ×10 steps, and the worst
// case at the edit cap: two texts whose middles differ so much that the search runs all its
// passes and gives up.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QRandomGenerator>
#include <sys/resource.h>

#include "text/TextDiff.h"

namespace {

QString randomWords(quint32 seed, qsizetype bytes)
{
    const QStringList words = {"kniha", "večer", "řeka", "světlo", "příběh",    "dům",  "čas",
                               "lesem", "a",     "v",    "když",   "ticho",     "okno", "vítr",
                               "cesta", "město", "noc",  "😀",      "cafe\u0301"};
    QRandomGenerator random(seed);
    QString text;
    qsizetype utf8 = 0;
    while (utf8 < bytes) {
        const QString& word = words[random.bounded(int(words.size()))];
        utf8 += word.toUtf8().size() + 1;
        text += word;
        const int mark = random.bounded(12);
        text += mark == 0   ? QStringLiteral(". ")
                : mark == 1 ? QStringLiteral(",\u00A0")
                            : QStringLiteral(" ");
        if (random.bounded(60) == 0)
            text += QStringLiteral("\n\n");
    }
    return text;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The growth of the process's peak memory over the first run of a benchmark, which is the
// first time its working set is needed (later runs reuse freed memory). Filter the run to one
// benchmark for a figure that earlier benchmarks do not hide.
template <typename Work> double peakGrowthMegabytes(Work work)
{
    const long before = peakKilobytes();
    work();
    return double(peakKilobytes() - before) / 1024;
}

// A text of about `kilobytes` KB and the same text with two words put in at the middle.
std::pair<QString, QString> oneEdit(qsizetype kilobytes)
{
    const QString oldText = randomWords(3, kilobytes * 1024);
    QString newText = oldText;
    newText.insert(newText.size() / 2, QStringLiteral(" nové slovo"));
    return {oldText, newText};
}

// Diffs the texts as the timed body and reports the time of one diff against a goal in seconds.
void runAgainstGoal(benchmark::State& state, const QString& oldText, const QString& newText, double goal,
                    const std::string& label)
{
    double seconds = 0;
    for (auto _ : state) {
        const double start = BenchRatio::threadSeconds();
        auto hunks = TextDiff::hunks(oldText, newText);
        benchmark::DoNotOptimize(hunks);
        seconds += BenchRatio::threadSeconds() - start;
    }
    state.counters["ratio"] = seconds / double(state.iterations()) / goal;
    state.SetLabel(label);
}

void BM_OneEditIn200KB(benchmark::State& state)
{
    const auto [oldText, newText] = oneEdit(200);
    static const double growth = peakGrowthMegabytes([&] { TextDiff::hunks(oldText, newText); });
    runAgainstGoal(state, oldText, newText, 0.005, "goal ≤ 1.0× 5 ms");
    state.counters["peak_growth_MB"] = growth;
    state.counters["utf8_KB"] = double(oldText.toUtf8().size()) / 1024;
}
BENCHMARK(BM_OneEditIn200KB)->Unit(benchmark::kMillisecond);

// Ten times the text: the common beginning and end are read unit by unit up to the edit and from
// it, which no diff can skip, so the time may grow with the length but no faster.
void BM_OneEditIn2MB_vs200KB(benchmark::State& state)
{
    const auto [oldLarge, newLarge] = oneEdit(2000);
    const auto [oldSmall, newSmall] = oneEdit(200);
    BenchRatio::run(
        state, [&] { benchmark::DoNotOptimize(TextDiff::hunks(oldLarge, newLarge)); },
        [&] { benchmark::DoNotOptimize(TextDiff::hunks(oldSmall, newSmall)); }, "goal ≤ 10× 200 KB");
}
BENCHMARK(BM_OneEditIn2MB_vs200KB)->Unit(benchmark::kMillisecond);

// The same 2 MB against twice the 200 KB goal: with one edit both sizes are now dominated by
// reading the two texts once for their common beginning and end, which grows with the length
// and which no diff can skip, so the ratio above measures memory speed.
void BM_OneEditIn2MB(benchmark::State& state)
{
    const auto [oldText, newText] = oneEdit(2000);
    runAgainstGoal(state, oldText, newText, 0.010, "goal ≤ 1.0× 10 ms (twice the 200 KB goal)");
}
BENCHMARK(BM_OneEditIn2MB)->Unit(benchmark::kMillisecond);

// The size series, in KB.
void BM_OneEditSize(benchmark::State& state)
{
    const auto [oldText, newText] = oneEdit(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextDiff::hunks(oldText, newText));
}
BENCHMARK(BM_OneEditSize)->Arg(2)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// Every tenth word changed across 200 KB: far more than 4001 token edits, so all 4002 passes
// run before the middle is replaced whole. Run it alone for a clean peak memory figure.
void BM_WorstCaseAtCap(benchmark::State& state)
{
    const QString oldText = randomWords(5, 200 * 1024);
    QStringList words = oldText.split(' ');
    for (qsizetype i = 0; i < words.size(); i += 10)
        words[i] = words[i].toUpper();
    const QString newText = words.join(' ');
    static const double growth = peakGrowthMegabytes([&] { TextDiff::hunks(oldText, newText); });
    qsizetype hunkCount = 0;
    for (auto _ : state) {
        auto hunks = TextDiff::hunks(oldText, newText);
        hunkCount = hunks.size();
        benchmark::DoNotOptimize(hunks);
    }
    state.counters["hunks"] = double(hunkCount);
    state.counters["peak_growth_MB"] = growth;
}
BENCHMARK(BM_WorstCaseAtCap)->Unit(benchmark::kMillisecond);

// Exactly at the cap: 4001 token edits, the largest script the search still finds.
void BM_ExactlyAtCap(benchmark::State& state)
{
    QStringList oldWords;
    QStringList newWords;
    for (int i = 0; i < 2000; ++i) {
        oldWords << QStringLiteral("a%1").arg(i);
        newWords << QStringLiteral("b%1").arg(i);
    }
    const QString oldText = oldWords.join(',');
    const QString newText = newWords.join(',') + QStringLiteral("!");
    static const double growth = peakGrowthMegabytes([&] { TextDiff::hunks(oldText, newText); });
    for (auto _ : state) {
        auto hunks = TextDiff::hunks(oldText, newText);
        benchmark::DoNotOptimize(hunks);
    }
    state.counters["peak_growth_MB"] = growth;
}
BENCHMARK(BM_ExactlyAtCap)->Unit(benchmark::kMillisecond);

} // namespace
