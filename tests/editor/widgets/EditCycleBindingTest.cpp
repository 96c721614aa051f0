/*
 * Drives a real editor widget together with the binding that links it to the library's sheets,
 * style check, revision marks and link handling. A test adds a sheet, shows it through the shared
 * inputs, then types, clicks or opens menus and looks at the view, the sheet and the store.
 * Delayed work runs on a clock and a runner the tests control: advancing the clock makes a pass
 * due, and finishing the runner delivers its result. Link completion is the exception and waits in
 * real time. Clicks on links are followed from the event loop, so those tests process events
 * before looking at the outcome.
 */
#include "../ManualRunner.h"
#include "support/LibraryFixture.h"

#include "editor/MarkdownHighlighter.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "platform/Clock.h"
#include "text/WikiLinks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// Underlines every "velmi" with the fix "dost".
class FillerCheck : public EditorStyleCheck {
public:
    QStringList rules(const EditorStyle&) const override { return {QStringLiteral("filler")}; }
    QList<Issue> analyze(const QString& text, const QStringList&) const override
    {
        QList<Issue> issues;
        // Searches again from one unit after the last hit, which is enough to end the loop since
        // indexOf gives -1 after the last "velmi". The finding and its fix share one range of 5
        // units, the length of the word.
        for (qsizetype at = text.indexOf(QStringLiteral("velmi")); at >= 0;
             at = text.indexOf(QStringLiteral("velmi"), at + 1)) {
            const TextRange range{int(at), 5};
            issues.append({QStringLiteral("filler"), range, QStringLiteral("Zbytečné slovo"), range,
                           QStringLiteral("dost")});
        }
        return issues;
    }
    bool isProofing(const QString&) const override { return false; }
};

// Reports the findings it is given, whatever the text.
class ListedCheck : public EditorStyleCheck {
public:
    // Filled by the test before the check runs. The ranges are not compared with the text, so a
    // test can list an empty one or one that reaches past the end.
    QList<Issue> issues;
    QStringList rules(const EditorStyle&) const override { return {QStringLiteral("listed")}; }
    QList<Issue> analyze(const QString&, const QStringList&) const override { return issues; }
    bool isProofing(const QString&) const override { return false; }
};

// Separators have no text of their own to compare, so they are written as "---" and the whole
// layout of a menu can be checked as one list.
QStringList titles(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions())
        result << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return result;
}

// Keeps one editor, its binding and the inputs they were last given. Tests change fields of inputs
// before calling show(), or call editor->apply(inputs) again to bring a later change into the
// view.
class EditCycleBindingTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // Set before the editor exists, so that no delay is started on the system's time.
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        editor = std::make_unique<MarkdownEditor>(inputs.style);
        binding = EditCycleBinding::attach(editor.get());
        // Both checks share one runner, so finishAll() completes whatever either of them has
        // started.
        binding->cycle().styleCheck().setRunner(&runner);
        binding->cycle().revisionMarks().setRunner(&runner);
        editor->resize(800, 500);
        editor->show();
        // Caret rectangles, clicks and grabbed images need a window that is really shown, so the
        // setup stops here if it does not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override
    {
        // The editor goes first, while the clock is still the tests' own. It must not be left to
        // the destructor either: members are destroyed in reverse order, so the runner its checks
        // point to would be gone before it.
        editor.reset();
        Clock::useSystemTime();
    }

    void show(LibrarySheet* sheet)
    {
        inputs.sheet = sheet;
        inputs.store = store.get();
        // Passes an edit made in the view on to the store, as the application would.
        inputs.onEdit = [this](LibrarySheet* edited) { store->contentChanged(edited); };
        editor->apply(inputs);
    }

    // Inserts at any position and leaves the caret behind the new text. An empty text changes
    // nothing and just moves the caret.
    void typeAt(int position, const QString& text)
    {
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(position);
        // As typing does, through the view's own cursor (keyClicks knows no accented keys).
        cursor.insertText(text);
        view()->setTextCursor(cursor);
    }

    VelloraTextView* view() const { return editor->textView(); }

    MarkdownEditor::Inputs inputs;
    std::unique_ptr<MarkdownEditor> editor;
    // Not owned here and valid as long as the editor is; a test that destroys the editor must not
    // use it afterwards.
    EditCycleBinding* binding = nullptr;
    ManualRunner runner;
};

TEST_F(EditCycleBindingTest, LoadedAuthorshipAndRevisionMarksReachTheView)
{
    const QString text = QStringLiteral("Ráno. Věta od asistenta.");
    writeFile(QStringLiteral("Doručené/List.md"), text.toUtf8());
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), text);
    // "Ráno. " is six units, so the assistant's sentence starts at 6. The span carries its text as
    // well as its start.
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 6, QStringLiteral("Věta od asistenta.")}});
    // The revision starts from the text as it is now, which is why the first pass below finds no
    // insertions.
    store->startRevision(sheet);

    show(sheet);
    ASSERT_EQ(view()->authorRuns().ranges().size(), 1);
    EXPECT_EQ(view()->authorRuns().ranges().first().start, 6);
    Clock::advance(RevisionMarks::afterKeyChangeMs);
    runner.finishAll();
    EXPECT_TRUE(view()->revisionInserts().isEmpty());

    // Seven units go in before the assistant's sentence, which moves it from 6 to 13.
    typeAt(5, QStringLiteral(" Ticho."));
    EXPECT_EQ(sheet->content(), QStringLiteral("Ráno. Ticho. Věta od asistenta."));
    Clock::advance(RevisionMarks::afterEditMs);
    runner.finishAll();
    ASSERT_EQ(view()->revisionInserts().size(), 1);
    // Trimmed because the comparison may count either the space before or the one after the new
    // word as inserted; both describe the same edit.
    EXPECT_EQ(sheet->content()
                  .mid(view()->revisionInserts().first().location, view()->revisionInserts().first().length)
                  .trimmed(),
              QStringLiteral("Ticho."));

    // The assistant's text moved with the typing; the record follows it a second later.
    Clock::advance(1000);
    EXPECT_EQ(store->authorship(sheet),
              (QList<AuthorSpan>{{QStringLiteral("ai"), 13, QStringLiteral("Věta od asistenta.")}}));
}

TEST_F(EditCycleBindingTest, AuthorMarksAreSavedASecondAfterTheyChange)
{
    writeFile(QStringLiteral("Doručené/List.md"), "Moje věta. Cizí věta.");
    LibrarySheet* sheet =
        addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Moje věta. Cizí věta."));
    show(sheet);

    // A paste marks its text; the record follows a second later.
    view()->markAuthorship(QStringLiteral("paste"), {11, 10});
    // One millisecond short of the delay nothing is stored yet, and the next one completes it; the
    // two steps pin the second exactly.
    Clock::advance(999);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
    Clock::advance(1);
    EXPECT_EQ(store->authorship(sheet),
              (QList<AuthorSpan>{{QStringLiteral("paste"), 11, QStringLiteral("Cizí věta.")}}));

    // Deleting all the pasted text saves an empty list a second after the edit.
    QTextCursor cursor = view()->textCursor();
    // From 10 to 21 takes the space before the pasted sentence too, so no part of the marked run
    // at 11 is left.
    cursor.setPosition(10);
    cursor.setPosition(21, QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
    QTest::keyClick(view(), Qt::Key_Backspace);
    EXPECT_EQ(sheet->content(), QStringLiteral("Moje věta."));
    Clock::advance(999);
    // The old record stays in place until the delay has passed, even though its text is already
    // gone.
    EXPECT_EQ(store->authorship(sheet).size(), 1);
    Clock::advance(1);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
}

TEST_F(EditCycleBindingTest, StyleFixAppliesOnlyWhileItsTextStandsAtItsRange)
{
    FillerCheck check;
    binding->cycle().styleCheck().setChecker(&check);
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Je velmi pozdě."));
    show(sheet);
    Clock::advance(InlineStyleCheck::afterLoadMs);
    runner.finishAll();
    ASSERT_EQ(binding->cycle().styleCheck().lastIssues().size(), 1);
    EXPECT_EQ(
        view()->layoutManager()->marks(InvisiblesLayoutManager::MarkLayer::StyleUnderline).ranges().size(),
        1);

    QMenu menu;
    binding->addIssueItems(&menu, 5);
    ASSERT_GE(menu.actions().size(), 2);
    // The first item is the fix and carries what applyFix needs in its data; the second shows the
    // message and cannot be chosen.
    const QVariant fix = menu.actions().first()->data();
    EXPECT_FALSE(menu.actions().at(1)->isEnabled());

    // Typed just before choosing the fix: the range now holds other text.
    typeAt(0, QStringLiteral("Už "));
    // The three typed units moved "velmi" from 3 to 6, so the old range {3, 5} now covers "Je ve".
    // The stored fix no longer fits and is refused without touching the text.
    EXPECT_FALSE(binding->applyFix(fix));
    EXPECT_EQ(sheet->content(), QStringLiteral("Už Je velmi pozdě."));

    // After the next check the offered fix fits again and applies as one undoable edit.
    Clock::advance(InlineStyleCheck::afterEditMs);
    runner.finishAll();
    QMenu fresh;
    // Position 8 is inside the word's new range, 6 to 11.
    binding->addIssueItems(&fresh, 8);
    ASSERT_FALSE(fresh.actions().isEmpty());
    EXPECT_TRUE(binding->applyFix(fresh.actions().first()->data()));
    EXPECT_EQ(sheet->content(), QStringLiteral("Už Je dost pozdě."));
    // The finding goes as soon as its fix is applied, without waiting for another check.
    EXPECT_TRUE(binding->cycle().styleCheck().lastIssues().isEmpty());
    view()->undo();
    EXPECT_EQ(sheet->content(), QStringLiteral("Už Je velmi pozdě."));
}

TEST_F(EditCycleBindingTest, TypewriterKeepsTheCaretLineInTheMiddle)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("Řádek %1").arg(i));
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/Dlouhý.md"), lines.join(QLatin1Char('\n')));
    inputs.typewriter = true;
    show(sheet);
    view()->layoutManager()->ensureAllLaidOut();

    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(int(sheet->content().indexOf(QStringLiteral("Řádek 120"))));
    view()->setTextCursor(cursor);
    // Called directly, so the scroll position can be read on the next line without waiting for
    // events.
    binding->centerCaret(false);
    const int middle = view()->viewport()->height() / 2;
    EXPECT_NEAR(view()->cursorRect().center().y(), middle, 2);

    // Already in the middle: no scrolling at all.
    const int value = view()->verticalScrollBar()->value();
    binding->centerCaret(false);
    EXPECT_EQ(view()->verticalScrollBar()->value(), value);
}

TEST_F(EditCycleBindingTest, ClickedWikiLinkIsFollowed)
{
    const QString text = QStringLiteral("Viz [[Nová postava]] a dál.");
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), text);
    QList<std::pair<QString, LibrarySheet*>> opened;
    binding->setLinkOpener([&](const QString& title, LibrarySheet* source) {
        opened.append({title, source});
    });
    show(sheet);

    const int inLink = int(text.indexOf(QStringLiteral("postava")));
    ASSERT_TRUE(binding->linkAt(inLink).has_value());
    EXPECT_EQ(WikiLinks::title(*binding->linkAt(inLink)), QStringLiteral("Nová postava"));
    EXPECT_FALSE(binding->linkAt(1).has_value());
    EXPECT_FALSE(binding->followLinkAt(1));

    // A plain click on the link's text follows it once the view has handled the click.
    QTextCursor cursor(view()->document());
    cursor.setPosition(inLink + 1);
    // cursorRect is the thin caret between two characters; two pixels to the right the click falls
    // on the letter after it, inside the link.
    const QPoint point = view()->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // The link is followed after the click itself has been handled, so the opener's record is
    // filled once events have run.
    QCoreApplication::processEvents();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first, QStringLiteral("Nová postava"));
    EXPECT_EQ(opened.first().second, sheet);

    // A click outside any link, or with a modifier, follows nothing.
    cursor.setPosition(2);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view()->cursorRect(cursor).center());
    cursor.setPosition(inLink + 1);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view()->cursorRect(cursor).center());
    QCoreApplication::processEvents();
    // Still one from the first click: neither the click in "Viz" nor the one with Shift has added
    // to it.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(EditCycleBindingTest, HiddenMarksTakeNoWidthOutsideTheCaretsParagraph)
{
    const QString text = QStringLiteral("Ráno **tučně** dál.\n\nVečer **zase** dál.");
    inputs.style.hideMarkup = true;
    show(addSheet(QStringLiteral("Doručené/Značky.md"), text));
    InvisiblesLayoutManager* layout = view()->layoutManager();
    const int first = int(text.indexOf(QStringLiteral("**")));
    // The search starts at the line break, so it finds the opening mark of the second paragraph
    // and not the closing one of the first.
    const int second = int(text.indexOf(QStringLiteral("**"), text.indexOf(u'\n')));
    // Measures both asterisks of a mark, from the left edge of the first to the right edge of the
    // second. Hidden ones come to almost nothing, not to exactly zero, hence the limit of 0.5.
    const auto width = [&](int at) { return layout->characterRight(at + 1) - layout->characterLeft(at); };

    // The caret opens at the end of this short text, in the second paragraph.
    EXPECT_LT(width(first), 0.5);
    EXPECT_GT(width(second), 4);

    typeAt(3, QString());
    QTextCursor caret = view()->textCursor();
    caret.setPosition(3);
    view()->setTextCursor(caret);
    EXPECT_GT(width(first), 4);
    EXPECT_LT(width(second), 0.5);
    EXPECT_EQ(view()->text(), text) << "hiding never changes the text";

    // Typing keeps the paragraph it happens in shown.
    typeAt(second - 2, QStringLiteral("x"));
    EXPECT_GT(width(second + 1), 4);

    // Off again: every mark shows.
    inputs.style.hideMarkup = false;
    // The changed style reaches the view through apply(). The caret is in the second paragraph, so
    // the first one's marks can show just because hiding is off.
    editor->apply(inputs);
    EXPECT_GT(width(first), 4);
}

TEST_F(EditCycleBindingTest, FocusDimmingDimsEveryRun)
{
    // One paragraph with each kind of inline style, since a style that sets its own colour could
    // escape the dimming. The caret opens at the end, in the second paragraph, which leaves this
    // one dimmed.
    const QString text = QStringLiteral("Obyčejné *kurzíva* ~~škrt~~ `kód` **tučné** "
                                        "[odkaz](https://example.org) [[Jiný list]].\n\nZde je kurzor.");
    inputs.style.theme = QStringLiteral("light");
    inputs.focusMode = true;
    // A caret without width draws nothing, so it cannot be taken for a dark pixel of text.
    view()->setCursorWidth(0);
    show(addSheet(QStringLiteral("Doručené/Soustředění.md"), text));
    binding->refresh();
    QCoreApplication::processEvents();
    const QImage image = view()->viewport()->grab().toImage();
    const InvisiblesLayoutManager::LineBox line = view()->layoutManager()->lineBox(0);
    // The line box is in the coordinates of the whole text; taking off the scroll position turns
    // it into those of the grabbed viewport.
    const QRect dimmed = line.used.translated(0, -view()->verticalScrollBar()->value()).toAlignedRect();
    const QColor paper = image.pixelColor(2, 2);
    int darkest = 255;
    for (int y = dimmed.top(); y <= dimmed.bottom(); ++y) {
        for (int x = dimmed.left(); x <= dimmed.right(); ++x) {
            // The box is widened to whole pixels and may reach past the edge of the image.
            if (image.rect().contains(x, y))
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    // Text at 0.22 of its colour on the paper leaves every pixel of the line light.
    EXPECT_GT(darkest, qGray(paper.rgb()) * 0.6) << "some run of the dimmed paragraph kept its strength";
}

TEST_F(EditCycleBindingTest, OpeningInTypewriterModeCentresTheCaretLine)
{
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines.append(QStringLiteral("Ř%1").arg(i % 10));
    inputs.typewriter = true;
    show(addSheet(QStringLiteral("Doručené/Psací stroj.md"), lines.join(u'\n')));
    // The check below rests on this: with the caret on the last line, that line can reach the
    // middle only if there is room to scroll below the text.
    ASSERT_EQ(view()->textCursor().position(), int(view()->text().size())) << "a short text opens at its end";
    // No call to centre the caret is made here; opening has to bring it about by itself once
    // events have run.
    QCoreApplication::processEvents();
    EXPECT_NEAR(view()->cursorRect().center().y(), view()->viewport()->height() / 2, 2);
}

TEST_F(EditCycleBindingTest, CodeIsNotSpellChecked)
{
    const QString text = QStringLiteral("Přijel domůů, `domůů` a\n\n```\ndomůů\n```\n");
    view()->setSpellLanguage(QStringLiteral("cs"));
    show(addSheet(QStringLiteral("Doručené/Kód.md"), text));
    InvisiblesLayoutManager* layout = view()->layoutManager();
    // The same misspelt word stands in prose, in inline code and in a code block. Finding it in
    // the prose shows that checking is on, without which the two negative checks would prove
    // nothing.
    EXPECT_TRUE(layout->misspellingAt(int(text.indexOf(QStringLiteral("domůů"))) + 1));
    // The search includes the backtick, or the line break below, to reach the right occurrence;
    // adding 2 steps past it and into the word.
    EXPECT_FALSE(layout->misspellingAt(int(text.indexOf(QStringLiteral("`domůů"))) + 2)) << "inline code";
    EXPECT_FALSE(layout->misspellingAt(int(text.indexOf(QStringLiteral("\ndomůů"))) + 2)) << "code block";
}

TEST_F(EditCycleBindingTest, DestroyingTheEditorWhileAClickIsPendingFollowsNothing)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Viz [[Jiný]]."));
    int opened = 0;
    binding->setLinkOpener([&](const QString&, LibrarySheet*) { ++opened; });
    show(sheet);
    QTextCursor cursor(view()->document());
    // Position 7 is inside "Jiný", so this click would open the link if the editor lived on.
    cursor.setPosition(7);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view()->cursorRect(cursor).center());
    // The binding lets go of the views before they go down with the editor.
    editor.reset();
    // Runs whatever the click left queued. It must neither reach the destroyed views nor call the
    // opener.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0);
}

TEST_F(EditCycleBindingTest, ContextMenuPutsTheFindingsAtTheClickAboveTheStandardItems)
{
    const QString text = QStringLiteral("Ráno šel ven a pak domů.");
    ListedCheck check;
    using Issue = EditorStyleCheck::Issue;
    const TextRange word{5, 3}; // "šel"
    // The first four share one word, to show what is listed and in what order. A fix needs both a
    // range and a replacement: the second has a replacement but no range and so gives just its
    // message. An empty fix range, as in the first, means an insertion.
    check.issues = {
        Issue{QStringLiteral("comma"), word, QStringLiteral("Chybí čárka"), TextRange{8, 0},
              QStringLiteral(", ")},
        Issue{QStringLiteral("filler"), word, QStringLiteral("Jen zpráva"), std::nullopt,
              QStringLiteral("x")},
        Issue{QStringLiteral("grammar"), word, QStringLiteral("Slovo"), word, QStringLiteral("  vyšel ")},
        Issue{QStringLiteral("fourth"), word, QStringLiteral("Čtvrtá"), std::nullopt, std::nullopt},
        Issue{QStringLiteral("empty"), TextRange{6, 0}, QStringLiteral("Prázdná"), std::nullopt,
              std::nullopt},
        Issue{QStringLiteral("past"), TextRange{20, 3}, QStringLiteral("Za koncem"), TextRange{22, 9},
              QStringLiteral("z")},
    };
    binding->cycle().styleCheck().setChecker(&check);
    show(addSheet(QStringLiteral("Doručené/List.md"), text));
    Clock::advance(InlineStyleCheck::afterLoadMs);
    runner.finishAll();

    struct Case {
        int position;
        QStringList items;
    };
    // Three findings at most are listed, so the fourth at the same word is missing. The label of a
    // fix shows its replacement without the outer spaces, and one that inserts a comma has wording
    // of its own.
    const QStringList firstThree = {QStringLiteral("Doplnit čárku"), QStringLiteral("Chybí čárka"),
                                    QStringLiteral("Jen zpráva"),    QStringLiteral("Opravit na „vyšel“"),
                                    QStringLiteral("Slovo"),         QStringLiteral("---"),
                                    QStringLiteral("Standard")};
    // "šel" covers 5 to 7. Position 8 still belongs to it, as a caret right after the word does,
    // while 4 and 9 do not. At 21 the fix would end at 31 in a text of 24 units, so it is not
    // offered.
    const QList<Case> cases = {
        {5, firstThree}, // the first character
        {7, firstThree}, // the last character
        {8, firstThree}, // just after the end
        {9, {QStringLiteral("Standard")}},
        {4, {QStringLiteral("Standard")}},
        // A fix that reaches past the end of the text offers only its message.
        {21, {QStringLiteral("Za koncem"), QStringLiteral("---"), QStringLiteral("Standard")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        QMenu menu;
        // Added first, as the view does with its own items, so that the findings have to be put
        // above it and not just appended.
        menu.addAction(QStringLiteral("Standard"));
        binding->addIssueItems(&menu, c.position);
        EXPECT_EQ(titles(menu), c.items);
    }

    // The fix with spaces inserts them, as one undoable edit, and the caret follows it.
    QMenu menu;
    binding->addIssueItems(&menu, 6);
    // Index 3 is the fix of the third finding, after the fix and message of the first and the
    // message of the second.
    menu.actions().at(3)->trigger();
    // The label was trimmed but the replacement is not: all eight units of "  vyšel " take the
    // place of "šel", between the two spaces that were already there. The caret ends at 5 + 8.
    EXPECT_EQ(view()->text(), QStringLiteral("Ráno   vyšel  ven a pak domů."));
    EXPECT_EQ(view()->textCursor().position(), 5 + 8);
    EXPECT_TRUE(binding->cycle().styleCheck().lastIssues().isEmpty());
    view()->undo();
    EXPECT_EQ(view()->text(), text);
}

TEST_F(EditCycleBindingTest, ContextMenuOfTheViewShowsTheFindingsFirst)
{
    ListedCheck check;
    check.issues = {EditorStyleCheck::Issue{QStringLiteral("comma"), TextRange{0, 4},
                                            QStringLiteral("Chybí čárka"), TextRange{4, 0},
                                            QStringLiteral(", ")}};
    binding->cycle().styleCheck().setChecker(&check);
    show(addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Ráno šel ven.")));
    Clock::advance(InlineStyleCheck::afterLoadMs);
    runner.finishAll();
    QTextCursor at(view()->document());
    at.setPosition(2);
    // The view builds the menu for the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(view()->buildContextMenu(view()->cursorRect(at).center()));
    // The fix, its message, the separator and at least one standard item.
    ASSERT_GE(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Doplnit čárku"));
    EXPECT_TRUE(menu->actions().at(2)->isSeparator());
}

TEST_F(EditCycleBindingTest, OnlyWebAndMailLinksAreHandedToTheDesktop)
{
    // Mixes links that may be opened with a local file, a script and a wiki link, so that the
    // choice is seen to rest on the scheme and not on the Markdown form. One address stands bare
    // in the text.
    const QString text = QStringLiteral("A [web](https://example.org/a) b [soubor](file:///etc/passwd) "
                                        "c [skript](javascript:alert(1)) d https://vellora.cz/x. e "
                                        "[pošta](mailto:autor@example.org) f [[Jiný]]");
    QList<QUrl> opened;
    binding->setUrlOpener([&](const QUrl& url) { opened << url; });
    binding->setLinkOpener([](const QString&, LibrarySheet*) {});
    show(addSheet(QStringLiteral("Doručené/Odkazy.md"), text));
    struct Case {
        const char* at;
        const char* url; // empty: nothing opened
    };
    // Each text is looked up by its first occurrence and tested one unit further in. "x. e" thus
    // tests the full stop after the bare address, which is not part of it; the link's label and
    // its address both open the same target.
    const QList<Case> cases = {
        {"web]", "https://example.org/a"},
        {"example.org/a", "https://example.org/a"},
        {"soubor", ""},
        {"skript", ""},
        {"vellora.cz", "https://vellora.cz/x"},
        {"x. e", ""},
        {"pošta", "mailto:autor@example.org"},
        {" b ", ""},
        {"Jiný", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        opened.clear();
        const int position = int(text.indexOf(QString::fromUtf8(c.at))) + 1;
        const bool handled = binding->openWebLinkAt(position);
        // The return value tells whether something was opened, so a refused link reports false
        // just as plain text does.
        EXPECT_EQ(handled, *c.url != 0);
        EXPECT_EQ(opened, *c.url ? QList<QUrl>{QUrl(QString::fromUtf8(c.url))} : QList<QUrl>());
    }

    // Opened by a click with Ctrl; a plain click only places the caret.
    opened.clear();
    QTextCursor cursor(view()->document());
    // The first "web" is the label of the first link, so both clicks land on a link that can be
    // opened, and the key held is the one difference between them.
    cursor.setPosition(int(text.indexOf(QStringLiteral("web"))) + 1);
    const QPoint point = view()->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
}

TEST_F(EditCycleBindingTest, TextTypedAfterAPastedRunIsTheAuthorsOwn)
{
    show(addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Začátek ")));
    QTextCursor cursor = view()->textCursor();
    cursor.movePosition(QTextCursor::End);
    view()->setTextCursor(cursor);
    auto* pasted = new QMimeData;
    pasted->setText(QStringLiteral("vložené"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(pasted);
    view()->paste();
    QTest::keyClicks(view(), QStringLiteral(" moje"));
    const QList<MarkedRanges<QString>::Range> runs = view()->authorRuns().ranges();
    ASSERT_EQ(runs.size(), 1);
    // "Začátek " is eight units and "vložené" seven, so the pasted run is 8 to 15. Typing right at
    // its end must not make it longer.
    EXPECT_EQ(runs.first().start, 8);
    EXPECT_EQ(runs.first().length, 7);
    // The typed word carries no mark and no tooltip in the styled runs either.
    const QTextBlock block = view()->document()->firstBlock();
    for (const QTextLayout::FormatRange& range : view()->layoutManager()->blockRuns(block)) {
        // Runs that end by 15 belong to the old or the pasted text. One that reached from there
        // into the typed word would be checked and would fail.
        if (range.start + range.length <= 15)
            continue;
        EXPECT_FALSE(range.format.hasProperty(MarkdownHighlighter::AuthorProperty));
        EXPECT_TRUE(range.format.toolTip().isEmpty());
        EXPECT_FALSE(range.format.isAnchor());
    }
}

} // namespace

namespace {

// Keys as the desktop delivers them: to the open list while it has the keyboard grab, which
// hands them on to the editor, else to the editor.
void typeKey(QWidget* view, Qt::Key key)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : view, key, Qt::NoModifier);
}

void typeText(QWidget* view, const QString& text)
{
    // The list can open or close with any character, so the receiver is looked up again for each
    // one.
    for (QChar c : text) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClicks(popup ? popup : view, QString(c));
    }
}

// Adds two titles that share the word "Kapitola" and opens a third, empty sheet to type in, so a
// typed prefix can fit both titles, one or none.
class WikiLinkCompletionTest : public EditCycleBindingTest {
protected:
    void SetUp() override
    {
        // Creates the store, the editor and the binding that the lines below use.
        EditCycleBindingTest::SetUp();
        addSheet(QStringLiteral("Doručené/Kapitola první.md"), QStringLiteral("# Kapitola první\n"));
        addSheet(QStringLiteral("Doručené/Kapitola sedmá, ve které se všechno vysvětlí.md"),
                 QStringLiteral("# Kapitola sedmá, ve které se všechno vysvětlí\n"));
        sheet = addSheet(QStringLiteral("Doručené/List.md"), QString());
        show(sheet);
        view()->setFocus();
    }

    // Looked up on each call and null as long as the view has no completer, which listShown()
    // treats as no list.
    QAbstractItemView* list() const
    {
        auto* completer = view()->findChild<QCompleter*>();
        return completer ? completer->popup() : nullptr;
    }
    bool listShown() const { return list() && list()->isVisible(); }

    LibrarySheet* sheet = nullptr;
};

TEST_F(WikiLinkCompletionTest, AnUnmatchedTitleLeavesNoListToTakeReturn)
{
    typeText(view(), QStringLiteral("Viz [["));
    // The list opens after a typing pause measured in real time, so this waits for it; advancing
    // the tests' clock plays no part here.
    QTRY_VERIFY(listShown());
    typeText(view(), QStringLiteral("Xyz"));
    // Filtered with each key, not after the typing pause: nothing matches, so no list.
    EXPECT_FALSE(listShown());
    // Waits past the pause, in case its timer would open the list again with nothing to offer.
    QTest::qWait(EditCycle::completionDelayMs + 100);
    EXPECT_FALSE(listShown());
    QTextCursor end = view()->textCursor();
    // Steps over whatever stands after the caret, so that the next words and the Return are typed
    // outside the link.
    end.movePosition(QTextCursor::End);
    view()->setTextCursor(end);
    typeText(view(), QStringLiteral(" dal"));
    typeKey(view(), Qt::Key_Return);
    typeText(view(), QStringLiteral("Druhy radek"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view()->text().contains(QStringLiteral("Kapitola")));
    EXPECT_TRUE(view()->text().endsWith(QStringLiteral(" dal\nDruhy radek"))) << view()->text().toStdString();
    EXPECT_TRUE(view()->text().startsWith(QStringLiteral("Viz [[Xyz"))) << view()->text().toStdString();
}

TEST_F(WikiLinkCompletionTest, TheListFollowsTheCaretAndEscapeClosesIt)
{
    typeText(view(), QStringLiteral("Viz [["));
    QTRY_VERIFY(listShown());
    // Three sheets were added and two are offered; typing on to "Kapitola p" then leaves one.
    EXPECT_EQ(list()->model()->rowCount(), 2);
    // As wide as the longest title, within the editor.
    EXPECT_GE(list()->width(), list()->sizeHintForColumn(0));
    EXPECT_LE(list()->width(), view()->width());
    typeText(view(), QStringLiteral("Kapitola p"));
    ASSERT_TRUE(listShown());
    EXPECT_EQ(list()->model()->rowCount(), 1);
    typeKey(view(), Qt::Key_Escape);
    EXPECT_FALSE(listShown());
    typeKey(view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // With the list closed by Escape, Return is a line break in the text and does not choose the
    // title that was offered.
    EXPECT_TRUE(view()->text().contains(QStringLiteral("[[Kapitola p\n"))) << view()->text().toStdString();

    // Open again, then the caret leaves the link: the list goes, and Return is a new line.
    view()->setText(QStringLiteral("Viz "));
    QTextCursor end = view()->textCursor();
    end.movePosition(QTextCursor::End);
    view()->setTextCursor(end);
    typeText(view(), QStringLiteral("[[Kap"));
    // Ctrl+Space opens the list at once, so it can be checked on the next line without waiting for
    // the pause.
    QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(listShown());
    QTextCursor start = view()->textCursor();
    start.setPosition(1);
    // Moving the caret out of the link is enough to close the list; no key is typed in between.
    view()->setTextCursor(start);
    EXPECT_FALSE(listShown());
    typeKey(view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view()->text().contains(QStringLiteral("Kapitola")));

    // Chosen with Return while the caret stands in the link, the title goes in.
    view()->setText(QString());
    typeText(view(), QStringLiteral("[[Kapitola s"));
    QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(listShown());
    typeKey(view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Choosing replaces the typed "Kapitola s" with the whole title and leaves the link closed
    // with exactly one pair of brackets.
    EXPECT_EQ(view()->text(), QStringLiteral("[[Kapitola sedmá, ve které se všechno vysvětlí]]"));
}

} // namespace
