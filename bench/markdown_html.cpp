// The renderer with the Czech default settings (the no-break space pass on) against cmark in
// the same run, on books of about 1 MB that differ in their mix: a generated book (headings,
// emphasis, links, footnotes, tables, quotes, lists, code), prose with many links, entities,
// one-letter words, Czech quotes and ellipses, a book heavy in notes, tables and quotes, real
// Czech text (the sayings of the fortunes-cs package) and real Czech documentation (LibreOffice's
// help pages of the libreoffice-help-cs package, converted by pandoc: table rows, pictures,
// hard line breaks, short paragraphs under numbered headings), the last two when installed.
// Each is measured through the entry every feature calls (TextTools::html): from a sheet's file
// to a page's file, as an export goes (the goal: the file decoded, rendered, encoded and
// written, against cmark and md4c reading the file and writing theirs), and from the decoded
// text to the page, as the preview goes (reported); cmark-gfm (its table, strikethrough and
// footnote extensions: the like-for-like peer) is measured beside it on every book; a size
// series in ×10 steps from 1 KB on each book, as the preview renders a sheet; and a check that
// the outputs agree on headings, emphasis and tables.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <dlfcn.h>
#include <functional>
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

// Prose the generated book has little of: long sentences dense in one-letter words, links with
// query strings and "&", ampersands and angle brackets in the text, "_underscore_" emphasis,
// Czech quotes, ellipses and dashes; a note now and then.
QString proseBook(qsizetype targetBytes)
{
    const QStringList words = {"a",       "v",        "k",    "s",       "z",     "o",      "u",
                               "i",       "ve",       "na",   "do",      "že",    "když",   "potom",
                               "babička", "zahrada",  "řeka", "úterý",   "dívka", "příběh", "ještě",
                               "večer",   "světnice", "okno", "chalupa", "mlýn",  "cesta",  "sníh",
                               "Praha",   "Brno",     "léto", "podzim",  "čtení", "ticho",  "Novák"};
    QRandomGenerator random(7);
    auto word = [&] {
        QString w = words[random.bounded(int(words.size()))];
        switch (random.bounded(48)) {
        case 0:
            return "_" + w + "_";
        case 1:
            return "**" + w + "**";
        case 2:
            return "[" + w + "](https://example.cz/hledat?q=" + w +
                   "&strana=" + QString::number(random.bounded(9)) + "&razeni=datum)";
        case 3:
            return "„" + w + "“";
        case 4:
            return w + " & " + words[random.bounded(int(words.size()))];
        case 5:
            return w + "…";
        case 6:
            return "<" + w + ">";
        case 7:
            return w + " –";
        case 8:
            return "\"" + w + "\"";
        default:
            return w;
        }
    };
    QString book;
    int chapter = 0;
    int note = 0;
    while (book.size() * 1.1 < targetBytes) {
        book += QStringLiteral("# Kapitola %1: „Na cestě“\n\n").arg(++chapter);
        for (int p = 0; p < 40; ++p) {
            QString para;
            for (int s = 0; s < 4 + random.bounded(6); ++s) {
                QString sentence;
                for (int i = 0, n = 8 + random.bounded(20); i < n; ++i)
                    sentence += (i ? " " : "") + word();
                sentence[0] = sentence[0].toUpper();
                para += sentence + (random.bounded(6) ? ". " : "… ");
            }
            if (p % 7 == 0)
                para += QStringLiteral("[^p%1]").arg(++note);
            // Some paragraphs are written as several lines.
            if (p % 5 == 0)
                para.replace(QStringLiteral(". "), QStringLiteral(".\n"));
            book += para.trimmed() + "\n\n";
        }
        for (int n = note - 5; n <= note; ++n) {
            if (n > 0)
                book += QStringLiteral("[^p%1]: Viz _Novák & syn_, s. %1, a https://example.cz/?a=1&b=2.\n")
                            .arg(n);
        }
        book += "\n";
    }
    return book;
}

// A book of notes, tables and quotes: several note references in most paragraphs, long tables
// with emphasis and numbers in their cells, quotes of many lines, nested lists.
QString notesBook(qsizetype targetBytes)
{
    const QStringList words = {"pramen", "v",       "archiv", "k",      "listina", "s",    "kronika",
                               "o",      "rok",     "obec",   "u",      "farář",   "z",    "soupis",
                               "a",      "matrika", "ves",    "statek", "i",       "dvůr", "poddaní"};
    QRandomGenerator random(11);
    auto phrase = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i) {
            QString w = words[random.bounded(int(words.size()))];
            if (random.bounded(30) == 0)
                w = "*" + w + "*";
            s += (i ? " " : "") + w;
        }
        return s;
    };
    QString book;
    int chapter = 0;
    int note = 0;
    while (book.size() * 1.05 < targetBytes) {
        book += QStringLiteral("# Oddíl %1\n\n").arg(++chapter);
        const int firstNote = note + 1;
        for (int p = 0; p < 6; ++p) {
            QString para;
            for (int s = 0; s < 5; ++s) {
                para += phrase(6 + random.bounded(10));
                if (random.bounded(2))
                    para += QStringLiteral("[^%1]").arg(++note);
                para += ". ";
            }
            book += para.trimmed() + "\n\n";
            if (p == 2) {
                for (int q = 0; q < 6; ++q)
                    book +=
                        "> " + phrase(10) + (q == 3 ? QStringLiteral("[^%1]").arg(++note) : QString()) + "\n";
                book += "\n";
            }
        }
        book += "| Rok | Obec | Počet | Pramen |\n|--:|:--|--:|:--|\n";
        for (int r = 0; r < 24; ++r)
            book += QStringLiteral("| %1 | %2 | %3 | _%4_ |\n")
                        .arg(1600 + random.bounded(300))
                        .arg(phrase(2))
                        .arg(random.bounded(1000))
                        .arg(phrase(3));
        book +=
            "\n- " + phrase(5) + "\n  - " + phrase(4) + "\n  - " + phrase(4) + "\n- " + phrase(5) + "\n\n";
        for (int n = firstNote; n <= note; ++n)
            book += QStringLiteral("[^%1]: %2, fol. %1.\n").arg(n).arg(phrase(6));
        book += "\n";
    }
    return book;
}

// Real Czech text: every saying of the fortunes-cs package, one paragraph each, its author
// in emphasis, a heading for each collection; empty when the package is not installed.
QString sayingsBook(qsizetype targetBytes)
{
    const QDir folder(QStringLiteral("/usr/share/games/fortunes/cs"));
    QString book;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name.contains(QLatin1Char('.')))
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        book += QStringLiteral("# ") + name + QStringLiteral("\n\n");
        for (QString saying : QString::fromUtf8(file.readAll()).split(QStringLiteral("\n%\n"))) {
            QStringList lines = saying.trimmed().split(QLatin1Char('\n'));
            for (QString& line : lines) {
                const QString trimmed = line.trimmed();
                if (trimmed.startsWith(QLatin1String("-- ")))
                    line = QStringLiteral("— _") + trimmed.mid(3) + QStringLiteral("_");
            }
            book += lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
        }
        if (book.size() * 1.1 >= targetBytes)
            break;
    }
    return book;
}

// The part of a LibreOffice help page that a reader sees, its table cells made one line each
// (the pages wrap a cell's text in paragraphs, which a pipe table cannot hold); empty when the
// page has no such part.
QString helpPageContent(const QString& page)
{
    static const QRegularExpression cell(QStringLiteral("(<t[dh][^>]*>)(.*?)(</t[dh]>)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression paragraphTag(QStringLiteral("</?p[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const qsizetype area = page.indexOf(QLatin1String("<div id=\"DisplayArea\""));
    const qsizetype start = area < 0 ? -1 : page.indexOf(QLatin1Char('>'), area);
    if (start < 0)
        return {};
    qsizetype end = page.indexOf(QLatin1String("<div id=\"SearchFrame\""), start);
    if (end < 0)
        end = page.indexOf(QLatin1String("<footer"), start);
    const QString content = page.mid(start + 1, end < 0 ? -1 : end - start - 1);
    QString out;
    qsizetype copied = 0;
    for (auto it = cell.globalMatch(content); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(content).mid(copied, m.capturedStart() - copied);
        out += m.capturedView(1);
        out += m.captured(2).replace(paragraphTag, QStringLiteral(" ")).replace(space, QStringLiteral(" "));
        out += m.capturedView(3);
        copied = m.capturedEnd();
    }
    out += QStringView(content).mid(copied);
    return out;
}

// Headings numbered as a manual numbers them: the chapter, then its sections ("3.2 Typ"), a
// level the page skips taking no number of its own. Fenced code is left alone.
QString numberedHeadings(const QString& markdown)
{
    QStringList lines = markdown.split(QLatin1Char('\n'));
    int counters[7] = {};
    bool inFence = false;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("```"))) {
            inFence = !inFence;
            continue;
        }
        int level = 0;
        while (level < line.size() && level < 7 && line[level] == QLatin1Char('#'))
            ++level;
        if (inFence || level < 1 || level > 6 || level >= line.size() || line[level] != QLatin1Char(' '))
            continue;
        ++counters[level];
        std::fill(counters + level + 1, counters + 7, 0);
        QStringList number;
        for (int k = 1; k <= level; ++k) {
            if (counters[k] > 0)
                number << QString::number(counters[k]);
        }
        line.insert(level + 1, number.join(QLatin1Char('.')) + QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Real Czech documentation: the help pages of LibreOffice in Czech (the libreoffice-help-cs
// package) rich in tables and pictures, the modules taking turns, converted
// from HTML to Markdown by pandoc as a writer bringing a manual over would convert them, each
// page a chapter and its headings numbered; cut at a blank line near the size asked for.
// Pictures, table rows, hard line breaks and short paragraphs under headings are its mix; empty
// when the package or pandoc is missing.
QString documentationBook(qsizetype targetBytes)
{
    const QString root = QStringLiteral("/usr/share/libreoffice/help/cs/text");
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty() || !QDir(root).exists())
        return {};
    // The pages of each module (Writer, Calc, Basic…) in the order of their paths.
    std::map<QString, QStringList> modules;
    for (QDirIterator it(root, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        modules[path.mid(root.size() + 1).section(QLatin1Char('/'), 0, 0)] << path;
    }
    for (auto& [module, paths] : modules)
        paths.sort();
    // The modules take turns, a page each, so that the book mixes them as a manual of the suite
    // would; the Markdown comes out at about a third of the HTML's size.
    QByteArray html;
    for (qsizetype turn = 0; html.size() <= targetBytes * 7 / 2; ++turn) {
        bool any = false;
        for (const auto& [module, paths] : modules) {
            if (turn >= paths.size())
                continue;
            any = true;
            QFile file(paths[turn]);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString content = helpPageContent(QString::fromUtf8(file.readAll()));
            // Pages rich in both: a table row or a picture for every five paragraphs at least.
            const qsizetype rowsAndPictures =
                content.count(QLatin1String("<tr")) + content.count(QLatin1String("<img"));
            if (rowsAndPictures > 0 && rowsAndPictures * 5 >= content.count(QLatin1String("<p ")))
                html += content.toUtf8();
        }
        if (!any)
            break;
    }
    QTemporaryFile input(QDir::tempPath() + QStringLiteral("/vellora-bench-help-XXXXXX.html"));
    if (html.isEmpty() || !input.open() || input.write(html) != html.size() || !input.flush())
        return {};
    QProcess converter;
    converter.start(pandoc,
                    {QStringLiteral("--quiet"), QStringLiteral("--from=html-native_divs"),
                     QStringLiteral("--to=gfm-raw_html"), QStringLiteral("--wrap=none"), input.fileName()});
    if (!converter.waitForFinished(-1) || converter.exitStatus() != QProcess::NormalExit ||
        converter.exitCode() != 0)
        return {};
    QByteArray book = numberedHeadings(QString::fromUtf8(converter.readAllStandardOutput())).toUtf8();
    if (book.size() > targetBytes)
        book.truncate(book.lastIndexOf("\n\n", targetBytes) + 1);
    return QString::fromUtf8(book);
}

// The books the renderer is measured on, by name.
const std::map<std::string, std::function<QString(qsizetype)>>& books()
{
    static const std::map<std::string, std::function<QString(qsizetype)>> all = {
        {"generated", generatedBook},
        {"prose", proseBook},
        {"notes", notesBook},
        {"sayings", sayingsBook},
        {"documentation", documentationBook}};
    return all;
}

const QString& book(const std::string& name = "generated")
{
    static std::map<std::string, QString> made;
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(name, books().at(name)(1 << 20)).first;
    return it->second;
}

const QByteArray& bookUtf8(const std::string& name = "generated")
{
    static std::map<std::string, QByteArray> made;
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(name, book(name).toUtf8()).first;
    return it->second;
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

// A sheet's file to a page's file, as an export goes: the file read and decoded as the library
// reads it, the renderer's entry that every export calls, the page encoded and written. The
// peers read the same file and write their page to a file of their own.
struct FilePaths {
    QTemporaryDir folder;
    QString sheet;
    QString page;
};

FilePaths& filePaths(const QByteArray& bytes)
{
    static FilePaths paths;
    paths.sheet = paths.folder.filePath(QStringLiteral("list.md"));
    paths.page = paths.folder.filePath(QStringLiteral("stránka.html"));
    QFile file(paths.sheet);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return paths;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const char* data, qsizetype size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data, size);
}

void velloraHtmlFile(const FilePaths& paths)
{
    const QByteArray page = TextTools::html(QString::fromUtf8(readFile(paths.sheet))).toUtf8();
    writeFile(paths.page, page.constData(), page.size());
}

// Each book against each peer, a file to a file: ≤ 1× cmark is the goal, and under 2× md4c on
// the worst book; the rest is reported: cmark-gfm (its tables, strikethrough and footnotes: the
// like-for-like peer) and our renderer from the decoded text to the page, as the preview runs it.
enum class Peer { cmark, cmarkGfm, md4c };

std::function<std::string(const QByteArray&)> peerHtml(Peer peer)
{
    switch (peer) {
    case Peer::cmark:
#ifdef HAVE_CMARK
        return cmarkHtml;
#else
        return nullptr;
#endif
    case Peer::cmarkGfm:
        if (const CmarkGfm* gfm = CmarkGfm::instance())
            return [gfm](const QByteArray& bytes) { return gfm->html(bytes); };
        return nullptr;
    case Peer::md4c:
#ifdef HAVE_MD4C
        return md4cHtml;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

void runBook(benchmark::State& state, const std::string& name, Peer peer, bool file)
{
    const auto theirs = peerHtml(peer);
    if (!theirs) {
        state.SkipWithError("peer not found");
        return;
    }
    useCzechDefaults();
    const QByteArray& bytes = bookUtf8(name);
    if (bytes.isEmpty()) {
        state.SkipWithError("book not available (fortunes-cs, libreoffice-help-cs or pandoc not installed)");
        return;
    }
    const QString& text = book(name);
    const FilePaths& paths = filePaths(bytes);
    auto ours = [&] {
        if (file)
            velloraHtmlFile(paths);
        else
            benchmark::DoNotOptimize(velloraHtml(text));
    };
    auto peerRun = [&] {
        if (!file) {
            benchmark::DoNotOptimize(theirs(bytes));
            return;
        }
        const std::string page = theirs(readFile(paths.sheet));
        writeFile(paths.page, page.data(), qsizetype(page.size()));
    };
    const std::string goal = peer == Peer::md4c ? "goal < 2× md4c (a file to a file)"
                             : peer == Peer::cmarkGfm
                                 ? "report: × cmark-gfm (tables, strikethrough, footnotes)"
                             : file ? "goal ≤ 1.0× cmark (a file to a file)"
                                    : "report: × cmark (text to page, as the preview)";
    BenchRatio::run(state, ours, peerRun, goal);
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["KB"] = double(bytes.size()) / 1024;
}

const bool registered = [] {
    const struct {
        const char* name;
        Peer peer;
        bool file;
    } runs[] = {{"BM_VelloraHtmlFile_vsCmark/", Peer::cmark, true},
                {"BM_VelloraHtmlText_vsCmark/", Peer::cmark, false},
                {"BM_VelloraHtmlFile_vsCmarkGfm/", Peer::cmarkGfm, true},
                {"BM_VelloraHtmlFile_vsMd4c/", Peer::md4c, true}};
    for (const auto& run : runs) {
        for (const auto& [name, make] : books()) {
            const std::string book = name;
            const Peer peer = run.peer;
            const bool file = run.file;
            benchmark::RegisterBenchmark((run.name + book).c_str(), [book, peer,
                                                                     file](benchmark::State& state) {
                runBook(state, book, peer, file);
            })->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// The size series: the first n KB of each book (cut at a line), each size against cmark,
// from the text to the page. The preview renders one sheet at a time, so the small sizes are where the
// cost of a call counts, not the cost of a byte.
void runSlice(benchmark::State& state, const std::string& name, qsizetype kilobytes)
{
#ifdef HAVE_CMARK
    useCzechDefaults();
    QByteArray bytes = bookUtf8(name).left(kilobytes * 1024);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    if (bytes.isEmpty()) {
        state.SkipWithError("book not available (fortunes-cs, libreoffice-help-cs or pandoc not installed)");
        return;
    }
    // As the preview renders a sheet: from the text it holds to the UTF-8 page.
    const QString text = QString::fromUtf8(bytes);
    BenchRatio::run(
        state, [&] { benchmark::DoNotOptimize(velloraHtml(text)); },
        [&] { benchmark::DoNotOptimize(cmarkHtml(bytes)); },
        "goal ≤ 1.0× cmark (text to page, as the preview)");
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["KB"] = double(bytes.size()) / 1024;
#else
    state.SkipWithError("cmark not found");
#endif
}

const bool slicesRegistered = [] {
    for (const auto& [name, make] : books()) {
        for (const qsizetype kilobytes : {1, 10, 100, 1000}) {
            const std::string book = name;
            benchmark::RegisterBenchmark(
                ("BM_VelloraHtmlSize_vsCmark/" + book + "/" + std::to_string(kilobytes)).c_str(),
                [book, kilobytes](benchmark::State& state) { runSlice(state, book, kilobytes); })
                ->Unit(kilobytes < 100 ? benchmark::kMicrosecond : benchmark::kMillisecond);
        }
    }
    return true;
}();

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
