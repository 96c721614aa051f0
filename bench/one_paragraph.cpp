// A sheet that is one paragraph of 16 million units, as a text synced in from elsewhere with
// no line break arrives: opening it and typing a letter into its middle, in the editor the
// main window builds (the MarkdownEditor with its edit cycle binding, given the store's change
// entry and the sheet's image folder), against a QPlainTextEdit holding the same text in the
// same run. Qt lays a paragraph out whole, so both grow with the paragraph; the ratio shows
// what the editor adds to it.
// Opening: from handing the editor the sheet to the end of its idle work (every paragraph's
// height known, the posted checks run), processor time of this thread; the counter
// "longest_unanswered_ms" is the longest single stretch in which the event loop did not get
// to run (the window did not answer), against the QPlainTextEdit's.
// A key: QTest::keyClick of a letter in the middle of the paragraph, then the event loop until
// the work the key posted is done.
// Goal: ≤ 1.5× QPlainTextEdit for the opening and for a key.

#include "BenchRatio.h"
#include "editor/EditorStyle.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "support/ScreenEditor.h"
#include "support/WidgetBenchmarks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QSize viewSize(1200, 900);

int paragraphUnits()
{
    // VELLORA_BENCH_PARAGRAPH_UNITS picks a shorter paragraph for a quick look.
    const int units = qEnvironmentVariableIntValue("VELLORA_BENCH_PARAGRAPH_UNITS");
    return units > 0 ? units : 16000000;
}

QString oneParagraph(int units)
{
    const QString prose = QStringLiteral(
        "Když jsme v\u00A0neděli ráno vyšli z\u00A0domu, ležela na polích ještě mlha a\u00A0cesta "
        "k\u00A0lesu byla mokrá. Babička šla napřed, v\u00A0ruce košík, a\u00A0vyprávěla o\u00A0letech, "
        "kdy se v\u00A0údolí ještě mlelo obilí a\u00A0po řece plavily vory. **Nikdo** z\u00A0nás tehdy "
        "netušil, že tu cestu jdeme naposledy; _všechno_ vypadalo stejně jako každý jiný podzim. "
        "[[Kapitola 2]] pokračuje. ");
    QString text;
    text.reserve(units + prose.size());
    while (text.size() < units)
        text += prose;
    text.truncate(units);
    return text;
}

// Runs the event loop for `ms` of quiet after `done` holds, noting the longest single pass.
template <typename Done> double settle(Done done, double& longest, int quietMs = 1500)
{
    const double start = BenchRatio::threadSeconds();
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 600000) {
        const double before = BenchRatio::threadSeconds();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        longest = std::max(longest, BenchRatio::threadSeconds() - before);
        // Waiting costs no processor time, so the quiet spell adds nothing to either side.
        QThread::msleep(2);
        if (!done())
            quiet.restart();
        else if (quiet.elapsed() >= quietMs)
            break;
    }
    return BenchRatio::threadSeconds() - start;
}

struct Sheet {
    QTemporaryDir folder;
    std::unique_ptr<LibraryStore> store;
    LibrarySheet* sheet = nullptr;

    explicit Sheet(const QString& text)
    {
        const QString root = folder.filePath(QStringLiteral("knihovna"));
        QDir().mkpath(root + QStringLiteral("/.vellora"));
        store = std::make_unique<LibraryStore>(root);
        sheet = new LibrarySheet(QStringLiteral("Synchronizováno/Text.md"), text,
                                 QDateTime::currentDateTime(), QDateTime::currentDateTime());
        store->setSheets({sheet});
    }

    std::unique_ptr<MarkdownEditor> openEditor() const
    {
        return screenEditor(store.get(), sheet, QStringLiteral("Synchronizováno"),
                            EditorStyle::fromSettings(), viewSize);
    }
};

bool editorSettled(const MarkdownEditor* editor)
{
    const InvisiblesLayoutManager* layout = editor->textView()->layoutManager();
    return layout->laidOutBlockCount() >= editor->textView()->document()->blockCount();
}

void BM_OneParagraphSheetOpen(benchmark::State& state)
{
    const QString text = oneParagraph(paragraphUnits());
    Sheet sheet(text);
    double ours = 0;
    double plain = 0;
    double oursLongest = 0;
    double plainLongest = 0;
    for (auto _ : state) {
        double start = BenchRatio::threadSeconds();
        std::unique_ptr<MarkdownEditor> editor = sheet.openEditor();
        double opening = BenchRatio::threadSeconds() - start;
        oursLongest = std::max(oursLongest, opening);
        opening += settle([&] { return editorSettled(editor.get()); }, oursLongest);
        state.SetIterationTime(opening);
        ours += opening;
        editor.reset();
        sheet.sheet->settleContent();

        start = BenchRatio::threadSeconds();
        auto view = std::make_unique<QPlainTextEdit>();
        view->resize(viewSize);
        view->show();
        view->setPlainText(text);
        opening = BenchRatio::threadSeconds() - start;
        plainLongest = std::max(plainLongest, opening);
        opening += settle([] { return true; }, plainLongest);
        plain += opening;
        view.reset();
        QCoreApplication::processEvents();
    }
    const double rounds = double(state.iterations());
    state.counters["ms_ours"] = ours * 1000 / rounds;
    state.counters["ms_QPlainTextEdit"] = plain * 1000 / rounds;
    state.counters["ratio"] = ours / plain;
    state.counters["longest_unanswered_ms"] = oursLongest * 1000;
    state.counters["longest_unanswered_QPlainTextEdit_ms"] = plainLongest * 1000;
    state.counters["longest_unanswered_ratio"] = oursLongest / plainLongest;
    state.SetLabel("goal ≤ 1.5× QPlainTextEdit");
}
BENCHMARK(BM_OneParagraphSheetOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

double keyMs(QWidget* target, double& longest)
{
    const double start = BenchRatio::threadSeconds();
    QTest::keyClick(target, Qt::Key_A, Qt::NoModifier);
    longest = std::max(longest, BenchRatio::threadSeconds() - start);
    // The key's own work and what it posted (the restyle waits for no timer; the checks do).
    settle([] { return true; }, longest, 700);
    return (BenchRatio::threadSeconds() - start) * 1000;
}

void BM_OneParagraphSheetKey(benchmark::State& state)
{
    const QString text = oneParagraph(paragraphUnits());
    Sheet sheet(text);
    std::unique_ptr<MarkdownEditor> editor = sheet.openEditor();
    auto plain = std::make_unique<QPlainTextEdit>();
    plain->setFont(editor->textView()->font());
    plain->resize(viewSize);
    plain->show();
    plain->setPlainText(text);
    double ignored = 0;
    settle([&] { return editorSettled(editor.get()); }, ignored);
    const int middle = int(text.size()) / 2;
    QTextCursor caret = editor->textView()->textCursor();
    caret.setPosition(middle);
    editor->textView()->setTextCursor(caret);
    caret = plain->textCursor();
    caret.setPosition(middle);
    plain->setTextCursor(caret);
    settle([&] { return editorSettled(editor.get()); }, ignored);

    double ours = 0;
    double peer = 0;
    double oursLongest = 0;
    double peerLongest = 0;
    for (auto _ : state) {
        const double key = keyMs(editor->textView(), oursLongest);
        state.SetIterationTime(key / 1000);
        ours += key;
        peer += keyMs(plain.get(), peerLongest);
    }
    const double keys = double(state.iterations());
    state.counters["ms_ours"] = ours / keys;
    state.counters["ms_QPlainTextEdit"] = peer / keys;
    state.counters["ratio"] = ours / peer;
    state.counters["longest_unanswered_ms"] = oursLongest * 1000;
    state.counters["longest_unanswered_QPlainTextEdit_ms"] = peerLongest * 1000;
    state.SetLabel("goal ≤ 1.5× QPlainTextEdit");
    editor.reset();
    sheet.sheet->settleContent();
}
BENCHMARK(BM_OneParagraphSheetKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
