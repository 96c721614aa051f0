/*
 * Drives a text editing widget and its document layout with key presses, clipboard data, drops and
 * cursor edits, and checks the resulting text, geometry, signals and drawn pixels. Tests that
 * measure pixels or send keys build a ShownView, which opens a real window with fixed font,
 * colours and size; its grab() renders the viewport afresh and inkIn() or reddishIn() count marks
 * in an area taken from the layout. Repaint tests set that full rendering against what onScreen()
 * reads back from the window. Seeded random edits are compared with a layout, text or spelling
 * check made from scratch. Clipboard, settings, spell checker and active window are shared by the
 * whole process, so tests that use them set them up, and wait where the work is done in the
 * background.
 */
#include "editor/widgets/VelloraTextView.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "platform/Settings.h"

#include "../TestNames.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>
#include <memory>

// The shortcut cases print as the keys they are.
static void PrintTo(const QKeyCombination& key, std::ostream* os)
{
    *os << QKeySequence(key).toString().toStdString();
}

namespace {

using Layer = InvisiblesLayoutManager::MarkLayer;
// ShownView paints the background in this colour and inkIn() counts whatever differs from it, so
// the two have to share one value.
const QColor paper(Qt::white);
const QChar nbsp(0x00A0);

// A shown view with a known font and plain black-on-white colours, so that drawn marks can
// be found by their pixels.
struct ShownView {
    // Owned here, so the widget is destroyed when the ShownView leaves its scope. The test of the
    // last active view relies on that.
    std::unique_ptr<VelloraTextView> view = std::make_unique<VelloraTextView>();

    // The order matters: font and colours come first, then the window is shown and waited for, and
    // the text goes in last. The closing full layout lets a test read positions at once, without
    // waiting for paragraphs that would otherwise be laid out later.
    explicit ShownView(const QString& text, QSize size = QSize(800, 400))
    {
        QFont font(QStringLiteral("DejaVu Serif"));
        // The ring test passes this same 17 to EditorGeometry::ringRect(), so a change here has to
        // be made there too.
        font.setPixelSize(17);
        view->setFont(font);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, paper);
        palette.setColor(QPalette::Text, Qt::black);
        view->setPalette(palette);
        // Without a scroll bar the viewport keeps the full width of the widget, so expected insets
        // follow from the requested size alone. The scroll bar test turns it back on.
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(size);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setText(text);
        layout()->ensureAllLaidOut();
    }

    InvisiblesLayoutManager* layout() const { return view->layoutManager(); }

    // Renders the whole viewport into an image of its own, whether or not the view had asked for a
    // repaint. It therefore shows what ought to be visible, which is not proof that the window
    // shows it; onScreen() reads that.
    QImage grab()
    {
        // Pending events run first, so work that was posted to the event loop is part of the
        // picture.
        QCoreApplication::processEvents();
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // textCursor() hands out a copy, so the moved cursor has to be set back on the view. Moving
    // without KeepAnchor also drops a selection.
    void setCaret(int position)
    {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(position);
        view->setTextCursor(cursor);
    }
};

// Pixels in a rectangle (document coordinates, the view unscrolled) that differ from the paper.
int inkIn(const QImage& image, const QRectF& area)
{
    int count = 0;
    // The area grows outwards to whole pixels and is then clipped to the image, so pixel() stays
    // in range. An area wholly outside becomes empty and counts 0, which a test expecting no ink
    // would take as a pass.
    const QRect r = area.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (QColor(image.pixel(x, y)) != paper)
                ++count;
        }
    }
    return count;
}

// Counts red marks while leaving out black text and white paper: black fails the test on red,
// white fails those on green and blue. Smoothed edges count in part: pure red covering half a
// white pixel gives about (255, 128, 128) and is counted, at 30 percent it gives about (255, 178,
// 178) and is not.
int reddishIn(const QImage& image, const QRectF& area)
{
    int count = 0;
    const QRect r = area.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 200 && c.green() < 160 && c.blue() < 160)
                ++count;
        }
    }
    return count;
}

} // namespace

// The side inset centres the column: (1000 - 680) / 2 = 160. In typewriter mode the top inset is
// half the height, 701 / 2 = 350.5, rounded up to 351, which puts the first line in the middle of
// the view.
TEST(VelloraTextView, InsetsFollowTheViewAndTypewriterMode)
{
    ShownView shown(QStringLiteral("text"), QSize(1000, 701));
    shown.view->setLineWidthPoints(680);
    shown.view->updateInsets();
    EXPECT_EQ(shown.layout()->insets(), (EditorGeometry::Insets{160, 56}));
    shown.view->setTypewriter(true);
    shown.view->updateInsets();
    EXPECT_EQ(shown.layout()->insets(), (EditorGeometry::Insets{160, 351}));
    // Centring would leave (700 - 680) / 2 = 10 here, so the expected 28 shows a lower limit on
    // the side inset. No updateInsets() call follows: resizing alone has to bring the insets up to
    // date.
    shown.view->resize(700, 701);
    EXPECT_EQ(shown.layout()->insets().horizontal, 28);
    // The text starts at the insets: the column's first character sits at the left inset.
    EXPECT_NEAR(shown.layout()->characterLeft(0), 28, 0.5);
    // The height is still 701, so the first line has to keep its typewriter position after the
    // change of width.
    EXPECT_EQ(shown.view->cursorRect(QTextCursor(shown.view->document())).top(), 351);
}

// The scroll bar takes its width from the viewport, so centring by the width of the widget would
// put the column off centre by half the bar. The expected inset is worked out from the viewport
// for that reason.
TEST(VelloraTextView, ColumnStaysCentredWhenAScrollBarAppears)
{
    ShownView shown(QStringLiteral("short"), QSize(1000, 300));
    shown.view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // 200 line breaks make 201 paragraphs, far more than 300 pixels can hold, which forces the bar
    // to appear.
    shown.view->setText(QString(200, u'\n'));
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown.view->verticalScrollBar()->isVisible());
    EXPECT_EQ(shown.layout()->insets().horizontal,
              EditorGeometry::roundPoint((shown.view->viewport()->width() - 680) / 2.0));
}

// The sample gathers what a text widget could alter on the way: a no-break space, a tab, an empty
// line, a character outside the 16-bit range that takes two code units, and an accent kept as a
// separate combining character. Its four line breaks give five paragraphs, the last one empty.
TEST(VelloraTextView, TextRoundTripsExactly)
{
    const QString text = QStringLiteral("V\u00A0lese\tbyl\n\nkůň 🐴 a cafe\u0301 (NFD)\n- [[Odkaz]]\n");
    VelloraTextView view;
    view.setText(text);
    EXPECT_EQ(view.text(), text);
    EXPECT_EQ(view.document()->blockCount(), 5);
}

// Qt's text edit inserts U+2028 for Shift+Return by itself, while the view's text has to read back
// a plain line break for both keys. The caret stands after the first break when Return is pressed,
// hence the empty line between "a" and "b".
TEST(VelloraTextView, ShiftReturnInsertsALineBreak)
{
    ShownView shown(QStringLiteral("ab"));
    shown.setCaret(1);
    QTest::keyClick(shown.view.get(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(shown.view->text(), QStringLiteral("a\nb"));
    QTest::keyClick(shown.view.get(), Qt::Key_Return);
    EXPECT_EQ(shown.view->text(), QStringLiteral("a\n\nb"));
}

// QTextDocument::toPlainText() turns U+00A0 into an ordinary space, so a copy that went through it
// would lose the character. The pasted side has to keep it as well.
TEST(VelloraTextView, CopyKeepsNoBreakSpacesAndPasteIsPlainAndMarked)
{
    ShownView shown(QStringLiteral("a\u00A0b\ncd"));
    shown.view->selectAll();
    shown.view->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b\ncd"));

    // Twelve characters pasted over a five-character selection: exactly those twelve are "paste".
    shown.view->setText(QStringLiteral("0123456789"));
    // Positions 2 to 7 select "23456". The clipboard holds 13 characters, and "\r\n" becomes a
    // single break, so 12 arrive and the run covers 2 to 14.
    QTextCursor cursor = shown.view->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    shown.view->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("abc\r\ndefghi\u00A0k"));
    int notified = 0;
    QObject::connect(shown.view.get(), &VelloraTextView::authorshipChanged, [&] { ++notified; });
    shown.view->paste();
    EXPECT_EQ(shown.view->text(), QStringLiteral("01abc\ndefghi\u00A0k789"));
    ASSERT_EQ(shown.view->authorRuns().ranges().size(), 1);
    const auto run = shown.view->authorRuns().ranges().first();
    EXPECT_EQ(run.start, 2);
    EXPECT_EQ(run.length, 12);
    EXPECT_EQ(run.value, QStringLiteral("paste"));
    // The paste removes a selection and inserts two paragraphs, yet listeners are to hear of it
    // once.
    EXPECT_EQ(notified, 1);

    // Typing inside the run does not join it; the marks never enter the undo history.
    QTextCursor inside(shown.view->document());
    // Position 5 is the pasted line break, in the middle of the run from 2 to 14. The typed X
    // splits it into 2 to 5 and 6 to 15, so the second range starts at 6.
    inside.setPosition(5);
    inside.insertText(QStringLiteral("X"));
    ASSERT_EQ(shown.view->authorRuns().ranges().size(), 2);
    EXPECT_EQ(shown.view->authorRuns().ranges()[1].start, 6);
    // One undo takes back the X and one the whole paste. If setting marks were recorded as well,
    // two steps would not get back to the first text.
    shown.view->document()->undo();
    shown.view->document()->undo();
    EXPECT_EQ(shown.view->text(), QStringLiteral("0123456789"));
}

// A drop brings foreign text in much as a paste does, but it has to leave the author runs empty.
TEST(VelloraTextView, DroppedTextIsNotMarkedAsPasted)
{
    ShownView shown(QStringLiteral("abc"));
    auto* data = new QMimeData;
    data->setText(QStringLiteral("XY"));
    // The middle of the caret rectangle at position 0 makes the drop land before the first letter,
    // which gives "XYabc".
    const QPoint at = shown.view->cursorRect(QTextCursor(shown.view->document())).center();
    // The events are sent straight to the viewport, enter before drop, as a real drag would
    // deliver them. They only point to the mime data, so it has to outlive both and is deleted by
    // the test.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.view->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.view->viewport(), &drop);
    EXPECT_EQ(shown.view->text(), QStringLiteral("XYabc"));
    EXPECT_TRUE(shown.view->authorRuns().isEmpty());
    delete data;
}

// Puts a mark of several kinds on the text and draws them, since a mark written into the
// document's own formats would show up as an undo step. The picture itself is not looked at;
// grab() is there so that painting is covered too.
TEST(VelloraTextView, MarksNeverEnterTheUndoHistory)
{
    ShownView shown(QStringLiteral("one two three"));
    shown.view->setSuggestionRanges({{0, 3}});
    shown.view->setRevisionInserts({{4, 3}});
    shown.view->setSpeechRange(VelloraTextView::Range{8, 5});
    shown.view->markAuthorship(QStringLiteral("ai"), {0, 3});
    MarkedRanges<QTextCharFormat> dim;
    QTextCharFormat grey;
    grey.setForeground(QColor(0, 0, 0, 56));
    dim.add(0, 13, grey);
    shown.layout()->setMarks(Layer::Focus, dim);
    shown.grab();
    EXPECT_FALSE(shown.view->document()->isUndoAvailable());
    EXPECT_EQ(shown.view->text(), QStringLiteral("one two three"));
    // The three are the suggestion, the inserted revision and the spoken range. The author run and
    // the focus dimming are kept elsewhere and do not count here.
    EXPECT_EQ(shown.layout()->marks(Layer::Background).ranges().size(), 3);
}

// A range that ends past the text is dropped whole, not shortened. With five characters, {2, 10}
// would end at 12 and {4, 2} at 6, so both go, while {0, 5} ends exactly at the end and stays.
TEST(VelloraTextView, BackgroundMarksPastTheEndAreDropped)
{
    ShownView shown(QStringLiteral("short"));
    shown.view->setSuggestionRanges({{2, 10}, {0, 5}});
    shown.view->setSpeechRange(VelloraTextView::Range{4, 2});
    ASSERT_EQ(shown.layout()->marks(Layer::Background).ranges().size(), 1);
    EXPECT_EQ(shown.layout()->marks(Layer::Background).ranges().first().start, 0);
}

// An empty range and one reaching past the text, here 4 + 5 = 9 with six characters, change
// nothing and send no signal.
TEST(VelloraTextView, AuthorMarksNeedARangeInsideTheText)
{
    VelloraTextView view;
    view.setText(QStringLiteral("abcdef"));
    int notified = 0;
    QObject::connect(&view, &VelloraTextView::authorshipChanged, [&] { ++notified; });
    view.markAuthorship(QStringLiteral("ai"), {2, 0});
    view.markAuthorship(QStringLiteral("ai"), {4, 5});
    EXPECT_EQ(notified, 0);
    view.markAuthorship(QStringLiteral("ai"), {1, 4});
    // Passing no author clears the range. Taking 2 to 3 out of the run from 1 to 5 leaves 1 to 2
    // and 3 to 5, hence a length of 1 and a second start of 3.
    view.markAuthorship(std::nullopt, {2, 1});
    EXPECT_EQ(notified, 2);
    ASSERT_EQ(view.authorRuns().ranges().size(), 2);
    EXPECT_EQ(view.authorRuns().ranges()[0].length, 1);
    EXPECT_EQ(view.authorRuns().ranges()[1].start, 3);
}

// The closing brackets are added on a later turn of the event loop, not inside insertCompletion().
// That is why the text is checked once before processEvents() and once after it.
TEST(VelloraTextView, WikiLinkCompletionClosesTheLink)
{
    ShownView shown(QStringLiteral("see [[Kap"));
    shown.setCaret(9);
    const auto partial = shown.view->wikiLinkPartialRange();
    ASSERT_TRUE(partial);
    // The partial title starts after "[[", at position 6, and runs to the caret at 9. The brackets
    // are not part of it, so replacing the range leaves them in place.
    EXPECT_EQ(*partial, (VelloraTextView::Range{6, 3}));
    EXPECT_EQ(shown.view->rangeForUserCompletion(), *partial);

    shown.view->insertCompletion(QStringLiteral("Kapitola"), *partial,
                                 VelloraTextView::CompletionMovement::Return, true);
    EXPECT_EQ(shown.view->text(), QStringLiteral("see [[Kapitola"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.view->text(), QStringLiteral("see [[Kapitola]]"));
    // 6 for the start of the title, 8 for "Kapitola" and 2 for the brackets give 16.
    EXPECT_EQ(shown.view->textCursor().position(), 16);

    // "]]" already there: the caret steps over it.
    shown.view->setText(QStringLiteral("[[Ka]] x"));
    shown.view->insertCompletion(QStringLiteral("Kapitola"), {2, 2}, VelloraTextView::CompletionMovement::Tab,
                                 true);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.view->text(), QStringLiteral("[[Kapitola]] x"));
    // The title ends at 2 + 8 = 10, and the caret moves over the two brackets already there to 12.
    // A second pair is not added.
    EXPECT_EQ(shown.view->textCursor().position(), 12);

    // Cancelled: nothing is added.
    shown.view->setText(QStringLiteral("[[Ka"));
    shown.view->insertCompletion(QStringLiteral("Ka"), {2, 2}, VelloraTextView::CompletionMovement::Cancel,
                                 true);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.view->text(), QStringLiteral("[[Ka"));
}

// Checks the way from caret to popup: the source is asked with the text between "[[" and the
// caret, and its titles appear in a completer that is a child of the view, with the first row
// already current.
TEST(VelloraTextView, CompletionOffersTheSourcesTitles)
{
    ShownView shown(QStringLiteral("[[Ka"));
    shown.setCaret(4);
    QString askedFor;
    shown.view->setCompletionSource([&](const QString& partial, VelloraTextView::Range) {
        askedFor = partial;
        return QStringList{QStringLiteral("Kapitola"), QStringLiteral("Kavárna")};
    });
    shown.view->complete();
    EXPECT_EQ(askedFor, QStringLiteral("Ka"));
    auto* completer = shown.view->findChild<QCompleter*>();
    ASSERT_NE(completer, nullptr);
    QAbstractItemView* popup = completer->popup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->currentIndex().row(), 0);
}

// Inside a plain word the source is not asked. Right after "[[" it is, although nothing has been
// typed of the title yet, so an empty partial range still counts as being in a link.
TEST(VelloraTextView, CtrlSpaceCompletesOnlyInsideAWikiLink)
{
    ShownView shown(QStringLiteral("Slovo [["));
    int asked = 0;
    shown.view->setCompletionSource([&](const QString&, VelloraTextView::Range) {
        ++asked;
        return QStringList{QStringLiteral("Kapitola")};
    });
    shown.setCaret(3);
    QTest::keyClick(shown.view.get(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(asked, 0);
    shown.setCaret(8);
    QTest::keyClick(shown.view.get(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown.view->text(), QStringLiteral("Slovo [[")) << "the key types nothing";
}

// Takes the key as its parameter, so the same checks run for each shortcut that an application
// command may share with Qt's own editing keys.
class EditorShortcuts : public ::testing::TestWithParam<QKeyCombination> {};

// A Qt text widget claims its editing keys through ShortcutOverride before a shortcut can fire.
// The view has to give way when one of its actions uses the key, and take the key back once that
// action is removed.
TEST_P(EditorShortcuts, WinOverQtEditingKeys)
{
    const QKeyCombination key = GetParam();
    ShownView shown(QStringLiteral("delete to end"));
    QApplication::setActiveWindow(shown.view.get());
    // Qt matches shortcuts against the active window, so sending the key earlier could leave the
    // action untriggered for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.view.get()));
    // From the start of the line, deleting to its end would empty the text. An unchanged text
    // therefore proves that Qt's editing command did not run beside the action.
    shown.setCaret(0);
    QAction command(QStringLiteral("command"));
    command.setShortcut(QKeySequence(key));
    shown.view->addAction(&command);
    QSignalSpy triggered(&command, &QAction::triggered);
    QTest::keyClick(shown.view.get(), key.key(), key.keyboardModifiers());
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(shown.view->text(), QStringLiteral("delete to end"));
    EXPECT_FALSE(shown.view->textCursor().hasSelection());

    // Without such a command the key keeps Qt's meaning.
    shown.view->removeAction(&command);
    QTest::keyClick(shown.view.get(), key.key(), key.keyboardModifiers());
    // Which keys carry these meanings depends on the platform, so the bindings are asked for at
    // run time. Where a key has neither meaning, the second half of the test checks nothing
    // further.
    const bool deletes = QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).contains(QKeySequence(key));
    const bool selects = QKeySequence::keyBindings(QKeySequence::SelectAll).contains(QKeySequence(key));
    if (deletes) {
        EXPECT_EQ(shown.view->text(), QString());
    }
    if (selects) {
        EXPECT_TRUE(shown.view->textCursor().hasSelection());
    }
}

INSTANTIATE_TEST_SUITE_P(VelloraTextView, EditorShortcuts,
                         ::testing::Values(QKeyCombination(Qt::ControlModifier, Qt::Key_K),
                                           QKeyCombination(Qt::ControlModifier, Qt::Key_A)),
                         [](const ::testing::TestParamInfo<QKeyCombination>& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name, so a key printed as "Ctrl+K" cannot serve as it stands.
                             return readableTestName(info.index, QKeySequence(info.param).toString());
                         });

// Focus has to move the record from one view to the other. When the view on record is destroyed
// the answer becomes null: it neither points to the dead view nor falls back to the first one,
// which is still open.
TEST(VelloraTextView, LastActiveIsTheViewThatTookFocusLast)
{
    ShownView first(QStringLiteral("a"));
    {
        ShownView second(QStringLiteral("b"));
        QApplication::setActiveWindow(first.view.get());
        first.view->setFocus();
        // Lets the changes of window and focus reach the views before the record is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(VelloraTextView::lastActive(), first.view.get());
        QApplication::setActiveWindow(second.view.get());
        second.view->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(VelloraTextView::lastActive(), second.view.get());
    }
    EXPECT_EQ(VelloraTextView::lastActive(), nullptr);
}

TEST(InvisiblesLayoutManager, RingOnANoBreakSpaceOnlyWithInvisiblesShown)
{
    ShownView shown(QStringLiteral("v\u00A0lese"));
    // A caret of no width draws nothing, so its pixels cannot be mistaken for a mark.
    shown.view->setCursorWidth(0);
    const InvisiblesLayoutManager::LineBox box = shown.layout()->lineBox(1);
    // The ring is expected around the middle of the no-break space, between the left and right
    // edges of character 1. A space has no ink of its own, so the area is blank once the ring is
    // off.
    const qreal midX = (shown.layout()->characterLeft(1) + shown.layout()->characterRight(1)) / 2;
    const QFontMetricsF metrics(shown.view->font());
    // Worked out from the line's baseline and the font's x-height, then widened by a pixel on each
    // side to take in smoothed edges.
    const QRectF ring =
        EditorGeometry::ringRect(midX, box.baseline, metrics.xHeight(), 17).adjusted(-1, -1, 1, 1);

    shown.layout()->setShowNBSP(true);
    EXPECT_GT(inkIn(shown.grab(), ring), 3);
    shown.layout()->setShowNBSP(false);
    EXPECT_EQ(inkIn(shown.grab(), ring), 0);
}

// A deletion point lies between characters. Position 4 in "Text" has no character after it, so its
// mark belongs at the right edge of character 3, and position 0 at the left edge of character 0.
TEST(InvisiblesLayoutManager, DeletionMarksAtTheEndsOfTheText)
{
    ShownView shown(QStringLiteral("Text"));
    shown.view->setCursorWidth(0);
    const InvisiblesLayoutManager::LineBox box = shown.layout()->lineBox(0);
    const qreal right = shown.layout()->characterRight(3);
    const qreal left = shown.layout()->characterLeft(0);
    // Eight pixels wide with the text's edge in the middle, just below the top of the line, where
    // the mark is looked for. The black letters do not count as reddish.
    const QRectF atEnd(right - 4, box.fragment.top() + 2, 8, 4);
    const QRectF atStart(left - 4, box.fragment.top() + 2, 8, 4);
    EXPECT_EQ(reddishIn(shown.grab(), atEnd), 0);

    shown.layout()->setDeletionPoints({4});
    shown.view->viewport()->update();
    QImage image = shown.grab();
    EXPECT_GT(reddishIn(image, atEnd), 6);
    EXPECT_EQ(reddishIn(image, atStart), 0);

    // Shown with invisibles off too; an empty text draws none.
    shown.layout()->setShowNBSP(false);
    shown.layout()->setDeletionPoints({0});
    shown.view->viewport()->update();
    EXPECT_GT(reddishIn(shown.grab(), atStart), 6);
    shown.view->setText(QString());
    shown.view->viewport()->update();
    // The deletion point at 0 is still set when the text becomes empty, so the entire view is
    // searched for a leftover mark.
    EXPECT_EQ(reddishIn(shown.grab(), QRectF(0, 0, 800, 400)), 0);
}

TEST(VelloraTextView, LineTintCoversTheCaretLine)
{
    ShownView shown(QStringLiteral("first\nsecond\n"));
    shown.view->setLineHighlight(QColor(255, 0, 0));
    // Caret after the final line break: the empty last line.
    shown.setCaret(13);
    const QRectF lastLine = shown.layout()->lineBox(13).fragment;
    QImage image = shown.grab();
    // The column at x = 5 lies in the side inset, left of the text. Finding the tint there shows
    // that it spans the margin and not just the column, and no letter can get in the way.
    EXPECT_EQ(QColor(image.pixel(5, int(lastLine.center().y()))), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(5, int(shown.layout()->lineBox(0).fragment.center().y()))), paper);

    shown.view->setText(QString());
    image = shown.grab();
    EXPECT_EQ(QColor(image.pixel(5, int(shown.layout()->lineBox(0).fragment.center().y()))),
              QColor(255, 0, 0));

    // No tint while text is selected.
    shown.view->setText(QStringLiteral("abc"));
    shown.view->selectAll();
    image = shown.grab();
    EXPECT_EQ(QColor(image.pixel(5, int(shown.layout()->lineBox(0).fragment.center().y()))), paper);
}

// Titles go to the separators in order. One title for two separators leaves the second without a
// divider, although both characters are in the text.
TEST(VelloraTextView, DividersOnlyForSeparatorsWithATitle)
{
    const QString sep(QChar(0xE000));
    ShownView shown(QStringLiteral("Part one\n") + sep + QStringLiteral("\nPart two\n") + sep +
                    QStringLiteral("\nThree"));
    shown.view->setCursorWidth(0);
    shown.view->setDividerTitles({QStringLiteral("Kapitola")});
    // Probed at the right end of the column, away from the separator's own glyph.
    const qreal x = shown.view->viewport()->width() - shown.layout()->insets().horizontal - 24;
    // The first separator is at position 9, after "Part one" and its break, and the second at 20.
    // Adding 0.5 aims at the middle of a pixel row, so the two-pixel area widens to the row of the
    // line and its neighbours.
    const qreal firstY = EditorGeometry::roundPoint(shown.layout()->lineBox(9).used.center().y()) + 0.5;
    const qreal secondY = EditorGeometry::roundPoint(shown.layout()->lineBox(20).used.center().y()) + 0.5;
    const QImage image = shown.grab();
    EXPECT_GT(inkIn(image, QRectF(x, firstY - 1, 20, 2)), 0);
    EXPECT_EQ(inkIn(image, QRectF(x, secondY - 1, 20, 2)), 0);
}

// The same word is judged under two languages, and both the drawn underline and misspellingAt()
// have to agree with the one in force.
TEST(InvisiblesLayoutManager, SpellingUnderlinesFollowTheLanguage)
{
    // "weather" is no Czech word; English accepts it.
    ShownView shown(QStringLiteral("Dobrý den weather"));
    shown.view->setCursorWidth(0);
    const InvisiblesLayoutManager::LineBox box = shown.layout()->lineBox(10);
    // "weather" covers positions 10 to 16. The strip starts a pixel below the baseline and is four
    // high, the place where an underline is drawn.
    const QRectF underWord(shown.layout()->characterLeft(10), box.baseline + 1,
                           shown.layout()->characterRight(16) - shown.layout()->characterLeft(10), 4);
    const QRectF underCzech(shown.layout()->characterLeft(0), box.baseline + 1, 30, 4);

    shown.view->setSpellLanguage(QStringLiteral("cs"));
    // The dictionaries load in the background; the underlines follow.
    shown.grab();
    // Asks again, with the event loop running, until the checker reports the dictionary ready, for
    // ten seconds at most. Looking for underlines sooner would depend on how fast it loads.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return SpellChecker::shared().prepare(QStringLiteral("cs"), nullptr, {}); }, 10000));
    QImage image = shown.grab();
    EXPECT_GT(reddishIn(image, underWord), 5);
    EXPECT_EQ(reddishIn(image, underCzech), 0);
    ASSERT_TRUE(shown.layout()->misspellingAt(12));
    // Position 12 is inside the word, and the answer is the whole misspelling, so it starts at 10
    // and not at the position asked for.
    EXPECT_EQ(shown.layout()->misspellingAt(12)->start, 10);

    shown.view->setSpellLanguage(QStringLiteral("en"));
    EXPECT_EQ(reddishIn(shown.grab(), underWord), 0);
    EXPECT_FALSE(shown.layout()->misspellingAt(12));

    // Every view follows the application's setting.
    Settings::instance().setValue(QStringLiteral("spellLanguage"), QStringLiteral("sk"));
    EXPECT_EQ(shown.view->spellLanguage(), QStringLiteral("sk"));
    // The settings are shared by the process, so the value is taken out again and does not reach
    // the tests that follow.
    Settings::instance().remove(QStringLiteral("spellLanguage"));
}

// No test step waits for the dictionary here, unlike in the underline tests: the suggestions have
// to be in the menu as soon as it is built.
TEST(VelloraTextView, ContextMenuOffersSpellingSuggestions)
{
    ShownView shown(QStringLiteral("Přijel domůů"));
    shown.view->setSpellLanguage(QStringLiteral("cs"));
    int hookedAt = -1;
    // The hook receives the text position under the pointer and may add entries of its own, which
    // have to stand beside the spelling suggestions.
    shown.view->setMenuHook([&](QMenu* menu, int position) {
        hookedAt = position;
        menu->addAction(QStringLiteral("issue"));
    });
    const QRect caret = shown.view->cursorRect(QTextCursor(shown.view->document()));
    // "domůů" covers positions 7 to 11, so the left edge of character 9 is inside it. The text is
    // a single line, so the height of the caret at its start fits the word as well.
    const QPoint inWord(int(shown.layout()->characterLeft(9)), caret.center().y());
    // The caller owns the menu that comes back, and the actions are used while it is still alive.
    std::unique_ptr<QMenu> menu(shown.view->buildContextMenu(inWord));
    QStringList titles;
    for (QAction* action : menu->actions())
        titles.append(action->text());
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_TRUE(titles.contains(QStringLiteral("domů"))) << titles.join(u'|').toStdString();
    EXPECT_EQ(hookedAt, 9);
    EXPECT_TRUE(titles.contains(QStringLiteral("issue")));

    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("domů")) {
            action->trigger();
            break;
        }
    }
    EXPECT_EQ(shown.view->text(), QStringLiteral("Přijel domů"));
    // Taking a suggestion is an edit of the text like any other, so unlike the marks it can be
    // undone.
    EXPECT_TRUE(shown.view->document()->isUndoAvailable());
}

// With a line height multiple of 2 and 10 after the paragraph, a one-line block is 2 * plain + 10
// high: the spacing counts as part of the block. The indent of 27 moves its first character right
// from the inset.
TEST(InvisiblesLayoutManager, ParagraphMetricsShapeTheLines)
{
    ShownView shown(QStringLiteral("one\ntwo"));
    const qreal plain = shown.layout()->blockBoundingRect(shown.view->document()->firstBlock()).height();
    EditorGeometry::ParagraphMetrics body;
    body.lineHeightMultiple = 2;
    body.spacingAfter = 10;
    body.firstLineIndent = 27;
    shown.layout()->setDefaultParagraph(body);
    shown.layout()->ensureAllLaidOut();
    const QTextBlock first = shown.view->document()->firstBlock();
    EXPECT_NEAR(shown.layout()->blockBoundingRect(first).height(), 2 * plain + 10, 0.01);
    EXPECT_NEAR(shown.layout()->characterLeft(0), shown.layout()->insets().horizontal + 27, 0.5);

    // A block's own metrics win over the body's; the text sits at the bottom of its line.
    EditorGeometry::ParagraphMetrics heading;
    shown.layout()->setBlockStyle(first, {}, heading);
    shown.layout()->ensureAllLaidOut();
    EXPECT_NEAR(shown.layout()->blockBoundingRect(first).height(), plain, 0.01);
    EXPECT_NEAR(shown.layout()->characterLeft(0), shown.layout()->insets().horizontal, 0.5);
    const QRectF second = shown.layout()->blockBoundingRect(first.next());
    EXPECT_NEAR(second.height(), 2 * plain + 10, 0.01);
    // The doubled line is 2 * plain high and the extra height lies above the text. The baseline is
    // therefore one plain height plus the font's ascent below the block's top.
    EXPECT_NEAR(shown.layout()->lineBox(5).baseline - second.top(),
                plain + QFontMetricsF(shown.view->font()).ascent(), 1.5);
    // Clicking a character finds it.
    EXPECT_EQ(shown.layout()->hitTest(
                  QPointF(shown.layout()->characterLeft(5) + 1, shown.layout()->lineBox(5).baseline - 3),
                  Qt::FuzzyHit),
              5);
}

// The formats are given to the layout, not to the document, so a larger heading makes the block
// taller while the undo history and the modified flag stay as they were.
TEST(InvisiblesLayoutManager, StyledRunsDoNotEnterTheDocument)
{
    ShownView shown(QStringLiteral("# Title\nbody"));
    QTextLayout::FormatRange bold{0, 7, {}};
    bold.format.setFontWeight(QFont::Bold);
    bold.format.setFontPointSize(30);
    const qreal before = shown.layout()->blockBoundingRect(shown.view->document()->firstBlock()).height();
    // Seven characters cover "# Title". Passing nullopt gives the block no paragraph metrics of
    // its own, unlike an object left at its defaults, which would replace the body's.
    shown.layout()->setBlockStyle(shown.view->document()->firstBlock(), {bold}, std::nullopt);
    shown.layout()->ensureAllLaidOut();
    EXPECT_GT(shown.layout()->blockBoundingRect(shown.view->document()->firstBlock()).height(), before);
    EXPECT_FALSE(shown.view->document()->isUndoAvailable());
    EXPECT_FALSE(shown.view->document()->isModified());
}

// Idle time lays out every paragraph still waiting, wherever edits moved it.
TEST(InvisiblesLayoutManager, IdleLayoutReachesParagraphsThatEditsMoved)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("Odstavec %1 má pár slov, aby se zalomil v úzkém sloupci textu.\n").arg(i);
    // The view is not shown, so the waiting paragraphs have to be laid out from the event loop
    // alone, which runs inside qWaitFor().
    VelloraTextView view;
    view.resize(400, 300);
    view.setText(text);
    QTextDocument* document = view.document();
    InvisiblesLayoutManager* layout = view.layoutManager();
    // Compares with the current number of paragraphs at each attempt, so the same check serves
    // after edits that add or join some.
    const auto allLaidOut = [&] {
        return QTest::qWaitFor([&] { return layout->laidOutBlockCount() == document->blockCount(); }, 10000);
    };
    // New paragraphs near the top push the waiting ones down, beyond where they waited.
    QTextCursor(document->findBlockByNumber(5)).insertText(QStringLiteral("nový\ndalší\n"));
    EXPECT_TRUE(allLaidOut());
    // Once all is laid out: a key far down, paragraphs joined and split below it.
    QTextCursor(document->findBlockByNumber(2500)).insertText(QStringLiteral("x"));
    QTextCursor join(document->findBlockByNumber(2900));
    join.movePosition(QTextCursor::EndOfBlock);
    // At the end of a block the next character is the paragraph break, so deleting it joins the
    // block with the one after it.
    join.deleteChar();
    // More paragraphs than an edit lays out at once: they wait for idle time.
    QTextCursor(document->findBlockByNumber(2990)).insertText(QStringLiteral("a\n").repeated(100) + u'c');
    // Read straight after the edit, before the event loop runs. Otherwise idle layout might
    // already have caught up and the check would say nothing about waiting.
    EXPECT_LT(layout->laidOutBlockCount(), document->blockCount());
    EXPECT_TRUE(allLaidOut());
}

// Between setText() and ensureAllLaidOut() the event loop must not run, or idle layout would raise
// the counts that are expected to stay below 100.
TEST(InvisiblesLayoutManager, LongTextsAreLaidOutLazily)
{
    QString text;
    for (int i = 0; i < 5000; ++i)
        text +=
            QStringLiteral(
                "Odstavec číslo %1 má několik slov, aby se zalomil do více řádků v úzkém sloupci textu.\n")
                .arg(i);
    VelloraTextView view;
    view.resize(800, 400);
    view.setText(text);
    InvisiblesLayoutManager* layout = view.layoutManager();
    EXPECT_LT(layout->laidOutBlockCount(), 100);
    // With few paragraphs laid out, the height is mostly an estimate. It has to allow at least 10
    // pixels a paragraph and may be off by half at most once the real heights are known, so that
    // scrolling has a usable range from the start.
    const qreal estimated = layout->documentSize().height();
    EXPECT_GT(estimated, 5000 * 10);
    // Asking for a caret far down lays out just that paragraph.
    const QTextBlock far = view.document()->findBlockByNumber(4000);
    EXPECT_GT(layout->blockBoundingRect(far).top(), 4000 * 10);
    EXPECT_LT(layout->laidOutBlockCount(), 100);
    layout->ensureAllLaidOut();
    EXPECT_EQ(layout->laidOutBlockCount(), view.document()->blockCount());
    EXPECT_NEAR(layout->documentSize().height(), estimated, estimated * 0.5);
    EXPECT_EQ(view.text(), text);
}

TEST(VelloraTextView, TypingSoundsCycleThroughTheKeyCopies)
{
    // The braces matter: with round brackets around QString() this line would declare a function
    // instead of a view.
    ShownView shown{QString()};
    QSignalSpy played(shown.view.get(), &VelloraTextView::typingSoundPlayed);
    QTest::keyClicks(shown.view.get(), QStringLiteral("ab"));
    EXPECT_EQ(played.count(), 0); // off by default

    shown.view->setTypingSounds(true);
    QTest::keyClicks(shown.view.get(), QStringLiteral("cdefg"));
    QTest::keyClick(shown.view.get(), Qt::Key_Return);
    QTest::keyClick(shown.view.get(), Qt::Key_S, Qt::ControlModifier);
    QList<int> copies;
    for (const auto& args : played)
        copies.append(args.first().toInt());
    // Five letters go through copies 0 to 3 and start again at 0, Return reports -1, and Ctrl+S
    // makes no sound.
    EXPECT_EQ(copies, (QList<int>{0, 1, 2, 3, 0, -1}));
    // Counts the five letters without wrapping. Return and the two letters typed while sounds were
    // off are not in it.
    EXPECT_EQ(shown.view->soundIndex(), 5);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/sounds/key.wav")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/sounds/return.wav")));

    shown.view->setReadOnly(true);
    QTest::keyClicks(shown.view.get(), QStringLiteral("h"));
    // Still the six sounds from before, so a key that a read-only view ignores is silent.
    EXPECT_EQ(played.count(), 6);

    // Qt loads the samples on a thread of its own and abandons one still loading at exit;
    // effects on the same files share the samples, so waiting for them here ends the test
    // with nothing in flight. Qt's loader can also drop a load asked for just as it stops;
    // such a sample stays Loading for good, with nothing in flight either, hence no check.
    for (const char* file : {"qrc:/sounds/key.wav", "qrc:/sounds/return.wav"}) {
        QSoundEffect loaded;
        loaded.setSource(QUrl(QString::fromLatin1(file)));
        const bool settled = QTest::qWaitFor([&] { return loaded.status() != QSoundEffect::Loading; }, 2000);
        Q_UNUSED(settled);
    }
}

// Errors in moving paragraphs can add up unseen, so the edits pile up in one view over ten rounds,
// and after each round its blocks are compared with those of a view built from the same text.
TEST(InvisiblesLayoutManager, RandomEditsLayOutLikeAFreshText)
{
    // Paragraphs split, joined, grown and shrunk by edits must end up where a fresh layout of
    // the same text puts them.
    QString text;
    for (int i = 0; i < 60; ++i)
        text +=
            QStringLiteral("Odstavec %1 s několika slovy, aby se občas zalomil do dalšího řádku.\n").arg(i);
    ShownView edited(text);
    // A fixed seed gives the same edits in each run, so a failure can be repeated.
    QRandomGenerator random(12345);
    const QStringList pieces = {QStringLiteral("x"), QStringLiteral("\n"),
                                QStringLiteral("slovo a další slova "), QStringLiteral("\n\nnový odstavec\n"),
                                QString()};
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 25; ++i) {
            // characterCount() includes the final paragraph separator, which a cursor cannot go
            // past. bounded() leaves out its upper limit, so length + 1 lets an edit start at the
            // very end.
            const int length = edited.view->document()->characterCount() - 1;
            QTextCursor cursor(edited.view->document());
            const int start = int(random.bounded(length + 1));
            cursor.setPosition(start);
            cursor.setPosition(std::min(length, start + int(random.bounded(40))), QTextCursor::KeepAnchor);
            // Replaces up to 39 characters. The empty piece makes it a plain deletion, which joins
            // paragraphs when a break was selected.
            cursor.insertText(pieces.at(int(random.bounded(pieces.size()))));
        }
        // Undo changes the document by another route than a cursor edit, and the layout has to
        // follow it too.
        for (int i = 0; i < 3; ++i)
            edited.view->document()->undo();
        ShownView fresh(edited.view->text());
        edited.layout()->ensureAllLaidOut();
        // The loop below walks both documents in step and tests only one of them for its end, so
        // the counts have to match first.
        ASSERT_EQ(edited.view->document()->blockCount(), fresh.view->document()->blockCount());
        QTextBlock b = edited.view->document()->firstBlock();
        QTextBlock f = fresh.view->document()->firstBlock();
        for (; b.isValid(); b = b.next(), f = f.next())
            ASSERT_EQ(edited.layout()->blockBoundingRect(b), fresh.layout()->blockBoundingRect(f)) << round;
        // The total height has to agree as well, since the scroll range depends on it.
        EXPECT_EQ(edited.layout()->documentSize(), fresh.layout()->documentSize());
    }
}

TEST(VelloraTextView, KeptTextFollowsEveryKindOfEdit)
{
    // The text the view keeps beside its document must read as the document does after
    // typing, deleting, pasting paragraphs, undo, redo and a new text; and a text handed out
    // (as the sheet keeps it) must never change under its holder.
    ShownView shown(QStringLiteral("Prvni\u00A0odstavec.\n\nDruhý odstavec s\u00A0mezerou.\n"));
    // Builds the expected text anew from the document. toRawText() keeps no-break spaces, which
    // toPlainText() would replace, and leaves just the paragraph separators to be turned into line
    // breaks.
    const auto fresh = [&] {
        QString text = shown.view->document()->toRawText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        return text;
    };
    QRandomGenerator random(2024);
    // The pieces range from nothing through a single letter and several paragraphs to 5000
    // characters at once, so small and large changes to the kept text are both met.
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("\u00A0"), QStringLiteral("dvě\nřádky\n\n"),
        QString(),           QString(5000, u'x')};
    QString held;
    QString heldAsRead;
    for (int i = 0; i < 200; ++i) {
        const int length = shown.view->document()->characterCount() - 1;
        QTextCursor cursor(shown.view->document());
        const int start = int(random.bounded(length + 1));
        cursor.setPosition(start);
        cursor.setPosition(std::min(length, start + int(random.bounded(6))), QTextCursor::KeepAnchor);
        // Undo and redo get one chance in four each, and the other half of the rounds edit. Redo
        // straight after an edit finds nothing to redo, and the text then has to stay as it is.
        switch (random.bounded(4)) {
        case 0:
            shown.view->document()->undo();
            break;
        case 1:
            shown.view->document()->redo();
            break;
        default:
            cursor.insertText(pieces.at(int(random.bounded(pieces.size()))));
        }
        ASSERT_EQ(shown.view->text(), fresh()) << i;
        // Comes after the edit, with the text handed out in the round before. If the view changed
        // its kept text in place, the holder's copy would differ now.
        ASSERT_EQ(held, heldAsRead) << i;
        // QString shares its data between copies. Holding the text in about two rounds of three
        // and letting go in the others runs the edits both with and without another holder.
        held = random.bounded(3) > 0 ? shown.view->text() : QString();
        // Built from the raw characters, which copies them. A plain assignment would share data
        // with the held text and change along with it, hiding the error.
        heldAsRead = QString(held.constData(), held.size());
    }
    shown.view->setText(QStringLiteral("nový\ntext"));
    EXPECT_EQ(shown.view->text(), QStringLiteral("nový\ntext"));
    shown.view->selectAll();
    QTest::keyClick(shown.view.get(), Qt::Key_B);
    EXPECT_EQ(shown.view->text(), QStringLiteral("b"));
}

// When typing wraps a paragraph onto a new line, the paragraphs below move down. The area to
// repaint has to reach over them and not just the typed lines, or their old picture would stay.
TEST(InvisiblesLayoutManager, ParagraphGrownByTypingRepaintsWhatMovedBelow)
{
    ShownView shown(QStringLiteral("Krátký odstavec\nDruhý odstavec\nTřetí odstavec"));
    const QTextBlock second = shown.view->document()->findBlockByNumber(1);
    const qreal secondTop = shown.layout()->blockBoundingRect(second).top();
    QSignalSpy updates(shown.layout(), &QAbstractTextDocumentLayout::update);
    shown.setCaret(5);
    // Types until the second paragraph moves, so the test does not depend on how many letters fill
    // a line. The limit of 200 ends the loop if it does not move.
    for (int i = 0; i < 200 && shown.layout()->blockBoundingRect(second).top() == secondTop; ++i)
        QTest::keyClick(shown.view.get(), Qt::Key_A);
    const qreal movedTop = shown.layout()->blockBoundingRect(second).top();
    ASSERT_GT(movedTop, secondTop);
    // One single update has to reach from the old top of the second paragraph to at least 10
    // pixels below its new top.
    const bool repainted = std::any_of(updates.cbegin(), updates.cend(), [&](const QList<QVariant>& args) {
        const QRectF area = args.first().toRectF();
        return area.top() <= secondTop && area.bottom() >= movedTop + 10;
    });
    EXPECT_TRUE(repainted);

    // The paragraph typed into goes with a new text; typing on in the new one lays out as fresh.
    shown.view->setText(QStringLiteral("Nový text\nse dvěma odstavci"));
    shown.setCaret(3);
    QTest::keyClicks(shown.view.get(), QStringLiteral("xyz"));
    ShownView fresh(shown.view->text());
    const QTextBlock last = shown.view->document()->lastBlock();
    EXPECT_EQ(shown.layout()->blockBoundingRect(last),
              fresh.layout()->blockBoundingRect(fresh.view->document()->lastBlock()));
}

namespace {

// The window as it shows now, with only what was asked to repaint painted since.
QImage onScreen(ShownView& shown)
{
    QCoreApplication::processEvents();
    // The grab takes coordinates within the window, so the viewport's place inside the view has to
    // be worked out first.
    const QRect viewport(shown.view->viewport()->mapTo(shown.view.get(), QPoint(0, 0)),
                         shown.view->viewport()->size());
    return shown.view->screen()
        ->grabWindow(shown.view->winId(), viewport.x(), viewport.y(), viewport.width(), viewport.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Moving the caret has to repaint both the line it leaves and the line it enters. The keys go down
// twice, up once and then along the same line, where the tint must stay.
TEST(VelloraTextView, LineTintLeavesTheLineTheCaretLeaves)
{
    ShownView shown(QStringLiteral("první\ndruhý\ntřetí\nčtvrtý"));
    shown.view->setSpellLanguage(QString()); // no background dictionary repaint between grabs
    // A blinking caret could differ between the two pictures, so it is given no width.
    shown.view->setCursorWidth(0);
    shown.view->setLineHighlight(QColor(255, 235, 200));
    shown.setCaret(0);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
        QTest::keyClick(shown.view.get(), key);
        EXPECT_TRUE(onScreen(shown) == shown.grab()) << QKeySequence(key).toString().toStdString();
    }
    // A selection takes the tint away.
    QTest::keyClick(shown.view.get(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(onScreen(shown) == shown.grab());
}

TEST(InvisiblesLayoutManager, TypingRepaintsFromItsOwnLineAndLeavesTheScreenRight)
{
    // What the window shows after each keystroke (only the changed area repainted) must equal
    // a full repaint: in the typed line, in the line above when a word moves up to it, and in
    // the tint of a caret line the typing leaves. Text above that is not repainted.
    struct Case {
        const char* name;
        int line;       // the paragraph's line the caret starts in
        bool afterWord; // after that line's first word, else in its middle
        Qt::Key key;
        int presses; // at most; a word moving up to the line above ends it
    };
    const QList<Case> cases = {
        {"letter inside a line", 4, false, Qt::Key_X, 1},
        {"word shortened until it fits the line above", 4, true, Qt::Key_Backspace, 30},
        {"typing on past the line end", 3, false, Qt::Key_M, 40},
    };
    // Words of different lengths, one of them holding a no-break space, are repeated to at least
    // 700 characters so that the paragraph wraps onto enough lines for the cases.
    QString paragraph;
    const QStringList words = {QStringLiteral("krátké"), QStringLiteral("slovo"),
                               QStringLiteral("delšíslovo"), QStringLiteral("a"),
                               QStringLiteral("v") + nbsp + QStringLiteral("lese")};
    for (int i = 0; paragraph.size() < 700; ++i)
        paragraph += words.at(i % words.size()) + u' ';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownView shown(QStringLiteral("Nadpis\n") + paragraph + QStringLiteral("\nKonec"), QSize(700, 500));
        // Dictionaries arrive from a background load and repaint when they do: keep them out
        // of a comparison of two grabs.
        shown.view->setSpellLanguage(QString());
        shown.view->setCursorWidth(0);
        shown.view->setLineHighlight(QColor(255, 235, 200));
        const QTextBlock block = shown.view->document()->findBlockByNumber(1);
        ASSERT_GT(block.layout()->lineCount(), c.line + 1);
        const QTextLine line = block.layout()->lineAt(c.line);
        // A line's start counts from the beginning of its block, so the block's position is added
        // to get a place in the document.
        const int start = block.position() + line.textStart();
        const int aboveLength = block.layout()->lineAt(c.line - 1).textLength();
        // The first keystroke in a paragraph repaints all of it; the ones after it are checked.
        shown.setCaret(start + line.textLength() / 2);
        QTest::keyClick(shown.view.get(), Qt::Key_Z);
        QTest::keyClick(shown.view.get(), Qt::Key_Backspace);
        // For the backspace case this is the first space after the line's start, the end of its
        // first word. Each press then shortens that word until it fits on the line above.
        shown.setCaret(c.afterWord ? int(shown.view->text().indexOf(u' ', start))
                                   : start + line.textLength() / 2);
        // Handles pending events before the updates are recorded, so repaints from the preparation
        // are not blamed on the typing.
        shown.grab();
        const qreal firstLineBottom = shown.layout()->lineBox(block.position()).fragment.bottom();

        QSignalSpy updates(shown.layout(), &QAbstractTextDocumentLayout::update);
        for (int i = 0; i < c.presses; ++i) {
            QTest::keyClick(shown.view.get(), c.key);
            ASSERT_TRUE(onScreen(shown) == shown.grab()) << "after key " << i + 1;
            // A change in the length of the line above means the word has moved up, which is the
            // moment this case is after.
            if (c.key == Qt::Key_Backspace && block.layout()->lineAt(c.line - 1).textLength() != aboveLength)
                break;
        }
        // Makes sure the word did move up within the allowed presses. Otherwise the case would
        // pass without having met it.
        if (c.key == Qt::Key_Backspace)
            EXPECT_NE(block.layout()->lineAt(c.line - 1).textLength(), aboveLength);
        for (const QList<QVariant>& args : std::as_const(updates))
            EXPECT_GT(args.first().toRectF().top(), firstLineBottom);
    }
}

// A word that is still being typed would flash as wrong at almost each letter. It keeps its
// earlier verdict until a space ends it or the typing pauses, while the marks on other words move
// along with their text.
TEST(InvisiblesLayoutManager, TheWordBeingTypedIsCheckedOnceTypingLeavesItOrPauses)
{
    ShownView shown(QStringLiteral("Dobrý den weather domov"));
    shown.view->setCursorWidth(0);
    shown.view->setSpellLanguage(QStringLiteral("cs"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return SpellChecker::shared().prepare(QStringLiteral("cs"), nullptr, {}); }, 10000));
    // Gives the strip below the characters from the first position up to, but not including, the
    // second. It is worked out at each call, so it follows words that earlier typing has moved.
    const auto under = [&](int from, int to) {
        const InvisiblesLayoutManager::LineBox box = shown.layout()->lineBox(from);
        return QRectF(shown.layout()->characterLeft(from), box.baseline + 1,
                      shown.layout()->characterRight(to - 1) - shown.layout()->characterLeft(from), 4);
    };
    shown.grab();

    // Letters typed into a word leave its verdict as it was while the typing goes on.
    shown.setCaret(9);
    // The letters turn "den" into "denxq" at 6 to 11 and push "weather" to 12 to 19.
    QTest::keyClicks(shown.view.get(), QStringLiteral("xq"));
    EXPECT_EQ(shown.view->text(), QStringLiteral("Dobrý denxq weather domov"));
    QImage image = shown.grab();
    EXPECT_EQ(reddishIn(image, under(6, 11)), 0);
    EXPECT_GT(reddishIn(image, under(12, 19)), 5) << "the other words keep their marks where they moved";
    // A space ends the word: it is checked at once.
    QTest::keyClick(shown.view.get(), Qt::Key_Space);
    EXPECT_GT(reddishIn(shown.grab(), under(6, 11)), 5);

    // A marked word keeps its mark over the letters typed onto it.
    shown.setCaret(20);
    // The added space moved "weather" to 13 to 20, so the caret at 20 is at its end and the new
    // letters are 20 and 21. The strip is just two letters wide, hence the low limit.
    QTest::keyClicks(shown.view.get(), QStringLiteral("ss"));
    EXPECT_EQ(shown.view->text(), QStringLiteral("Dobrý denxq  weatherss domov"));
    EXPECT_GT(reddishIn(shown.grab(), under(20, 22)), 1);
    // Lets the typing in this word come to rest before the caret goes to the next one.
    QTest::qWait(700);

    // Letters typed onto a correct word, and a pause: the word is checked once it is over.
    shown.setCaret(28);
    // "domov" now starts at 23 and ends at 28. With the two letters it reaches 30 and keeps its
    // clean verdict for the moment.
    QTest::keyClicks(shown.view.get(), QStringLiteral("qq"));
    EXPECT_EQ(reddishIn(shown.grab(), under(23, 30)), 0);
    // However late a busy machine ends the pause: the limit is for a test that fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reddishIn(shown.grab(), under(23, 30)) > 5; }, 60000));
    EXPECT_EQ(shown.layout()->misspellingAt(25)->start, 23);
}

TEST(InvisiblesLayoutManager, SpellingAfterEditsAsAFreshCheckFindsIt)
{
    // Edits re-check only the words around them; what is found must be what a check of the
    // whole paragraph finds.
    ShownView shown(QStringLiteral("Dobrý den weather a\u00A0xyzzq slovo, kniha/weather domov"));
    shown.view->setSpellLanguage(QStringLiteral("cs"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return SpellChecker::shared().prepare(QStringLiteral("cs"), nullptr, {}); }, 10000));
    QRandomGenerator random(7);
    // None of the pieces holds a line break, so the text stays one paragraph and the positions
    // found by checking the whole text match those in the document.
    const QStringList pieces = {QStringLiteral("q"),   QStringLiteral(" "), QStringLiteral("a"),
                                QString(nbsp),         QStringLiteral("/"), QString(),
                                QStringLiteral("den ")};
    for (int i = 0; i < 120; ++i) {
        const QString text = shown.view->text();
        QList<SpellChecker::Miss> found;
        // Asks at each position, the end included, and a word answers with the same miss
        // throughout its length. Repeats of the last one are skipped, which leaves one entry a
        // word in text order, ready to compare with the checker's list.
        for (int at = 0; at <= text.size(); ++at) {
            const std::optional<SpellChecker::Miss> miss = shown.layout()->misspellingAt(at);
            if (miss && (found.isEmpty() || !(found.last() == *miss)))
                found.append(*miss);
        }
        // The check sits before the edit, so the untouched text is compared first. No pause is
        // waited for after an edit: changes made through a cursor have to show in misspellingAt()
        // at once.
        ASSERT_EQ(found, SpellChecker::shared().misspelled(text, QStringLiteral("cs")))
            << i << " " << text.toStdString();
        QTextCursor cursor(shown.view->document());
        const int start = int(random.bounded(text.size() + 1));
        cursor.setPosition(start);
        // At most two characters are replaced, so edits mostly split, join or alter single words,
        // where re-checking too few neighbours would show.
        cursor.setPosition(std::min(int(text.size()), start + int(random.bounded(3))),
                           QTextCursor::KeepAnchor);
        cursor.insertText(pieces.at(int(random.bounded(pieces.size()))));
    }
}
