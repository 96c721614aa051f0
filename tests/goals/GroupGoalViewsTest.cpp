/*
 * Drives the goal editor, the goal section and the presenter against the fixture's library and
 * state, and checks both the stored goal and the Czech text shown. The editor starts from the
 * group's stored goal and writes it back on save or removal. The section redraws itself when the
 * library's goals or text statistics change, and the presenter turns the group named in the state
 * into an open dialog. The expected dates and day counts rest on the fixture's local time falling
 * on 27 March 2025.
 */
#include "GoalsFixture.h"

#include "goals/widgets/GoalLook.h"
#include "goals/widgets/GoalsPresenter.h"
#include "goals/widgets/GroupGoalEditor.h"
#include "goals/widgets/GroupGoalSection.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

namespace {

using Goal = LibraryRecords::GroupGoal;

class GroupGoalViewsTest : public GoalsFixture {
protected:
    std::unique_ptr<GroupGoalEditor> editor(const QString& group)
    {
        auto made = std::make_unique<GroupGoalEditor>(state->library(), group);
        // Counts the calls in place of real rescheduling. The lambda holds this, so an editor must
        // not outlive its test; each one here is a local of a test body.
        made->reschedule = [this](LibraryStore&) { ++reschedules; };
        return made;
    }
    int reschedules = 0;
};

TEST_F(GroupGoalViewsTest, ANewGoalStartsAt50000WithoutDeadlineAndSavesTypedDigits)
{
    const auto dialog = editor(QStringLiteral("Román"));
    EXPECT_EQ(dialog->targetField()->text(), QStringLiteral("50000"));
    EXPECT_FALSE(dialog->deadlineToggle()->isChecked());
    EXPECT_FALSE(dialog->remindToggle()->isChecked());
    // The dialog is never shown, so isVisible() would be false for all its children. isVisibleTo()
    // tells whether the widget would appear once the dialog does.
    EXPECT_FALSE(dialog->footer()->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->removeButton()->isVisibleTo(dialog.get()));

    // Text without a single digit gives no target, so there is nothing to save.
    for (const char* typed : {"abc", ""}) {
        dialog->targetField()->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(dialog->saveButton()->isEnabled()) << typed;
    }
    // A space or a dot between thousands is passed over when the number is read: "12.000" gives
    // 12000, not 12.
    for (const char* typed : {"12 000", "12.000"}) {
        dialog->targetField()->setText(QString::fromUtf8(typed));
        EXPECT_TRUE(dialog->saveButton()->isEnabled());
        EXPECT_EQ(dialog->editedGoal().target, 12000) << typed;
    }
    dialog->deadlineToggle()->setChecked(true);
    EXPECT_TRUE(dialog->footer()->isVisibleTo(dialog.get()));
    // The default deadline is a month ahead. Today counts as a writing day: 27 March to 27 April
    // is 31 days, and one more makes 32.
    EXPECT_TRUE(dialog->footer()->text().startsWith(QStringLiteral("Do 27. dubna 2025 zbývá 32 dní")));
    dialog->remindToggle()->setChecked(true);
    dialog->remindField()->setTime(QTime(7, 45));
    // Reminders are kept as minutes after midnight, so 7:45 is 465.
    EXPECT_EQ(dialog->editedGoal().reminderMinutes, 7 * 60 + 45);
    // The reminder goes with the deadline, whatever its own switch says.
    dialog->deadlineToggle()->setChecked(false);
    EXPECT_FALSE(dialog->editedGoal().reminderMinutes);
    // Switching the deadline back on brings the reminder back with its time, as the saved goal
    // below still holds 7:45.
    dialog->deadlineToggle()->setChecked(true);

    dialog->saveButton()->click();
    EXPECT_EQ(reschedules, 1);
    // The whole QDateTime is compared, so the default deadline has to keep the current time of day
    // as well as the date.
    EXPECT_EQ(library().groupGoal(QStringLiteral("Román")), (Goal{12000, local.addMonths(1), 7 * 60 + 45}));
}

TEST_F(GroupGoalViewsTest, AStoredPastDeadlineSurvivesSavingANewTarget)
{
    // A date field with a minimum of today would move this date forward when it is loaded, and
    // saving would then change a deadline the user never touched.
    const QDateTime past = local.addDays(-5);
    library().setGroupGoal(QStringLiteral("Román"), Goal{1000, past, 20 * 60});
    const auto dialog = editor(QStringLiteral("Román"));
    EXPECT_EQ(dialog->targetField()->text(), QStringLiteral("1000"));
    EXPECT_TRUE(dialog->deadlineToggle()->isChecked());
    EXPECT_EQ(dialog->deadlineField()->date(), past.date());
    // The field writes the year in full, as the footer beside it does.
    EXPECT_TRUE(dialog->deadlineField()->text().contains(QString::number(past.date().year())))
        << dialog->deadlineField()->text().toStdString();
    EXPECT_EQ(dialog->remindField()->time(), QTime(20, 0));
    EXPECT_TRUE(dialog->removeButton()->isVisibleTo(dialog.get()));

    dialog->targetField()->setText(QStringLiteral("2000"));
    dialog->saveButton()->click();
    // Only the target differs from the stored goal. The deadline must come back with its time of
    // day, which the date field does not show.
    EXPECT_EQ(library().groupGoal(QStringLiteral("Román")), (Goal{2000, past, 20 * 60}));
}

TEST_F(GroupGoalViewsTest, ReturnInTheTargetSavesWithoutReschedulingAndRemovingDoes)
{
    library().setGroupGoal(QStringLiteral("Román"), Goal{1000, std::nullopt, std::nullopt});
    auto dialog = editor(QStringLiteral("Román"));
    dialog->targetField()->setText(QStringLiteral("3000"));
    // Return in the field has to save just as the button does. This goal has neither deadline nor
    // reminder, so no reschedule is expected.
    QTest::keyClick(dialog->targetField(), Qt::Key_Return);
    EXPECT_EQ(library().groupGoal(QStringLiteral("Román"))->target, 3000);
    EXPECT_EQ(reschedules, 0);

    dialog = editor(QStringLiteral("Román"));
    dialog->removeButton()->click();
    EXPECT_FALSE(library().groupGoal(QStringLiteral("Román")));
    // Removal reschedules even though the removed goal had no reminder.
    EXPECT_EQ(reschedules, 1);
}

TEST_F(GroupGoalViewsTest, TheSectionShowsTheNearestGoalAndItsPlan)
{
    // These words are in the sheet but not in the writing log, so the section counts 300 towards
    // the goal and still reports nothing written today or in the last two weeks.
    addWords(QStringLiteral("Kniha/Část"), 300);
    GroupGoalSection section(state->library(), *state);
    section.setGroupPath(QStringLiteral("Kniha/Část"));
    EXPECT_TRUE(section.setButton()->isVisibleTo(&section));
    // The button names the last part of the path, not the whole path.
    EXPECT_EQ(section.setButton()->text(), QStringLiteral("Nastavit cíl skupiny „Část“"));

    // Only the ancestor has a goal: it is shown, counted over its sub-groups, and edited.
    library().setGroupGoal(QStringLiteral("Kniha"), Goal{1000, local.addDays(6), std::nullopt});
    EXPECT_FALSE(section.setButton()->isVisibleTo(&section));
    EXPECT_EQ(section.holderLabel()->text(), QStringLiteral("Kniha"));
    EXPECT_EQ(section.countsLabel()->text(), QStringLiteral("300 / 1\u00A0000 slov · 30 %"));
    // 1000 - 300 leaves 700 words. The deadline is six days off and today counts, so 700 / 7 = 100
    // a day.
    EXPECT_EQ(section.summaryLabel()->text(),
              QStringLiteral("Do 2. dubna 2025 zbývá 7 dní – to je 100 slov denně."));
    EXPECT_TRUE(section.todayRow()->isVisibleTo(&section));
    EXPECT_EQ(section.todayLabel()->text(), QStringLiteral("Dnes 0 z 100 slov podle plánu."));
    EXPECT_EQ(section.projectionLabel()->text(),
              QStringLiteral("Za poslední dva týdny jste nepsali – s plánem začněte dnes."));
    // Editing goes to the group that holds the goal, not to the sub-group on display; otherwise a
    // second goal would be made for "Kniha/Část".
    section.editButton()->click();
    EXPECT_EQ(state->editingGoalGroup(), QStringLiteral("Kniha"));

    // A stored target of 0: full and green from the first word, and met.
    library().setGroupGoal(QStringLiteral("Kniha"), Goal{0, local.addDays(6), std::nullopt});
    // A share of a zero target would divide by zero, so the bar has to be filled as a case of its
    // own.
    EXPECT_EQ(section.progressBar()->value(), section.progressBar()->maximum());
    EXPECT_EQ(section.progressBar()->palette().color(QPalette::Highlight), GoalLook::green());
    EXPECT_TRUE(section.summaryLabel()->text().startsWith(QStringLiteral("Cíl splněn (termín ")));
    EXPECT_FALSE(section.todayRow()->isVisibleTo(&section));
    EXPECT_FALSE(section.projectionLabel()->isVisibleTo(&section));

    // Past due with words missing: the summary in red, no ring, no projection.
    library().setGroupGoal(QStringLiteral("Kniha"), Goal{1000, local.addDays(-1), std::nullopt});
    EXPECT_TRUE(section.summaryLabel()->text().startsWith(QStringLiteral("Termín ")));
    EXPECT_EQ(section.summaryLabel()->palette().color(QPalette::WindowText), GoalLook::red());
    EXPECT_FALSE(section.todayRow()->isVisibleTo(&section));
    EXPECT_FALSE(section.projectionLabel()->isVisibleTo(&section));

    // Today's share written.
    library().setGroupGoal(QStringLiteral("Kniha"), Goal{1000, local.addDays(6), std::nullopt});
    // Today's share is measured against the writing log, so the log entry alone, without any
    // change to a sheet, turns the line to fulfilled.
    library().writingLog().recordWords(150, local);
    EXPECT_EQ(section.todayLabel()->text(), QStringLiteral("Dnešní plán splněn (150 slov)."));
}

// A text that changes without typing (a restored version) brings its new count once its
// statistics arrive, not at the next start.
TEST_F(GroupGoalViewsTest, TheCountFollowsStatisticsThatArriveWithoutTyping)
{
    LibrarySheet* sheet = addWords(QStringLiteral("Kniha"), 300);
    library().setGroupGoal(QStringLiteral("Kniha"), Goal{1000, std::nullopt, std::nullopt});
    GroupGoalSection section(state->library(), *state);
    section.setGroupPath(QStringLiteral("Kniha"));
    EXPECT_EQ(section.countsLabel()->text(), QStringLiteral("300 / 1\u00A0000 slov · 30 %"));

    // Text and statistics are set in separate steps, as when the count is worked out after the
    // text has changed. Doubling the text takes 300 words to 600.
    sheet->setContent(sheet->content() + sheet->content());
    sheet->setTextStats(TextTools::stats(sheet->content()));
    // Lets any queued update run before the label is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(section.countsLabel()->text(), QStringLiteral("600 / 1\u00A0000 slov · 60 %"));
}

// A group's name is shown as typed: its "&" marks no keyboard mnemonic, its "<b>" no markup.
TEST_F(GroupGoalViewsTest, AGroupNameShowsAsTyped)
{
    // The name has an ampersand before a letter, a complete tag and an unclosed one, so each kind
    // of wrong interpretation would show.
    const QString name = QStringLiteral("R&D <b>x<");
    addWords(name, 10);
    const auto dialog = editor(name);
    const QGroupBox* box = dialog->findChild<QGroupBox*>();
    ASSERT_TRUE(box);
    // A single "&" before D would become the shortcut Alt+D and vanish from the title. Qt shows a
    // doubled one as a plain character, so the next check undoes the doubling before it compares.
    EXPECT_TRUE(QKeySequence::mnemonic(box->title()).isEmpty()) << box->title().toStdString();
    EXPECT_EQ(QString(box->title()).replace(QStringLiteral("&&"), QStringLiteral("&")),
              QStringLiteral("Cíl skupiny „R&D <b>x<“"));

    GroupGoalSection section(state->library(), *state);
    section.setGroupPath(name);
    EXPECT_TRUE(QKeySequence::mnemonic(section.setButton()->text()).isEmpty());
    library().setGroupGoal(name, Goal{1000, std::nullopt, std::nullopt});
    EXPECT_EQ(section.holderLabel()->text(), name);
    // By default a QLabel guesses the format from the text and could take "<b>" for markup, so the
    // format has to be fixed.
    EXPECT_EQ(section.holderLabel()->textFormat(), Qt::PlainText);
}

TEST_F(GroupGoalViewsTest, TheGroupMenuRequestOpensTheEditorAndClosingClearsIt)
{
    QWidget window;
    window.show();
    // Declared after the window, so it is destroyed first and never holds a dangling pointer to
    // it.
    GoalsPresenter presenter(*state, &window);
    state->setEditingGoalGroup(QStringLiteral("Román"));
    ASSERT_TRUE(presenter.goalEditor());
    EXPECT_EQ(presenter.goalEditor()->group(), QStringLiteral("Román"));
    // Closing without saving must clear the request too, or the state would still name a group
    // being edited.
    presenter.goalEditor()->reject();
    EXPECT_FALSE(state->editingGoalGroup());
}

} // namespace
