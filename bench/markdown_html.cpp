// The renderer on a generated Czech book of about 1 MB (headings, emphasis, links, footnotes,
// tables, quotes, lists, code) with the Czech default settings (the no-break space pass on),
// against cmark in the same run (the goal), with cmark-gfm (its table, strikethrough and
// footnote extensions: the like-for-like peer) and md4c reported beside it; a size series in
// ×10 steps; and a check that the outputs agree on headings, emphasis and tables.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <dlfcn.h>
#include <map>

#include "BenchRatio.h"
#include "text/CzechTypography.h"
#include "text/MarkdownHtml.h"
#include "text/TextEnvironment.h"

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

// The Czech defaults: no-break spaces on.
void useCzechDefaults(bool noBreakSpaces = true)
{
    TextTools::Environment environment;
    environment.noBreakSpaces = [noBreakSpaces] { return noBreakSpaces; };
    TextTools::installEnvironment(std::move(environment));
}

// cmark-gfm exports the same symbol names as cmark, so it is loaded on its own, its symbols
// bound to itself, and called through pointers.
class CmarkGfm {
public:
    static const CmarkGfm* instance()
    {
        static const CmarkGfm loaded;
        return loaded.m_render ? &loaded : nullptr;
    }

    std::string html(const QByteArray& markdown) const
    {
        void* parser = m_parserNew(kFootnotes);
        for (const char* name : {"table", "strikethrough"})
            m_attach(parser, m_find(name));
        m_feed(parser, markdown.constData(), size_t(markdown.size()));
        void* document = m_finish(parser);
        char* out = m_render(document, kFootnotes, m_extensions(parser));
        std::string result(out);
        free(out);
        m_nodeFree(document);
        m_parserFree(parser);
        return result;
    }

private:
    static constexpr int kFootnotes = 1 << 13;

    CmarkGfm()
    {
        void* library = dlopen("libcmark-gfm-extensions.so", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!library)
            return;
        auto bind = [library](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
            return slot != nullptr;
        };
        void (*registerExtensions)() = nullptr;
        if (!(bind(registerExtensions, "cmark_gfm_core_extensions_ensure_registered") &&
              bind(m_parserNew, "cmark_parser_new") && bind(m_find, "cmark_find_syntax_extension") &&
              bind(m_attach, "cmark_parser_attach_syntax_extension") && bind(m_feed, "cmark_parser_feed") &&
              bind(m_finish, "cmark_parser_finish") &&
              bind(m_extensions, "cmark_parser_get_syntax_extensions") &&
              bind(m_nodeFree, "cmark_node_free") && bind(m_parserFree, "cmark_parser_free") &&
              bind(m_render, "cmark_render_html"))) {
            m_render = nullptr;
            return;
        }
        registerExtensions();
    }

    void* (*m_parserNew)(int) = nullptr;
    void* (*m_find)(const char*) = nullptr;
    int (*m_attach)(void*, void*) = nullptr;
    void (*m_feed)(void*, const char*, size_t) = nullptr;
    void* (*m_finish)(void*) = nullptr;
    void* (*m_extensions)(void*) = nullptr;
    void (*m_nodeFree)(void*) = nullptr;
    void (*m_parserFree)(void*) = nullptr;
    char* (*m_render)(void*, int, void*) = nullptr;
};

#ifdef HAVE_CMARK
std::string cmarkHtml(const QByteArray& markdown)
{
    char* html = cmark_markdown_to_html(markdown.constData(), size_t(markdown.size()), CMARK_OPT_DEFAULT);
    std::string result(html);
    free(html);
    return result;
}
#endif

#ifdef HAVE_MD4C
void collect(const MD_CHAR* text, MD_SIZE size, void* userdata)
{
    static_cast<std::string*>(userdata)->append(text, size);
}

std::string md4cHtml(const QByteArray& markdown)
{
    std::string html;
    html.reserve(size_t(markdown.size()) * 2);
    md_html(markdown.constData(), MD_SIZE(markdown.size()), collect, &html, MD_DIALECT_GITHUB, 0);
    return html;
}
#endif

// Our renderer as the preview runs it for a Czech user: from the sheet's text, which it holds
// decoded from the moment it is loaded, to the UTF-8 page the preview hands its web view. The
// C parsers read the UTF-8 file itself, so each side starts from the text as its program holds
// it and ends with the UTF-8 page.
QByteArray velloraHtml(const QString& markdown)
{
    return TextTools::html(markdown).toUtf8();
}

// The book, our renderer against one peer given as a function of the text.
template <typename Peer> void runAgainst(benchmark::State& state, Peer peer, const std::string& goal)
{
    useCzechDefaults();
    const QByteArray& bytes = bookUtf8();
    const QString& text = book();
    BenchRatio::run(
        state, [&] { benchmark::DoNotOptimize(velloraHtml(text)); },
        [&] { benchmark::DoNotOptimize(peer(bytes)); }, goal);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_VelloraHtmlCzech_vsCmark(benchmark::State& state)
{
#ifdef HAVE_CMARK
    runAgainst(state, cmarkHtml, "goal ≤ 1.0× cmark");
#else
    state.SkipWithError("cmark not found");
#endif
}
BENCHMARK(BM_VelloraHtmlCzech_vsCmark)->Unit(benchmark::kMillisecond);

void BM_VelloraHtmlCzech_vsCmarkGfm(benchmark::State& state)
{
    if (const CmarkGfm* gfm = CmarkGfm::instance()) {
        runAgainst(
            state, [gfm](const QByteArray& bytes) { return gfm->html(bytes); },
            "report: × cmark-gfm (tables, strikethrough, footnotes)");
    } else {
        state.SkipWithError("cmark-gfm not found");
    }
}
BENCHMARK(BM_VelloraHtmlCzech_vsCmarkGfm)->Unit(benchmark::kMillisecond);

void BM_VelloraHtmlCzech_vsMd4c(benchmark::State& state)
{
#ifdef HAVE_MD4C
    runAgainst(state, md4cHtml, "report: × md4c");
#else
    state.SkipWithError("md4c not found");
#endif
}
BENCHMARK(BM_VelloraHtmlCzech_vsMd4c)->Unit(benchmark::kMillisecond);

// The size series: the first n KB of the book (cut at a line), each size against cmark.
void BM_VelloraHtmlSize_vsCmark(benchmark::State& state)
{
#ifdef HAVE_CMARK
    useCzechDefaults();
    QByteArray bytes = bookUtf8().left(state.range(0) * 1024);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    const QString text = QString::fromUtf8(bytes);
    BenchRatio::run(
        state, [&] { benchmark::DoNotOptimize(velloraHtml(text)); },
        [&] { benchmark::DoNotOptimize(cmarkHtml(bytes)); }, "goal ≤ 1.0× cmark");
    state.SetBytesProcessed(state.iterations() * bytes.size());
#else
    state.SkipWithError("cmark not found");
#endif
}
BENCHMARK(BM_VelloraHtmlSize_vsCmark)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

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

// What the outputs must share: the headings in order, the number of emphasis and strong
// spans, and the tables with their number of cells.
std::map<std::string, std::string> outline(const QString& html)
{
    static const QRegularExpression heading(QStringLiteral("<h([1-6])>(.*?)</h\\1>"));
    std::map<std::string, std::string> result;
    QStringList headings;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        headings << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    result["headings"] = headings.join(QLatin1Char('|')).toStdString();
    for (const char* tag : {"<em>", "<strong>", "<table>", "<th", "<td", "<del>"})
        result[tag] = std::to_string(html.count(QLatin1String(tag)));
    return result;
}

void BM_OutputsAgree(benchmark::State& state)
{
    useCzechDefaults(false);
    const QByteArray& bytes = bookUtf8();
    const auto ours = outline(QString::fromUtf8(velloraHtml(book())));
    std::map<std::string, std::map<std::string, std::string>> peers;
#ifdef HAVE_CMARK
    peers["cmark"] = outline(QString::fromStdString(cmarkHtml(bytes)));
#endif
    if (const CmarkGfm* gfm = CmarkGfm::instance())
        peers["cmark-gfm"] = outline(QString::fromStdString(gfm->html(bytes)));
#ifdef HAVE_MD4C
    peers["md4c"] = outline(QString::fromStdString(md4cHtml(bytes)));
#endif
    for (auto _ : state) {
    }
    for (const auto& [peer, theirs] : peers) {
        for (const auto& [what, value] : ours) {
            // Plain cmark knows no tables or strikethrough.
            if (peer == "cmark" && (what == "<table>" || what == "<th" || what == "<td" || what == "<del>"))
                continue;
            if (theirs.at(what) != value) {
                state.SkipWithError((peer + " disagrees on " + what + ": " + theirs.at(what).substr(0, 80) +
                                     " against " + value.substr(0, 80))
                                        .c_str());
                return;
            }
        }
    }
    state.counters["peers_agreeing"] = double(peers.size());
    state.counters["headings"] =
        double(std::count(ours.at("headings").begin(), ours.at("headings").end(), '|') + 1);
    state.counters["em"] = std::stod(ours.at("<em>"));
    state.counters["tables"] = std::stod(ours.at("<table>"));
}
BENCHMARK(BM_OutputsAgree)->Iterations(1);

} // namespace
