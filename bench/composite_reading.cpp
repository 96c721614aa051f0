// Continuous reading of a 40-chapter book of 150 000 words: what building the joined text
// costs (every chapter flushed, then joined), what one keystroke costs the composite's own
// work (cutting the edit back into its chapter), and what one keystroke costs end to end in
// the real composite editor, from the key event to the end of the repaint.
// Goals: build < 200 ms; keystroke < 8 ms.
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "workspace/CompositeSession.h"
#include "workspace/widgets/CompositeEditor.h"
#include "workspace/widgets/StyledEditor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each benchmark works on one shared book, written to a scratch folder as Markdown files and
// opened through a LibraryStore and an AppState. The first two drive a CompositeSession directly:
// rebuild() fills the scratch sheet with the joined text, and distribute() follows an edit of that
// sheet. The third types into a shown CompositeEditor and times each key by hand. Edits stay in
// the shared library, so later benchmarks may start from text that earlier ones changed.
constexpr int chapters = 40;
constexpr int bookWords = 150000;

// The words are taken in turn from a 27-word list, starting at `index`, so neighbouring chapters
// differ while each run gives the same text. A blank line follows every 60th word: 3 750 words
// make 62 full paragraphs and a last one of 30 words.
QString chapterText(int index, int words)
{
    static const QStringList vocabulary =
        QStringLiteral("když se ráno probudila, bylo v domě ticho a za oknem padal první sníh; "
                       "šla dolů do kuchyně, kde na stole ležel dopis od bratra, který nečekala")
            .split(QLatin1Char(' '));
    QString text = QStringLiteral("# Kapitola %1\n\n").arg(index + 1);
    text.reserve(words * 7);
    for (int i = 0; i < words; ++i) {
        text += vocabulary[(i + index) % vocabulary.size()];
        text += (i % 60 == 59) ? QStringLiteral("\n\n") : QStringLiteral(" ");
    }
    return text;
}

struct Book {
    Book()
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must outlast the constructor.
        static int argc = 1;
        static char name[] = "bench_composite_reading";
        static char* argv[] = {name, nullptr};
        // The platform is read when the application is created, so it has to be set before that; a
        // value given from outside wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        Settings::useFile(dir.filePath(QStringLiteral("settings.ini")));
        const QString root = dir.filePath(QStringLiteral("knihovna"));
        QDir(root).mkpath(QStringLiteral(".vellora"));
        QDir(root).mkpath(QStringLiteral("Kniha"));
        QStringList order;
        for (int i = 0; i < chapters; ++i) {
            // Padded to two digits, "Kapitola 01.md" to "Kapitola 40.md", so sorting by name gives
            // the chapter order too; unpadded, 10 would come before 2.
            const QString name = QStringLiteral("Kapitola %1.md").arg(i + 1, 2, 10, QLatin1Char('0'));
            QFile file(root + QStringLiteral("/Kniha/") + name);
            file.open(QIODevice::WriteOnly);
            file.write(chapterText(i, bookWords / chapters).toUtf8());
            order << name;
        }
        // The folders and chapter files are on disk before the store starts on them, and the order
        // is saved before AppState takes the store over.
        auto store = std::make_unique<LibraryStore>(root);
        store->start();
        store->saveOrder(order, QStringLiteral("Kniha"));
        state = std::make_unique<AppState>(std::move(store));
    }

    // Declared before `state`, so it is destroyed after it: the folder is still there while the
    // state and its store shut down.
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
};

Book& book()
{
    static Book shared;
    return shared;
}

void BM_CompositeBuild(benchmark::State& state)
{
    // One session serves all iterations, so from the second on rebuild() replaces a text that is
    // already joined.
    CompositeSession session(book().state->library(), QStringLiteral("Kniha"));
    for (auto _ : state) {
        session.rebuild();
        benchmark::DoNotOptimize(session.scratch()->content().size());
    }
    state.counters["units"] = double(session.scratch()->content().size());
    state.SetLabel("goal < 200 ms");
}
BENCHMARK(BM_CompositeBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CompositeDistribute(benchmark::State& state)
{
    CompositeSession session(book().state->library(), QStringLiteral("Kniha"));
    // Needed before the loop: the text to edit and the insertion point both come from the joined
    // sheet.
    session.rebuild();
    QString text = session.scratch()->content();
    // Computed once, so each new x lands in front of the earlier ones, in the middle of the book,
    // and the text grows by one unit an iteration.
    const qsizetype at = text.size() / 2;
    for (auto _ : state) {
        text.insert(at, u'x');
        session.scratch()->setContent(text);
        session.distribute();
    }
    state.SetLabel("the composite's share of a keystroke");
}
BENCHMARK(BM_CompositeDistribute)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CompositeKeystroke(benchmark::State& state)
{
    CompositeEditor view(*book().state, QStringLiteral("Kniha"));
    view.resize(1200, 900);
    view.show();
    QCoreApplication::processEvents();
    VelloraTextView* text = view.editor()->editor()->textView();
    QTextCursor cursor = text->textCursor();
    // The middle of the book, scrolled into view below, so the repaint after a key includes the
    // changed line.
    cursor.setPosition(int(text->document()->characterCount() / 2));
    text->setTextCursor(cursor);
    text->ensureCursorVisible();
    // Two seconds of event processing let work queued by opening the book run before the first key
    // is timed.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (auto _ : state) {
        // keyClick delivers the key before it returns, and processEvents then runs the repaint it
        // queued, so both fall within the clock. A key of 8 000 000 ns is reported as 0.008 s.
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(text, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.SetLabel("goal < 8 ms");
}
// Manual time makes the benchmark use the figures from SetIterationTime, which must therefore be
// set in every iteration.
BENCHMARK(BM_CompositeKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

} // namespace
