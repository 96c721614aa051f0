// Typing into a 500 000-character sheet in the whole main window: the editor, and beside it
// the sheet list, its header and the sidebar, which follow the edited sheet. Each key goes
// through QTest::keyClick and the event loop is processed after it, so the refreshes the key
// posts and the repaints of every column count. The peer is a bare QPlainTextEdit of the
// editor's size holding the same text; the two take turns key by key, so a busy machine
// slows them alike. Two libraries: the long sheet with two short ones, and with 3000 more.
// Counter "ratio": a keystroke in the window to one in QPlainTextEdit, measured in this
// thread's processor time.

#include "support/WidgetBenchmarks.h"
#include "BenchRatio.h"
#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "editor/widgets/VelloraTextView.h"
#include "export/TextToolkitEnvironment.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "support/RealisticLibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int longSheetBytes = 500000;

// The work a key posts (refreshes a turn of the event loop later, the repaints they ask
// for) is done before the clock stops: three turns, so none of it falls to the other view.
double keystrokeMs(QWidget* target, Qt::Key key)
{
    const double start = BenchRatio::threadSeconds();
    QTest::keyClick(target, key, Qt::NoModifier);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    return (BenchRatio::threadSeconds() - start) * 1000;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct Window {
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/vellora-bench-window-XXXXXX")};
    AppServices services;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QPlainTextEdit> plain;
    VelloraTextView* editor = nullptr;

    explicit Window(int otherSheets)
    {
        TextToolkitEnvironment::install();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        const QString root = folder.filePath(QStringLiteral("knihovna"));
        QDir().mkpath(root + QStringLiteral("/.vellora"));
        auto store = std::make_unique<LibraryStore>(root);
        const QStringList groups = RealisticLibrary::bookGroups(otherSheets) << QStringLiteral("Doručené");
        store->setGroupPaths(groups);
        const QDateTime start = QDateTime::currentDateTime().addDays(-30);
        QList<LibrarySheet*> sheets;
        for (int i = 0; i < otherSheets; ++i) {
            const QString text = QString::fromUtf8(RealisticLibrary::sheetText(i, 300 + (i * 7919) % 3000));
            sheets << new LibrarySheet(groups.at(i % groups.size()) + QStringLiteral("/List %1.md").arg(i), text,
                                       start.addSecs(i * 60), start.addSecs(i * 60));
        }
        const QString longText = QString::fromUtf8(RealisticLibrary::sheetText(0, longSheetBytes));
        auto* sheet = new LibrarySheet(QStringLiteral("Doručené/Román.md"), longText, start, start);
        sheets << sheet;
        store->setSheets(sheets);
        state = std::make_unique<AppState>(std::move(store));
        state->setSelectedSheetID(sheet->id());
        window = std::make_unique<MainWindow>(*state, services);
        window->resize(1600, 1000);
        window->show();
        QCoreApplication::processEvents();
        editor = window->findChild<VelloraTextView*>();
        if (!editor)
            qFatal("the main window shows no editor");
        editor->setFocus(Qt::OtherFocusReason);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(int(longText.size() / 2));
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();

        plain = std::make_unique<QPlainTextEdit>();
        plain->setFont(editor->font());
        plain->setPlainText(longText);
        plain->resize(editor->size());
        plain->show();
        QTextCursor plainCursor = plain->textCursor();
        plainCursor.setPosition(int(longText.size() / 2));
        plain->setTextCursor(plainCursor);
        plain->ensureCursorVisible();
        // The first key moves the sheet to the top of the list; then the idle work settles.
        keystrokeMs(editor, Qt::Key_A);
        settle(3000);
    }

    ~Window()
    {
        window.reset();
        state.reset();
    }
};

void BM_TypeInMainWindow(benchmark::State& state)
{
    Window window(int(state.range(0)));
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        const double key = keystrokeMs(window.editor, Qt::Key_A);
        state.SetIterationTime(key / 1000);
        ours += key;
        plain += keystrokeMs(window.plain.get(), Qt::Key_A);
    }
    const double keys = double(state.iterations());
    state.counters["ms_window"] = ours / keys;
    state.counters["ms_QPlainTextEdit"] = plain / keys;
    state.counters["ratio"] = ours / plain;
    state.SetLabel(std::to_string(state.range(0) + 1) + " sheets");
}
// The number of sheets beside the long one.
BENCHMARK(BM_TypeInMainWindow)->Arg(2)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
