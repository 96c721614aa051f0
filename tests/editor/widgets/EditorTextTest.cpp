#include "support/LibraryFixture.h"

#include "editor/MarkupReveal.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/TextViewCycleHost.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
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
