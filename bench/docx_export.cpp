// The DOCX export of a generated Czech book of 887 KB in 40 chapters (headings, emphasis, links,
// footnotes, lists, quotes, tables), against `pandoc -o book.docx` on the same Markdown in the
// same run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "export/DocxBook.h"
#include "platform/Settings.h"

#include "ExportBook.h"

using ExportBook::book;
using ExportBook::prepare;

namespace {

void BM_VelloraDocxBook(benchmark::State& state)
{
    prepare();
    qsizetype markdownBytes = 0;
    for (const auto& chapter : book().chapters)
        markdownBytes += chapter.markdown.toUtf8().size();
    for (auto _ : state) {
        const std::optional<QByteArray> docx = Exporter::docxBook(book(), true);
        if (!docx)
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(docx);
    }
    state.counters["markdown_KB"] = double(markdownBytes) / 1024;
}
BENCHMARK(BM_VelloraDocxBook)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Pandoc(benchmark::State& state)
{
    prepare();
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty()) {
        state.SkipWithError("pandoc is not installed");
        return;
    }
    QTemporaryDir dir;
    QFile markdown(dir.filePath(QStringLiteral("book.md")));
    markdown.open(QIODevice::WriteOnly);
    for (const auto& chapter : book().chapters)
        markdown.write(chapter.markdown.toUtf8() + "\n\n");
    markdown.close();
    for (auto _ : state) {
        QProcess pandoc;
        pandoc.setWorkingDirectory(dir.path());
        pandoc.start(QStringLiteral("pandoc"),
                     {QStringLiteral("book.md"), QStringLiteral("-o"), QStringLiteral("book.docx")});
        if (!pandoc.waitForFinished(300000) || pandoc.exitCode() != 0)
            state.SkipWithError("pandoc failed");
    }
}
BENCHMARK(BM_Pandoc)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
