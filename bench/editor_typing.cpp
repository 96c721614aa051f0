// Typing into a long sheet: one key press in the middle of a 500 000-unit text, from the key
// event to the end of the repaint of the view. Goal: under 16 ms (one frame).
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_editor_typing";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void press(QWidget* target, Qt::Key key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

QString longSheet(int units)
{
    const QString paragraph = QStringLiteral(
        "Když jsme v\u00A0neděli ráno vyšli z\u00A0domu, ležela na polích ještě mlha a\u00A0cesta "
        "k\u00A0lesu byla "
        "mokrá. Babička šla napřed, v\u00A0ruce košík, a\u00A0vyprávěla o\u00A0letech, kdy se v\u00A0údolí "
        "ještě mlelo obilí a\u00A0po řece plavily vory. **Nikdo** z\u00A0nás tehdy netušil, že tu cestu "
        "jdeme naposledy; _všechno_ vypadalo stejně jako každý jiný podzim. [[Kapitola 2]] pokračuje.\n\n");
    QString text;
    text.reserve(units + paragraph.size());
    text += QStringLiteral("# Podzim\n\n");
    while (text.size() < units)
        text += paragraph;
    text.truncate(units);
    return text;
}

struct TypingFixture {
    std::unique_ptr<VelloraTextView> view;

    explicit TypingFixture(const QString& text)
    {
        application();
        view = std::make_unique<VelloraTextView>();
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(17);
        view->setFont(font);
        view->setLineWidthPoints(17 * 38);
        view->setSpellLanguage(QStringLiteral("cs"));
        view->setLineHighlight(QColor(0, 0, 0, 13));
        view->resize(1200, 900);
        view->show();
        QCoreApplication::processEvents();
        view->setText(text);
        view->layoutManager()->ensureAllLaidOut();
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(int(text.size() / 2));
        view->setTextCursor(cursor);
        view->ensureCursorVisible();
        QCoreApplication::processEvents();
        view->viewport()->repaint();
    }
};

void BM_TypeOneCharacterInLongSheet(benchmark::State& state)
{
    TypingFixture fixture(longSheet(500000));
    VelloraTextView* view = fixture.view.get();
    for (auto _ : state) {
        press(view, Qt::Key_A, QStringLiteral("a"));
        view->viewport()->repaint();
    }
    state.counters["units"] = double(view->document()->characterCount() - 1);
}
BENCHMARK(BM_TypeOneCharacterInLongSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TypeOneCharacterThroughTheHost(benchmark::State& state)
{
    // The same keystroke in the editor host, which also copies the text into the sheet.
    application();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    LibrarySheet sheet(QStringLiteral("Román/Kapitola.md"), longSheet(500000), now, now);
    MarkdownEditor::Inputs inputs;
    inputs.sheet = &sheet;
    inputs.style.highlightLine = true;
    int edits = 0;
    inputs.onEdit = [&](LibrarySheet*) { ++edits; };
    MarkdownEditor editor(inputs.style);
    editor.resize(1200, 900);
    editor.show();
    editor.apply(inputs);
    VelloraTextView* view = editor.textView();
    view->layoutManager()->ensureAllLaidOut();
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(250000);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        press(view, Qt::Key_A, QStringLiteral("a"));
        view->viewport()->repaint();
    }
    state.counters["edits"] = edits;
}
BENCHMARK(BM_TypeOneCharacterThroughTheHost)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TypeAndDeleteReturnInLongSheet(benchmark::State& state)
{
    // A new paragraph shifts every paragraph below it.
    TypingFixture fixture(longSheet(500000));
    VelloraTextView* view = fixture.view.get();
    for (auto _ : state) {
        press(view, Qt::Key_Return, QStringLiteral("\r"));
        view->viewport()->repaint();
        press(view, Qt::Key_Backspace);
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_TypeAndDeleteReturnInLongSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenLongSheet(benchmark::State& state)
{
    // Loading and the first paint: only the visible paragraphs are laid out at once.
    TypingFixture fixture{QString()};
    const QString text = longSheet(500000);
    for (auto _ : state) {
        fixture.view->setText(text);
        fixture.view->viewport()->repaint();
    }
}
BENCHMARK(BM_OpenLongSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
