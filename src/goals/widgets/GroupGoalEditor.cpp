/*
 * Edits the word target, deadline and reminder of one group in a dialog. The constructor builds
 * the widgets and connects them, load fills them from the stored goal, and refresh updates what is
 * visible, the Save button and the plan summary. Both refresh and the save methods read the fields
 * through editedGoal, so the summary describes the goal that would be stored. The library is
 * written just on saving or removing; cancelling leaves it untouched.
 */
#include "goals/widgets/GroupGoalEditor.h"

#include "goals/GoalPlan.h"
#include "goals/GoalReminders.h"
#include "goals/GoalText.h"
#include "goals/widgets/GoalLook.h"
#include "library/LibraryStore.h"
#include "navigation/MenuText.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

GroupGoalEditor::GroupGoalEditor(LibraryStore& library, const QString& group, QWidget* parent)
    : QDialog(parent), m_library(library), m_group(group)
{
    // Held as a replaceable function; save and removeGoal test it before the call, so it may also
    // be empty.
    reschedule = [](LibraryStore& library) { GoalReminders::reschedule(library); };
    setWindowTitle(MenuText::windowTitle(tr("Cíl skupiny „%1“").arg(LibraryStore::displayName(group))));
    setFixedSize(460, 380);
    const QLocale locale = TextTools::uiLocale();
    const QDateTime now = Clock::now();
    // A new deadline starts one month ahead. This moment carries the time of day, which the date
    // field cannot show.
    m_deadlineMoment = now.addMonths(1);

    auto* box =
        new QGroupBox(MenuText::literal(tr("Cíl skupiny „%1“").arg(LibraryStore::displayName(group))), this);
    auto* form = new QFormLayout(box);
    const qint64 wordCount = library.wordCount(group);
    auto* written = new QLabel(TextTools::num(wordCount) + u' ' + TextTools::words(wordCount), box);
    form->addRow(tr("Napsáno"), written);
    m_target = new QLineEdit(box);
    m_target->setPlaceholderText(tr("Cíl (počet slov)"));
    form->addRow(m_target);
    m_hasDeadline = new QCheckBox(tr("Termín"), box);
    form->addRow(m_hasDeadline);

    // The reminder rows sit inside this widget, so hiding it hides them all with one call.
    m_deadlineRow = new QWidget(box);
    auto* deadlineForm = new QFormLayout(m_deadlineRow);
    deadlineForm->setContentsMargins(0, 0, 0, 0);
    m_deadline = new QDateEdit(m_deadlineRow);
    m_deadline->setLocale(locale);
    m_deadline->setCalendarPopup(true);
    // The locale's short form, with the year in full: "17.01.27" beside "17. ledna 2027" reads
    // as another date.
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // "dd.MM.yy" becomes "dd.MM.yyyy"; without the test a format that already has four letters
    // would have them doubled to eight.
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    m_deadline->setDisplayFormat(dateFormat);
    deadlineForm->addRow(tr("Dokončit do"), m_deadline);
    m_remind = new QCheckBox(tr("Připomenout, když dnešní plán nebude splněný"), m_deadlineRow);
    deadlineForm->addRow(m_remind);
    m_remindRow = new QWidget(m_deadlineRow);
    auto* remindForm = new QFormLayout(m_remindRow);
    remindForm->setContentsMargins(0, 0, 0, 0);
    m_remindTime = new QTimeEdit(m_remindRow);
    m_remindTime->setLocale(locale);
    m_remindTime->setDisplayFormat(locale.timeFormat(QLocale::ShortFormat));
    m_remindTime->setTime(QTime(18, 0));
    remindForm->addRow(tr("V"), m_remindTime);
    deadlineForm->addRow(m_remindRow);
    form->addRow(m_deadlineRow);
    m_footer = new QLabel(box);
    m_footer->setWordWrap(true);
    m_footer->setFont(GoalLook::callout(this));
    form->addRow(m_footer);
    QHBoxLayout* buttons = GoalLook::formSheet(this, box);
    m_remove = new QPushButton(tr("Odebrat cíl"), this);
    // Inside a dialog a push button is auto-default, and Return would press it while it has the
    // focus; turning that off leaves Save as the default.
    m_remove->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setAutoDefault(false);
    m_save = new QPushButton(tr("Uložit"), this);
    m_save->setDefault(true);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);

    connect(m_save, &QPushButton::clicked, this, &GroupGoalEditor::save);
    connect(m_remove, &QPushButton::clicked, this, &GroupGoalEditor::removeGoal);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_target, &QLineEdit::textChanged, this, &GroupGoalEditor::refresh);
    connect(m_target, &QLineEdit::returnPressed, this, &GroupGoalEditor::saveFromField);
    connect(m_hasDeadline, &QCheckBox::toggled, this, &GroupGoalEditor::refresh);
    connect(m_remind, &QCheckBox::toggled, this, &GroupGoalEditor::refresh);
    connect(m_deadline, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // Joins the picked day to the time already held, so choosing another date does not reset a
        // stored time of day.
        m_deadlineMoment = QDateTime(date, m_deadlineMoment.time());
        refresh();
    });
    connect(m_remindTime, &QTimeEdit::timeChanged, this, &GroupGoalEditor::refresh);
    // Loading may change no field that signals, so refresh follows it explicitly to set the first
    // visibility and summary.
    load();
    refresh();
}

void GroupGoalEditor::load()
{
    const QDate today = Clock::now().toLocalTime().date();
    const std::optional<LibraryStore::GroupGoal> stored = m_library.groupGoal(m_group);
    m_remove->setVisible(stored.has_value());
    // A missing or invalid stored deadline leaves the moment one month ahead in place.
    if (stored && stored->deadline && stored->deadline->isValid())
        m_deadlineMoment = stored->deadline->toLocalTime();
    // Later days only, except a stored deadline that has passed: it stays as it is until the
    // author picks another, so saving a new target does not move it.
    {
        // Without the blocker, raising the minimum could push the field's initial date up to
        // today, and the dateChanged handler would overwrite m_deadlineMoment before the next line
        // reads it.
        const QSignalBlocker blocker(m_deadline);
        // With today the 10th and a stored deadline on the 3rd, the minimum is the 3rd; with a
        // deadline on the 20th it is the 10th.
        m_deadline->setMinimumDate(std::min(today, m_deadlineMoment.date()));
        m_deadline->setDate(m_deadlineMoment.date());
    }
    if (!stored) {
        m_target->setText(QStringLiteral("50000"));
        return;
    }
    m_target->setText(QString::number(stored->target));
    m_hasDeadline->setChecked(stored->deadline.has_value());
    if (stored->reminderMinutes) {
        m_remind->setChecked(true);
        // Minutes since midnight: 1110 gives 18 and 30, so 18:30. A value of 1440 or more makes no
        // valid time and the field keeps its 18:00.
        const QTime time(int(*stored->reminderMinutes / 60), int(*stored->reminderMinutes % 60));
        if (time.isValid())
            m_remindTime->setTime(time);
    }
}

LibraryRecords::GroupGoal GroupGoalEditor::editedGoal() const
{
    LibraryRecords::GroupGoal goal;
    // Text without a readable number becomes 0, which refresh and both save methods treat as no
    // goal.
    goal.target = GoalText::typedNumber(m_target->text()).value_or(0);
    if (m_hasDeadline->isChecked()) {
        goal.deadline = m_deadlineMoment;
        // A reminder is stored just together with a deadline, even if its hidden box is still
        // ticked.
        if (m_remind->isChecked()) {
            const QTime time = m_remindTime->time();
            // 18:30 is stored as 18 * 60 + 30 = 1110, the reverse of what load does.
            goal.reminderMinutes = time.isValid() ? time.hour() * 60 + time.minute() : 18 * 60;
        }
    }
    return goal;
}

void GroupGoalEditor::refresh()
{
    // Hiding a row keeps its values, so ticking the box again brings back the date and reminder
    // chosen before.
    m_deadlineRow->setVisible(m_hasDeadline->isChecked());
    m_remindRow->setVisible(m_remind->isChecked());
    const LibraryRecords::GroupGoal goal = editedGoal();
    m_save->setEnabled(goal.target >= 1);
    // Without a positive target, or when no plan can be made, the footer is hidden and emptied.
    const std::optional<GoalPlan> plan =
        goal.target > 0 ? GoalPlan::make(goal, m_library.wordCount(m_group), 0, 0) : std::nullopt;
    m_footer->setVisible(plan.has_value());
    m_footer->setText(plan ? plan->summary() : QString());
}

void GroupGoalEditor::save()
{
    const LibraryRecords::GroupGoal goal = editedGoal();
    if (goal.target < 1)
        return;
    // The goal goes into the library first, because reschedule is given the library alone and has
    // to find the new goal there.
    m_library.setGroupGoal(m_group, goal);
    if (reschedule)
        reschedule(m_library);
    accept();
}

void GroupGoalEditor::saveFromField()
{
    // Return in the field saves without rescheduling: the reminders follow when the window
    // next loses the focus.
    const LibraryRecords::GroupGoal goal = editedGoal();
    // Return reaches this slot even while the Save button is disabled, so the target has to be
    // checked here too.
    if (goal.target < 1)
        return;
    m_library.setGroupGoal(m_group, goal);
    accept();
}

void GroupGoalEditor::removeGoal()
{
    // An empty goal takes the stored one away, before the reminders are worked out again.
    m_library.setGroupGoal(m_group, std::nullopt);
    if (reschedule)
        reschedule(m_library);
    accept();
}
