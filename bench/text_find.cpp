#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "editor/TextFind.h"

namespace {

// Sixty pages of Czech prose with the no-break spaces of the typography, composed as typed on
// Linux or decomposed as a file copied from a Mac holds it.
QString prose(bool decomposed)
{
    const QString sentence = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy a\u00a0v\u00a0lese "
                                               "dívka čte knihu o\u00a0dávných časech. ");
    QString text;
    while (text.size() < 60 * 1800)
        text += sentence;
    return decomposed ? text.normalized(QString::NormalizationForm_D) : text;
}

// One keystroke in the find bar: every match of the find text in the whole sheet.
void BM_FindBarKeystroke(benchmark::State& state)
{
    const QString text = prose(state.range(0) != 0);
    const QString needle = QStringLiteral("čte v lese");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFind::matches(text, needle, Qt::CaseInsensitive));
    state.SetLabel(state.range(0) != 0 ? "decomposed" : "composed");
}
BENCHMARK(BM_FindBarKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same search without folding, as a floor: a plain search of the text as it stands.
void BM_PlainSearchFloor(benchmark::State& state)
{
    const QString text = prose(false);
    const QString needle = QStringLiteral("čte");
    for (auto _ : state) {
        int count = 0;
        for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_PlainSearchFloor)->Unit(benchmark::kMicrosecond);

} // namespace
