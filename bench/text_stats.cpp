/*
 * Times TextTools::stats, wordCount and plain over one generated text and reports each as UTF-8
 * bytes per second. The text is built on first use from a fixed seed and then shared by reference,
 * so the three figures rest on identical input. Each benchmark fetches it before its timed loop,
 * which keeps the generation out of the measurement.
 */
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "text/TextTools.h"

namespace {

// About 1 MB (UTF-8) of Czech Markdown: headings, paragraphs with emphasis, links, wiki links,
// comments, footnotes, quotes, lists, Czech quotes, dashes and no-break spaces.
const QString& czechText()
{
    static const QString text = [] {
        // The split is at plain spaces only, so "a v lese" keeps its no-break spaces and is a
        // single pick, though it holds three words.
        const QStringList words =
            QString::fromUtf8("příliš žluťoučký kůň úpěl ďábelské ódy a\u00a0v\u00a0lese se "
                              "ozývalo šumění listí když jsme šli k\u00a0řece rock'n'roll e-mail "
                              "babička vyprávěla o\u00a0dávných časech 2024 kapitola dům okno "
                              "srdce čtenář spisovatel rukopis ticho zahrada večer")
                .split(QLatin1Char(' '));
        QRandomGenerator random(2026);
        // A sentence has 6 to 19 picks, so the fixed indices 1 to 3 below exist. Each draw
        // advances the shared generator: adding or reordering one changes the text that follows.
        auto sentence = [&] {
            const int length = 6 + int(random.bounded(14));
            QStringList picked;
            for (int i = 0; i < length; ++i)
                picked << words[int(random.bounded(words.size()))];
            picked[0][0] = picked[0][0].toUpper();
            // Values 0 to 6 each choose one variation; 7 to 11 leave the sentence plain, about
            // five in twelve.
            const int decoration = int(random.bounded(12));
            if (decoration == 0)
                picked[1] = QStringLiteral("*") + picked[1] + QStringLiteral("*");
            else if (decoration == 1)
                picked[2] = QStringLiteral("[[Kapitola ") + picked[2] + QStringLiteral("]]");
            else if (decoration == 2)
                picked[2] = QStringLiteral("[") + picked[2] + QStringLiteral("](https://example.cz/a)");
            else if (decoration == 3)
                picked.last() += QStringLiteral("[^1]");
            else if (decoration == 4)
                picked[3] = QStringLiteral("„") + picked[3] + QStringLiteral("“ –");
            QString s = picked.join(QLatin1Char(' '));
            if (decoration == 5)
                s += QStringLiteral(" {>> Redakce: ověřit <<}");
            return s + QString::fromUtf8(decoration == 6 ? "…" : ".");
        };
        QString result;
        int chapter = 0;
        // The size is tested once a chapter, so the text ends with a whole chapter and overshoots
        // by less than one.
        while (result.toUtf8().size() < 1'000'000) {
            result += QStringLiteral("## Kapitola %1\n\n").arg(++chapter);
            for (int paragraph = 0; paragraph < 12; ++paragraph) {
                if (paragraph == 5)
                    result += QStringLiteral("> ");
                if (paragraph == 8)
                    result += QStringLiteral("- ");
                for (int i = 0; i < 5; ++i)
                    result += sentence() + QLatin1Char(' ');
                result += QStringLiteral("\n\n");
            }
        }
        return result;
    }();
    return text;
}

void setThroughput(benchmark::State& state)
{
    // Counted in UTF-8, not in QString's 16-bit units: "ř" is two bytes. The static makes the
    // conversion happen once.
    static const int64_t utf8Bytes = czechText().toUtf8().size();
    state.SetBytesProcessed(int64_t(state.iterations()) * utf8Bytes);
}

void BM_Stats(benchmark::State& state)
{
    const QString& text = czechText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextTools::stats(text));
    setThroughput(state);
}

void BM_WordCount(benchmark::State& state)
{
    const QString& text = czechText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextTools::wordCount(text));
    setThroughput(state);
}

void BM_Plain(benchmark::State& state)
{
    const QString& text = czechText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextTools::plain(text));
    setThroughput(state);
}

} // namespace

BENCHMARK(BM_Stats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond);
