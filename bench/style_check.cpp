/*
 * Times StyleChecker::analyze over generated Czech prose: a book of 600,000 UTF-16 units, a
 * chapter of 40,000, and the book again with one rule at a time. Both texts come from one
 * generator with a fixed seed, so the chapter is the book's opening stretch. Each is built on
 * first use and then shared by every later pass, which keeps timings and issue counts comparable
 * between runs.
 */
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "style/StyleChecker.h"

namespace {

// Czech prose of about `units` UTF-16 units: chapters with headings, paragraphs of sentences
// that now and then carry what the rules look for (a missing comma, a wrong participle, a
// filler, the passive, a double space), inline code, links and no-break spaces.
QString czechText(int units)
{
    const QStringList words =
        QString::fromUtf8(
            "příliš žluťoučký kůň úpěl ďábelské ódy a\u00a0v\u00a0lese se ozývalo šumění listí "
            "když jsme šli k\u00a0řece babička vyprávěla o\u00a0dávných časech kapitola dům okno "
            "srdce čtenář spisovatel rukopis ticho zahrada večer domov domova cesta město "
            "vesnice učitelka přítel myšlenka odpoledne zpráva dopis")
            .split(QLatin1Char(' '));
    const QStringList triggers = {
        QStringLiteral("řekl že přijde"),
        QStringLiteral("ženy šli domů"),
        QStringLiteral("v rámci dne"),
        QStringLiteral("byl rychle napsán"),
        QStringLiteral("dvě  mezery"),
        QStringLiteral("by jsme šli"),
        QStringLiteral("dává smysl"),
        QStringLiteral("na základě toho"),
        QStringLiteral("dům o kterém"),
        QStringLiteral("`kód že`"),
        QStringLiteral("[odkaz](https://example.cz/a,b)"),
    };
    QRandomGenerator random(2026);
    const auto sentence = [&] {
        // bounded(18) gives 0 to 17, so a sentence has 6 to 23 entries.
        const int length = 6 + int(random.bounded(18));
        QStringList picked;
        for (int i = 0; i < length; ++i)
            picked << words[int(random.bounded(words.size()))];
        // About one sentence in three has an entry replaced by a trigger, so its entry count stays
        // the same.
        if (random.bounded(3) == 0)
            picked[int(random.bounded(length))] = triggers[int(random.bounded(triggers.size()))];
        picked[0][0] = picked[0][0].toUpper();
        return picked.join(QLatin1Char(' ')) + QLatin1Char('.');
    };
    QString text;
    int chapter = 0;
    while (text.size() < units) {
        text += QStringLiteral("## Kapitola %1\n\n").arg(++chapter);
        for (int paragraph = 0; paragraph < 10; ++paragraph) {
            for (int i = 0; i < 5; ++i)
                text += sentence() + QLatin1Char(' ');
            text += QStringLiteral("\n\n");
        }
    }
    // The length is checked only between chapters, so the text overshoots; the cut makes it
    // exactly `units` long and may fall inside a word or a link.
    return text.left(units);
}

const QString& book()
{
    static const QString text = czechText(600'000);
    return text;
}

const QString& chapter()
{
    static const QString text = czechText(40'000);
    return text;
}

QSet<StyleRule> allRules()
{
    return QSet<StyleRule>(allStyleRules.begin(), allStyleRules.end());
}

void BM_AnalyzeBook(benchmark::State& state)
{
    const QSet<StyleRule> rules = allRules();
    qsizetype issues = 0;
    // The count outlives the loop and is reported, so the analysis has a used result.
    for (auto _ : state)
        issues = StyleChecker::analyze(book(), rules).size();
    state.counters["issues"] = double(issues);
    state.SetLabel("600 000 units, all rules; goal < 150 ms");
}
BENCHMARK(BM_AnalyzeBook)->Unit(benchmark::kMillisecond);

void BM_AnalyzeChapter(benchmark::State& state)
{
    const QSet<StyleRule> rules = allRules();
    for (auto _ : state)
        benchmark::DoNotOptimize(StyleChecker::analyze(chapter(), rules));
    state.SetLabel("40 000 units, all rules; goal < 10 ms");
}
BENCHMARK(BM_AnalyzeChapter)->Unit(benchmark::kMillisecond);

// Each rule alone over the book: its share of the whole.
void BM_AnalyzeBookOneRule(benchmark::State& state)
{
    const StyleRule rule = allStyleRules[size_t(state.range(0))];
    qsizetype issues = 0;
    for (auto _ : state)
        issues = StyleChecker::analyze(book(), {rule}).size();
    state.counters["issues"] = double(issues);
    state.SetLabel(rawValue(rule).toStdString());
}
// DenseRange includes both ends, hence the minus one: each argument is an index into
// allStyleRules.
BENCHMARK(BM_AnalyzeBookOneRule)->DenseRange(0, int(allStyleRules.size()) - 1)->Unit(benchmark::kMillisecond);

} // namespace
