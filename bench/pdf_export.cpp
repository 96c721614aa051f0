// The print-ready PDF of a generated Czech book of 887 KB in 40 chapters (the same book as the
// DOCX benchmark), against pandoc's DOCX of the same Markdown converted to PDF by LibreOffice
// headless in the same run: Debian's pandoc has no PDF engine without a TeX installation.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "export/BookPdf.h"
#include "extras/ExtrasEntries.h"
#include "platform/Settings.h"

#include "ExportBook.h"

using ExportBook::book;
using ExportBook::prepare;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(scratch().path());
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// pandoc's DOCX of the Markdown, turned into a PDF by LibreOffice: the whole way of the peer.
bool peerPdf()
{
    return ExportBook::pandoc(scratch().path(), QStringLiteral("book.docx")) &&
           run(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://") +
                                               scratch().filePath(QStringLiteral("profile")),
                                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                           QStringLiteral("pdf"), QStringLiteral("book.docx")});
}

// Both sides count processor time, ours on the calling thread, the peer's as its children's,
// interleaved in one run.
void BM_VelloraPrintPdf_vsPandocLibreOffice(benchmark::State& state)
{
    // The print boxes' code comes with this program, not from the module beside the program.
    Extras::useLookup(&ExtrasEntries::find);
    prepare();
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        state.SkipWithError("pandoc or LibreOffice is not installed");
        return;
    }
    QFile markdown(scratch().filePath(QStringLiteral("book.md")));
    markdown.open(QIODevice::WriteOnly);
    for (const auto& chapter : book().chapters)
        markdown.write(chapter.markdown.toUtf8() + "\n\n");
    markdown.close();
    const QString path = scratch().filePath(QStringLiteral("vellora.pdf"));
    BenchRatio::runAgainstPrograms(
        state,
        [&] {
            if (Exporter::printPDF(book(), PrintSpec(), path))
                state.SkipWithError("export failed");
        },
        [&] {
            if (!peerPdf())
                state.SkipWithError("pandoc or LibreOffice failed");
        },
        "goal <= 1.0x pandoc+LibreOffice");
}
BENCHMARK(BM_VelloraPrintPdf_vsPandocLibreOffice)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
