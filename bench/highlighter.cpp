/*
 * Measures MarkdownHighlighter::highlight on generated Czech Markdown, with a described edit and
 * without one. Each benchmark builds its highlighter and its text before the loop, so the timing
 * covers the highlight call and, for the keystroke in the large book, a fresh copy of the markers.
 */
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "editor/MarkdownHighlighter.h"

// Restyling a 500 000-unit book: after one keystroke in the middle (the editor's path on
// every edit) and in full (a new sheet or a changed style).
namespace {

void ensureApplication()
{
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
    // being static, the application is also built only once however many benchmarks call this.
    static int argc = 1;
    static char name[] = "bench_highlighter";
    static char* argv[] = {name, nullptr};
    // Must come before the constructor, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

QString book(int length)
{
    const QStringList paragraphs = {
        "# Kapitola",
        "Byl **pozdní** večer, první máj, a [[Karel]] šel k *jezeru* s `lucernou` a "
        "[mapou](https://mapy.cz).",
        "- první položka seznamu s [[Neexistující list]]\n- druhá položka",
        "> Citát, který si vypůjčil z knihy o Brně a jeho ulicích.",
        "Obyčejný odstavec textu, který má dost slov na to, aby se zalomil do několika řádků na obrazovce, "
        "a v němž Karel potkává Evu u řeky a mluví o počasí, o práci a o tom, co bude zítra.",
        "Poznámka pod čarou[^1] a komentář {>> zkontrolovat datum <<} v jednom odstavci.",
        "| Postava | Věk |\n|---|---|\n| Karel | 30 |",
        "```\nkód **bez** stylu\n```",
        "[^1]: Vysvětlivka k textu.",
    };
    QString text = "---\ntitle: Kniha\n---\n\n";
    // Cycles through the nine samples until the text is long enough, then cuts it to exactly
    // `length` UTF-16 units, so the last construct may be left unclosed.
    for (int i = 0; text.size() < length; ++i)
        text += paragraphs[i % paragraphs.size()] + "\n\n";
    text.truncate(length);
    return text;
}

MarkdownHighlighter makeHighlighter()
{
    ensureApplication();
    MarkdownHighlighter::Services services;
    // Only Karel exists, so the samples hold both a resolved link and a missing one,
    // [[Neexistující list]].
    services.linkExists = [](const QString& target) { return target == QLatin1String("Karel"); };
    // Without the Unicode option `ě` is no word character, so the closing \b would fail between it
    // and a space and "Brně" in the quotation would not match.
    const QList<MarkdownHighlighter::EntityPattern> names = {
        {QRegularExpression(R"(\bKarl(a|em|ovi)?\b|\bKarel\b)",
                            QRegularExpression::UseUnicodePropertiesOption),
         EntityKind::character, "Karel"},
        {QRegularExpression(R"(\bBrn(o|a|ě)\b)", QRegularExpression::UseUnicodePropertiesOption),
         EntityKind::place, "Brno"}};
    services.entities = [names] { return names; };
    EditorStyle style;
    style.bookLayout = true;
    style.showAuthorship = true;
    return MarkdownHighlighter(style, services);
}

void BM_KeystrokeInTheMiddle(benchmark::State& state)
{
    const MarkdownHighlighter highlighter = makeHighlighter();
    QString text = book(500000);
    // The markers the editor keeps for the text before the keystroke.
    const HighlightRange::Markers before = HighlightRange::Markers::of(text);
    // A letter typed into the middle of an ordinary paragraph.
    const int at = int(text.indexOf("Obyčejný odstavec", text.size() / 2)) + 4;
    text.insert(at, u'x');
    const QList<MarkdownHighlighter::AuthorRun> authors = {{at - 200, 400, "paste"}};
    int restyled = 0;
    for (auto _ : state) {
        // highlight() gets a writable pointer, so each pass starts from its own copy of the
        // markers as they were before the keystroke.
        HighlightRange::Markers kept = before;
        const auto result = highlighter.highlight(text, TextEdit{at, 1, {}}, authors, &kept);
        restyled = result.range.length;
        benchmark::DoNotOptimize(result.runs.data());
    }
    // Shows how much of the book one keystroke restyles, beside the time it takes.
    state.counters["units"] = restyled;
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_FullRestyle(benchmark::State& state)
{
    const MarkdownHighlighter highlighter = makeHighlighter();
    const QString text = book(500000);
    int runs = 0;
    for (auto _ : state) {
        const auto result = highlighter.highlight(text);
        runs = int(result.runs.size());
        benchmark::DoNotOptimize(result.runs.data());
    }
    state.counters["runs"] = runs;
}
BENCHMARK(BM_FullRestyle)->Unit(benchmark::kMillisecond);

// Texts up to 20 000 units are restyled whole on every keystroke: the longest of them is the
// slowest keystroke.
void BM_KeystrokeInALongestWholeText(benchmark::State& state)
{
    const MarkdownHighlighter highlighter = makeHighlighter();
    const QString text = book(20000);
    for (auto _ : state) {
        // The text is not changed: the edit merely names the unit at 10 000, the middle, as just
        // typed, and no markers are passed.
        const auto result = highlighter.highlight(text, TextEdit{10000, 1, {}});
        benchmark::DoNotOptimize(result.runs.data());
    }
}
BENCHMARK(BM_KeystrokeInALongestWholeText)->Unit(benchmark::kMicrosecond);

} // namespace
