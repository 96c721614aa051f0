// The renderer on a generated Czech book of about 1 MB (headings, emphasis, links, footnotes,
// tables, quotes, lists, code), against cmark and md4c on the same text in the same run.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/Settings.h"
#include "text/CzechTypography.h"
#include "text/MarkdownHtml.h"

#ifdef HAVE_CMARK
#include <cmark.h>
#endif
#ifdef HAVE_MD4C
#include <md4c-html.h>
#endif

namespace {

QString generatedBook(qsizetype targetBytes)
{
    const QStringList words = {"kniha", "večer", "řeka",  "světlo", "příběh", "ženu",  "dům",
                               "čas",   "lesem", "šel",   "a",      "v",      "k",     "u",
                               "o",     "se",    "že",    "když",   "ticho",  "okno",  "vítr",
                               "cesta", "město", "ulice", "srdce",  "ruka",   "dopis", "noc"};
    QRandomGenerator random(1);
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
            else if (roll == 3)
                w = "`" + w + "`";
            s += (i ? " " : "") + w;
        }
        s[0] = s[0].toUpper();
        return s + (random.bounded(8) ? ". " : "? ");
    };
    QString book;
    int chapter = 0;
    int note = 0;
    while (book.toUtf8().size() < targetBytes) {
        book += QStringLiteral("# Kapitola %1\n\n").arg(++chapter);
        for (int section = 0; section < 4; ++section) {
            book += QStringLiteral("## Část %1\n\n").arg(section + 1);
            for (int p = 0; p < 8; ++p) {
                QString para;
                for (int s = 0; s < 5; ++s)
                    para += sentence();
                if (p % 3 == 0)
                    para += QStringLiteral("[^%1]").arg(++note);
                book += para.trimmed() + "\n\n";
            }
            book += "> " + sentence() + "\n> " + sentence() + "\n\n";
            book += "- " + sentence() + "\n- " + sentence() + "\n- " + sentence() + "\n\n";
            book += "| Jméno | Věk | Město |\n|:--|--:|:-:|\n";
            for (int r = 0; r < 5; ++r)
                book +=
                    QStringLiteral("| %1 | %2 | %3 |\n").arg(words[r], QString::number(20 + r), words[r + 5]);
            book += "\n```\nkód <a> & b\n```\n\n";
        }
        for (int n = note - 9; n <= note; ++n) {
            if (n > 0)
                book += QStringLiteral("[^%1]: Poznámka *%1* k textu.\n").arg(n);
        }
        book += "\n";
    }
    return book;
}

const QString& book()
{
    static const QString text = generatedBook(1 << 20);
    return text;
}

const QByteArray& bookUtf8()
{
    static const QByteArray bytes = book().toUtf8();
    return bytes;
}

void useScratchSettings()
{
    static QTemporaryDir dir;
    static const bool once = [] {
        Settings::useFile(dir.filePath(QStringLiteral("bench.ini")));
        return true;
    }();
    (void)once;
}

void runVellora(benchmark::State& state, bool nbsp)
{
    useScratchSettings();
    Settings::instance().setValue(QStringLiteral("exportNBSP"), nbsp);
    const QString& text = book();
    for (auto _ : state) {
        QString html = TextTools::html(text);
        benchmark::DoNotOptimize(html);
    }
    state.SetBytesProcessed(state.iterations() * bookUtf8().size());
}

void BM_VelloraHtml(benchmark::State& state)
{
    runVellora(state, false);
}
BENCHMARK(BM_VelloraHtml)->Unit(benchmark::kMillisecond);

// The pipeline as the preview runs it for a Czech user: no-break spaces first.
void BM_VelloraHtmlWithNBSP(benchmark::State& state)
{
    runVellora(state, true);
}
BENCHMARK(BM_VelloraHtmlWithNBSP)->Unit(benchmark::kMillisecond);

// The no-break space pass alone.
void BM_CzechNBSP(benchmark::State& state)
{
    const QString& text = book();
    for (auto _ : state) {
        QString out = TextTools::czechNBSP(text);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * bookUtf8().size());
}
BENCHMARK(BM_CzechNBSP)->Unit(benchmark::kMillisecond);

// The same text handed over as UTF-8, as the C parsers take it.
void BM_VelloraHtmlFromUtf8(benchmark::State& state)
{
    useScratchSettings();
    Settings::instance().setValue(QStringLiteral("exportNBSP"), false);
    const QByteArray& bytes = bookUtf8();
    for (auto _ : state) {
        QByteArray html = TextTools::html(QString::fromUtf8(bytes)).toUtf8();
        benchmark::DoNotOptimize(html);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_VelloraHtmlFromUtf8)->Unit(benchmark::kMillisecond);

#ifdef HAVE_CMARK
void BM_Cmark(benchmark::State& state)
{
    const QByteArray& bytes = bookUtf8();
    for (auto _ : state) {
        char* html = cmark_markdown_to_html(bytes.constData(), size_t(bytes.size()), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(html);
        free(html);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Cmark)->Unit(benchmark::kMillisecond);
#endif

#ifdef HAVE_MD4C
void collect(const MD_CHAR* text, MD_SIZE size, void* userdata)
{
    static_cast<std::string*>(userdata)->append(text, size);
}

void BM_Md4c(benchmark::State& state)
{
    const QByteArray& bytes = bookUtf8();
    for (auto _ : state) {
        std::string html;
        html.reserve(size_t(bytes.size()) * 2);
        md_html(bytes.constData(), MD_SIZE(bytes.size()), collect, &html, MD_DIALECT_GITHUB, 0);
        benchmark::DoNotOptimize(html);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Md4c)->Unit(benchmark::kMillisecond);
#endif

} // namespace
