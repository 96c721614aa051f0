// Typing into a 500 000-unit sheet in the real editor screen: the MarkdownEditor with its edit
// cycle binding, given its inputs as the main window gives them (the settings' style, the
// store's change entry, the primary editor), against a bare QPlainTextEdit and a QTextEdit
// holding the same text. Each key goes through QTest::keyClick, so shortcut overrides run, and
// the event loop is processed after it, so the repaint is part of the time. The three views
// take turns key by key, so a busy machine slows them alike.
// Goal: one keystroke ≤ 1.2× QPlainTextEdit in the same run (counter "ratio"), with spell checking
// in the settings' language (argument 0), in "auto" (argument 1), where every paragraph's
// language is identified and the sheet mixes Czech, Slovak and English paragraphs, and with
// justified, hyphenated paragraphs (argument 2); on a sheet of paragraphs of a few sentences,
// of one sentence and of a few dozen.

#include "support/ScreenEditor.h"
#include "support/WidgetBenchmarks.h"
#include "BenchRatio.h"
#include "editor/EditorStyle.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int sheetUnits = 500000;
const QSize viewSize(1200, 900);

// How the sheet's text falls into paragraphs: the costs of a keystroke that grow with its
// paragraph show on long ones, those of each paragraph drawn on short ones.
enum class Paragraphs { Medium, Short, Long };

QString longSheet(int units, bool mixed, Paragraphs shape)
{
    const QString czech = QStringLiteral(
        "Když jsme v\u00A0neděli ráno vyšli z\u00A0domu, ležela na polích ještě mlha a\u00A0cesta "
        "k\u00A0lesu byla mokrá. Babička šla napřed, v\u00A0ruce košík, a\u00A0vyprávěla o\u00A0letech, "
        "kdy se v\u00A0údolí ještě mlelo obilí a\u00A0po řece plavily vory. **Nikdo** z\u00A0nás tehdy "
        "netušil, že tu cestu jdeme naposledy; _všechno_ vypadalo stejně jako každý jiný podzim. "
        "[[Kapitola 2]] pokračuje.");
    const QString slovak = QStringLiteral(
        "Keď sme v nedeľu ráno vyšli z domu, na poliach ešte ležala hmla a cesta k lesu bola mokrá. "
        "Stará mama išla vpredu s košíkom a rozprávala o časoch, keď sa v údolí ešte mlelo obilie.");
    const QString english = QStringLiteral(
        "When we left the house on Sunday morning, the fields were still covered in mist and the "
        "path to the woods was wet. Grandmother walked ahead with a basket, telling us about the "
        "years when the mill in the valley still ground the grain.");
    QStringList paragraphs = mixed ? QStringList{czech, slovak, english} : QStringList{czech};
    if (shape == Paragraphs::Short) {
        // A sentence a paragraph, as in dialogue.
        QStringList sentences;
        for (const QString& paragraph : std::as_const(paragraphs)) {
            for (const QString& sentence : paragraph.split(QStringLiteral(". "), Qt::SkipEmptyParts))
                sentences.append(sentence.endsWith(u'.') ? sentence : sentence + u'.');
        }
        paragraphs = sentences;
    } else if (shape == Paragraphs::Long) {
        for (QString& paragraph : paragraphs)
            paragraph = QStringList(12, paragraph).join(u' ');
    }
    const QString cycle = paragraphs.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n");
    QString text;
    text.reserve(units + cycle.size());
    text += QStringLiteral("# Podzim\n\n");
    while (text.size() < units)
        text += cycle;
    text.truncate(units);
    return text;
}

// What one keystroke costs, from the key event to the end of the repaint, in processor time
// of this thread: on a shared machine, waiting for a core counts against neither view.
double keystrokeMs(QWidget* target, Qt::Key key)
{
    const double start = BenchRatio::threadSeconds();
    QTest::keyClick(target, key, Qt::NoModifier);
    QCoreApplication::processEvents();
    return (BenchRatio::threadSeconds() - start) * 1000;
}

void placeCaret(QTextEdit* view, int position)
{
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(position);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
}

// The three views side by side, each in its own window of the same size.
struct Screens {
    QTemporaryDir folder;
    std::unique_ptr<LibraryStore> store;
    LibrarySheet* sheet = nullptr;
    std::unique_ptr<MarkdownEditor> editor;
    std::unique_ptr<QPlainTextEdit> plain;
    std::unique_ptr<QTextEdit> rich;

    // `automaticLanguage`: a sheet of Czech, Slovak and English paragraphs, spell-checked in
    // "auto"; `hyphenate`: justified paragraphs broken by the hyphenation patterns, as "Dělit
    // slova" lays them out.
    // `units`: the sheet's length; `withRichText`: a QTextEdit beside the two.
    explicit Screens(bool automaticLanguage, bool hyphenate = false, Paragraphs shape = Paragraphs::Medium,
                     int units = sheetUnits, bool withRichText = true)
    {
        if (automaticLanguage)
            Settings::instance().setValue(QStringLiteral("spellLanguage"), QStringLiteral("auto"));
        else
            Settings::instance().remove(QStringLiteral("spellLanguage"));
        const QString text = longSheet(units, automaticLanguage, shape);
        const QString root = folder.filePath(QStringLiteral("knihovna"));
        QDir().mkpath(root + QStringLiteral("/.vellora"));
        store = std::make_unique<LibraryStore>(root);
        sheet = new LibrarySheet(QStringLiteral("Román/Kapitola.md"), text, QDateTime::currentDateTime(),
                                 QDateTime::currentDateTime());
        store->setSheets({sheet});

        EditorStyle style = EditorStyle::fromSettings();
        style.hyphenate = hyphenate;
        style.justify = style.justify || hyphenate;
        editor = screenEditor(store.get(), sheet, QStringLiteral("Román"), style, viewSize);

        const QFont font = editor->textView()->font();
        plain = std::make_unique<QPlainTextEdit>();
        plain->setFont(font);
        plain->setPlainText(text);
        plain->resize(viewSize);
        plain->show();
        if (withRichText) {
            rich = std::make_unique<QTextEdit>();
            rich->setAcceptRichText(false);
            rich->setFont(font);
            rich->setPlainText(text);
            rich->resize(viewSize);
            rich->show();
        }

        QCoreApplication::processEvents();
        placeCaret(editor->textView(), units / 2);
        if (rich)
            placeCaret(rich.get(), units / 2);
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(units / 2);
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
        // Let the idle layout, the dictionaries and the first checks settle.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // Runs the event loop until the editor knows the height of every paragraph (its idle
    // work is done), for at most two minutes.
    void waitForLayout() const
    {
        const InvisiblesLayoutManager* layout = editor->textView()->layoutManager();
        const int blocks = editor->textView()->document()->blockCount();
        QElapsedTimer waited;
        waited.start();
        while (layout->laidOutBlockCount() < blocks && waited.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
    }

    ~Screens() { editor.reset(); }
};

struct Totals {
    double ours = 0;
    double plain = 0;
    double rich = 0;
};

void report(benchmark::State& state, const Totals& totals)
{
    const double keys = double(state.iterations());
    state.counters["ms_ours"] = totals.ours / keys;
    state.counters["ms_QPlainTextEdit"] = totals.plain / keys;
    state.counters["ms_QTextEdit"] = totals.rich / keys;
    state.counters["ratio"] = totals.ours / totals.plain;
    state.counters["ratio_QTextEdit"] = totals.ours / totals.rich;
    state.SetLabel("goal ≤ 1.2× QPlainTextEdit");
}

void BM_TypeOneCharacterInLongSheet(benchmark::State& state)
{
    Screens screens(state.range(0) == 1, state.range(0) == 2, Paragraphs(state.range(1)));
    Totals totals;
    for (auto _ : state) {
        const double ours = keystrokeMs(screens.editor->textView(), Qt::Key_A);
        state.SetIterationTime(ours / 1000);
        totals.ours += ours;
        totals.plain += keystrokeMs(screens.plain.get(), Qt::Key_A);
        totals.rich += keystrokeMs(screens.rich.get(), Qt::Key_A);
    }
    report(state, totals);
}
// First argument 1: the spelling language recognised per paragraph; 2: hyphenation on. Second
// argument: paragraphs of a few sentences (0), of one sentence (1), of a few dozen (2).
BENCHMARK(BM_TypeOneCharacterInLongSheet)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

void BM_TypeReturnAndBackspaceInLongSheet(benchmark::State& state)
{
    // A new paragraph moves every paragraph below it.
    Screens screens(state.range(0) == 1);
    Totals totals;
    for (auto _ : state) {
        double ours = keystrokeMs(screens.editor->textView(), Qt::Key_Return);
        ours += keystrokeMs(screens.editor->textView(), Qt::Key_Backspace);
        state.SetIterationTime(ours / 1000);
        totals.ours += ours;
        totals.plain += keystrokeMs(screens.plain.get(), Qt::Key_Return) +
                        keystrokeMs(screens.plain.get(), Qt::Key_Backspace);
        totals.rich += keystrokeMs(screens.rich.get(), Qt::Key_Return) +
                       keystrokeMs(screens.rich.get(), Qt::Key_Backspace);
    }
    report(state, totals);
}
BENCHMARK(BM_TypeReturnAndBackspaceInLongSheet)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);

// What a key and a page cost as the sheet grows: a letter, a new paragraph taken back, and a
// page down or up, each against a QPlainTextEdit holding the same text. Nothing of it may grow
// with the sheet: the figures of each size are to be read side by side.
void BM_KeyAndPageBySheetSize(benchmark::State& state)
{
    const int units = int(state.range(0));
    Screens screens(false, false, Paragraphs::Medium, units, false);
    screens.waitForLayout();
    QWidget* ours = screens.editor->textView();
    QWidget* plain = screens.plain.get();
    Totals letter;
    Totals paragraph;
    Totals page;
    int round = 0;
    for (auto _ : state) {
        const double key = keystrokeMs(ours, Qt::Key_A);
        const double newParagraph = keystrokeMs(ours, Qt::Key_Return) + keystrokeMs(ours, Qt::Key_Backspace);
        // Down and up by turns, so the caret stays in the middle of the sheet.
        const Qt::Key pageKey = round++ % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
        const double pageStep = keystrokeMs(ours, pageKey);
        state.SetIterationTime((key + newParagraph + pageStep) / 1000);
        letter.ours += key;
        paragraph.ours += newParagraph;
        page.ours += pageStep;
        letter.plain += keystrokeMs(plain, Qt::Key_A);
        paragraph.plain += keystrokeMs(plain, Qt::Key_Return) + keystrokeMs(plain, Qt::Key_Backspace);
        page.plain += keystrokeMs(plain, pageKey);
    }
    const double rounds = double(state.iterations());
    state.counters["units"] = units;
    state.counters["letter_ms"] = letter.ours / rounds;
    state.counters["letter_ratio"] = letter.ours / letter.plain;
    state.counters["paragraph_ms"] = paragraph.ours / rounds;
    state.counters["paragraph_ratio"] = paragraph.ours / paragraph.plain;
    state.counters["page_ms"] = page.ours / rounds;
    state.counters["page_ratio"] = page.ours / page.plain;
    state.SetLabel("ms: ours a key, Return and Backspace, a page; ratio: ours / QPlainTextEdit; "
                   "goal: flat across sizes");
}
BENCHMARK(BM_KeyAndPageBySheetSize)
    ->Arg(500000)
    ->Arg(4000000)
    ->Arg(16000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
