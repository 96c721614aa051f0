/*
 * Opens a library whose file names are in decomposed Unicode while its metadata uses composed
 * names, and checks that both count as the same names. The fixture writes the files before it
 * starts the library, so the library meets them as existing content. The tests then work through
 * the main window and the library's own calls, flush or reload, and compare folders, metadata and
 * sheet text on disk. The exact form of a string matters throughout: nfd() marks what must be
 * decomposed, and a plain literal is the composed form.
 */
#include "app/MainWindowOnSheet.h"
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraCommands.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "goals/Journal.h"
#include "library/LibrarySheet.h"
#include "navigation/GroupStyle.h"
#include "shell/SidebarItem.h"
#include "shell/widgets/TextPrompt.h"
#include "support/UnicodeForms.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

// A library copied from a Mac, its names decomposed and its metadata written composed, opened
// in the program's main window: what the writer sees of it, and what the keys do to its files.
namespace {

using UnicodeForms::nfd;

class DecomposedLibraryTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Set before a test makes its main window, so that the window finds the tour marked as
        // shown.
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        write(nfd(QStringLiteral("Doručené/Přání.md")), QStringLiteral("# Přání\n"));
        write(nfd(QStringLiteral("Deník/2026-03-09.md")), QStringLiteral("# 9. března 2026\n"));
        write(nfd(QStringLiteral("Román/Kapitola první.md")), chapterText);
        // The key is composed while the chapter's file name above is decomposed. Compared unit by
        // unit the two differ, so the favourite mark and the status reach the sheet only if the
        // library bridges the forms.
        write(QStringLiteral(".vellora/knihovna.json"),
              QString::fromUtf8(
                  QJsonDocument(
                      QJsonObject{
                          {"sheets", QJsonObject{{"Román/Kapitola první.md",
                                                  QJsonObject{{"favorite", true}, {"status", "redakce"}}}}},
                      })
                      .toJson()));
        // Last, so that the files and the metadata are there when the library starts.
        library().start();
    }

    void TearDown() override
    {
        // The window holds the state: it goes first.
        window.reset();
        ShellFixture::TearDown();
    }

    // Creates the parent folders as needed. A failed ASSERT leaves this helper alone, not the test
    // that is being set up.
    void write(const QString& relPath, const QString& text) const
    {
        const QString path = dir.filePath(relPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The entries of the root whose names are `name` in any form.
    QStringList spellings(const QString& name) const
    {
        // Pass the composed name. A composed folder made beside the decomposed one would give two
        // entries here, since Linux keeps them as two different names.
        QStringList found;
        for (const QString& entry : QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.normalized(QString::NormalizationForm_C) == name)
                found << entry;
        }
        return found;
    }

    // Compares exactly, without normalising, so the decomposed path has to be given. Answers null
    // when no sheet has it.
    LibrarySheet* sheetAt(const QString& relPath) const
    {
        for (LibrarySheet* sheet : library().sheets()) {
            if (sheet->relPath() == relPath)
                return sheet;
        }
        return nullptr;
    }

    MarkdownEditor* showWindowOn(LibrarySheet* shown)
    {
        return showMainWindowOn(window, *state, appServices, shown);
    }

    // Typed key by key, each character as the keyboard sends it (letters with accents too).
    static void typeInto(QWidget* field, const QString& text)
    {
        // The tests pass composed text, so an accented letter is one character and one key event.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Decomposed, with the no-break space the typography puts after a one-letter word.
    const QString chapterText = nfd(QStringLiteral("# Kapitola první\n\nDívka čte v\u00A0lese.\n"));
    // Filled by showWindowOn() and released in TearDown() before the base fixture goes.
    std::unique_ptr<MainWindow> window;
};

TEST_F(DecomposedLibraryTest, TheLibraryShowsOneInboxOneJournalAndTheSheetsMetadata)
{
    LibrarySheet* chapter = sheetAt(nfd(QStringLiteral("Román/Kapitola první.md")));
    ASSERT_NE(chapter, nullptr);
    MarkdownEditor* editor = showWindowOn(chapter);
    ASSERT_NE(editor, nullptr);
    // Both values come from the entry with the composed key.
    EXPECT_TRUE(chapter->favorite());
    EXPECT_EQ(chapter->status(), SheetStatus::editing);

    // Ctrl+N in the inbox, today's journal entry, and Ctrl+D: no second folder, no second entry.
    QAction* newSheet = window->commands()->action(CommandTable::Command::newSheet);
    // Triggered twice, so that the second sheet is also made in a library that already took one.
    newSheet->trigger();
    newSheet->trigger();
    LibrarySheet* today = Journal::entryOrCreate(library(), now);
    ASSERT_NE(today, nullptr);
    library().reload();
    // One entry, still in its decomposed spelling: the folder was neither doubled nor renamed.
    EXPECT_EQ(spellings(QStringLiteral("Doručené")), QStringList{nfd(QStringLiteral("Doručené"))});
    EXPECT_EQ(spellings(QStringLiteral("Deník")), QStringList{nfd(QStringLiteral("Deník"))});
    EXPECT_EQ(GroupStyle::groupIcon(library(), library().groupPaths().first()), QStringLiteral("tray"));
    EXPECT_EQ(GroupStyle::groupIcon(library(), nfd(QStringLiteral("Deník"))), QStringLiteral("book.closed"));
    EXPECT_EQ(Journal::entries(library()).size(), 2) << "yesterday's entry and today's";
    // The sidebar item carries the composed name, and the entry lies in the decomposed folder.
    EXPECT_TRUE(SidebarItem::group(QStringLiteral("Deník")).contains(*today, library(), now));

    // The folder is asked for in composed form and the title is already taken by a decomposed
    // file. The folder keeps its spelling on disk, the new file name is composed, and the number 2
    // shows that the clash was seen across the two forms.
    LibrarySheet* wish = library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# Přání\n"));
    ASSERT_NE(wish, nullptr);
    EXPECT_EQ(wish->relPath(), nfd(QStringLiteral("Doručené")) + QStringLiteral("/Přání 2.md"));

    // Switched off and on again, the mark ends as it began, but the metadata has been changed and
    // is written out by the flush.
    library().setFavorite(chapter, false);
    library().setFavorite(chapter, true);
    library().flushMeta();
    QFile meta(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    // Exactly one key, the composed one: a second, decomposed key would split the sheet's
    // metadata.
    EXPECT_EQ(QJsonDocument::fromJson(meta.readAll()).object().value("sheets").toObject().keys(),
              QStringList{QStringLiteral("Román/Kapitola první.md")});
}

TEST_F(DecomposedLibraryTest, TheFindBarFindsWhatIsTypedAndReplacesWithIt)
{
    LibrarySheet* chapter = sheetAt(nfd(QStringLiteral("Román/Kapitola první.md")));
    ASSERT_NE(chapter, nullptr);
    MarkdownEditor* editor = showWindowOn(chapter);
    ASSERT_NE(editor, nullptr);
    VelloraTextView* view = editor->textView();
    // The key click below goes to the text view, so the window must have handed it the keyboard
    // first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
    FindBar* bar = editor->findBar();

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    // Typed composed and with an ordinary space, against a text that is decomposed and has a
    // no-break space.
    typeInto(bar->findField(), QStringLiteral("čte v lese"));
    ASSERT_EQ(bar->matches().size(), 1);
    const int at = int(chapterText.indexOf(nfd(QStringLiteral("čte"))));
    // Ten characters typed match eleven in the text, because the decomposed "č" takes two. The
    // range has to be measured in the text, or the selection would end one letter short.
    EXPECT_EQ(bar->matches().first(), (TextRange{at, 11}))
        << "c, caron, t, e, space, v, no-break space, lese";
    EXPECT_EQ(view->textCursor().selectedText(), nfd(QStringLiteral("čte v\u00A0lese")));

    bar->replaceField()->setFocus();
    typeInto(bar->replaceField(), QStringLiteral("píše v lese"));
    QTest::keyClick(bar->replaceField(), Qt::Key_Return);
    // The replacement goes in as it was typed, composed and with an ordinary space, while the text
    // before the match keeps its decomposed form.
    const QString expected = chapterText.left(at) + QStringLiteral("píše v lese.\n");
    EXPECT_EQ(view->text(), expected);
    // Writes pending changes out, so that the file read next holds the replacement.
    library().flushAll();
    QFile file(library().url(chapter->relPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    EXPECT_EQ(chapter->relPath(), nfd(QStringLiteral("Román/Kapitola první.md"))) << "not renamed";
}

} // namespace
