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

namespace {

constexpr int kChapters = 40;
constexpr qsizetype kBookBytes = 887 * 1024;

// Rich text needs fonts, hence an application; the settings go to a scratch file.
void prepare()
{
    static int argc = 1;
    static char name[] = "bench_pdf_export";
    static char* argv[] = {name, nullptr};
    static QTemporaryDir settings;
    static const bool once = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        Settings::useFile(settings.filePath(QStringLiteral("bench.ini")));
        return true;
    }();
    (void)once;
}

QString chapterText(int number, QRandomGenerator& random, qsizetype targetBytes)
{
    const QStringList words = {"kniha", "večer", "řeka",  "světlo", "příběh", "ženu",  "dům",
                               "čas",   "lesem", "šel",   "a",      "v",      "k",     "u",
                               "o",     "se",    "že",    "když",   "ticho",  "okno",  "vítr",
                               "cesta", "město", "ulice", "srdce",  "ruka",   "dopis", "noc"};
    auto sentence = [&] {
        QString s;
        const int count = 6 + random.bounded(12);
        for (int i = 0; i < count; ++i) {
            QString w = words[random.bounded(int(words.size()))];
            const int roll = random.bounded(40);
            if (roll == 0)
                w = "**" + w + "**";
            else if (roll == 1)
                w = "*" + w + "*";
            else if (roll == 2)
                w = "[" + w + "](https://example.com/" + w + ")";
            s += (i ? " " : "") + w;
        }
        s[0] = s[0].toUpper();
        return s + ". ";
    };
    QString text = QStringLiteral("# Kapitola %1\n\n").arg(number);
    QString notes;
    int note = 0;
    while (text.toUtf8().size() + notes.toUtf8().size() < targetBytes) {
        text += QStringLiteral("## Část\n\n");
        for (int p = 0; p < 6; ++p) {
            QString para;
            for (int s = 0; s < 5; ++s)
                para += sentence();
            if (p % 3 == 0) {
                // Unique labels, so the chapters joined for pandoc keep their own notes.
                para += QStringLiteral("[^k%1n%2]").arg(number).arg(++note);
                notes += QStringLiteral("[^k%1n%2]: Poznámka *%2* k textu.\n").arg(number).arg(note);
            }
            text += para.trimmed() + "\n\n";
        }
        text += "> " + sentence() + "\n\n";
        text += "- " + sentence() + "\n- " + sentence() + "\n\n";
        text += "| Jméno | Věk |\n|:--|--:|\n| Jana | 30 |\n| Petr | 41 |\n\n";
    }
    return text + "\n" + notes;
}

const Exporter::BookSpec& book()
{
    static const Exporter::BookSpec spec = [] {
        QRandomGenerator random(1);
        Exporter::BookSpec b;
        b.title = QStringLiteral("Kniha");
        b.author = QStringLiteral("Autorka");
        b.pageBreaks = true;
        for (int c = 1; c <= kChapters; ++c)
            b.chapters.append({QStringLiteral("Kapitola %1").arg(c),
                               chapterText(c, random, kBookBytes / kChapters - 1600), std::nullopt});
        return b;
    }();
    return spec;
}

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
