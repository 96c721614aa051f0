/*
 * Builds the form for a sprint and keeps the settings, not the widgets, as the source of its
 * choices. The constructor fills the controls from the stored values and only then connects them,
 * so that later changes are written straight back. start() reads the values from the settings
 * again, closes the dialog and hands them to Sprints; cancelling only closes it.
 */
#include "goals/widgets/SprintSetupView.h"

#include "goals/SprintFigures.h"
#include "goals/widgets/GoalLook.h"
#include "platform/Settings.h"
#include "shell/Sprints.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The constructor, the change handlers and start() must share these keys, since the settings are
// the only link between the form and start().
const QString minutesKey = QStringLiteral("sprintMinutes");
const QString goalOnKey = QStringLiteral("sprintGoalOn");
const QString goalKey = QStringLiteral("sprintGoal");
const QString focusKey = QStringLiteral("sprintFocus");

} // namespace

SprintSetupView::SprintSetupView(Sprints& sprints, QWidget* parent) : QDialog(parent), m_sprints(sprints)
{
    Settings& settings = Settings::instance();
    setWindowTitle(tr("Psací sprint"));
    setMinimumWidth(420);
    auto* box = new QGroupBox(tr("Psací sprint"), this);
    auto* form = new QFormLayout(box);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    m_lengths = new QButtonGroup(this);
    for (int minutes : lengths) {
        auto* button = new QToolButton(box);
        button->setText(tr("%1 min").arg(minutes));
        button->setCheckable(true);
        // A stored length that is not among the segments leaves none of them checked, yet start()
        // still uses it until a segment is clicked.
        button->setChecked(settings.intValue(minutesKey) == minutes);
        // The form would squeeze the segments below their text.
        button->setMinimumWidth(button->sizeHint().width());
        // The minutes serve as the button's id, so idClicked below delivers the length itself: a
        // click on the segment for 25 minutes stores 25.
        m_lengths->addButton(button, minutes);
        segments->addWidget(button);
    }
    segments->addStretch();
    form->addRow(tr("Délka"), segments);
    m_goalOn = new QCheckBox(box);
    m_goalOn->setChecked(settings.boolValue(goalOnKey));
    form->addRow(tr("Cíl slov"), m_goalOn);
    m_goal = new QSpinBox(box);
    // The range has to come before the value: a spin box starts with 0 to 99 and would cut a
    // stored 500 down to 99.
    m_goal->setRange(-1000000, 1000000);
    m_goal->setLocale(QLocale::system());
    m_goal->setValue(settings.intValue(goalKey));
    form->addRow(tr("Počet slov"), m_goal);
    m_focus = new QCheckBox(box);
    m_focus->setChecked(settings.boolValue(focusKey));
    form->addRow(tr("Zapnout režim soustředění"), m_focus);
    auto* footer =
        new QLabel(tr("Pište bez přestávky, dokud neuplyne čas. Na konci uvidíte, kolik jste napsal."), box);
    footer->setWordWrap(true);
    footer->setFont(GoalLook::caption(this));
    GoalLook::setTextColor(footer, GoalLook::secondary(this));
    form->addRow(footer);
    // Hides the field together with its row label while the goal is off; the number stays in the
    // settings. It is run once by hand because toggled reports only later changes.
    const auto showGoal = [this, form] { form->setRowVisible(m_goal, m_goalOn->isChecked()); };
    showGoal();
    QHBoxLayout* buttons = GoalLook::formSheet(this, box);
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setAutoDefault(false);
    auto* start = new QPushButton(tr("Začít"), this);
    start->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(start);

    connect(m_lengths, &QButtonGroup::idClicked, this,
            [](int minutes) { Settings::instance().setValue(minutesKey, minutes); });
    connect(m_goalOn, &QCheckBox::toggled, this, [showGoal](bool on) {
        Settings::instance().setValue(goalOnKey, on);
        showGoal();
    });
    connect(m_goal, &QSpinBox::valueChanged, this,
            [](int goal) { Settings::instance().setValue(goalKey, goal); });
    connect(m_focus, &QCheckBox::toggled, this, [](bool on) { Settings::instance().setValue(focusKey, on); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(start, &QPushButton::clicked, this, &SprintSetupView::start);
    // As large as its rows need in any language, and no larger: the segments never squeeze.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void SprintSetupView::start()
{
    const Settings& settings = Settings::instance();
    const qint64 minutes = settings.intValue(minutesKey);
    const std::optional<qint64> goal =
        SprintFigures::startGoal(settings.boolValue(goalOnKey), settings.intValue(goalKey));
    const bool focus = settings.boolValue(focusKey);
    // The dialog is closed before the sprint begins; the choices are already in local variables by
    // then.
    accept();
    m_sprints.startSprint(minutes, goal, focus);
}
