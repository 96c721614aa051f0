// The DOCX export of a generated Czech book of 887 KB in 40 chapters (headings, emphasis, links,
// footnotes, lists, quotes, tables), against `pandoc -o book.docx` on the same Markdown in the
// same run, interleaved. Both sides count processor time: ours on the calling thread, pandoc's
// as the child's. Goal: at least ten times faster than pandoc.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QFile>
#include <QProcess>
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
    QFile markdown(dir.filePath(QStringLiteral("book.md")));
    markdown.open(QIODevice::WriteOnly);
    qsizetype markdownBytes = 0;
    for (const auto& chapter : book().chapters) {
        const QByteArray bytes = chapter.markdown.toUtf8();
        markdownBytes += bytes.size();
        markdown.write(bytes + "\n\n");
    }
    markdown.close();
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const double start = BenchRatio::threadSeconds();
        const std::optional<QByteArray> docx = Exporter::docxBook(book(), true);
        ours += BenchRatio::threadSeconds() - start;
        if (!docx)
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(docx);
        state.PauseTiming();
        const double before = BenchRatio::childSeconds();
        QProcess pandoc;
        pandoc.setWorkingDirectory(dir.path());
        pandoc.start(QStringLiteral("pandoc"),
                     {QStringLiteral("book.md"), QStringLiteral("-o"), QStringLiteral("book.docx")});
        if (!pandoc.waitForFinished(300000) || pandoc.exitCode() != 0)
            state.SkipWithError("pandoc failed");
        peer += BenchRatio::childSeconds() - before;
        state.ResumeTiming();
    }
    if (peer > 0)
        state.counters["ratio"] = ours / peer;
    state.counters["markdown_KB"] = double(markdownBytes) / 1024;
    state.SetLabel("goal <= 0.1x pandoc");
}
BENCHMARK(BM_VelloraDocxBook_vsPandoc)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
