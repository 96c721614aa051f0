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

void writePeerDocx()
{
    static const bool once = [] {
        QFile markdown(scratch().filePath(QStringLiteral("book.md")));
        markdown.open(QIODevice::WriteOnly);
        for (const auto& chapter : book().chapters)
            markdown.write(chapter.markdown.toUtf8() + "\n\n");
        markdown.close();
        QProcess pandoc;
        pandoc.setWorkingDirectory(scratch().path());
        pandoc.start(QStringLiteral("pandoc"),
                     {QStringLiteral("book.md"), QStringLiteral("-o"), QStringLiteral("book.docx")});
        return pandoc.waitForFinished(300000) && pandoc.exitCode() == 0;
    }();
    (void)once;
}

bool peerPdf()
{
    QProcess office;
    office.setWorkingDirectory(scratch().path());
    office.start(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://") +
                                                 scratch().filePath(QStringLiteral("profile")),
                                             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                             QStringLiteral("pdf"), QStringLiteral("book.docx")});
    return office.waitForFinished(600000) && office.exitCode() == 0;
}

void BM_VelloraPrintPdf(benchmark::State& state)
{
    prepare();
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        state.SkipWithError("pandoc or LibreOffice is not installed");
        return;
    }
    writePeerDocx();
    const QString path = scratch().filePath(QStringLiteral("vellora.pdf"));
    BenchRatio::run(
        state,
        [&] {
            if (Exporter::printPDF(book(), PrintSpec(), path))
                state.SkipWithError("export failed");
        },
        [] { peerPdf(); }, "goal <= 1.0x pandoc+LibreOffice");
}
BENCHMARK(BM_VelloraPrintPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
