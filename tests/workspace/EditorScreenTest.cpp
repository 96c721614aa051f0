/*
 * Checks the editor screen as a whole, with real widgets over a real library and shared settings.
 * The fixture builds one EditorScreen; a test gives it a sheet, then changes the sheet, the app
 * state or a setting, and expects the screen to follow without being told. What it shows depends
 * on the sheet: an invitation without one, a placeholder when it is sealed, a read-only editor in
 * the trash. Later tests cover the same editor in a sheet's own window, in a plain pane and in the
 * main window, where the selection supplies the sheet.
 */
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "editor/EditorBus.h"
#include "editor/Theme.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/SaveCycle.h"
#include "shell/widgets/EmptyStateView.h"
#include "workspace/EditorSettings.h"
#include "workspace/OutlineRailModel.h"
#include "workspace/widgets/EditorScreen.h"
#include "workspace/widgets/OutlineRail.h"
#include "workspace/widgets/SheetWindowView.h"
#include "workspace/widgets/StyledEditor.h"
#include "workspace/widgets/ThemeScheme.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

// Builds a screen with default settings for each test, and leaves it without a sheet and not
// shown.
class EditorScreenTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Settings are shared by the whole process, so leftovers go before the screen is built and
        // reads them.
        clearEditorSettings();
        library().start();
        screen = std::make_unique<EditorScreen>(*state);
        // Wide enough for the outline to stand beside the text; one test narrows it to see the
        // outline give way.
        screen->resize(900, 700);
    }

    void TearDown() override
    {
        // The screen refers to the state, so it has to go before the base fixture is torn down.
        // Going first also keeps it from reacting to the settings being cleared.
        screen.reset();
        clearEditorSettings();
        ShellFixture::TearDown();
    }

    static void clearEditorSettings()
    {
        for (const QString& key : EditorSettings::styleKeys())
            Settings::instance().remove(key);
        // The outline setting is not part of the editor's style, so it needs its own line.
        Settings::instance().remove(QStringLiteral("showOutline"));
    }

    // The sheet belongs to the library. EXPECT is used because ASSERT does not compile in a
    // function that returns a value.
    LibrarySheet* newSheet(const QString& text)
    {
        LibrarySheet* sheet = library().newSheet(QStringLiteral("Doručené"), text);
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    // Reads the menu anew on each call, so it reflects the present state. With enabledOnly, an
    // entry that is listed but greyed out is left out too.
    QStringList menuLabels(bool enabledOnly = false) const
    {
        QStringList labels;
        for (QAction* action : screen->moreMenu()->actions()) {
            if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
                labels << action->text();
        }
        return labels;
    }

    // Needs an open editor; tests check for one before they call this.
    QString editorText() const { return screen->editor()->textView()->text(); }

    std::unique_ptr<EditorScreen> screen;
};

TEST_F(EditorScreenTest, WithoutASheetInvitesToWriteOne)
{
    EmptyStateView* empty = screen->emptyState();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), QStringLiteral("Čistý list"));
    EXPECT_EQ(empty->messageLabel()->text(), QStringLiteral("Vyberte list vlevo, nebo začněte psát nový."));
    EXPECT_EQ(screen->editor(), nullptr);
    EXPECT_FALSE(screen->focusToggle()->isVisible());
    // Without a sheet the menu keeps just the entries that act on the view, with none for
    // favourites or typography.
    EXPECT_EQ(menuLabels(), (QStringList{"Osnova vedle textu", "Psací stroj", "Skrývat značky Markdownu",
                                         "Nástěnka", "Motiv editoru"}));

    empty->actionButton()->click();
    LibrarySheet* created = state->currentSheet();
    ASSERT_NE(created, nullptr);
    // The button only makes the new sheet current in the state; the test hands it to the screen
    // itself, as the selection does in the main window.
    screen->setSheet(created);
    EXPECT_EQ(screen->emptyState(), nullptr);
    EXPECT_NE(screen->editor(), nullptr);
}

TEST_F(EditorScreenTest, ASheetIsEditedAndItsEditsReachTheStore)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("# Kapitola\n\nText."));
    screen->setSheet(sheet);
    ASSERT_NE(screen->editor(), nullptr);
    EXPECT_EQ(editorText(), sheet->content());
    EXPECT_TRUE(screen->focusToggle()->isVisible());
    EXPECT_EQ(menuLabels().first(), QStringLiteral("Přidat do oblíbených"));

    // Editing through a cursor on the document changes the text as typing would, and the sheet
    // must have it at once, before any save.
    QTextCursor cursor(screen->editor()->textView()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" Další."));
    EXPECT_EQ(sheet->content(), QStringLiteral("# Kapitola\n\nText. Další."));
    // The store saves it after its usual delay.
    Clock::advance(600);
    // Without this wait the file could be read before the write has finished.
    library().saveCycle().waitForWrites();
    QFile file(library().url(sheet->relPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), sheet->content());
}

TEST_F(EditorScreenTest, ASealedSheetShowsTheLockedPlaceholder)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("Tajné"));
    // Emptied first, so that the sheet has no text in memory while it is sealed.
    sheet->setContent(QString());
    sheet->setSealed(true);
    screen->setSheet(sheet);
    ASSERT_NE(screen->lockedPlaceholder(), nullptr);
    EXPECT_EQ(screen->editor(), nullptr);
    auto* placeholder = static_cast<EmptyStateView*>(screen->lockedPlaceholder());
    EXPECT_EQ(placeholder->messageLabel()->text(),
              QStringLiteral("List je zamčený. Jeho text je na disku zašifrovaný."));
    EXPECT_FALSE(screen->focusToggle()->isVisible());
    EXPECT_TRUE(menuLabels().contains(QStringLiteral("Přidat do oblíbených")));
    EXPECT_TRUE(menuLabels().contains(QStringLiteral("Česká typografie")));
    // Together with the check above this shows that the entry is listed but disabled.
    EXPECT_FALSE(menuLabels(true).contains(QStringLiteral("Česká typografie")));

    // Unlocking brings the editor back by observation.
    sheet->setContent(QStringLiteral("Odemčený text"));
    // The text is set before the seal is lifted, so the editor that appears at this point already
    // has it to show.
    sheet->setSealed(false);
    ASSERT_NE(screen->editor(), nullptr);
    EXPECT_EQ(screen->lockedPlaceholder(), nullptr);
    EXPECT_EQ(editorText(), QStringLiteral("Odemčený text"));
}

TEST_F(EditorScreenTest, ATrashedSheetShowsItsEditorUnderTheTrashPill)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("# Staré\n"));
    // Both flags are set so that the test can show the trash hiding the revision pill, and the
    // pill returning afterwards.
    sheet->setInRevision(true);
    sheet->setHasConflict(true);
    library().trash(sheet);
    ASSERT_TRUE(sheet->trashed());
    screen->setSheet(sheet);
    ASSERT_NE(screen->editor(), nullptr);
    EXPECT_TRUE(screen->editor()->textView()->isReadOnly());
    ASSERT_NE(screen->trashPill(), nullptr);
    EXPECT_NE(
        screen->trashPill()->findChild<QLabel*>()->text().indexOf(QStringLiteral("Tento list je v koši.")),
        -1);
    EXPECT_EQ(screen->revisionPill(), nullptr);
    EXPECT_FALSE(screen->focusToggle()->isVisible());
    EXPECT_FALSE(menuLabels().contains(QStringLiteral("Přidat do oblíbených")));
    EXPECT_FALSE(menuLabels().contains(QStringLiteral("Česká typografie")));

    // Found by object name, so the button's label may change without breaking the test.
    screen->trashPill()->findChild<QPushButton*>(QStringLiteral("restore"))->click();
    EXPECT_FALSE(sheet->trashed());
    EXPECT_EQ(screen->trashPill(), nullptr);
    // The revision flag was kept while the sheet lay in the trash, so its pill is back without
    // setting it again.
    EXPECT_NE(screen->revisionPill(), nullptr);
}

TEST_F(EditorScreenTest, TheRevisionPillOpensTheOverview)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("Text"));
    sheet->setInRevision(true);
    // Starts from another tab, so the switch to the overview can be seen.
    state->setInspectorTab(QStringLiteral("styl"));
    screen->setSheet(sheet);
    ASSERT_NE(screen->revisionPill(), nullptr);
    screen->revisionPill()->click();
    EXPECT_EQ(state->inspectorTab(), QStringLiteral("prehled"));
    EXPECT_TRUE(state->showDashboard());
}

TEST_F(EditorScreenTest, InspectorButtonAndFavouriteEntry)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("Text"));
    screen->setSheet(sheet);
    screen->inspectorToggle()->trigger();
    EXPECT_TRUE(state->showDashboard());
    screen->inspectorToggle()->trigger();
    EXPECT_FALSE(state->showDashboard());

    // The favourite entry is first in the menu while a normal sheet is open. Its label depends on
    // the sheet, so the labels are read again after the click.
    screen->moreMenu()->actions().first()->trigger();
    EXPECT_TRUE(sheet->favorite());
    EXPECT_EQ(menuLabels().first(), QStringLiteral("Odebrat z oblíbených"));
}

TEST_F(EditorScreenTest, OutlineFollowsTheSettingAndFocusMode)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("# Jedna\ntext\n#### Čtyři\n"));
    screen->setSheet(sheet);
    EXPECT_EQ(screen->outline(), nullptr);

    // The setting alone brings the rail up; the screen is not told about it.
    Settings::instance().setValue(QStringLiteral("showOutline"), true);
    OutlineRail* rail = screen->outline();
    ASSERT_NE(rail, nullptr);
    // Two headings make two rows, and the line of plain text makes none.
    ASSERT_EQ(rail->rows().size(), 2);
    EXPECT_EQ(static_cast<OutlineRow*>(rail->rows()[1])->indent(), 30);
    // Asks relative to the rail, because nothing is visible in the absolute sense while the screen
    // has not been shown.
    EXPECT_FALSE(rail->hint()->isVisibleTo(rail));

    state->setFocusMode(true);
    EXPECT_EQ(screen->outline(), nullptr);
    // Focus mode hides the rail without changing the user's setting, which is why the rail returns
    // below.
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("showOutline")));
    state->setFocusMode(false);
    EXPECT_NE(screen->outline(), nullptr);
}

TEST_F(EditorScreenTest, OutlineRailGivesWayToAReadableColumn)
{
    screen->setSheet(newSheet(QStringLiteral("# Jedna\ntext\n")));
    Settings::instance().setValue(QStringLiteral("showOutline"), true);
    // The screen must really be shown here, since the test depends on the widths that the layout
    // gives out.
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    ASSERT_NE(screen->outline(), nullptr);
    EXPECT_TRUE(screen->outline()->isVisibleTo(screen.get()));

    // As narrow as the main window's editor column gets at its minimum size.
    screen->resize(420, 700);
    QCoreApplication::processEvents();
    // The rail still exists and is only hidden, so it can come back when there is room; in focus
    // mode there is no rail at all.
    EXPECT_FALSE(screen->outline()->isVisibleTo(screen.get()));
    // At 420 pixels, the rail beside the text would leave less than this.
    EXPECT_GE(screen->editor()->width(), 400);

    screen->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->outline()->isVisibleTo(screen.get()));
}

TEST_F(EditorScreenTest, OutlineRowsMarkTheCaretAndJumpAfterEdits)
{
    Settings::instance().setValue(QStringLiteral("showOutline"), true);
    LibrarySheet* sheet = newSheet(QStringLiteral("# První\nodstavec\n\n## Druhá\nkonec"));
    screen->setSheet(sheet);
    OutlineRail* rail = screen->outline();
    ASSERT_NE(rail, nullptr);

    QList<QVariantMap> jumps;
    // Ends the connection when it is destroyed. It is declared after the list the lambda writes
    // to, so it goes first.
    QObject receiver;
    QObject::connect(&EditorBus::instance(), &EditorBus::notified, &receiver,
                     [&jumps](const QString& name, const QVariantMap& info) {
                         if (name == EditorBus::jump)
                             jumps << info;
                     });

    // The editor reports its caret; the rail marks the heading whose section holds it.
    QTextCursor caret(screen->editor()->textView()->document());
    // The second heading starts at 18: seven characters and a break, eight characters and two
    // breaks. Position 20 is therefore inside it.
    caret.setPosition(20);
    screen->editor()->textView()->setTextCursor(caret);
    EXPECT_EQ(rail->model()->caret(), 20);
    const auto rows = rail->rows();
    EXPECT_FALSE(static_cast<OutlineRow*>(rows[0])->isCurrent());
    EXPECT_TRUE(static_cast<OutlineRow*>(rows[1])->isCurrent());

    // Typing in the first paragraph moves the second heading without changing the counts.
    QTextCursor cursor(screen->editor()->textView()->document());
    // Position 16 is the end of "odstavec". The three letters move the second heading from 18 to
    // 21, and a rail that kept its old offsets would jump to 18.
    cursor.setPosition(16);
    cursor.insertText(QStringLiteral("ový"));
    rail->rows()[1]->click();
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(EditorBus::integer(jumps[0], QStringLiteral("offset")), 21);
    EXPECT_EQ(EditorBus::sheetID(jumps[0]), sheet->id());
}

TEST_F(EditorScreenTest, TheEditorGetsTheStyleOfTheSettingsAndRestylesOncePerChange)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("Text"));
    screen->setSheet(sheet);
    // Kept to compare at the end, where the screen must still hold this same editor.
    MarkdownEditor* editor = screen->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->coordinator()->style, EditorStyle());

    // One changed setting must restyle exactly once; a second signal would mean that the work is
    // done twice.
    QSignalSpy restyled(editor, &MarkdownEditor::restyled);
    Settings::instance().setValue(QStringLiteral("fontSize"), 21.0);
    EXPECT_EQ(restyled.count(), 1);
    EXPECT_EQ(editor->coordinator()->style.fontSize, 21);
    EXPECT_EQ(editor->textView()->font().pixelSize(), 21);

    // Every one of the 21 settings reaches the style the screen builds the editor from.
    Settings& s = Settings::instance();
    s.setValue(QStringLiteral("editorFont"), QStringLiteral("mono"));
    s.setValue(QStringLiteral("lineWidth"), 40.0);
    s.setValue(QStringLiteral("smartQuotes"), false);
    s.setValue(QStringLiteral("autoPair"), false);
    s.setValue(QStringLiteral("autoNBSP"), false);
    s.setValue(QStringLiteral("showInvisibles"), false);
    s.setValue(QStringLiteral("spellLanguage"), QStringLiteral("en"));
    s.setValue(QStringLiteral("styleCheck"), true);
    s.setValue(QStringLiteral("editorTheme"), QStringLiteral("sepia"));
    s.setValue(QStringLiteral("lineSpacing"), 1.5);
    s.setValue(QStringLiteral("typingSounds"), true);
    s.setValue(QStringLiteral("hideMarkup"), true);
    s.setValue(QStringLiteral("showAuthorship"), true);
    s.setValue(QStringLiteral("styleRules"), QStringLiteral("comma"));
    s.setValue(QStringLiteral("bookLayout"), true);
    s.setValue(QStringLiteral("justifyText"), true);
    s.setValue(QStringLiteral("hyphenate"), true);
    s.setValue(QStringLiteral("focusUnit"), QStringLiteral("line"));
    s.setValue(QStringLiteral("highlightLine"), true);
    s.setValue(QStringLiteral("czechProofing"), false);
    // Written out by hand instead of read from the settings, so a setting wired to the wrong field
    // shows up. Some keys differ from their fields: editorFont sets font, editorTheme sets theme
    // and justifyText sets justify. A new setting needs a value here other than its default, or a
    // missing link would go unnoticed.
    EditorStyle expected;
    expected.font = QStringLiteral("mono");
    expected.fontSize = 21;
    expected.lineWidth = 40;
    expected.smartQuotes = expected.autoPair = expected.autoNBSP = expected.showInvisibles = false;
    expected.spellLanguage = QStringLiteral("en");
    expected.styleCheck = true;
    expected.theme = QStringLiteral("sepia");
    expected.lineSpacing = 1.5;
    expected.typingSounds = expected.hideMarkup = expected.showAuthorship = true;
    expected.styleRules = QStringLiteral("comma");
    expected.bookLayout = expected.justify = expected.hyphenate = true;
    expected.focusUnit = QStringLiteral("line");
    expected.highlightLine = true;
    expected.czechProofing = false;
    // Checked in both places: the style the screen works out and the one the editor has received.
    EXPECT_EQ(screen->style(), expected);
    EXPECT_EQ(editor->coordinator()->style, expected);
    EXPECT_EQ(screen->editor(), editor); // restyled in place, not rebuilt
}

TEST_F(EditorScreenTest, TheThemeDecidesTheScheme)
{
    // Taken before any theme is set, since a theme changes the screen's own palette.
    const bool systemDark = ThemeScheme::isDark(screen->palette());
    // No value means that the theme leaves the choice to the system; true means dark.
    EXPECT_EQ(screen->themeScheme(), std::nullopt);
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("night"));
    EXPECT_EQ(screen->themeScheme(), true);
    EXPECT_TRUE(ThemeScheme::isDark(screen->palette()));
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("sepia"));
    EXPECT_FALSE(ThemeScheme::isDark(screen->palette()));
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("auto"));
    // Going back to "auto" must undo what the earlier themes did to the palette.
    EXPECT_EQ(ThemeScheme::isDark(screen->palette()), systemDark);
}

TEST_F(EditorScreenTest, ThemePickerOffersEveryThemeAndSetsTheSetting)
{
    // The theme submenu is the last entry of the menu.
    QMenu* themes = screen->moreMenu()->actions().last()->menu();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->actions().size(), Theme::themes().size());
    EXPECT_TRUE(themes->actions().first()->isChecked());
    // The menu lists the themes in the order of Theme::themes(), so the same index gives the
    // expected id below.
    themes->actions()[3]->trigger();
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("editorTheme")), Theme::themes()[3].id);
}

// A wiki link followed in the main editor, or in the editor of a sheet's own window, opens the
// sheet it names.
TEST_F(EditorScreenTest, AWikiLinkFollowedInAnEditorOpensItsSheet)
{
    LibrarySheet* target = newSheet(QStringLiteral("# Cíl\n"));
    const QString text = QStringLiteral("Viz [[Cíl]] a dál.");
    LibrarySheet* source = newSheet(text);
    // The name starts at 6, after "Viz " and two brackets, so 7 is a position inside the link.
    const int inLink = int(text.indexOf(QStringLiteral("Cíl"))) + 1;

    screen->setSheet(source);
    auto* binding = screen->findChild<EditCycleBinding*>();
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->followLinkAt(inLink));
    EXPECT_EQ(state->currentSheet(), target);

    // Puts the state back on the source, so that the last check cannot pass on the result of the
    // first link.
    state->open(source);
    SheetWindowView window(library(), *state, *state, *state, source->relPath());
    ASSERT_NE(window.editor(), nullptr);
    // The window has an editor of its own, and with it a binding apart from the one in the screen.
    binding = window.editor()->findChild<EditCycleBinding*>();
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->followLinkAt(inLink));
    EXPECT_EQ(state->currentSheet(), target);
}

// Borrows the fixture for its library, state and cleared settings; the panes are built by the
// tests themselves.
class StyledEditorTest : public EditorScreenTest {};

TEST_F(StyledEditorTest, SealedSheetShowsThePlaceholderAndSplitFollowsComposite)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("Text"));
    sheet->setSealed(true);
    StyledEditor pane(state->library(), *state, *state, *state, sheet, {});
    EXPECT_EQ(pane.editor(), nullptr);
    EXPECT_NE(pane.lockedPlaceholder(), nullptr);
    sheet->setSealed(false);
    ASSERT_NE(pane.editor(), nullptr);
    // An ordinary sheet offers a split, and this pane does not count as the primary editor.
    EXPECT_TRUE(bool(pane.editor()->coordinator()->parent->onSplit));
    EXPECT_FALSE(pane.editor()->coordinator()->parent->isPrimary);

    StyledEditor::Options composite;
    composite.composite = true;
    // A composite text gets no split callback. The inputs are examined directly, so no second pane
    // has to be built.
    EXPECT_FALSE(
        bool(StyledEditor::editorInputs(state->library(), *state, sheet, EditorStyle(), composite).onSplit));
}

TEST_F(StyledEditorTest, PicturesResolveAgainstTheSheetsOwnFolder)
{
    LibrarySheet* sheet = newSheet(QStringLiteral("Text"));
    const MarkdownEditor::Inputs inputs =
        StyledEditor::editorInputs(state->library(), *state, sheet, EditorStyle(), {});
    // newSheet puts the sheet into "Doručené", so relative picture paths start from that folder
    // and not from the top of the library.
    EXPECT_EQ(inputs.imageBase, library().url(QStringLiteral("Doručené")));
}

} // namespace

namespace {

// For tests that build the whole main window and look at the screen inside it, not at the
// fixture's own.
class EditorColumnTest : public EditorScreenTest {};

TEST_F(EditorColumnTest, TheMainWindowShowsTheSelectedSheetInTheEditorScreen)
{
    // Set before the window is built, so that the tour already counts as shown.
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    MainWindow window(*state, appServices);
    auto* column = window.detailColumn()->findChild<EditorScreen*>();
    ASSERT_NE(column, nullptr);
    EXPECT_NE(column->emptyState(), nullptr);

    LibrarySheet* sheet = newSheet(QStringLiteral("# Vybraný\n"));
    // Only the selection changes here; the window passes the sheet on to its editor screen.
    state->setSelectedSheetID(sheet->id());
    EXPECT_EQ(column->sheet(), sheet);
    ASSERT_NE(column->editor(), nullptr);
    EXPECT_EQ(column->editor()->textView()->text(), QStringLiteral("# Vybraný\n"));

    // A null id clears the selection and takes the screen back to its empty state.
    state->setSelectedSheetID(QUuid());
    EXPECT_NE(column->emptyState(), nullptr);
}

TEST_F(EditorScreenTest, ASheetThatLeavesTheLibraryLeavesTheScreen)
{
    // Made directly and owned by the test, so it can be deleted while the screen is showing it.
    auto* sheet =
        new LibrarySheet(QStringLiteral("pryč.md"), QStringLiteral("Text"), QDateTime(), QDateTime());
    screen->setSheet(sheet);
    ASSERT_NE(screen->editor(), nullptr);
    delete sheet;
    // The screen has to notice the deletion by itself and let go of both pointer and editor;
    // otherwise it would go on using a sheet that is gone.
    EXPECT_EQ(screen->sheet(), nullptr);
    EXPECT_NE(screen->emptyState(), nullptr);
}

} // namespace
