#include "support/LibraryFixture.h"

#include "editor/MarkupReveal.h"
#include "editor/TypingCommands.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/TextViewCycleHost.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {

QString prose(int units)
{
    const QString paragraph =
        QStringLiteral("Když jsme v\u00A0neděli ráno vyšli z\u00A0domu, ležela na polích mlha.\n\n");
    QString text = QStringLiteral("# Podzim\n\n");
    while (text.size() < units)
        text += paragraph;
    return text;
}

// The document's own text, read past the view: what every copy must match.
QString documentText(const VelloraTextView* view)
{
    return view->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The editor as the main window composes it: the edit cycle binding, the store's entry after
// every edit, a library folder on disk.
class EditorText : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        editor = std::make_unique<MarkdownEditor>(inputs.style);
        EditCycleBinding::attach(editor.get());
        editor->resize(900, 600);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override { editor.reset(); }

    void show(LibrarySheet* sheet)
    {
        inputs.sheet = sheet;
        inputs.store = store.get();
        inputs.onEdit = [this](LibrarySheet* edited) { store->contentChanged(edited); };
        editor->apply(inputs);
        QCoreApplication::processEvents();
    }

    void placeCaret(int position)
    {
        QTextCursor caret = view()->textCursor();
        caret.setPosition(position);
        view()->setTextCursor(caret);
    }

    VelloraTextView* view() const { return editor->textView(); }

    MarkdownEditor::Inputs inputs;
    std::unique_ptr<MarkdownEditor> editor;
};

} // namespace

// Typing, deleting, undo and redo, a paste, an input method's commit and a switch to another
// sheet: the view's text, the sheet and the saved file hold exactly the text typed.
TEST_F(EditorText, TheSheetTheFileAndTheViewHoldWhatWasTyped)
{
    inputs.style.smartQuotes = false;
    inputs.style.autoPair = false;
    inputs.style.autoNBSP = false;
    const QString start = prose(60000);
    writeFile(QStringLiteral("Román/Podzim.md"), start.toUtf8());
    writeFile(QStringLiteral("Román/Druhá.md"), "# Druhá\n\nText.\n");
    LibrarySheet* first = addSheet(QStringLiteral("Román/Podzim.md"), start);
    LibrarySheet* second = addSheet(QStringLiteral("Román/Druhá.md"), QStringLiteral("# Druhá\n\nText.\n"));
    show(first);
    QString expected = start;
    auto check = [&](const char* step) {
        EXPECT_EQ(documentText(view()), expected) << step;
        EXPECT_EQ(view()->text(), expected) << step;
        EXPECT_EQ(first->content(), expected) << step;
    };

    placeCaret(30000);
    QTest::keyClicks(view(), QStringLiteral("abc"));
    expected.insert(30000, QStringLiteral("abc"));
    QTest::keyClick(view(), Qt::Key_Backspace);
    expected.remove(30002, 1);
    QTest::keyClick(view(), Qt::Key_Return);
    expected.insert(30002, u'\n');
    check("typed");

    placeCaret(100);
    QTest::keyClick(view(), Qt::Key_Delete);
    QTest::keyClick(view(), Qt::Key_Delete);
    const QString beforeDeletes = expected;
    expected.remove(100, 2);
    check("deleted");
    placeCaret(50000);
    QTest::keyClicks(view(), QStringLiteral("xyz"));
    const QString typedLast = expected;
    expected.insert(50000, QStringLiteral("xyz"));

    view()->undo();
    expected = typedLast;
    check("undone");
    view()->undo();
    expected = beforeDeletes;
    check("undone twice");
    view()->redo();
    expected.remove(100, 2);
    check("redone");

    const QString pasted = QStringLiteral("Vložený odstavec.\n\n- a\n- b\n\n```\nkód\n```\n") + prose(6000);
    QApplication::clipboard()->setText(pasted);
    placeCaret(20000);
    view()->paste();
    expected.insert(20000, pasted);
    check("pasted");

    placeCaret(int(expected.size()));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("č"));
    QApplication::sendEvent(view(), &commit);
    expected.append(QStringLiteral("č"));
    check("committed");

    // Typed, then the editor shows another sheet before anything read the first.
    placeCaret(10);
    QTest::keyClicks(view(), QStringLiteral("end"));
    expected.insert(10, QStringLiteral("end"));
    show(second);
    EXPECT_EQ(first->content(), expected);
    EXPECT_EQ(view()->text(), QStringLiteral("# Druhá\n\nText.\n"));
    placeCaret(int(view()->text().size()));
    QTest::keyClicks(view(), QStringLiteral("ok"));
    EXPECT_EQ(second->content(), QStringLiteral("# Druhá\n\nText.\nok"));

    store->flushAll();
    EXPECT_EQ(QString::fromUtf8(readFile(first->relPath())), expected);
    EXPECT_EQ(QString::fromUtf8(readFile(second->relPath())), QStringLiteral("# Druhá\n\nText.\nok"));
}

// The editor goes with text typed that nobody has read yet: the sheet keeps it.
TEST_F(EditorText, TheSheetKeepsTheTextWhenTheEditorGoes)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"), prose(30000));
    show(sheet);
    placeCaret(200);
    QTest::keyClicks(view(), QStringLiteral("navic"));
    const QString typed = documentText(view());
    editor.reset();
    EXPECT_EQ(sheet->content(), typed);
}

// A keystroke in a long sheet, through the composed editor and the store, builds no copy of
// the whole text; the sheet builds it when it is read.
TEST_F(EditorText, AKeystrokeBuildsNoCopyOfTheWholeText)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"), prose(200000));
    show(sheet);
    placeCaret(100000);
    QCoreApplication::processEvents();
    const int builds = view()->wholeTextBuilds();
    QSignalSpy changes(sheet, &LibrarySheet::contentChanged);
    for (int key = 0; key < 80; ++key) {
        QTest::keyClick(view(), key % 10 == 9 ? Qt::Key_Backspace : Qt::Key_A);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(view()->wholeTextBuilds(), builds);
    EXPECT_EQ(changes.size(), 80);
    EXPECT_EQ(sheet->content(), documentText(view()));
    EXPECT_EQ(view()->wholeTextBuilds(), builds + 1);
}

// Opening a sheet gives the view the sheet's own text: no copy of it is built, in the view or
// for the restyle.
TEST_F(EditorText, OpeningASheetBuildsNoCopyOfItsText)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"), prose(200000));
    show(sheet);
    EXPECT_EQ(view()->wholeTextBuilds(), 0);
    EXPECT_EQ(view()->text().constData(), sheet->content().constData());
    EXPECT_EQ(view()->text(), documentText(view()));
}

// Return in a list item and in a table and Tab in a table, in the middle of a long sheet, do
// what they do with the whole text at hand, reading only the lines around the caret.
TEST_F(EditorText, ReturnAndTabInListsAndTablesReadOnlyTheLinesAround)
{
    const QString prefix = prose(100000);
    const QString text = prefix + QStringLiteral("- první\n\n|A|B|\n|-|-|\n|1|2|\nKonec tabulky.\n\n") + prose(100000);
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"), text);
    show(sheet);
    view()->setFocus();
    const int builds = view()->wholeTextBuilds();
    using Command = std::function<std::optional<TypingCommands::Edit>(const QString&, TextRange)>;
    const auto expectKey = [&](int caret, Qt::Key key, const Command& command) {
        placeCaret(caret);
        const QString before = documentText(view());
        const std::optional<TypingCommands::Edit> edit = command(before, {caret, 0});
        ASSERT_TRUE(edit.has_value());
        QTest::keyClick(view(), key);
        QString expected = before;
        expected.replace(edit->range.location, edit->range.length, edit->text);
        EXPECT_EQ(documentText(view()), expected);
        EXPECT_EQ(view()->textCursor().position(), edit->select.location);
    };
    const int item = int(prefix.size()) + 7;
    expectKey(item, Qt::Key_Return, TypingCommands::continueBlock);
    const int cell = int(documentText(view()).indexOf(QStringLiteral("|A|"))) + 1;
    expectKey(cell, Qt::Key_Tab, [](const QString& all, TextRange selection) {
        return TypingCommands::moveInTable(all, selection, 1);
    });
    const int rowEnd = int(documentText(view()).indexOf(QStringLiteral("\nKonec tabulky.")));
    expectKey(rowEnd, Qt::Key_Return, TypingCommands::newTableRow);
    EXPECT_EQ(view()->wholeTextBuilds(), builds);
    EXPECT_EQ(sheet->content(), documentText(view()));
}

namespace {

// The first paragraph whose top is not where the paragraphs above it end; -1 when every one
// is. Asking for a paragraph's box gives it its own layout.
int firstMisplacedParagraph(const VelloraTextView* view)
{
    const QAbstractTextDocumentLayout* layout = view->document()->documentLayout();
    qreal expected = layout->blockBoundingRect(view->document()->firstBlock()).top();
    for (QTextBlock block = view->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (std::abs(box.top() - expected) > 0.01)
            return block.blockNumber();
        expected = box.bottom();
    }
    return -1;
}

int paragraphsWithLines(const VelloraTextView* view)
{
    int count = 0;
    for (QTextBlock block = view->document()->firstBlock(); block.isValid(); block = block.next())
        count += block.layout()->lineCount() > 0 ? 1 : 0;
    return count;
}

} // namespace

// A long sheet: every paragraph's height is known once the idle work is done, but only those
// near the view keep their lines; a paragraph laid out later for drawing takes the height it
// was measured at, and typing, new paragraphs and joined ones keep every paragraph below in
// its place. In the plain look, with hidden markup, and justified with hyphenation.
TEST_F(EditorText, ALongSheetKeepsLinesOnlyNearTheViewAndEveryParagraphInItsPlace)
{
    QString text = QStringLiteral("# Podzim\n\n");
    for (int i = 0; text.size() < 200000; ++i) {
        if (i % 40 == 0)
            text += QStringLiteral("## Kapitola %1\n\n").arg(i / 40 + 1);
        text += QStringLiteral("Když jsme v\u00A0neděli ráno vyšli z\u00A0domu, ležela na *polích* mlha a cesta "
                               "k\u00A0lesu byla **mokrá**; babička šla napřed a vyprávěla o mlýnech.\n\n");
    }
    const EditorStyle plain = inputs.style;
    EditorStyle hidden = plain;
    hidden.hideMarkup = true;
    EditorStyle hyphenated = plain;
    hyphenated.justify = true;
    hyphenated.hyphenate = true;
    int round = 0;
    for (const EditorStyle& style : {plain, hidden, hyphenated}) {
        SCOPED_TRACE(style.hideMarkup ? "hidden markup" : style.hyphenate ? "hyphenation" : "plain");
        inputs.style = style;
        show(addSheet(QStringLiteral("Kapitola %1.md").arg(++round), text));
        InvisiblesLayoutManager* layout = view()->layoutManager();
        QTextDocument* document = view()->document();
        const int middle = int(text.size()) / 2;
        placeCaret(document->findBlock(middle).position() + document->findBlock(middle).length() - 1);
        view()->setFocus();
        view()->ensureCursorVisible();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return layout->laidOutBlockCount() == document->blockCount(); }, 20000));
        EXPECT_GT(document->blockCount(), 2500);
        EXPECT_LT(paragraphsWithLines(view()), 200);

        const qreal measured = layout->documentSize().height();
        EXPECT_EQ(firstMisplacedParagraph(view()), -1);
        EXPECT_DOUBLE_EQ(layout->documentSize().height(), measured);

        // Words typed at the end of the paragraph wrap its lines again and again.
        const int typedIn = view()->textCursor().block().blockNumber();
        const qreal before = layout->blockBoundingRect(view()->textCursor().block()).height();
        for (int word = 0; word < 30; ++word) {
            QTest::keyClicks(view(), QStringLiteral(" jedle"));
            QCoreApplication::processEvents();
        }
        EXPECT_GT(layout->blockBoundingRect(document->findBlockByNumber(typedIn)).height(), before);
        EXPECT_EQ(firstMisplacedParagraph(view()), -1);
        QTest::keyClick(view(), Qt::Key_Return);
        QTest::keyClicks(view(), QStringLiteral("Novy odstavec."));
        QCoreApplication::processEvents();
        EXPECT_EQ(firstMisplacedParagraph(view()), -1);
        for (int key = 0; key < 15; ++key)
            QTest::keyClick(view(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        EXPECT_EQ(firstMisplacedParagraph(view()), -1);
        // Typing moves on to a paragraph above.
        placeCaret(document->findBlockByNumber(typedIn - 20).position() + 5);
        for (int word = 0; word < 30; ++word) {
            QTest::keyClicks(view(), QStringLiteral("jedle "));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(firstMisplacedParagraph(view()), -1);
        while (document->isUndoAvailable())
            document->undo();
        QCoreApplication::processEvents();
        EXPECT_EQ(view()->text(), text);
        EXPECT_EQ(firstMisplacedParagraph(view()), -1);
        EXPECT_DOUBLE_EQ(layout->documentSize().height(), measured);
    }
}

// Scrolling through a long sheet from its top to its end leaves a layout in the paragraphs
// near the view, not in every paragraph it passed; those drawn again are laid out again, in
// their place.
TEST_F(EditorText, ScrollingThroughALongSheetLeavesLayoutsOnlyNearTheView)
{
    show(addSheet(QStringLiteral("Kapitola.md"), prose(600000)));
    InvisiblesLayoutManager* layout = view()->layoutManager();
    QTextDocument* document = view()->document();
    ASSERT_TRUE(QTest::qWaitFor([&] { return layout->laidOutBlockCount() == document->blockCount(); }, 30000));
    const qreal height = layout->documentSize().height();
    QScrollBar* bar = view()->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        view()->viewport()->repaint();
    }
    QCoreApplication::processEvents();
    EXPECT_GT(document->blockCount(), 15000);
    EXPECT_LT(paragraphsWithLines(view()), 2500);
    bar->setValue(bar->maximum() / 3);
    view()->viewport()->repaint();
    EXPECT_EQ(firstMisplacedParagraph(view()), -1);
    EXPECT_DOUBLE_EQ(layout->documentSize().height(), height);
}

// The edit cycle finds the paragraphs to reveal from the document's blocks; they are those
// the text gives.
TEST(TextViewCycleHost, RevealsTheParagraphsTheTextGives)
{
    VelloraTextView view;
    const QString text = QStringLiteral("# a\nbc\n\n**d**\n");
    view.setText(text);
    const TextViewCycleHost host(&view);
    for (const TextRange selection : {TextRange{0, 0}, TextRange{3, 0}, TextRange{4, 0}, TextRange{3, 1},
                                      TextRange{2, 5}, TextRange{7, 0}, TextRange{8, 0}, TextRange{13, 0},
                                      TextRange{14, 0}, TextRange{20, 3}, TextRange{5, 40}}) {
        EXPECT_EQ(host.revealRange(selection), MarkupReveal::revealRange(text, selection))
            << selection.location << "+" << selection.length;
    }
    EXPECT_EQ(host.textLength(), text.size());
}
