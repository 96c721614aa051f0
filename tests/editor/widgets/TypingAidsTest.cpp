/*
 * Types, pastes and drops into a real, shown editor and compares the text and caret that result.
 * TypingEditor holds one sheet and the inputs given to the editor; a test that changes the inputs
 * must apply them again. ImageEditor adds a temporary folder and a callback that stores images
 * there, so links and thumbnails come from real files. The thumbnail tests also need the event
 * loop and the thread pool to run, because pictures load in the background and areas are repainted
 * later than the key that caused it.
 */
#include "editor/ImageThumbnails.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/ImageFolder.h"
#include "library/LibrarySheet.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// An editor showing one sheet, typed into with real key events.
struct TypingEditor {
    // The inputs and the editor refer to the sheet by plain pointer. Declared first, it is
    // destroyed after the editor.
    std::unique_ptr<LibrarySheet> sheet;
    std::unique_ptr<MarkdownEditor> editor;
    MarkdownEditor::Inputs inputs;

    explicit TypingEditor(const QString& text, const EditorStyle& style = {})
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        sheet = std::make_unique<LibrarySheet>(QStringLiteral("Doručené/Psaní.md"), text, now, now);
        editor = std::make_unique<MarkdownEditor>(style);
        inputs.sheet = sheet.get();
        inputs.style = style;
        // The width matters for pictures: they are shown in the margin beside the text, and 1400
        // leaves enough of it.
        editor->resize(1400, 600);
        editor->apply(inputs);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        caretAt(int(text.size()));
    }

    VelloraTextView* view() const { return editor->textView(); }
    QString text() const { return view()->text(); }
    int caret() const { return view()->textCursor().position(); }
    void caretAt(int position) const
    {
        QTextCursor cursor(view()->document());
        cursor.setPosition(position);
        view()->setTextCursor(cursor);
    }
    // Leaves the caret at the end of the range and the anchor at its start.
    void select(int start, int length) const
    {
        QTextCursor cursor(view()->document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }
    // Writes the caret into the text as ‸ or the selection as «…», so one string comparison checks
    // text and position together.
    QString shown() const
    {
        QString marked = text();
        const QTextCursor cursor = view()->textCursor();
        if (!cursor.hasSelection())
            return marked.insert(cursor.position(), u'‸');
        // The end mark goes in first. Inserting at the start would push the end one place further
        // on.
        return marked.insert(cursor.selectionEnd(), u'»').insert(cursor.selectionStart(), u'«');
    }
    // Delivers text the way an input method does, with no key event. sendEvent returns after the
    // view has handled it, so the text can be checked at once.
    void commit(const QString& text) const
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(view(), &event);
    }
    void apply() { editor->apply(inputs); }
};

TEST(TypingAidsTest, KeysAndCommitStringsFollowTheSameRules)
{
    struct Case {
        const char* name;
        QString before;
        QString typed;
        QString after;
    };
    // An empty "before" starts at the beginning of a line. In "(v " two rules meet: the bracket
    // brings its partner, then the space after the single letter becomes a no-break space, and the
    // caret stays inside the pair.
    const QList<Case> cases = {
        {"one-letter word at line start", "", "v ", u"v\u00A0‸"_qs},
        {"after a parenthesis", "", "(v ", u"(v\u00A0‸)"_qs},
        {"longer word", "", "lev ", "lev ‸"},
        {"Czech quotes around a word", "", "\"ahoj\"", u"„ahoj“‸"_qs},
        {"apostrophe", "", "don't", u"don’t‸"_qs},
        {"pair at a boundary", "", "(", "(‸)"},
        {"stepping over the closing parenthesis", "", "(a)", "(a)‸"},
        {"no rules in inline code", "`", "\"(", "`\"(‸"},
    };
    for (const bool viaInputMethod : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (viaInputMethod ? " (commit string)" : " (keys)"));
            // A new editor for each row, so no text, caret or undo step is carried over.
            TypingEditor typing(c.before);
            if (viaInputMethod) {
                // One event per character, so that the rules meet the same steps as with keys: "("
                // has its partner before the next letter arrives.
                for (const QChar ch : c.typed)
                    typing.commit(QString(ch));
            } else {
                QTest::keyClicks(typing.view(), c.typed);
            }
            EXPECT_EQ(typing.shown(), c.after);
        }
    }
}

TEST(TypingAidsTest, TypedPairBeforeALetterAndWrappedSelectionStaySelected)
{
    TypingEditor typing(QStringLiteral("a slovo b"));
    // Right before the "s" of "slovo". A bracket typed in front of a letter stays single, since a
    // pair here would cut it off from the word.
    typing.caretAt(2);
    QTest::keyClicks(typing.view(), QStringLiteral("("));
    EXPECT_EQ(typing.shown(), QStringLiteral("a (‸slovo b"));
    typing.view()->undo();
    typing.select(2, 5);
    QTest::keyClicks(typing.view(), QStringLiteral("*"));
    EXPECT_EQ(typing.shown(), QStringLiteral("a *«slovo»* b"));
    // The word is still selected after the first wrap, so the quotes go inside the asterisks and
    // not around them.
    QTest::keyClicks(typing.view(), QStringLiteral("\""));
    EXPECT_EQ(typing.shown(), u"a *„«slovo»“* b"_qs);
}

TEST(TypingAidsTest, CompositeSeparatorRefusesTypingDeletingAndPasting)
{
    // The positions used below: "a" is 0, its break 1, the separator 2, the break after it 3 and
    // "b" 4.
    TypingEditor typing(u"a\n\uE000\nb"_qs);
    typing.inputs.composite = true;
    typing.apply();
    const QString before = typing.text();
    typing.caretAt(4); // right after the break that follows the separator
    QTest::keyClick(typing.view(), Qt::Key_Backspace);
    EXPECT_EQ(typing.text(), before);
    // Between the separator and its break. Text put here would join the separator's line, so both
    // ways of typing must be refused.
    typing.caretAt(3);
    QTest::keyClicks(typing.view(), QStringLiteral("x"));
    typing.commit(QStringLiteral("y"));
    EXPECT_EQ(typing.text(), before);
    typing.caretAt(0);
    // The clipboard text is refused as a whole; the words around the separator are not pasted
    // either. Typing at the same place then works, which shows that the place itself is not
    // locked.
    QApplication::clipboard()->setText(u"vložený \uE000 text"_qs);
    typing.view()->paste();
    EXPECT_EQ(typing.text(), before);
    QTest::keyClicks(typing.view(), QStringLiteral("ok"));
    EXPECT_EQ(typing.text(), u"oka\n\uE000\nb"_qs);
}

TEST(TypingAidsTest, PastedSeparatorIsRefusedInAnyEditor)
{
    // The inputs are left without the composite flag, so the refusal does not depend on it.
    TypingEditor typing(QStringLiteral("ab"));
    QApplication::clipboard()->setText(u"x\uE000y"_qs);
    typing.view()->paste();
    EXPECT_EQ(typing.text(), QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    typing.view()->paste();
    EXPECT_EQ(typing.text(), QStringLiteral("abxy"));
}

// Each list and table action is one step of undo: undo brings back the text before the key.
TEST(TypingAidsTest, ListAndTableKeysAreOneUndoStepEach)
{
    struct Case {
        const char* name;
        QString before;
        Qt::Key key;
        QString after;
    };
    // Numbers count on by value (9 to 10) and keep their delimiter, and a new task starts
    // unchecked. The table keys also line up the columns: "a" is padded to the three characters of
    // "---". Return in an empty last row removes that row and puts the caret below the table.
    const QList<Case> cases = {
        {"nine becomes ten", "9. devět", Qt::Key_Return, "9. devět\n10. ‸"},
        {"parenthesis delimiter", "1) a", Qt::Key_Return, "1) a\n2) ‸"},
        {"checked box", "- [x] hotovo", Qt::Key_Return, "- [x] hotovo\n- [ ] ‸"},
        {"empty item ends the list", "- a\n- ", Qt::Key_Return, "- a\n\n‸"},
        {"tab appends a row", "| a | b |\n| --- | --- |\n| c | d |", Qt::Key_Tab,
         "| a   | b   |\n| --- | --- |\n| c   | d   |\n| ‸    |     |"},
        {"return leaves the table", "| a | b |\n| --- | --- |\n| | |", Qt::Key_Return,
         "| a   | b   |\n| --- | --- |\n‸"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key follows typing, which it must not join in one undo step.
        TypingEditor typing(c.before.chopped(1));
        QTest::keyClicks(typing.view(), c.before.right(1));
        // The last character is really typed, so a typing rule could change it. The row is only
        // worth checking if the text is exactly as listed.
        ASSERT_EQ(typing.text(), c.before);
        QTest::keyClick(typing.view(), c.key);
        EXPECT_EQ(typing.shown(), c.after);
        typing.view()->undo();
        EXPECT_EQ(typing.text(), c.before);
    }
}

// Each row takes 13 characters and a break, so the third starts at 28. The cells' text starts at 2
// and 8 in the first row and at 30 in the third; Tab from 8 goes straight to 30, past the row of
// dashes.
TEST(TypingAidsTest, TabAndShiftTabMoveBetweenCells)
{
    TypingEditor typing(QStringLiteral("| a   | b   |\n| --- | --- |\n| c   | d   |"));
    typing.caretAt(2);
    QTest::keyClick(typing.view(), Qt::Key_Tab);
    EXPECT_EQ(typing.caret(), 8);
    QTest::keyClick(typing.view(), Qt::Key_Tab);
    EXPECT_EQ(typing.caret(), 30);
    QTest::keyClick(typing.view(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(typing.caret(), 8);
    // Moving in a formatted table changes no text, so undo has nothing of it to undo.
    EXPECT_FALSE(typing.view()->document()->isUndoAvailable());
}

// Images are kept by a store that writes into a real folder, as the library does.
struct ImageEditor : TypingEditor {
    QTemporaryDir folder;
    // Read by the callback at each call, so a test can turn storing off after the editor is built.
    bool failing = false;

    ImageEditor() : TypingEditor(QStringLiteral("Text"))
    {
        inputs.imageBase = folder.path();
        // Returns the link to insert, or nothing when the image could not be stored. The fixed
        // time makes the names of pasted images predictable: obrazek-2026-01-02-030405.
        inputs.onImage = [this](LibrarySheet*, const LibraryImageSource& source) -> std::optional<QString> {
            if (failing)
                return std::nullopt;
            const ImageFolder::Stored stored =
                ImageFolder::store(folder.path(), source, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
            if (!stored.ok())
                return std::nullopt;
            return stored.link;
        };
        // The base constructor applied the inputs before the folder and the callback were in them.
        apply();
    }

    // Writes beside the sheet's images, not into .obrazky. The file format follows from the suffix
    // of the name.
    QString writeImage(const QString& name, QSize size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = QDir(folder.path()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Returns whether the view accepted the drop. The events do not own the data, so it is deleted
    // here, after both have been handled.
    bool drop(const QList<QUrl>& urls)
    {
        auto* data = new QMimeData;
        data->setUrls(urls);
        // The application hands a drop only to the widget that accepted the drag's entry, as
        // a real drag always enters before it drops.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view()->viewport(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view()->viewport(), &event);
        const bool accepted = event.isAccepted();
        delete data;
        return accepted;
    }

    // The first call asks for the pictures and its result is ignored. Waiting for the pool lets
    // the loading finish, processEvents delivers what it posted, and the second call returns the
    // pictures that are ready.
    QList<VelloraTextView::Thumbnail> loadedThumbnails()
    {
        const QRectF all(0, -1000, 4000, 100000);
        view()->thumbnails(all);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        return view()->thumbnails(all);
    }
};

TEST(TypingAidsTest, PastedImageIsStoredAndLinkedAtTheCaret)
{
    ImageEditor editor;
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    auto* data = new QMimeData;
    data->setImageData(image);
    // The clipboard takes over the data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    editor.caretAt(0);
    editor.view()->paste();
    EXPECT_EQ(editor.text(), QStringLiteral("![obrázek](.obrazky/obrazek-2026-01-02-030405.png)Text"));
    EXPECT_TRUE(
        QFileInfo(QDir(editor.folder.path()).filePath(".obrazky/obrazek-2026-01-02-030405.png")).isFile());
    // A string beside an image pastes as the string.
    auto* both = new QMimeData;
    both->setText(QStringLiteral("slova"));
    both->setImageData(image);
    QApplication::clipboard()->setMimeData(both);
    editor.view()->paste();
    EXPECT_TRUE(editor.text().contains(QStringLiteral("slova")));
}

TEST(TypingAidsTest, CopiedImageFileIsPastedAsAnImageDespiteItsPathText)
{
    ImageEditor editor;
    const QString path = editor.writeImage(QStringLiteral("Fotka.png"), QSize(4, 4));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(path); // what a file manager puts beside the URL
    QApplication::clipboard()->setMimeData(data);
    editor.view()->paste();
    EXPECT_EQ(editor.text(), QStringLiteral("Text![Fotka](.obrazky/Fotka.png)"));
}

TEST(TypingAidsTest, DroppedImageFilesAreLinkedOneParagraphApart)
{
    ImageEditor editor;
    const QString first = editor.writeImage(QStringLiteral("jedna.png"), QSize(4, 4));
    const QString second = editor.writeImage(QStringLiteral("dva.png"), QSize(4, 4));
    EXPECT_TRUE(editor.drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    EXPECT_EQ(editor.text(),
              QStringLiteral("\n![jedna](.obrazky/jedna.png)\n\n![dva](.obrazky/dva.png)\nText"));
    // One undo takes back both links and the breaks around them.
    editor.view()->undo();
    EXPECT_EQ(editor.text(), QStringLiteral("Text"));
}

TEST(TypingAidsTest, FailedImageDropLeavesTheTextUnchanged)
{
    ImageEditor editor;
    editor.failing = true;
    const QString path = editor.writeImage(QStringLiteral("jedna.png"), QSize(4, 4));
    // The refused drop reports itself as not accepted, so the source of the drag is not told that
    // the files were taken.
    EXPECT_FALSE(editor.drop({QUrl::fromLocalFile(path)}));
    EXPECT_EQ(editor.text(), QStringLiteral("Text"));
}

TEST(TypingAidsTest, ThumbnailsKeepTheirProportionsWithinTheMargin)
{
    ImageEditor editor;
    editor.writeImage(QStringLiteral("široký.png"), QSize(400, 100));
    editor.writeImage(QStringLiteral("vysoký.png"), QSize(100, 1000));
    // The links hold percent-encoded UTF-8: "%C5%A1" is "š" and "%C3%BD" is "ý". The third image
    // is a web address and gets no thumbnail, so two are expected.
    editor.view()->setText(QStringLiteral(
        "![a](%C5%A1irok%C3%BD.png)\n\n![b](vysok%C3%BD.png)\n\n![c](http://example.com/x.png)"));
    const QList<VelloraTextView::Thumbnail> shown = editor.loadedThumbnails();
    ASSERT_EQ(shown.size(), 2);
    // The wide picture is limited by width, 400 × 100 scaled by 0.45 to 180 × 45. The tall one is
    // limited by height, 100 × 1000 scaled by 0.22 to 22 × 220.
    EXPECT_EQ(shown.at(0).rect.size(), QSizeF(180, 45));
    EXPECT_EQ(shown.at(1).rect.size(), QSizeF(22, 220));

    // Too narrow a margin shows none; widening it shows them again.
    editor.editor->resize(760, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.view()->thumbnails(QRectF(0, -1000, 4000, 100000)).isEmpty());
    editor.editor->resize(1400, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.view()->thumbnails(QRectF(0, -1000, 4000, 100000)).size(), 2);
}

// The areas of the viewport painted while it is watched.
struct PaintedAreas : QObject {
    QList<QRect> areas;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Notes the area and returns false, so the viewport still paints as usual.
        if (event->type() == QEvent::Paint)
            areas.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    QRect united() const
    {
        // Starts as a null rectangle, which changes nothing when united with another. The result
        // is the bounding box of the areas, gaps included.
        QRect all;
        for (const QRect& area : areas)
            all |= area;
        return all;
    }
};

TEST(TypingAidsTest, AKeystrokeRepaintsTheThumbnailMarginOnlyWhereAThumbnailMayMove)
{
    ImageEditor editor;
    editor.writeImage(QStringLiteral("obraz.png"), QSize(100, 400));
    editor.view()->setText(QStringLiteral("Úvod ![a](obraz.png)\n\nProstý odstavec.\n\nDalší odstavec."));
    // The picture must be loaded before the watching starts, or its arrival could cause a repaint
    // that no key caused.
    ASSERT_EQ(editor.loadedThumbnails().size(), 1);
    PaintedAreas painted;
    editor.view()->viewport()->installEventFilter(&painted);
    const int viewportHeight = editor.view()->viewport()->height();
    const auto typeAt = [&](int position) {
        editor.caretAt(position);
        QCoreApplication::processEvents();
        // Painting caused by moving the caret is handled and thrown away first, so that the areas
        // left belong to the key alone.
        painted.areas.clear();
        QTest::keyClick(editor.view(), Qt::Key_X);
        QCoreApplication::processEvents();
        return painted.united();
    };

    // In a paragraph without links, once typing is in it, a key repaints its own line.
    const int plain = int(editor.text().indexOf(QStringLiteral("Prostý")));
    typeAt(plain);
    // The keystroke before this one only brings typing into the paragraph, so its areas are not
    // checked. Its letter moved the text on by one, hence plain + 1.
    EXPECT_LT(typeAt(plain + 1).height(), viewportHeight / 4);
    // In the link's paragraph the margin is repainted, since the picture reaching below the
    // paragraph moves with its link.
    typeAt(0);
    EXPECT_GE(typeAt(1).height(), viewportHeight - 1);
    // A paragraph whose link an edit broke is repainted too, so the picture goes.
    const int bracket = int(editor.text().indexOf(QStringLiteral("](")));
    editor.caretAt(bracket + 1);
    painted.areas.clear();
    // The caret is right after "]", so Backspace leaves "![a(obraz.png)", which is no longer an
    // image link.
    QTest::keyClick(editor.view(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_GE(painted.united().height(), viewportHeight - 1);
    EXPECT_TRUE(editor.loadedThumbnails().isEmpty());
}

TEST(TypingAidsTest, ThumbnailsAreReadOnlyFromRegularFiles)
{
    QTemporaryDir folder;
    const QString fifo = QDir(folder.path()).filePath(QStringLiteral("roura.png"));
    // Opening a named pipe for reading waits until something opens it for writing. The loader must
    // turn it down by its type, or the test would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ImageThumbnails::load(fifo));
    EXPECT_FALSE(ImageThumbnails::load(folder.path()));
    EXPECT_EQ(ImageThumbnails::targetPath(QStringLiteral("http://a/b.png"), folder.path()), std::nullopt);
    // A relative target is percent-decoded and joined to the folder; an absolute one, as below,
    // ignores the folder.
    EXPECT_EQ(ImageThumbnails::targetPath(QStringLiteral("Obr%C3%A1zek.png"), QStringLiteral("/lib/g")),
              QStringLiteral("/lib/g/Obrázek.png"));
    EXPECT_EQ(ImageThumbnails::targetPath(QStringLiteral("/abs/x.png"), QStringLiteral("/lib")),
              QStringLiteral("/abs/x.png"));
    EXPECT_EQ(ImageThumbnails::maxWidth(280, 200), std::nullopt); // 280 − 200 − 20 < 70
    // 1000 − 200 − 20 leaves 780, which is cut to the upper limit of 180.
    EXPECT_EQ(ImageThumbnails::maxWidth(1000, 200), 180);
    EXPECT_EQ(ImageThumbnails::displaySize(QSize(0, 10), 180), std::nullopt);
    // A picture smaller than the limits keeps its size and is not enlarged; one with an empty
    // side, as above, has no display size.
    EXPECT_EQ(ImageThumbnails::displaySize(QSize(50, 20), 180), QSizeF(50, 20));
}

} // namespace
