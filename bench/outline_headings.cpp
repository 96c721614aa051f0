#include <QString>
#include <benchmark/benchmark.h>

#include "workspace/OutlineHeadings.h"

namespace {

// A book of about 400000 characters: a heading every twelve paragraphs, a code block now and then.
const QString& book()
{
    static const QString text = [] {
        const QString paragraph = QStringLiteral(
            "Byl pozdní večer – první máj. V\u00a0lese bylo ticho a\u00a0nad rybníkem ležela mlha, "
            "jen sova volala z\u00a0daleka a\u00a0voda tiše šuměla u\u00a0břehu.\n\n");
        QString result;
        int chapter = 0;
        while (result.size() < 400000) {
            result += QStringLiteral("## Kapitola ") + QString::number(++chapter) + QStringLiteral("\n\n");
            for (int i = 0; i < 12; ++i)
                result += paragraph;
            if (chapter % 5 == 0)
                result += QStringLiteral("```\n# není nadpis\n```\n\n");
        }
        return result;
    }();
    return text;
}

// The caret report's check, run on every move of the caret.
void BM_CaretScan(benchmark::State& state)
{
    const QString& text = book();
    for (auto _ : state)
        benchmark::DoNotOptimize(OutlineHeadings::scanPrefix(text, 400000));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_CaretScan)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The full scan of a sheet that stays under the caret check's limit.
void BM_FullScan(benchmark::State& state)
{
    const QString text = book().first(390000);
    for (auto _ : state)
        benchmark::DoNotOptimize(OutlineHeadings::scan(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond);

} // namespace
