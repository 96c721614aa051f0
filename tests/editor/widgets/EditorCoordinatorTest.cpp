/*
 * Tests how commands posted on the shared editor bus find their editor and what they do to its
 * text, selection, undo steps and sheet. Most tests use one fixture with three live editors: two
 * side by side in a main window and one in a window of its own. A test usually sets focus and
 * selection, posts a message, then reads the result straight from the view and the sheet, so the
 * handlers must run inside the post. Messages that carry a sheet id can be sent whatever has the
 * focus. Those without one, and the format commands, depend on which view is active, so the
 * activation has to come first.
 */
#include "editor/widgets/EditorCoordinator.h"
#include "editor/EditorBus.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The name becomes a path in a fixed folder, for example "Doručené/Okno.md". One time value serves
// both date arguments, so the two cannot differ.
std::unique_ptr<LibrarySheet> makeSheet(const QString& name, const QString& text)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return std::make_unique<LibrarySheet>(QStringLiteral("Doručené/") + name + QStringLiteral(".md"), text,
                                          now, now);
}

// An editor showing a sheet, placed in a window of its own or beside another editor.
struct Hosted {
    // Owned by the window through Qt parenting, so it dangles once that window is destroyed.
    MarkdownEditor* editor = nullptr;
    // Kept after construction so that a test can change one field and apply the whole set again,
    // as with the sheet, the split callback or typewriter mode.
    MarkdownEditor::Inputs inputs;
    // Counts the calls of the edit callback, which lets a test tell one edit from none even where
    // the text looks right.
    int edits = 0;

    // The window must already have a layout. The callback captures this object's address, so a
    // Hosted has to stay where it was built; a copy would leave the editor counting in the old
    // one.
    Hosted(QWidget* window, LibrarySheet* sheet, bool primary)
    {
        editor = new MarkdownEditor(inputs.style, window);
        window->layout()->addWidget(editor);
        inputs.sheet = sheet;
        inputs.isPrimary = primary;
        inputs.onEdit = [this](LibrarySheet*) { ++edits; };
        editor->apply(inputs);
    }

    VelloraTextView* view() const { return editor->textView(); }
    EditorCoordinator* coordinator() const { return editor->editorCoordinator(); }
    QString text() const { return view()->text(); }
    // Gives start and length whichever way the selection was made; a bare caret at 5 comes out as
    // {5, 0}.
    TextRange selection() const
    {
        const QTextCursor cursor = view()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    // The first position sets the anchor and the second moves only the caret, so the caret ends up
    // at the end of the range. With length 0 both coincide and nothing is selected.
    void select(TextRange range) const
    {
        QTextCursor cursor(view()->document());
        cursor.setPosition(range.location);
        cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }
    bool marked() const { return !view()->suggestionRanges().isEmpty(); }
};

// The layout is what Hosted and the fixture's set-up add their widgets to; without it they would
// go through a null pointer.
std::unique_ptr<QWidget> makeWindow()
{
    auto window = std::make_unique<QWidget>();
    new QVBoxLayout(window.get());
    window->resize(800, 600);
    return window;
}

// Focus is set only after the window is active, since a widget in an inactive window doesn't get
// the keyboard focus yet. The events are then processed so that focus changes have been delivered
// before the caller posts a message.
void activate(QWidget* window, QWidget* focus)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    focus->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// The main window with the primary editor and the secondary pane, and a sheet in a window of
// its own.
struct ThreeEditors : ::testing::Test {
    // The member order matters. The sheets and windows are built before the editors that use them,
    // and on destruction the windows take their editors down before the sheets those editors point
    // to are freed.
    std::unique_ptr<LibrarySheet> mainSheet =
        makeSheet(QStringLiteral("Hlavní"), QStringLiteral("Hlavní text"));
    std::unique_ptr<LibrarySheet> paneSheet =
        makeSheet(QStringLiteral("Vedlejší"), QStringLiteral("Vedlejší text"));
    std::unique_ptr<LibrarySheet> ownSheet = makeSheet(QStringLiteral("Okno"), QStringLiteral("Text v okně"));
    std::unique_ptr<QWidget> mainWindow = makeWindow();
    std::unique_ptr<QWidget> sheetWindow = makeWindow();
    QLineEdit* search = nullptr;
    Hosted main{mainWindow.get(), mainSheet.get(), true};
    Hosted pane{mainWindow.get(), paneSheet.get(), false};
    Hosted own{sheetWindow.get(), ownSheet.get(), false};

    void SetUp() override
    {
        search = new QLineEdit(mainWindow.get());
        mainWindow->layout()->addWidget(search);
        sheetWindow->show();
        // Comes after the sheet window is shown, so each test starts with the primary editor
        // focused.
        activate(mainWindow.get(), main.view());
    }

    // Which editors a suggestion-range notification reaches, as "main", "pane", "own".
    QStringList reached(const QVariantMap& userInfo)
    {
        // A reset window has already deleted its editor, so its view must not be touched. A window
        // that is merely closed still has it.
        const bool ownOpen = sheetWindow != nullptr;
        main.view()->setSuggestionRanges({});
        pane.view()->setSuggestionRanges({});
        if (ownOpen)
            own.view()->setSuggestionRanges({});
        // The caller's map is copied and given a one-character range. All marks were cleared
        // above, so a view with a mark now must have got it from this post.
        QVariantMap info = userInfo;
        info.insert(QStringLiteral("ranges"), QVariant::fromValue(QList<TextRange>{{0, 1}}));
        EditorBus::instance().post(EditorBus::suggestionRanges, info);
        QStringList names;
        if (main.marked())
            names << QStringLiteral("main");
        if (pane.marked())
            names << QStringLiteral("pane");
        if (ownOpen && own.marked())
            names << QStringLiteral("own");
        return names;
    }
};

// Takes a variant because the id may travel as a QUuid, as text or as something that is no id at
// all.
QVariantMap addressedTo(const QVariant& sheet)
{
    return {{QStringLiteral("sheetID"), sheet}};
}

} // namespace

TEST_F(ThreeEditors, AddressingBySheetAndByLastActiveView)
{
    const QStringList mainOnly{QStringLiteral("main")};
    const QStringList paneOnly{QStringLiteral("pane")};
    const QStringList ownOnly{QStringLiteral("own")};

    // The focus is in the sheet window: a sheet id still reaches only its own editor.
    activate(sheetWindow.get(), own.view());
    EXPECT_EQ(reached(addressedTo(QVariant::fromValue(paneSheet->id()))), paneOnly);
    // A well-formed id that no editor shows reaches nobody; it does not fall back to the active
    // view. Text that can't be read as an id, further down, counts as no id and does fall back.
    EXPECT_EQ(reached(addressedTo(QVariant::fromValue(QUuid::createUuid()))), QStringList());
    // The id as text names the same sheet, not the focused editor.
    EXPECT_EQ(reached(addressedTo(paneSheet->id().toString())), paneOnly);
    EXPECT_EQ(reached(addressedTo(mainSheet->id().toString(QUuid::WithoutBraces))), mainOnly);
    // Without an id: the last active view.
    EXPECT_EQ(reached({}), ownOnly);
    EXPECT_EQ(reached(addressedTo(QStringLiteral("není id"))), ownOnly);

    activate(mainWindow.get(), pane.view());
    EXPECT_EQ(reached({}), paneOnly);

    // The same sheet in two editors: both take it.
    own.inputs.sheet = paneSheet.get();
    own.editor->apply(own.inputs);
    EXPECT_EQ(reached(addressedTo(QVariant::fromValue(paneSheet->id()))),
              (QStringList{QStringLiteral("pane"), QStringLiteral("own")}));

    // The last active view's window is closed: the primary editor.
    activate(sheetWindow.get(), own.view());
    // Closing only hides the window here, so its editor still exists and can be checked for having
    // received nothing.
    sheetWindow->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(reached({}), mainOnly);
    // Also when that window is gone altogether.
    activate(sheetWindow.get(), own.view());
    // Leaves the pointer null, which is how the helper knows to skip the deleted editor.
    sheetWindow.reset();
    EXPECT_EQ(reached({}), mainOnly);
}

TEST_F(ThreeEditors, ReplaceRangeSelectsMarksAndUndoes)
{
    const QUuid sheet = mainSheet->id();
    // "Hlavní text": replace "text" (7, 4).
    EditorBus::postReplaceRange(QStringLiteral("obsah"), {7, 4}, sheet);
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní obsah"));
    // The new word stays selected with its own length, 5, not the 4 characters it replaced.
    EXPECT_EQ(main.selection(), (TextRange{7, 5}));
    EXPECT_EQ(mainSheet->content(), QStringLiteral("Hlavní obsah"));
    EXPECT_EQ(main.edits, 1);

    EditorBus::postReplaceRange(QStringLiteral("Nový"), {0, 6}, sheet, true);
    EXPECT_EQ(main.selection(), (TextRange{0, 4}));
    EditorBus::postReplaceRange(QStringLiteral("Starý"), {0, 4}, sheet, false);
    EXPECT_EQ(main.text(), QStringLiteral("Starý obsah"));
    // Without selecting, the caret goes behind the inserted text: 0 + 5 characters.
    EXPECT_EQ(main.selection(), (TextRange{5, 0}));

    // A "select" that is no flag counts as true.
    EditorBus::instance().post(EditorBus::replaceRange,
                               {{QStringLiteral("text"), QStringLiteral("Jiný")},
                                {QStringLiteral("location"), 0},
                                {QStringLiteral("length"), 5},
                                {QStringLiteral("select"), QStringLiteral("ne")},
                                {QStringLiteral("sheetID"), QVariant::fromValue(sheet)}});
    EXPECT_EQ(main.selection(), (TextRange{0, 4}));

    // A range one past the end, a negative one or a location that is no integer change nothing.
    const QString before = main.text();
    // The text is "Jiný obsah", 10 characters, so {0, 11} ends one too far and {11, 0} starts
    // there. Such ranges are refused whole, not clamped as a jump is.
    EditorBus::postReplaceRange(QStringLiteral("x"), {0, int(before.size()) + 1}, sheet);
    EditorBus::postReplaceRange(QStringLiteral("x"), {int(before.size()) + 1, 0}, sheet);
    EditorBus::postReplaceRange(QStringLiteral("x"), {-1, 1}, sheet);
    // 1.0 is a whole number but arrives as a double, and that is enough to refuse it.
    EditorBus::instance().post(EditorBus::replaceRange,
                               {{QStringLiteral("text"), QStringLiteral("x")},
                                {QStringLiteral("location"), 1.0},
                                {QStringLiteral("length"), 0},
                                {QStringLiteral("sheetID"), QVariant::fromValue(sheet)}});
    EXPECT_EQ(main.text(), before);

    // The assistant's text is marked without the white space around it.
    EditorBus::postReplaceRange(QStringLiteral("  věta od AI\n"), {int(before.size()), 0}, sheet, true,
                                QStringLiteral("ai"));
    // The insertion starts at 10 with two spaces, so the mark starts at 12 and covers 10
    // characters, leaving out the final line break.
    const auto& runs = main.view()->authorRuns().ranges();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].value, QStringLiteral("ai"));
    EXPECT_EQ(main.text().mid(runs[0].start, runs[0].length), QStringLiteral("věta od AI"));

    // Each replacement is one undo step.
    main.view()->undo();
    EXPECT_EQ(main.text(), before);
    EXPECT_EQ(mainSheet->content(), before);
    // Nothing reached the other editors.
    EXPECT_EQ(pane.text(), QStringLiteral("Vedlejší text"));
    EXPECT_EQ(own.text(), QStringLiteral("Text v okně"));
}

TEST_F(ThreeEditors, ReplaceTextAndJump)
{
    EditorBus::postReplaceText(QStringLiteral("Úplně nový text"), paneSheet->id());
    EXPECT_EQ(pane.text(), QStringLiteral("Úplně nový text"));
    EXPECT_EQ(paneSheet->content(), QStringLiteral("Úplně nový text"));
    // Replacing the whole text puts the caret at the start.
    EXPECT_EQ(pane.selection(), (TextRange{0, 0}));
    pane.view()->undo();
    EXPECT_EQ(pane.text(), QStringLiteral("Vedlejší text"));

    // A trashed sheet's editor is read-only: no replacement.
    own.view()->setReadOnly(true);
    EditorBus::postReplaceText(QStringLiteral("x"), ownSheet->id());
    EXPECT_EQ(own.text(), QStringLiteral("Text v okně"));

    EditorBus::postJump(3, 2, mainSheet->id());
    EXPECT_EQ(main.selection(), (TextRange{3, 2}));
    // Past the end, the offset is clamped to the text's length, 11, and a missing length gives a
    // bare caret.
    EditorBus::postJump(500, std::nullopt, mainSheet->id());
    EXPECT_EQ(main.selection(), (TextRange{int(main.text().size()), 0}));
    // Here the length is clamped instead: from offset 2 only 9 of the 11 characters remain.
    EditorBus::postJump(2, 500, mainSheet->id());
    EXPECT_EQ(main.selection(), (TextRange{2, int(main.text().size()) - 2}));
    // An offset that is no integer is ignored.
    EditorBus::instance().post(EditorBus::jump,
                               {{QStringLiteral("offset"), QStringLiteral("1")},
                                {QStringLiteral("sheetID"), QVariant::fromValue(mainSheet->id())}});
    EXPECT_EQ(main.selection(), (TextRange{2, int(main.text().size()) - 2}));
}

// The target is the line's top less 40, held between 0 and the second argument: 1000 gives 960, or
// 700 when that is the limit; 20 would give -20 and becomes 0; a limit of 0 allows no scrolling.
TEST(EditorCoordinator, JumpScrollsTheLineFortyPointsBelowTheTop)
{
    EXPECT_EQ(EditorCoordinator::jumpScrollTarget(1000, 5000), 960);
    EXPECT_EQ(EditorCoordinator::jumpScrollTarget(1000, 700), 700);
    EXPECT_EQ(EditorCoordinator::jumpScrollTarget(20, 700), 0);
    EXPECT_EQ(EditorCoordinator::jumpScrollTarget(500, 0), 0);
}

TEST_F(ThreeEditors, FormatActsOnlyInTheFocusedEditorOfTheActiveWindow)
{
    activate(mainWindow.get(), pane.view());
    pane.select({0, 8});
    // Both editors get a selection, so a command handled by the wrong one would show in its text.
    main.select({0, 6});
    EditorBus::postFormat(QStringLiteral("bold"));
    EXPECT_EQ(pane.text(), QStringLiteral("**Vedlejší** text"));
    // The selection still covers the word, moved by the two asterisks put before it.
    EXPECT_EQ(pane.selection(), (TextRange{2, 8}));
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní text"));
    EXPECT_EQ(own.text(), QStringLiteral("Text v okně"));
    // One undo step.
    pane.view()->undo();
    EXPECT_EQ(pane.text(), QStringLiteral("Vedlejší text"));

    // The focus in the search field of the same window.
    activate(mainWindow.get(), search);
    EditorBus::postFormat(QStringLiteral("bold"));
    EXPECT_EQ(pane.text(), QStringLiteral("Vedlejší text"));
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní text"));

    // The sheet window is active: only its editor acts.
    activate(sheetWindow.get(), own.view());
    own.select({0, 4});
    EditorBus::postFormat(QStringLiteral("h2"));
    EXPECT_EQ(own.text(), QStringLiteral("## Text v okně"));
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní text"));
    EXPECT_EQ(pane.text(), QStringLiteral("Vedlejší text"));

    // "ownText" with an empty selection leaves the author marks alone.
    own.view()->markAuthorship(QStringLiteral("ai"), {0, 4});
    // The caret stands inside the marked run {0, 4}, yet the mark must survive; only a real
    // selection clears it.
    own.select({2, 0});
    EditorBus::postFormat(QStringLiteral("ownText"));
    EXPECT_EQ(own.view()->authorRuns().ranges().size(), 1);
    own.select({0, 4});
    EditorBus::postFormat(QStringLiteral("ownText"));
    EXPECT_TRUE(own.view()->authorRuns().isEmpty());

    // "split" hands over the sheet and the selection's start.
    LibrarySheet* splitSheet = nullptr;
    int splitAt = -1;
    own.inputs.onSplit = [&](LibrarySheet* sheet, int location) {
        splitSheet = sheet;
        splitAt = location;
    };
    // Hands the editor the callback, which was set after its construction.
    own.editor->apply(own.inputs);
    own.select({3, 2});
    EditorBus::postFormat(QStringLiteral("split"));
    EXPECT_EQ(splitSheet, ownSheet.get());
    EXPECT_EQ(splitAt, 3);
}

TEST_F(ThreeEditors, CommandsThroughTheEditor)
{
    activate(mainWindow.get(), main.view());
    main.select({int(main.text().size()), 0});
    EditorBus::postFormat(QStringLiteral("footnote"));
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní text[^1]\n\n[^1]: "));
    EXPECT_EQ(main.selection(), (TextRange{int(main.text().size()), 0}));
    // Reference and definition are two undo steps.
    main.view()->undo();
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní text[^1]"));

    main.select({0, 0});
    EditorBus::postFormat(QStringLiteral("frontmatter"));
    // Compares only the beginning, as the sheet's text still carries the footnote reference after
    // its first words.
    EXPECT_TRUE(main.text().startsWith(QStringLiteral("---\ntitle: Hlavní text")));
    // The caret waits right behind the 13 characters of "description: ", ready for typing.
    EXPECT_EQ(main.text().left(main.selection().location).right(13), QStringLiteral("description: "));
}

TEST_F(ThreeEditors, TypographyOnlyWhenSomethingChanges)
{
    activate(mainWindow.get(), main.view());
    EditorBus::postApplyTypography();
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní text"));
    // A run that finds nothing to change must leave no empty undo step and report no edit.
    EXPECT_FALSE(main.view()->document()->isUndoAvailable());
    EXPECT_EQ(main.edits, 0);

    EditorBus::postReplaceText(QStringLiteral("Řekl \"ano\" a odešel..."), mainSheet->id());
    const QString typed = main.text();
    // Offset 5 is just before the opening quote, so the changes come after the caret and it must
    // keep its place.
    main.select({5, 0});
    EditorBus::postApplyTypography();
    EXPECT_NE(main.text(), typed);
    EXPECT_EQ(main.selection(), (TextRange{5, 0}));
    EXPECT_EQ(pane.text(), QStringLiteral("Vedlejší text"));
    main.view()->undo();
    EXPECT_EQ(main.text(), typed);
}

TEST_F(ThreeEditors, LinkTakesTheAddressFromTheClipboard)
{
    // The white space around the address has to be gone from the finished link.
    QGuiApplication::clipboard()->setText(QStringLiteral(" https://example.org/kniha \n"));
    // Reads the text back first, since some platforms don't keep what was set and the test would
    // then fail for no fault of the command.
    if (QGuiApplication::clipboard()->text() != QStringLiteral(" https://example.org/kniha \n"))
        GTEST_SKIP() << "no clipboard on this platform";
    activate(mainWindow.get(), main.view());
    main.select({7, 4});
    EditorBus::postFormat(QStringLiteral("link"));
    EXPECT_EQ(main.text(), QStringLiteral("Hlavní [text](https://example.org/kniha)"));
    EXPECT_EQ(main.selection(), (TextRange{int(main.text().size()), 0}));
}

TEST_F(ThreeEditors, WithTheEditCycleAttached)
{
    // The other tests run without this binding. With it, one insertion must still reach the sheet
    // and signal the authorship change exactly once.
    EditCycleBinding::attach(main.editor);
    int authorshipSteps = 0;
    QObject::connect(main.view(), &VelloraTextView::authorshipChanged, [&] { ++authorshipSteps; });
    EditorBus::postReplaceRange(QStringLiteral(" nová věta"), {11, 0}, mainSheet->id(), false,
                                QStringLiteral("ai"));
    EXPECT_EQ(mainSheet->content(), QStringLiteral("Hlavní text nová věta"));
    EXPECT_EQ(authorshipSteps, 1);

    // In typewriter mode the jump leaves the scrolling to the cycle's centring.
    main.inputs.typewriter = true;
    main.editor->apply(main.inputs);
    EditorBus::postJump(2, 3, mainSheet->id());
    EXPECT_EQ(main.selection(), (TextRange{2, 3}));
    EXPECT_TRUE(main.view()->hasFocus());
}

TEST_F(ThreeEditors, CaretLineAndRectangle)
{
    EditorBus::postReplaceText(QStringLiteral("první\ndruhý řádek\n"), mainSheet->id());
    main.select({8, 0});
    // The first line takes 5 characters and a break, so the second starts at 6; its 11 characters
    // and its own break make 12.
    EXPECT_EQ(main.coordinator()->caretLineRange(), (TextRange{6, 12}));
    const std::optional<QRectF> second = main.coordinator()->caretRect();
    ASSERT_TRUE(second);
    // After the final line break the caret stands on the empty last line, below the text.
    main.select({18, 0});
    const std::optional<QRectF> last = main.coordinator()->caretRect();
    ASSERT_TRUE(last);
    EXPECT_GT(last->top(), second->top());

    EditorBus::postReplaceText(QString(), mainSheet->id());
    // Empty text has no caret line to report, but the caret still has a rectangle.
    EXPECT_FALSE(main.coordinator()->caretLineRange());
    EXPECT_TRUE(main.coordinator()->caretRect());
}
