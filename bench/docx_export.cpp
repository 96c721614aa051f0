// The DOCX export of a generated Czech book of 887 KB in 40 chapters (headings, emphasis, links,
// footnotes, lists, quotes, tables), against `pandoc -o book.docx` on the same Markdown in the
// same run, interleaved. Both sides count processor time: ours on the calling thread, pandoc's
// as the child's. Goal: at least ten times faster than pandoc.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "export/DocxBook.h"

#include "ExportBook.h"

using ExportBook::book;
using ExportBook::prepare;

namespace {

void BM_VelloraDocxBook_vsPandoc(benchmark::State& state)
{
    prepare();
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty()) {
        state.SkipWithError("pandoc is not installed");
        return;
    }
    QTemporaryDir dir;
    const qsizetype markdownBytes = ExportBook::writeMarkdown(dir.path());
    BenchRatio::runAgainstPrograms(
        state,
        [&] {
            const std::optional<QByteArray> docx = Exporter::docxBook(book(), true);
            if (!docx)
                state.SkipWithError("export failed");
            benchmark::DoNotOptimize(docx);
        },
        [&] {
            if (!ExportBook::pandoc(dir.path(), QStringLiteral("book.docx")))
                state.SkipWithError("pandoc failed");
        },
        "goal <= 0.1x pandoc");
    state.counters["markdown_KB"] = double(markdownBytes) / 1024;
}
BENCHMARK(BM_VelloraDocxBook_vsPandoc)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
