// Imports built to take the program down, each against a peer in the same run:
// - small Word and OpenDocument files that unpack to 10 MB of markup, against reading the same
//   markup token by token and keeping nothing (pandoc takes minutes on them and is no peer), with
//   the peak memory of our import measured in a child process of its own;
// - HTML nested 10 000, 40 000 and 200 000 levels deep, against the same number of elements
//   side by side: the goal is that nesting costs about what the elements cost;
// - the readable text of web pages of 50 KB, 200 KB and 2 MB full of unclosed tags, against an
//   ordinary article of the same size.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QTemporaryDir>

#include "export/DocxPackage.h"
#include "import/AttributedMarkdown.h"
#include "import/HtmlReader.h"
#include "import/RichDocumentReader.h"
#include "research/ResearchLibrary.h"

#include "../tests/support/PeakMemory.h"


namespace {

const QByteArray wordOpen =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
const QByteArray odfOpen = R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)";
constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;

// The document of the benchmark's argument: 0 Word paragraphs, 1 Word runs in one paragraph,
// 2 OpenDocument paragraphs.
std::pair<QString, QByteArray> document(int kind)
{
    if (kind == 0)
        return {QStringLiteral("docx"),
                wordOpen + QByteArray("<w:p><w:r><w:t>Krátký odstavec.</w:t></w:r></w:p>").repeated(tenMegabytes / 49) +
                    "</w:body></w:document>"};
    if (kind == 1)
        return {QStringLiteral("docx"),
                wordOpen + "<w:p>" +
                    QByteArray("<w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r><w:r><w:t>b</w:t></w:r>")
                        .repeated(tenMegabytes / 66) +
                    "</w:p></w:body></w:document>"};
    return {QStringLiteral("odt"), odfOpen + QByteArray("<text:p>Krátký odstavec.</text:p>").repeated(tenMegabytes / 34) +
                                       "</office:text></office:body></office:document-content>"};
}

void BM_ImportTenMegabytesOfMarkup_vsBareXml(benchmark::State& state)
{
    const auto [extension, xml] = document(int(state.range(0)));
    DocxPackage package;
    package.setPart(extension == QLatin1String("docx") ? QStringLiteral("word/document.xml")
                                                       : QStringLiteral("content.xml"),
                    xml);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dokument.") + extension);
    const std::optional<QByteArray> zipped = package.pack(nullptr, 9);
    QFile file(path);
    if (!zipped || !file.open(QIODevice::WriteOnly) || file.write(*zipped) != zipped->size()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    file.close();
    qsizetype markdown = 0;
    const auto import = [&] {
        const std::optional<AttributedText> text = RichDocumentReader::read(path);
        markdown = text ? AttributedMarkdown::convert(*text).size() : 0;
    };
    // Measured first, before this process has grown its heap for the import.
    const double peak = PeakMemory::childGrowthMegabytes([&] {
        import();
        return markdown > 0;
    });
    import();
    if (markdown == 0) {
        state.SkipWithError("the import failed");
        return;
    }
    BenchRatio::run(
        state, import,
        [&] {
            // The floor: every token of the same markup, read and dropped.
            QXmlStreamReader reader(xml);
            while (!reader.atEnd())
                reader.readNext();
        },
        "goal <= 4.0x reading the bare XML");
    state.counters["archive_KB"] = double(zipped->size()) / 1024;
    state.counters["xml_MB"] = double(xml.size()) / (1024 * 1024);
    state.counters["markdown_MB"] = double(markdown) * 2 / (1024 * 1024);
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ImportTenMegabytesOfMarkup_vsBareXml)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_HtmlNestedDivs_vsSideBySide(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString nested = QStringLiteral("<div>").repeated(count) + QStringLiteral("text") +
                           QStringLiteral("</div>").repeated(count);
    const QString flat = QStringLiteral("<div></div>").repeated(count) + QStringLiteral("<div>text</div>");
    BenchRatio::run(
        state, [&] { benchmark::DoNotOptimize(AttributedMarkdown::convert(HtmlReader::readHtml(nested))); },
        [&] { benchmark::DoNotOptimize(AttributedMarkdown::convert(HtmlReader::readHtml(flat))); },
        "goal <= 2.0x the same elements side by side");
}
BENCHMARK(BM_HtmlNestedDivs_vsSideBySide)->Arg(10'000)->Arg(40'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

QString ofSize(const QString& piece, qsizetype bytes)
{
    return piece.repeated(std::max<qsizetype>(1, bytes / piece.size()));
}

void BM_ReadableTextOfAHostilePage_vsArticle(benchmark::State& state)
{
    const qsizetype bytes = state.range(0) * 1024;
    const QString hostile = ofSize(QStringLiteral("<main><article><title><script><!--<nav><br slovo "), bytes);
    const QString article = QStringLiteral("<html><head><title>Článek</title></head><body><article>") +
                            ofSize(QStringLiteral("<p>Slovo a <b>další</b> slovo.</p>\n"), bytes) +
                            QStringLiteral("</article></body></html>");
    BenchRatio::run(
        state, [&] { benchmark::DoNotOptimize(ResearchLibrary::readableText(hostile)); },
        [&] { benchmark::DoNotOptimize(ResearchLibrary::readableText(article)); },
        "goal <= 2.0x an ordinary article of the same size");
}
BENCHMARK(BM_ReadableTextOfAHostilePage_vsArticle)->Arg(50)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace
