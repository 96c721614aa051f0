/*
 * Drives the inspector's widgets by clicks, typing and signals and checks what reaches the
 * library, the stored entries and the messages posted to the editor. Several tests build one
 * section alone; two put the sections into a DashboardView, where the selection in state chooses
 * the sheet. Changes run both ways: a widget writes to the library, and a change made in the
 * library must show in the widget. Diffs arrive later and need diffNow before their rows are
 * checked. posted gathers the editor messages, so it is cleared right before the step being
 * watched.
 */
#include "InspectorFixture.h"
#include "support/DialogKeys.h"

#include "inspector/widgets/DashboardView.h"
#include "inspector/widgets/EntitySection.h"
#include "inspector/widgets/RevisionSection.h"
#include "inspector/widgets/StatusSynopsisSection.h"
#include "navigation/widgets/NotesPanel.h"
#include "navigation/widgets/TagEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class DashboardTest : public InspectorFixture {
protected:
    static void pressReturn(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

    // Runs the diff now and waits for its result.
    static void diffNow(RevisionSection& section)
    {
        // Stopping first keeps the timer from firing again and starting another diff. timeout is a
        // private signal that outside code cannot emit, so it is invoked by name. With an idle
        // timer there is just the wait for a diff already running.
        if (section.debounceTimer()->isActive()) {
            section.debounceTimer()->stop();
            QMetaObject::invokeMethod(section.debounceTimer(), "timeout");
        }
        QTRY_VERIFY_WITH_TIMEOUT(!section.diffRunning(), 10000);
        settle();
    }
};

TEST_F(DashboardTest, StatusChipsSetAndClearTheStatus)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("a.md"));
    StatusSynopsisSection section(state->library(), sheet);
    ASSERT_EQ(section.chips().size(), 5);
    for (QPushButton* chip : section.chips()) {
        EXPECT_FALSE(chip->property("chosen").toBool());
        EXPECT_EQ(chip->toolTip(), QStringLiteral("Stav: ") + chip->text());
    }
    // A chip is a toggle: the first click stores the status and turns the tooltip into an offer to
    // clear it, the second click on the same chip does so. Cleared means that the key is gone from
    // the entry, not that it holds an empty value.
    section.chips().at(1)->click();
    EXPECT_EQ(sheet->status(), SheetStatus::draft);
    EXPECT_EQ(entryJson(QStringLiteral("a.md")).value(QStringLiteral("status")).toString(),
              QStringLiteral("koncept"));
    EXPECT_EQ(section.chips().at(1)->toolTip(), QStringLiteral("Zrušit stav"));
    section.chips().at(1)->click();
    EXPECT_FALSE(sheet->status());
    EXPECT_FALSE(entryJson(QStringLiteral("a.md")).contains(QStringLiteral("status")));
    // A status set elsewhere shows at once.
    library().setStatus(sheet, SheetStatus::done);
    EXPECT_TRUE(section.chips().at(4)->property("chosen").toBool());
}

TEST_F(DashboardTest, SynopsisIsStoredOnReturnFocusLossAndRemovalOnlyAfterAnEdit)
{
    LibrarySheet* a = addSheet(QStringLiteral("a.md"));
    LibrarySheet* b = addSheet(QStringLiteral("b.md"));
    library().setSynopsis(b, QStringLiteral("Synopse B"));
    // Held by pointer so that the test can destroy the section while the sheets live on; that is
    // one of the moments when an edit is stored.
    auto section = std::make_unique<StatusSynopsisSection>(state->library(), a);
    QPlainTextEdit* field = section->synopsisField();
    // Typing alone stores nothing, not even the line break at the end; the Return key does. The
    // stored value is trimmed, while the field keeps its spaces as typed.
    typeText(field, QStringLiteral("  Nová synopse \n"));
    EXPECT_EQ(a->synopsis(), QString());
    pressReturn(field);
    EXPECT_EQ(a->synopsis(), QStringLiteral("Nová synopse"));
    EXPECT_EQ(entryJson(QStringLiteral("a.md")).value(QStringLiteral("synopsis")).toString(),
              QStringLiteral("Nová synopse"));
    EXPECT_TRUE(field->toPlainText().startsWith(QStringLiteral("  Nová")));

    // Untouched, the field follows a synopsis written elsewhere and never writes it back.
    library().setSynopsis(a, QStringLiteral("Z nástěnky"));
    // Return has ended the edit, so the field counts as untouched again although it was typed in
    // before.
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Z nástěnky"));
    section.reset();
    EXPECT_EQ(a->synopsis(), QStringLiteral("Z nástěnky"));

    // Blank is stored as absent; the section going away stores what was typed.
    section = std::make_unique<StatusSynopsisSection>(state->library(), a);
    // selectAll makes the typed spaces replace the old synopsis.
    section->synopsisField()->selectAll();
    typeText(section->synopsisField(), QStringLiteral("   "));
    section.reset();
    EXPECT_EQ(a->synopsis(), QString());
    EXPECT_FALSE(entryJson(QStringLiteral("a.md")).contains(QStringLiteral("synopsis")));
    EXPECT_EQ(b->synopsis(), QStringLiteral("Synopse B"));
}

TEST_F(DashboardTest, EntityCardKeepsAliasesAcrossKindsAndListsMentions)
{
    LibrarySheet* jana = addSheet(QStringLiteral("Postavy/Jana.md"), QStringLiteral("# Jana\n"));
    addSheet(QStringLiteral("Román/1.md"), QStringLiteral("# Jedna\nJana a Jana. Janě. Jana, Jana a Jana.\n"),
             100);
    LibrarySheet* two =
        addSheet(QStringLiteral("Román/2.md"), QStringLiteral("# Dva\nPotom Jana a Janu.\n"), 200);
    auto section = std::make_unique<EntitySection>(state->library(), *state, jana);
    EXPECT_FALSE(section->aliasesField());

    // setCurrentIndex does not send activated, which Qt reserves for a choice by the user, so the
    // signal is emitted by hand. The aliases field appears in response and is used after settle.
    section->kindBox()->setCurrentIndex(1);
    emit section->kindBox()->activated(1);
    settle();
    EXPECT_EQ(jana->entityKind(), EntityKind::character);
    ASSERT_TRUE(section->aliasesField());
    section->aliasesField()->setFocus();
    // Splitting at the commas leaves two names: empty parts are dropped, and the no-break space
    // before Janičko is trimmed like an ordinary one.
    typeText(section->aliasesField(), QStringLiteral(",, Jano ,\u00A0Janičko ,"));
    emit section->aliasesField()->editingFinished();
    EXPECT_EQ(jana->aliases(), (QStringList{"Jano", "Janičko"}));
    settle();

    ASSERT_TRUE(section->mentionsLabel());
    // Inflected forms count too. Román/1.md has Jana five times and Janě once, Román/2.md has Jana
    // and Janu, so 6 + 2 = 8 in two sheets. The card's own heading is left out.
    EXPECT_EQ(section->mentionsLabel()->text(), QStringLiteral("Výskyty (8× ve 2 listech)"));
    ASSERT_EQ(section->mentionRows().size(), 2);
    std::function<void()> jump;
    // The section opens the sheet and hands the jump over as a function to run later. The test
    // keeps it, checks that the sheet has changed, and then runs it with posted emptied, so that
    // the jump is the one message.
    section->setAfterOpening([&](std::function<void()> later) { jump = std::move(later); });
    section->mentionRows().at(1)->click();
    EXPECT_EQ(state->currentSheet(), two);
    ASSERT_TRUE(jump);
    posted.clear();
    jump();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].first, EditorBus::jump);
    // The heading line takes 6 characters and the word Potom with its space another 6, so the
    // first mention starts at 12.
    EXPECT_EQ(EditorBus::jumpOf(posted[0].second)->offset, two->content().indexOf(QStringLiteral("Jana")));
    EXPECT_EQ(EditorBus::jumpOf(posted[0].second)->length, 4);
    EXPECT_EQ(EditorBus::sheetID(posted[0].second), two->id());

    // An ordinary sheet again keeps the aliases; a card nobody mentions says so.
    section->kindBox()->setCurrentIndex(0);
    emit section->kindBox()->activated(0);
    EXPECT_FALSE(jana->entityKind());
    EXPECT_EQ(jana->aliases(), (QStringList{"Jano", "Janičko"}));
    LibrarySheet* lonely = addSheet(QStringLiteral("Místa/Xyzzy.md"), QStringLiteral("# Xyzzy\n"));
    library().setEntity(lonely, EntityKind::place, {});
    section = std::make_unique<EntitySection>(state->library(), *state, lonely);
    ASSERT_TRUE(section->mentionsLabel());
    EXPECT_TRUE(section->mentionsLabel()->text().startsWith(QStringLiteral("Místo „Xyzzy“ se zatím")));
}

TEST_F(DashboardTest, RevisionListsChangesAndActsOnlyOnACurrentList)
{
    writeFile(QStringLiteral("a.md"), "# A\n\nJedna dva tři.\n");
    library().start();
    LibrarySheet* sheet = sheetAt(QStringLiteral("a.md"));
    ASSERT_TRUE(sheet);
    RevisionSection section(state->library());
    // Replaces the question asked before rejecting everything, as the default opens a modal dialog
    // that would hold up the test.
    section.confirmRejectAll = [](QWidget*) { return true; };
    section.setSheet(sheet);
    ASSERT_TRUE(section.startButton());
    section.startButton()->click();
    settle();
    diffNow(section);
    ASSERT_TRUE(section.summaryLabel());
    // Starting takes the present text as the baseline, so the first diff finds nothing.
    EXPECT_EQ(section.summaryLabel()->text(), QStringLiteral("+0 / −0 sl."));
    EXPECT_TRUE(section.emptyLabel());
    EXPECT_TRUE(section.rows().isEmpty());

    sheet->setContent(QStringLiteral("# A\n\nJedna čtyři tři.\nNový\nřádek.\n"));
    library().contentChanged(sheet);
    diffNow(section);
    // One change is čtyři for dva, the other the two new lines, shown in one row with ¶ for the
    // line break. The summary counts words: čtyři, Nový and řádek in, dva out, so +3 and −1.
    ASSERT_EQ(section.rows().size(), 2);
    EXPECT_TRUE(section.rows().at(0).change->text().contains(QStringLiteral("dva")));
    EXPECT_TRUE(section.rows().at(1).change->text().contains(QStringLiteral(" ¶ ")));
    EXPECT_EQ(section.summaryLabel()->text(), QStringLiteral("+3 / −1 sl."));

    // A list made before the last edit is recomputed, not applied.
    sheet->setContent(sheet->content() + QStringLiteral("Dál."));
    // The rows now describe the text without Dál., so accept(0) must leave this baseline alone.
    // After the next diff there are still two rows, since the added word belongs to the second
    // change.
    const QString baseline = *library().revisionBaseline(sheet);
    section.accept(0);
    EXPECT_EQ(*library().revisionBaseline(sheet), baseline);
    diffNow(section);
    ASSERT_EQ(section.rows().size(), 2);

    // Accepting rewrites only the baseline.
    const QString text = sheet->content();
    section.accept(0);
    // The baseline has taken in čtyři but not the added lines, so one row is left after the next
    // diff.
    EXPECT_EQ(*library().revisionBaseline(sheet), QStringLiteral("# A\n\nJedna čtyři tři.\n"));
    EXPECT_EQ(sheet->content(), text);
    diffNow(section);
    EXPECT_EQ(section.rows().size(), 1);

    // Rejecting keeps a version first and asks the editor to put the old text back.
    posted.clear();
    section.reject(0);
    EXPECT_EQ(library().readVersion(library().versions(sheet).first()), text);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].first, EditorBus::replaceRange);
    EXPECT_EQ(EditorBus::replaceRangeOf(posted[0].second)->select, false);

    // With no editor open, rejecting everything restores the text through the library.
    section.rejectAll();
    settle();
    // The accepted čtyři is part of the baseline and stays, while the added lines go. The revision
    // ends with this: no baseline is left and the start button returns.
    EXPECT_EQ(sheet->content(), QStringLiteral("# A\n\nJedna čtyři tři.\n"));
    EXPECT_FALSE(library().revisionBaseline(sheet));
    EXPECT_TRUE(section.startButton());
}

TEST_F(DashboardTest, RevisionListsSixtyChangesAndALateDiffNeverWins)
{
    QString old, now;
    // The unchanged stejné between the words keeps neighbouring changes apart, so 61 words make 61
    // changes, one more than the list shows.
    for (int i = 0; i < 61; ++i) {
        old += QStringLiteral("slovo%1 stejné ").arg(i);
        now += QStringLiteral("jiné%1 stejné ").arg(i);
    }
    writeFile(QStringLiteral("a.md"), old.toUtf8());
    library().start();
    LibrarySheet* sheet = sheetAt(QStringLiteral("a.md"));
    // The sheet still holds old here, which becomes the baseline for the diffs that follow.
    library().startRevision(sheet);
    RevisionSection section(state->library());
    section.setSheet(sheet);
    diffNow(section);
    sheet->setContent(now);
    diffNow(section);
    EXPECT_EQ(section.rows().size(), 60);
    ASSERT_TRUE(section.moreLabel());
    EXPECT_EQ(section.moreLabel()->text(), QStringLiteral("a 1 další změna"));

    // Two edits in a row: the first diff's result, arriving late, is dropped.
    sheet->setContent(old);
    EXPECT_TRUE(section.debounceTimer()->isActive());
    QMetaObject::invokeMethod(section.debounceTimer(), "timeout");
    section.debounceTimer()->stop();
    sheet->setContent(old + QStringLiteral("konec"));
    diffNow(section);
    // The first diff compared old with an equal baseline and would leave no hunks, so one hunk
    // with konec shows that the later diff won.
    ASSERT_EQ(section.hunks().size(), 1);
    EXPECT_EQ(section.hunks().first().newText, QStringLiteral("konec"));
}

TEST_F(DashboardTest, ColumnShowsTheChosenTabAndTheOverviewOrderFollowsTheSheet)
{
    LibrarySheet* inGroup = addSheet(QStringLiteral("Román/a.md"), QStringLiteral("Text\n\n## Nadpis\n"));
    LibrarySheet* atRoot = addSheet(QStringLiteral("b.md"), QStringLiteral("x"));
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/c.md"), QStringLiteral("y"));
    state->setShowDashboard(true);
    DashboardView column(*state);
    // No sheet is selected yet, so both tabs show the placeholder, though the choice of tab is
    // already kept in state.
    EXPECT_TRUE(column.showsPlaceholder());
    column.tabButton(QStringLiteral("poznamky"))->click();
    EXPECT_EQ(state->inspectorTab(), QStringLiteral("poznamky"));
    EXPECT_TRUE(column.showsPlaceholder());

    state->setSelectedSheetID(inGroup->id());
    ASSERT_TRUE(column.notesPanel());
    EXPECT_EQ(column.notesPanel()->sheet(), inGroup);
    state->setSelectedSheetID(atRoot->id());
    ASSERT_TRUE(column.notesPanel());
    EXPECT_EQ(column.notesPanel()->sheet(), atRoot);

    // Sections of other folders join by slot.
    column.addOverviewSection({OverviewSlot::groupGoal, QStringLiteral("Cíl skupiny"),
                               [](LibrarySheet*, QWidget* parent) { return new QLabel(parent); }});
    // An unknown tab name falls back to the overview, but neither of the two buttons may look
    // chosen.
    state->setInspectorTab(QStringLiteral("nic takového"));
    ASSERT_TRUE(column.overview());
    for (QToolButton* button : {column.tabButton("prehled"), column.tabButton("poznamky")})
        EXPECT_FALSE(button->isChecked());
    DashboardContent* overview = column.overview();
    // b.md lies in the root and has no group, so the added Cíl skupiny is missing. With inGroup
    // selected it appears before Statistiky, by its slot and not at the end.
    EXPECT_EQ(overview->shownSections(),
              (QStringList{"Štítky", "Stav a synopse", "Kartotéka", "Cíl listu", "Statistiky", "Revize",
                           "Historie", "Odkazy", "Osnova"}));
    state->setSelectedSheetID(inGroup->id());
    // The overview widget outlives the switch and changes its sections, so the pointer stays
    // usable for the rest of the test.
    EXPECT_EQ(column.overview(), overview);
    EXPECT_EQ(overview->shownSections(),
              (QStringList{"Štítky", "Stav a synopse", "Kartotéka", "Cíl listu", "Cíl skupiny", "Statistiky",
                           "Revize", "Historie", "Odkazy", "Osnova"}));
    ASSERT_EQ(overview->outlineRows().size(), 1);
    EXPECT_EQ(overview->outlineRows().first()->property("indent").toInt(), 12);
    posted.clear();
    overview->outlineRows().first()->click();
    ASSERT_EQ(posted.size(), 1);
    // The heading starts after Text and two line breaks, 4 + 2 = 6. No length is sent, unlike in
    // the jump to a mention.
    EXPECT_EQ(posted[0].second.value(QStringLiteral("offset")).toInt(), 6);
    EXPECT_FALSE(posted[0].second.contains(QStringLiteral("length")));

    state->setSelectedSheetID(trashed->id());
    settle();
    // A sheet in the trash loses tags, status, card, group goal and revision. Its text has no
    // heading, so the outline shows a hint instead of rows.
    EXPECT_EQ(overview->shownSections(),
              (QStringList{"Cíl listu", "Statistiky", "Historie", "Odkazy", "Osnova"}));
    EXPECT_TRUE(overview->outlineHint());

    TextStats stats;
    stats.words = 1234;
    stats.pages = 2.5;
    stats.readingMinutes = 1234;
    trashed->setTextStats(stats);
    const auto rows = overview->statistics();
    // Thousands are parted by a no-break space and decimals by a comma, but the reading time stays
    // ungrouped.
    EXPECT_EQ(rows.at(0), (std::pair<QString, QString>{"Slova", "1\u00A0234"}));
    EXPECT_EQ(rows.at(5), (std::pair<QString, QString>{"Normostrany", "2,5"}));
    EXPECT_EQ(rows.at(6), (std::pair<QString, QString>{"Doba čtení", "1234 min"}));
}

} // namespace

namespace {

// Switching sheets the way the program does, with no turn of the event loop between the
// switches: every switch must leave the new sheet's own sections in place.
TEST_F(DashboardTest, PerSheetSectionsSurviveSwitchesWithoutAnEventLoopTurn)
{
    writeFile(QStringLiteral("a.md"), "# A\n");
    writeFile(QStringLiteral("b.md"), "# B\n");
    library().start();
    LibrarySheet* a = sheetAt(QStringLiteral("a.md"));
    LibrarySheet* b = sheetAt(QStringLiteral("b.md"));
    ASSERT_TRUE(a && b);
    library().setTags(a, {QStringLiteral("alfa")});
    library().setTags(b, {QStringLiteral("beta")});
    state->setShowDashboard(true);
    DashboardView column(*state);
    state->setInspectorTab(QStringLiteral("prehled"));
    // The order covers a first visit to both sheets as well as a return to them.
    for (LibrarySheet* sheet : {a, b, a, b}) {
        SCOPED_TRACE(sheet->relPath().toStdString());
        state->setSelectedSheetID(sheet->id());
        DashboardContent* overview = column.overview();
        ASSERT_TRUE(overview);
        // findChildren searches the whole tree, so a former section waiting for deleteLater would
        // turn up beside the new one, as no event loop runs to delete it. A count of one means
        // that the old section left the overview during the switch itself.
        const auto statuses = overview->findChildren<StatusSynopsisSection*>();
        ASSERT_EQ(statuses.size(), 1);
        EXPECT_EQ(statuses.first()->sheet(), sheet);
        EXPECT_EQ(statuses.first()->chips().size(), 5);
        const auto entities = overview->findChildren<EntitySection*>();
        ASSERT_EQ(entities.size(), 1);
        EXPECT_EQ(entities.first()->sheet(), sheet);
        const auto tagEditors = overview->findChildren<TagEditor*>();
        ASSERT_EQ(tagEditors.size(), 1);
        ASSERT_EQ(tagEditors.first()->chips().size(), 1);
        // The two sheets have different tags, so the chip's text shows whose tags the editor
        // holds.
        EXPECT_EQ(tagEditors.first()->chips().first()->text(), sheet->tags().first());
        EXPECT_EQ(overview->shownSections().mid(0, 3),
                  (QStringList{"Štítky", "Stav a synopse", "Kartotéka"}));
    }
}

} // namespace

namespace {

TEST_F(DashboardTest, ReturnInTheRejectAllDialogKeepsTheRevisions)
{
    RevisionSection section(state->library());
    // Must come before the call, because confirmRejectAll opens the modal dialog and returns once
    // it is closed. The default function is used here, and false means that nothing is to be
    // rejected.
    pressInNextModalDialog(Qt::Key_Return);
    EXPECT_FALSE(section.confirmRejectAll(nullptr));
}

} // namespace
