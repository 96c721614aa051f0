#include "../ManualRunner.h"
#include "support/LibraryFixture.h"

#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "platform/Clock.h"
#include "text/WikiLinks.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

// Underlines every "velmi" with the fix "dost".
class FillerCheck : public EditorStyleCheck {
public:
    QStringList rules(const EditorStyle&) const override { return {QStringLiteral("filler")}; }
    QList<Issue> analyze(const QString& text, const QStringList&) const override
    {
        QList<Issue> issues;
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

class EditCycleBindingTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        editor = std::make_unique<MarkdownEditor>(inputs.style);
        binding = EditCycleBinding::attach(editor.get());
        binding->cycle().styleCheck().setRunner(&runner);
        binding->cycle().revisionMarks().setRunner(&runner);
        editor->resize(800, 500);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override
    {
        editor.reset();
        Clock::useSystemTime();
    }

    void show(LibrarySheet* sheet)
    {
        inputs.sheet = sheet;
        inputs.store = store.get();
        inputs.onEdit = [this](LibrarySheet* edited) { store->contentChanged(edited); };
        editor->apply(inputs);
    }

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
    EditCycleBinding* binding = nullptr;
    ManualRunner runner;
};

TEST_F(EditCycleBindingTest, LoadedAuthorshipAndRevisionMarksReachTheView)
{
    const QString text = QStringLiteral("Ráno. Věta od asistenta.");
    writeFile(QStringLiteral("Doručené/List.md"), text.toUtf8());
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), text);
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 6, QStringLiteral("Věta od asistenta.")}});
    store->startRevision(sheet);

    show(sheet);
    ASSERT_EQ(view()->authorRuns().ranges().size(), 1);
    EXPECT_EQ(view()->authorRuns().ranges().first().start, 6);
    Clock::advance(RevisionMarks::afterKeyChangeMs);
    runner.finishAll();
    EXPECT_TRUE(view()->revisionInserts().isEmpty());

    typeAt(5, QStringLiteral(" Ticho."));
    EXPECT_EQ(sheet->content(), QStringLiteral("Ráno. Ticho. Věta od asistenta."));
    Clock::advance(RevisionMarks::afterEditMs);
    runner.finishAll();
    ASSERT_EQ(view()->revisionInserts().size(), 1);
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
    Clock::advance(999);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
    Clock::advance(1);
    EXPECT_EQ(store->authorship(sheet),
              (QList<AuthorSpan>{{QStringLiteral("paste"), 11, QStringLiteral("Cizí věta.")}}));

    // Deleting all the pasted text saves an empty list a second after the edit.
    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(10);
    cursor.setPosition(21, QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
    QTest::keyClick(view(), Qt::Key_Backspace);
    EXPECT_EQ(sheet->content(), QStringLiteral("Moje věta."));
    Clock::advance(999);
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
    const QVariant fix = menu.actions().first()->data();
    EXPECT_FALSE(menu.actions().at(1)->isEnabled());

    // Typed just before choosing the fix: the range now holds other text.
    typeAt(0, QStringLiteral("Už "));
    EXPECT_FALSE(binding->applyFix(fix));
    EXPECT_EQ(sheet->content(), QStringLiteral("Už Je velmi pozdě."));

    // After the next check the offered fix fits again and applies as one undoable edit.
    Clock::advance(InlineStyleCheck::afterEditMs);
    runner.finishAll();
    QMenu fresh;
    binding->addIssueItems(&fresh, 8);
    ASSERT_FALSE(fresh.actions().isEmpty());
    EXPECT_TRUE(binding->applyFix(fresh.actions().first()->data()));
    EXPECT_EQ(sheet->content(), QStringLiteral("Už Je dost pozdě."));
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
    const QPoint point = view()->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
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
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(EditCycleBindingTest, HiddenMarksTakeNoWidthOutsideTheCaretsParagraph)
{
    const QString text = QStringLiteral("Ráno **tučně** dál.\n\nVečer **zase** dál.");
    inputs.style.hideMarkup = true;
    show(addSheet(QStringLiteral("Doručené/Značky.md"), text));
    InvisiblesLayoutManager* layout = view()->layoutManager();
    const int first = int(text.indexOf(QStringLiteral("**")));
    const int second = int(text.indexOf(QStringLiteral("**"), text.indexOf(u'\n')));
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
    editor->apply(inputs);
    EXPECT_GT(width(first), 4);
}

TEST_F(EditCycleBindingTest, FocusDimmingDimsEveryRun)
{
    const QString text = QStringLiteral("Obyčejné *kurzíva* ~~škrt~~ `kód` **tučné** "
                                        "[odkaz](https://example.org) [[Jiný list]].\n\nZde je kurzor.");
    inputs.style.theme = QStringLiteral("light");
    inputs.focusMode = true;
    view()->setCursorWidth(0);
    show(addSheet(QStringLiteral("Doručené/Soustředění.md"), text));
    binding->refresh();
    QCoreApplication::processEvents();
    const QImage image = view()->viewport()->grab().toImage();
    const InvisiblesLayoutManager::LineBox line = view()->layoutManager()->lineBox(0);
    const QRect dimmed = line.used.translated(0, -view()->verticalScrollBar()->value()).toAlignedRect();
    const QColor paper = image.pixelColor(2, 2);
    int darkest = 255;
    for (int y = dimmed.top(); y <= dimmed.bottom(); ++y) {
        for (int x = dimmed.left(); x <= dimmed.right(); ++x) {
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
    ASSERT_EQ(view()->textCursor().position(), int(view()->text().size())) << "a short text opens at its end";
    QCoreApplication::processEvents();
    EXPECT_NEAR(view()->cursorRect().center().y(), view()->viewport()->height() / 2, 2);
}

TEST_F(EditCycleBindingTest, CodeIsNotSpellChecked)
{
    const QString text = QStringLiteral("Přijel domůů, `domůů` a\n\n```\ndomůů\n```\n");
    view()->setSpellLanguage(QStringLiteral("cs"));
    show(addSheet(QStringLiteral("Doručené/Kód.md"), text));
    InvisiblesLayoutManager* layout = view()->layoutManager();
    EXPECT_TRUE(layout->misspellingAt(int(text.indexOf(QStringLiteral("domůů"))) + 1));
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
    cursor.setPosition(7);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view()->cursorRect(cursor).center());
    // The binding lets go of the views before they go down with the editor.
    editor.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0);
}

} // namespace
