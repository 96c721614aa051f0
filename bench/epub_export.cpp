// The EPUB of the generated Czech book of 887 KB in 40 chapters (the same book as the DOCX and
// PDF benchmarks), against `pandoc -o book.epub` on the same Markdown in the same run. Both
// sides count processor time: ours on the calling thread, pandoc's as the child's.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "export/Epub.h"

#include "ExportBook.h"

using ExportBook::book;
using ExportBook::prepare;

namespace {

void BM_VelloraEpub(benchmark::State& state)
{
    prepare();
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty()) {
        state.SkipWithError("pandoc is not installed");
        return;
    }
    QTemporaryDir dir;
    ExportBook::writeMarkdown(dir.path());
    const QString path = dir.filePath(QStringLiteral("vellora.epub"));
    BenchRatio::runAgainstPrograms(
        state,
        [&] {
            if (Exporter::epub(book(), path))
                state.SkipWithError("export failed");
        },
        [&] {
            if (!ExportBook::pandoc(dir.path(), QStringLiteral("book.epub")))
                state.SkipWithError("pandoc failed");
        },
        "goal <= 0.1x pandoc");
}
BENCHMARK(BM_VelloraEpub)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
