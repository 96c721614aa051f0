/*
 * Exercises the second editor pane and the separate sheet windows against a library made of files
 * on disk. The fixture writes three Markdown files in two groups and starts the library; the tests
 * then change the shared state, press the widgets' buttons or call the library, and read the
 * outcome back from the state, the widgets and the folder. What they mostly guard is that a widget
 * stays with its sheet, or lets go of it, while sheets are swapped, renamed, rescanned, trashed
 * and restored.
 */
#include "workspace/SecondEditors.h"
#include "shell/ShellFixture.h"
#include "shell/widgets/EmptyStateView.h"
#include "text/TextTools.h"
#include "workspace/widgets/SecondaryEditorPane.h"
#include "workspace/widgets/SheetWindowView.h"
#include "workspace/widgets/StyledEditor.h"

#include <QFile>
#include <QLabel>
#include <QToolButton>

namespace {

class SecondEditorsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The files have to be there before start(), because the tests look up their sheets right
        // after it. Heading and file name agree, so Kniha/b.md holds "# b" and the pane test can
        // expect the title "b" either way.
        for (const char* name : {"Kniha/a.md", "Kniha/b.md", "Jiná/c.md"})
            write(QString::fromUtf8(name),
                  QStringLiteral("# ") + QFileInfo(QString::fromUtf8(name)).baseName() + u'\n');
        library().start();
    }

    // Makes the parent folders first, since opening a file for writing does not create them. A
    // failed ASSERT leaves this helper but not its caller. The text reaches the disk when the
    // QFile goes out of scope and closes.
    void write(const QString& relPath, const QString& text) const
    {
        QDir().mkpath(QFileInfo(dir.filePath(relPath)).path());
        QFile file(dir.filePath(relPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Compares the whole relative path, group included, and returns null when no sheet matches.
    LibrarySheet* sheetAt(const QString& relPath) const
    {
        for (LibrarySheet* sheet : library().sheets()) {
            if (sheet->relPath() == relPath)
                return sheet;
        }
        return nullptr;
    }
};

TEST_F(SecondEditorsTest, SwapTradesThePaneAndTheMainEditor)
{
    LibrarySheet* a = sheetAt("Kniha/a.md");
    LibrarySheet* b = sheetAt("Kniha/b.md");
    LibrarySheet* c = sheetAt("Jiná/c.md");
    struct Case {
        const char* name;
        LibrarySheet* main;
        LibrarySheet* pane;
        std::optional<SidebarItem> sidebar;
        LibrarySheet* mainAfter;
        LibrarySheet* paneAfter;
        std::optional<SidebarItem> sidebarAfter;
    };
    const SidebarItem kniha = SidebarItem::group(QStringLiteral("Kniha"));
    // All rows run on the one state, so each sets the sidebar, the search and both sheets anew and
    // inherits nothing from the row before. In the third row the pane's sheet lies in Jiná while
    // Kniha is shown, so the sidebar has to widen to all sheets for that sheet to become the main
    // one.
    for (const Case& row : {
             Case{"two sheets of the shown group", a, b, kniha, b, a, kniha},
             Case{"nothing selected: the pane closes", nullptr, b, kniha, b, nullptr, kniha},
             Case{"pane sheet outside the group: all sheets", a, c, kniha, c, a, SidebarItem::all()},
             Case{"the same sheet in both", a, a, kniha, a, a, kniha},
         }) {
        SCOPED_TRACE(row.name);
        state->setSidebar(row.sidebar);
        // Set to something first, so that the empty search expected below can only come from the
        // swap.
        state->setSearchText(QStringLiteral("hledání"));
        // A null id stands for no selected sheet; the pane's sheet, by contrast, is set in every
        // row.
        state->setSelectedSheetID(row.main ? row.main->id() : QUuid());
        state->setSecondarySheetID(row.pane->id());
        // Both arguments are the same object, which plays two roles in the swap.
        SecondEditors::swap(*state, *state);
        EXPECT_EQ(state->currentSheet(), row.mainAfter);
        EXPECT_EQ(state->secondarySheet(), row.paneAfter);
        EXPECT_EQ(state->sidebar(), row.sidebarAfter);
        EXPECT_TRUE(state->searchText().isEmpty());
    }
}

TEST_F(SecondEditorsTest, PaneFollowsTheStateAndItsButtons)
{
    EditorSplit split(*state, new QWidget);
    // The pane exists only while the state has a secondary sheet: none here, one after
    // setSecondarySheetID(), none again after the close button.
    EXPECT_FALSE(split.pane());
    LibrarySheet* a = sheetAt("Kniha/a.md");
    LibrarySheet* b = sheetAt("Kniha/b.md");
    state->setSelectedSheetID(a->id());
    state->setSecondarySheetID(b->id());
    ASSERT_TRUE(split.pane());
    EXPECT_EQ(split.pane()->titleLabel()->text(), QStringLiteral("b"));
    StyledEditor* first = split.pane()->editor();
    ASSERT_TRUE(first);

    split.pane()->swapButton()->click();
    EXPECT_EQ(state->currentSheet(), b);
    // The pane is fetched again after the swap instead of being kept in a variable, so the test
    // holds whether the split reuses its pane or builds a new one.
    ASSERT_TRUE(split.pane());
    EXPECT_EQ(split.pane()->sheet(), a);
    EXPECT_EQ(split.pane()->editor()->sheet(), a);

    split.pane()->closeButton()->click();
    EXPECT_TRUE(state->secondarySheetID().isNull());
    EXPECT_FALSE(split.pane());
}

TEST_F(SecondEditorsTest, SheetWindowFollowsItsSheetThroughRenameTrashAndRestore)
{
    LibrarySheet* a = sheetAt("Kniha/a.md");
    // The window is given a path, not a sheet, and one state object fills three of its parameters.
    SheetWindowView window(state->library(), *state, *state, *state, QStringLiteral("Kniha/a.md"));
    StyledEditor* editor = window.editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(window.sheet(), a);
    EXPECT_TRUE(window.subtitle().endsWith(QStringLiteral(" slov · Kniha")));

    // Renamed after its new title: the same editor, a new window title.
    a->setContent(QStringLiteral("# Úsvit\n\nNový text.\n"));
    // The new content is announced first and then written. The first heading gives the file its
    // name, so "# Úsvit" turns Kniha/a.md into Kniha/Úsvit.md, and the old file must be gone
    // afterwards.
    library().contentChanged(a);
    library().writeWithFinalName(a);
    EXPECT_EQ(a->relPath(), QStringLiteral("Kniha/Úsvit.md"));
    EXPECT_EQ(window.editor(), editor);
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Úsvit")));
    QFile file(dir.filePath(QStringLiteral("Kniha/Úsvit.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("# Úsvit\n\nNový text.\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Kniha/a.md"))));

    // A new scan of the folder keeps the window on its sheet.
    library().reload();
    // From here on the sheet is asked of the window and the pointer from before the reload is left
    // alone, as the test does not count on a rescan keeping the same object.
    EXPECT_EQ(window.sheet()->relPath(), QStringLiteral("Kniha/Úsvit.md"));
    ASSERT_TRUE(window.editor());

    library().trash(window.sheet());
    EXPECT_FALSE(window.editor());
    ASSERT_TRUE(window.placeholder());
    EXPECT_EQ(window.placeholder()->titleLabel()->text(), QStringLiteral("List není k dispozici"));

    // The window still hands out its sheet while it shows the placeholder, which is what lets the
    // restore start from it.
    library().restore(window.sheet());
    ASSERT_TRUE(window.editor());
    EXPECT_EQ(window.sheet()->relPath(), QStringLiteral("Kniha/Úsvit.md"));

    // A window for a path no sheet has shows the placeholder at once.
    SheetWindowView missing(state->library(), *state, *state, *state, QStringLiteral("Nikde/nic.md"));
    EXPECT_TRUE(missing.placeholder());
}

TEST_F(SecondEditorsTest, ClosingAnyWindowSavesTheSheetUnderItsFinalName)
{
    LibrarySheet* c = sheetAt("Jiná/c.md");
    SheetWindowView window(state->library(), *state, *state, *state, c->relPath());
    c->setContent(QStringLiteral("# Večer\n"));
    library().contentChanged(c);
    // A plain widget with no tie to the sheet window. Closing it must be enough to give the edited
    // sheet its final name, while the sheet's own window stays open.
    QWidget other;
    other.show();
    other.close();
    EXPECT_EQ(c->relPath(), QStringLiteral("Jiná/Večer.md"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Jiná/Večer.md"))));

    LibrarySheet* root = library().newSheet(QString(), QStringLiteral("# Kořen\n"));
    ASSERT_TRUE(root);
    // The expected word is formed from the sheet's own count, so the check does not fix a number
    // or a plural form.
    EXPECT_TRUE(SecondEditors::windowSubtitle(*root).endsWith(
        u' ' + TextTools::words(root->textStats().words) + QStringLiteral(" · ")));
}

} // namespace
