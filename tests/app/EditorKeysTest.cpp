/*
 * Presses the editor's keys in real windows and compares the text view, the find bar and the saved
 * files with what a writer would expect. Most tests make a sheet, show it in the main window and
 * send keys to whichever widget has the focus, so a focus that went astray fails the test as well.
 * Text on disk is read after a flush. The author marks are saved later, so their test moves the
 * fixture's clock forward before it looks. Tests that open several windows in turn release one
 * before they make the next.
 */
#include "app/MainWindowOnSheet.h"
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "platform/Clock.h"
#include "workspace/widgets/SheetWindowView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

// The editor's keys as a writer presses them in the main window: the find bar, undo and redo
// of a paste with its author mark, and Escape over the wiki-link completion. Each ends with
// what the library's files hold.
namespace {

// Starts with an empty window pointer; each test decides which sheet it shows and when.
class EditorKeysTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        library().start();
    }

    // Shows the main window on the sheet; answers its editor once the text has the keyboard.
    MarkdownEditor* show(LibrarySheet* shown) { return showMainWindowOn(window, *state, appServices, shown); }

    // A new sheet with the text, shown in the main window: its editor, or none.
    MarkdownEditor* showNew(const QString& text)
    {
        // Kept in the member so that the test can hand the same sheet to onDisk() afterwards.
        sheet = library().newSheet(QStringLiteral("Doručené"), text);
        return sheet ? show(sheet) : nullptr;
    }

    // Flushes first, so a change still waiting to be saved is included. A file that cannot be
    // opened gives an empty string, which fails against the non-empty texts compared here.
    QString onDisk(LibrarySheet* saved)
    {
        library().flushAll();
        QFile file(library().url(saved->relPath()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A negative position means the end of the text. The new cursor has no selection, so an
    // earlier one is dropped.
    static void caretAt(VelloraTextView* view, int position)
    {
        QTextCursor caret(view->document());
        caret.setPosition(position < 0 ? view->textSize() : position);
        view->setTextCursor(caret);
    }

    static QString selected(const VelloraTextView* view) { return view->textCursor().selectedText(); }
    static int selectionStart(const VelloraTextView* view) { return view->textCursor().selectionStart(); }

    // Goes to the focus widget and not to a named one, as a real keyboard does. A window of the
    // program must therefore be active with something focused in it.
    static void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // Holds one window at a time; tests with several rounds reset it at the end of each.
    std::unique_ptr<MainWindow> window;
    // The sheet last made by showNew() or by the test itself.
    LibrarySheet* sheet = nullptr;
};

TEST_F(EditorKeysTest, TheFindBarFindsStepsReplacesAndClosesOnTheMatch)
{
    const QString text = QStringLiteral("# Kos\n\nKos letí nad lesem. Malý kos zpívá.\n\nKOS spí.\n");
    MarkdownEditor* editor = showNew(text);
    ASSERT_NE(editor, nullptr);
    VelloraTextView* view = editor->textView();
    FindBar* bar = editor->findBar();
    // The caret stands before the third of the four matches, which fixes where the search has to
    // begin.
    caretAt(view, int(text.indexOf(u"Malý")));

    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar->findField());
    EXPECT_LE(bar->geometry().bottom(), view->geometry().top()) << "above the text, not over it";

    // Found as it is typed, from where the caret stood, regardless of case.
    QTest::keyClicks(bar->findField(), QStringLiteral("ko"));
    // "ko" is in Kos, Kos, kos and KOS. The first match from the caret on is the one in "kos
    // zpívá", hence 3 of 4.
    EXPECT_EQ(bar->matches().size(), 4);
    EXPECT_EQ(selectionStart(view), text.indexOf(u"kos zpívá"));
    EXPECT_EQ(bar->countText(), QStringLiteral("3 z 4"));
    EXPECT_EQ(view->findMatches().size(), 4) << "every match marked";
    // The field now holds "kos s", which fits only "KOS spí": the other three are followed by a
    // line end, an "l" and a "z".
    QTest::keyClicks(bar->findField(), QStringLiteral("s s"));
    EXPECT_EQ(bar->matches().size(), 1);
    EXPECT_EQ(selected(view), QStringLiteral("KOS s"));
    // Two backspaces bring back "kos" and its four matches. The first step below expects to arrive
    // at 4, so the selection must have returned to match 3 and not stayed on the last one.
    QTest::keyClick(bar->findField(), Qt::Key_Backspace);
    QTest::keyClick(bar->findField(), Qt::Key_Backspace);
    EXPECT_EQ(bar->matches().size(), 4);

    // Return, Shift+Return, F3 and Ctrl+G step through the matches, round the ends.
    const QList<std::pair<QList<std::pair<int, Qt::KeyboardModifiers>>, QString>> steps = {
        {{{Qt::Key_Return, Qt::NoModifier}}, QStringLiteral("4 z 4")},
        {{{Qt::Key_Return, Qt::NoModifier}}, QStringLiteral("1 z 4")},
        {{{Qt::Key_Return, Qt::ShiftModifier}}, QStringLiteral("4 z 4")},
        {{{Qt::Key_F3, Qt::NoModifier}, {Qt::Key_F3, Qt::NoModifier}}, QStringLiteral("2 z 4")},
        {{{Qt::Key_G, Qt::ControlModifier}}, QStringLiteral("3 z 4")},
        {{{Qt::Key_F3, Qt::ShiftModifier}, {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier}},
         QStringLiteral("1 z 4")},
    };
    // The count starts at 3. Return goes to 4 and then round to 1, Shift+Return back round to 4,
    // two F3 through 1 to 2, Ctrl+G to 3, and the two backward keys through 2 to 1. The rows
    // depend on one another, so their order matters.
    for (const auto& [keys, count] : steps) {
        SCOPED_TRACE(count.toStdString());
        for (const auto& [pressed, modifiers] : keys)
            key(pressed, modifiers);
        EXPECT_EQ(bar->countText(), count);
        // Lowered before comparing, because the matches differ in case.
        EXPECT_EQ(selected(view).toLower(), QStringLiteral("kos"));
        // Stepping selects in the text but leaves the keyboard in the find field, so that Return
        // can be pressed again.
        EXPECT_EQ(QApplication::focusWidget(), bar->findField());
    }

    // The case option narrows the matches to the typed case.
    QTest::mouseClick(bar->caseButton(), Qt::LeftButton);
    // Only the "kos" of "Malý kos" is written in lower case throughout.
    EXPECT_EQ(bar->matches().size(), 1);
    QTest::mouseClick(bar->caseButton(), Qt::LeftButton);
    EXPECT_EQ(bar->matches().size(), 4);

    // Replace: the selected match, then the next one is selected; one undo step.
    bar->replaceField()->setFocus();
    QTest::keyClicks(bar->replaceField(), QStringLiteral("drozd"));
    key(Qt::Key_Return);
    // Four matches less the replaced one. The text below shows that it was the heading's, three
    // letters from position 2, and the selection has moved on to the next "Kos".
    EXPECT_EQ(bar->matches().size(), 3);
    EXPECT_EQ(view->text(), QString(text).replace(2, 3, QStringLiteral("drozd")));
    EXPECT_EQ(selected(view), QStringLiteral("Kos"));
    view->undo();
    EXPECT_EQ(view->text(), text);

    // Picked out by its label among the bar's buttons.
    QPushButton* all = nullptr;
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Nahradit vše"))
            all = button;
    }
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(all->isVisible());
    QTest::mouseClick(all, Qt::LeftButton);
    const QString everyOne =
        QStringLiteral("# drozd\n\ndrozd letí nad lesem. Malý drozd zpívá.\n\ndrozd spí.\n");
    // The replacement goes in as typed for Kos, kos and KOS alike; it does not take over the
    // capitals of what it replaces.
    EXPECT_EQ(view->text(), everyOne);
    EXPECT_EQ(bar->countText(), QStringLiteral("Nahrazeno: 4"));
    EXPECT_EQ(onDisk(sheet), everyOne);
    view->undo();
    EXPECT_EQ(view->text(), text) << "replace all is one undo step";
    view->redo();
    EXPECT_EQ(view->text(), everyOne);
    // Back to the first text, which the checks at the end compare with the file.
    view->undo();

    // Escape closes the bar; the caret is back in the text at the match, the marks gone.
    bar->findField()->setFocus();
    // Selects a match, so that there is a known place for the caret to keep when the bar closes.
    key(Qt::Key_F3);
    const int match = selectionStart(view);
    key(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(selectionStart(view), match);
    EXPECT_TRUE(view->findMatches().isEmpty());
    // The typing, Return and Escape above went to the bar's fields, and every replacement was
    // undone, so the sheet must be as it was made.
    EXPECT_EQ(onDisk(sheet), text) << "nothing typed into the bar reached the sheet";
    EXPECT_EQ(sheet->content(), text);
}

// Two things can take Escape here, the bar and focus mode, and the bar comes first.
TEST_F(EditorKeysTest, CtrlFTakesTheSelectionAndEscapeInFocusModeClosesOnlyTheBar)
{
    const QString text = QStringLiteral("Jablko a hruška.\n\nJablko znovu.\n");
    MarkdownEditor* editor = showNew(text);
    ASSERT_NE(editor, nullptr);
    VelloraTextView* view = editor->textView();
    state->setFocusMode(true);
    QTextCursor selection = view->textCursor();
    // Anchor at 0 and caret at 6: exactly the six letters of "Jablko".
    selection.setPosition(0);
    selection.setPosition(6, QTextCursor::KeepAnchor);
    view->setTextCursor(selection);
    view->setFocus();

    key(Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = editor->findBar();
    EXPECT_EQ(bar->findField()->text(), QStringLiteral("Jablko"));
    // The word taken over is also selected in the field, so typing would replace it.
    EXPECT_EQ(bar->findField()->selectedText(), QStringLiteral("Jablko"));
    EXPECT_EQ(bar->countText(), QStringLiteral("1 z 2"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(state->focusMode()) << "the bar took Escape, not focus mode";
    // The same key again, now with the bar closed, reaches focus mode.
    key(Qt::Key_Escape);
    EXPECT_FALSE(state->focusMode());
    EXPECT_EQ(onDisk(sheet), text);
}

TEST_F(EditorKeysTest, TheFindBarFollowsTheTextTypedWhileItIsOpen)
{
    const QString text = QStringLiteral("les\n");
    MarkdownEditor* editor = showNew(text);
    ASSERT_NE(editor, nullptr);
    VelloraTextView* view = editor->textView();
    key(Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = editor->findBar();
    QTest::keyClicks(bar->findField(), QStringLiteral("les"));
    EXPECT_EQ(bar->matches().size(), 1);
    // The keyboard goes back to the text while the bar stays open with its search.
    view->setFocus();
    caretAt(view, -1);
    QTest::keyClicks(view, QStringLiteral("Les"));
    // Checked at once, before events run: the new word must not start a search within the
    // keystroke itself.
    EXPECT_EQ(bar->matches().size(), 1) << "not searched again on the keystroke";
    // The search comes a little later. The long limit is for a slow machine, and the wait ends as
    // soon as the second match, "Les", is found.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->matches().size() == 2; }, 60000));
    // The marks in the text must be renewed along with the bar's list.
    EXPECT_EQ(view->findMatches().size(), 2);
}

// A sheet window has no menu bar, and continuous reading shows a group in an editor of its
// own: the find keys reach the editor that has the keyboard all the same.
TEST_F(EditorKeysTest, TheFindKeysWorkInASheetWindowAndInContinuousReading)
{
    const QString text = QStringLiteral("# Most\n\nMost přes řeku, most přes potok.\n");
    sheet = library().newSheet(QStringLiteral("Doručené"), text);
    ASSERT_NE(sheet, nullptr);
    {
        // The block ends this window's life before the main window shows the same sheet, so the
        // keys below cannot land in it.
        SheetWindowView sheetWindow(library(), *state, *state, *state, sheet->relPath());
        sheetWindow.resize(600, 400);
        sheetWindow.show();
        sheetWindow.activateWindow();
        // The keys are sent to the program's focus widget, which exists only while one of its
        // windows is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheetWindow));
        auto* editor = sheetWindow.findChild<MarkdownEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->textView()->hasFocus(); }));
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(editor->findBar()->isVisible());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("most"));
        // Heading, start of the sentence and middle of it: three matches regardless of case, the
        // first one selected. F3 and Ctrl+G then lead to 3, and Shift+F3 back to 2.
        EXPECT_EQ(editor->findBar()->countText(), QStringLiteral("1 z 3"));
        key(Qt::Key_F3);
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(editor->findBar()->countText(), QStringLiteral("3 z 3"));
        key(Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(editor->findBar()->countText(), QStringLiteral("2 z 3"));
        key(Qt::Key_Escape);
        EXPECT_FALSE(editor->findBar()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor->textView());
    }

    MarkdownEditor* main = show(sheet);
    ASSERT_NE(main, nullptr);
    state->setComposeGroup(QStringLiteral("Doručené"));
    MarkdownEditor* composite = nullptr;
    // The reading view brings an editor of its own. It is told apart as a visible editor that is
    // not the one already shown, and may take a few turns of the event loop to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (MarkdownEditor* editor : window->findChildren<MarkdownEditor*>()) {
            if (editor != main && editor->isVisible())
                composite = editor;
        }
        return composite != nullptr;
    }));
    // Without this the keys would go to whichever editor had the focus before.
    composite->textView()->setFocus();
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(composite->findBar()->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("potok"));
    EXPECT_EQ(composite->findBar()->matches().size(), 1);
    EXPECT_EQ(composite->textView()->textCursor().selectedText(), QStringLiteral("potok"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(composite->findBar()->isVisible());
    // Ends the reading of the group before the file is compared; searching in either view changed
    // nothing.
    state->setComposeGroup(std::nullopt);
    EXPECT_EQ(onDisk(sheet), text);
}

// The bar takes the dark theme's colours, and so do its drawn symbols.
TEST_F(EditorKeysTest, TheFindBarIsDarkInTheNightTheme)
{
    // Set before the window is made, so that the editor and its bar are built with this theme.
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("night"));
    // Settings are shared by the tests of this program. The guard removes the value even when an
    // ASSERT leaves the test early.
    const auto daylight = qScopeGuard([] { Settings::instance().remove(QStringLiteral("editorTheme")); });
    MarkdownEditor* editor = showNew(QStringLiteral("Noc a den.\n"));
    ASSERT_NE(editor, nullptr);
    key(Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = editor->findBar();
    ASSERT_TRUE(bar->isVisible());
    // Gives the bar time to be laid out and painted before its picture is taken.
    QTest::qWait(50);
    const QImage shot = bar->grab().toImage();
    // Three pixels in from the right edge at half height, a spot meant to show the bar's
    // background and no control.
    const QColor background = shot.pixelColor(shot.width() - 3, shot.height() / 2);
    EXPECT_LT(background.lightness(), 100) << background.name().toStdString();
    // Picked out by its tool tip among the bar's tool buttons.
    QToolButton* closeButton = nullptr;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (button->toolTip() == QStringLiteral("Zavřít hledání (Esc)"))
            closeButton = button;
    }
    ASSERT_NE(closeButton, nullptr);
    const QImage close = closeButton->icon().pixmap(16, 16).toImage();
    int lightest = 0;
    for (int y = 0; y < close.height(); ++y) {
        for (int x = 0; x < close.width(); ++x) {
            // Counts pixels more than half opaque: the transparent ground and the faint edges say
            // nothing about the symbol's colour. A symbol with no such pixel leaves 0 and fails
            // too.
            if (close.pixelColor(x, y).alpha() > 128)
                lightest = std::max(lightest, close.pixelColor(x, y).lightness());
        }
    }
    EXPECT_GT(lightest, 160) << "the close symbol is drawn light on the dark bar";
}

// Follows the record of pasted text on disk through paste, undo and redo. The record and the view
// must agree with the text after each step.
TEST_F(EditorKeysTest, UndoThenRedoOfAPasteBringsBackItsAuthorMark)
{
    QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
    const QString text = QStringLiteral("# Deník\n\nPrvní věta.\n");
    // After a typed word, and as the sheet's first undo step.
    for (const QString& typed : {QStringLiteral("Moje "), QString()}) {
        SCOPED_TRACE(typed.isEmpty() ? "first step" : "after typing");
        MarkdownEditor* editor = showNew(text);
        ASSERT_NE(editor, nullptr);
        VelloraTextView* view = editor->textView();
        caretAt(view, -1);
        if (!typed.isEmpty())
            QTest::keyClicks(view, typed);
        QApplication::clipboard()->setText(QStringLiteral("Vložený řádek z webu."));
        key(Qt::Key_V, Qt::ControlModifier);
        const QString pasted = text + typed + QStringLiteral("Vložený řádek z webu.");

        // The record's file is named after the sheet's ID, not its title.
        const QString id = library().sheetID(sheet);
        const QString ledger =
            dir.filePath(QStringLiteral(".vellora/autorstvi/") + id + QStringLiteral(".json"));
        // Reads the record afresh at each call, as "kind:text" for each span. A missing file and
        // an empty record both give an empty list, so the check after undo accepts either.
        auto kinds = [&] {
            QFile file(ledger);
            QStringList found;
            if (file.open(QIODevice::ReadOnly)) {
                for (const QJsonValue& span : QJsonDocument::fromJson(file.readAll()).array())
                    found << span.toObject().value(QStringLiteral("kind")).toString() + u':' +
                                 span.toObject().value(QStringLiteral("text")).toString();
            }
            return found;
        };
        // The word typed before the paste must not appear: what the writer types is not recorded
        // as pasted.
        const QStringList marked{QStringLiteral("paste:Vložený řádek z webu.")};
        // The record follows a second after each change (the fixture's clock).
        Clock::advance(1000);
        ASSERT_EQ(kinds(), marked);

        key(Qt::Key_Z, Qt::ControlModifier);
        // The typed "Moje " stays, so typing and paste were not joined into one step.
        EXPECT_EQ(view->text(), text + typed) << "the paste is an undo step of its own";
        Clock::advance(1000);
        EXPECT_TRUE(kinds().isEmpty());
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(view->text(), pasted);
        Clock::advance(1000);
        EXPECT_EQ(kinds(), marked);
        EXPECT_EQ(view->authorRuns().ranges().size(), 1);
        // And again: the step keeps its mark however often it is undone and redone.
        key(Qt::Key_Z, Qt::ControlModifier);
        // Undone and redone with no clock step in between, so the mark must come back from the
        // undo step itself and not from a record written meanwhile.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        Clock::advance(1000);
        EXPECT_EQ(kinds(), marked);
        EXPECT_EQ(onDisk(sheet), pasted);
        // Released here because the next round shows a new sheet in a window of its own.
        window.reset();
    }
}

// Ctrl+F, a word, Tab, a replacement, Return: the keys of a replacement, in the order they are
// written.
TEST_F(EditorKeysTest, TabGoesFromTheFindTextToTheReplacementAndThenToTheButtons)
{
    const QString text = QStringLiteral("Kos letí. Kos spí.\n");
    MarkdownEditor* editor = showNew(text);
    ASSERT_NE(editor, nullptr);
    FindBar* bar = editor->findBar();
    // From the start of the text the first "Kos" is the match that Return replaces.
    caretAt(editor->textView(), 0);
    key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kos"));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), bar->replaceField());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Drozd"));
    key(Qt::Key_Return);
    // The second "Kos" stays: Return replaces one match, not all of them.
    EXPECT_EQ(editor->textView()->text(), QStringLiteral("Drozd letí. Kos spí.\n"));
    // Then every button of the bar, each once, before the keyboard leaves it.
    QList<QWidget*> visited;
    // Stops when the focus leaves the bar or comes back to a widget already seen. The limit of 12
    // only keeps the loop finite.
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!bar->isAncestorOf(focused) || visited.contains(focused))
            break;
        visited << focused;
    }
    QList<QWidget*> buttons;
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        // The find field's clear button is the field's own, reached by no Tab.
        if (button->isVisible() && button->isEnabled() && !qobject_cast<QLineEdit*>(button->parentWidget()))
            buttons << button;
    }
    // Equal numbers together with the check below mean that the two lists hold the same widgets. A
    // text field reached by Tab would raise the first number and fail.
    EXPECT_EQ(visited.size(), buttons.size());
    for (QWidget* button : std::as_const(buttons))
        EXPECT_TRUE(visited.contains(button)) << button->accessibleName().toStdString();
}

// The trash pill of a trashed sheet and the open find bar lie side by side: a click into the
// find field, where the pill once lay over it, types into the field and leaves the sheet in
// the trash.
TEST_F(EditorKeysTest, TheTrashPillStandsBelowTheOpenFindBar)
{
    // A narrower and a wider window, since the room for the pill beside or below the bar depends
    // on the width.
    for (const QSize& size : {QSize(1024, 700), QSize(1360, 850)}) {
        SCOPED_TRACE(size.width());
        LibrarySheet* trashed =
            library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# Staré\n\nText.\n"));
        ASSERT_NE(trashed, nullptr);
        // In the trash before it is selected, so that the window opens on a trashed sheet.
        library().trash(trashed);
        ASSERT_TRUE(trashed->trashed());
        state->setSelectedSheetID(trashed->id());
        window = std::make_unique<MainWindow>(*state, appServices);
        window->resize(size);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        MarkdownEditor* editor = nullptr;
        for (MarkdownEditor* shown : window->findChildren<MarkdownEditor*>()) {
            if (shown->isVisible())
                editor = shown;
        }
        ASSERT_NE(editor, nullptr);
        // Ctrl+F is sent to the focus widget, so the editor must have the keyboard first.
        editor->textView()->setFocus();
        key(Qt::Key_F, Qt::ControlModifier);
        FindBar* bar = editor->findBar();
        ASSERT_TRUE(bar->isVisible());
        // Lets the pill and the bar take their new places before they are measured.
        QTest::qWait(50);
        QWidget* pill = nullptr;
        for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("trashPill"))) {
            if (widget->isVisible())
                pill = widget;
        }
        ASSERT_NE(pill, nullptr);
        // The two widgets have different parents, so both rectangles are brought into the window's
        // coordinates before they are compared.
        const QRect pillArea(pill->mapTo(window.get(), QPoint()), pill->size());
        const QRect barArea(bar->mapTo(window.get(), QPoint()), bar->size());
        EXPECT_FALSE(pillArea.intersects(barArea));
        EXPECT_TRUE(window->rect().contains(pillArea));

        // A click where the field is drawn reaches the field, whatever lies there.
        const QPoint inField = bar->findField()->mapTo(window.get(), bar->findField()->rect().center());
        // Answers the topmost widget at that point, the one a real mouse would hit. Clicking the
        // field directly would pass even with the pill lying over it.
        QWidget* under = window->childAt(inField);
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under == bar->findField() || bar->findField()->isAncestorOf(under))
            << under->metaObject()->className();
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), inField));
        // Sent to whatever the click gave the focus to, so a click that went elsewhere leaves the
        // field empty.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("text"));
        EXPECT_EQ(bar->findField()->text(), QStringLiteral("text"));
        EXPECT_TRUE(trashed->trashed());

        // Closed, the bar gives the pill its place at the top back.
        key(Qt::Key_Escape);
        QTest::qWait(20);
        // The bar's area was measured while it was open. With the bar closed, the pill's top must
        // lie above that old lower edge.
        EXPECT_LT(pill->mapTo(window.get(), QPoint()).y(), barArea.bottom());
        window.reset();
    }
}

TEST_F(EditorKeysTest, EscapeClosesTheWikiLinkCompletionAndReturnThenInsertsNoTitle)
{
    // "Vrchol" contains "ch", so the two letters typed below have a title to complete to.
    LibrarySheet* peak = library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# Vrchol\n"));
    ASSERT_NE(peak, nullptr);
    const QString text = QStringLiteral("# Výlet\n\nCesta na ");
    MarkdownEditor* editor = showNew(text);
    ASSERT_NE(editor, nullptr);
    VelloraTextView* view = editor->textView();
    caretAt(view, -1);
    QTest::keyClicks(view, QStringLiteral("[[ch"));
    // The list appears after the typing, so it is waited for. Escape pressed too early would not
    // test it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->completionShown(); }, 60000));

    key(Qt::Key_Escape);
    EXPECT_FALSE(view->completionShown());
    // With the list closed, Return is an ordinary new line. It falls at the caret, between "ch"
    // and the closing brackets.
    key(Qt::Key_Return);
    // Leaves time for a title that might still be inserted late, which the comparison below would
    // then show.
    QTest::qWait(50);
    // The brackets closed as "[[" was typed stay behind the new line; no title came in.
    const QString typed = text + QStringLiteral("[[ch\n]]");
    EXPECT_EQ(view->text(), typed);
    EXPECT_EQ(onDisk(sheet), typed);
}

} // namespace

// Escape from any control of the bar, a button included, closes it and gives the editor its
// keys back: the next letter and Ctrl+Z reach the text.
TEST_F(EditorKeysTest, EscapeClosesTheFindBarFromEveryOneOfItsControls)
{
    const QString text = QStringLiteral("Kos letí. Kos spí.\n");
    MarkdownEditor* editor = showNew(text);
    ASSERT_NE(editor, nullptr);
    VelloraTextView* view = editor->textView();
    FindBar* bar = editor->findBar();
    // Both fields first, then the buttons. Unlike the Tab test, this takes every button without
    // asking whether it is visible or enabled.
    QList<QWidget*> controls = {bar->findField(), bar->replaceField()};
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QLineEdit*>(button->parentWidget()))
            controls << button;
    }
    for (QWidget* control : std::as_const(controls)) {
        SCOPED_TRACE(control->accessibleName().toStdString() + " " + control->metaObject()->className());
        // Each round starts from the same place, with the bar closed by the round before.
        caretAt(view, 0);
        key(Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kos"));
        control->setFocus(Qt::TabFocusReason);
        // A hidden or disabled widget would not take the focus, so this also proves that the
        // control can be reached while the bar is open.
        ASSERT_EQ(QApplication::focusWidget(), control);
        key(Qt::Key_Escape);
        EXPECT_FALSE(bar->isVisible());
        // Checked for each control in turn: the focus must return to the text and not stay on a
        // button that is now hidden.
        EXPECT_EQ(QApplication::focusWidget(), view);
    }
    caretAt(view, -1);
    // Sent to the focus widget, so the letter arrives in the text only if the last Escape gave the
    // keyboard back.
    key(Qt::Key_X);
    EXPECT_EQ(view->text(), text + u'x');
    key(Qt::Key_Z, Qt::ControlModifier);
    // One undo removes the "x" and nothing else, so the rounds above left no change in the text.
    EXPECT_EQ(view->text(), text);
}
