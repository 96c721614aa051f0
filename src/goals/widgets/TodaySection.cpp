/*
 * Shows today's words against the daily goal and lets the goal be changed in a popover. refresh()
 * fills the section from the statistics; it runs at the end of the constructor and on each
 * writingChanged. editGoal() prepares and opens the popover, from which saveGoal() or removeGoal()
 * writes to the writing log and closes it. Neither of them calls refresh(): the display relies on
 * the log's signal.
 */
#include "goals/widgets/TodaySection.h"

#include "goals/TodayFigures.h"
#include "goals/widgets/GoalLook.h"
#include "goals/widgets/ProgressRing.h"
#include "navigation/widgets/FlowLayout.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "shell/Panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TodaySection::TodaySection(LibraryStore& library, Panels& panels, QWidget* parent)
    : QWidget(parent), m_library(library), m_panels(panels)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    // A size of 58 is not above the ring's limit of 60, so it uses the small caption for its
    // label.
    m_ring = new ProgressRing(0, 58, 7, this);
    top->addWidget(m_ring, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    m_words = new QLabel(this);
    // The line is read as markup whatever it looks like, so a "<" in the text from wordsLine()
    // would count as the start of a tag.
    m_words->setTextFormat(Qt::RichText);
    m_goal = new QLabel(this);
    m_streak = new QLabel(this);
    for (QLabel* label : {m_words, m_goal, m_streak}) {
        label->setFont(GoalLook::callout(this));
        lines->addWidget(label);
    }
    GoalLook::setTextColor(m_streak, GoalLook::secondary(this));
    top->addLayout(lines, 1);
    layout->addLayout(top);

    // Side by side, or one under the other in a narrow column.
    auto* buttons = new FlowLayout(12);
    m_goalButton = new QToolButton(this);
    m_statsButton = new QToolButton(this);
    m_statsButton->setText(tr("Statistiky…"));
    for (QToolButton* button : {m_goalButton, m_statsButton}) {
        button->setAutoRaise(true);
        button->setFont(GoalLook::callout(this));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(m_goalButton, &QToolButton::clicked, this, &TodaySection::editGoal);
    connect(m_statsButton, &QToolButton::clicked, this, [this] { m_panels.setShowStats(true); });

    // The popover: closes on a click outside, which stores nothing.
    m_popover = new QWidget(this, Qt::Popup);
    m_popover->setFixedWidth(240);
    auto* pop = new QVBoxLayout(m_popover);
    pop->setContentsMargins(14, 14, 14, 14);
    pop->setSpacing(10);
    auto* heading = new QLabel(tr("Denní cíl psaní"), m_popover);
    heading->setFont(GoalLook::headline(this));
    pop->addWidget(heading);
    auto* fieldRow = new QHBoxLayout;
    m_goalField = new QLineEdit(m_popover);
    m_goalField->setFixedWidth(80);
    m_goalField->setPlaceholderText(QStringLiteral("500"));
    fieldRow->addWidget(m_goalField);
    fieldRow->addWidget(new QLabel(tr("slov denně"), m_popover));
    fieldRow->addStretch();
    pop->addLayout(fieldRow);
    auto* actions = new QHBoxLayout;
    m_remove = new QPushButton(tr("Odebrat"), m_popover);
    auto* save = new QPushButton(tr("Uložit"), m_popover);
    save->setDefault(true);
    actions->addWidget(m_remove);
    actions->addStretch();
    actions->addWidget(save);
    pop->addLayout(actions);
    // The popover is a plain widget, not a QDialog, so Return in the field does not press the
    // default button and needs a connection of its own.
    connect(m_goalField, &QLineEdit::returnPressed, this, &TodaySection::saveGoal);
    connect(save, &QPushButton::clicked, this, &TodaySection::saveGoal);
    connect(m_remove, &QPushButton::clicked, this, &TodaySection::removeGoal);

    connect(&library.writingLog(), &WritingLog::writingChanged, this, &TodaySection::refresh);
    // Last, because it touches widgets made all through the constructor, the popover's remove
    // button included.
    refresh();
}

void TodaySection::refresh()
{
    const WritingStats& stats = m_library.writing();
    const qint64 today = stats.words(Clock::now());
    const std::optional<qint64> goal = stats.dailyGoal;
    // Progress needs a goal to be measured against; without one the ring is hidden and its old
    // value left alone.
    m_ring->setVisible(goal.has_value());
    if (goal)
        m_ring->setProgress(TodayFigures::progress(today, *goal));
    m_words->setText(TodayFigures::wordsLine(today));
    const std::optional<TodayFigures::GoalLine> goalLine = TodayFigures::goalLine(today, goal);
    m_goal->setVisible(goalLine.has_value());
    if (goalLine) {
        m_goal->setText(goalLine->text);
        GoalLook::setTextColor(m_goal, goalLine->met ? GoalLook::green() : GoalLook::secondary(this));
    }
    const std::optional<QString> streak = TodayFigures::streakLine(stats.streak());
    m_streak->setVisible(streak.has_value());
    m_streak->setText(streak.value_or(QString()));
    m_goalButton->setText(goal ? tr("Změnit cíl") : tr("Nastavit denní cíl"));
    m_remove->setVisible(goal.has_value());
}

void TodaySection::editGoal()
{
    const std::optional<qint64> goal = m_library.writing().dailyGoal;
    // Without a goal the field holds 500 as real text, not just as the placeholder, so saving at
    // once passes 500 to typedGoal().
    m_goalField->setText(goal ? QString::number(*goal) : QStringLiteral("500"));
    m_remove->setVisible(goal.has_value());
    // The remove button may just have appeared or gone, so the size is worked out again before the
    // popover is placed.
    m_popover->adjustSize();
    // A popup is a window of its own and is placed in screen coordinates: its top left corner goes
    // to the section's bottom left.
    m_popover->move(mapToGlobal(QPoint(0, height())));
    m_popover->show();
    m_goalField->setFocus();
}

void TodaySection::saveGoal()
{
    // Text from which typedGoal() gets no number stores nothing; the popover closes all the same
    // and the earlier goal stays.
    if (const std::optional<qint64> goal = TodayFigures::typedGoal(m_goalField->text()))
        m_library.writingLog().setDailyGoal(*goal);
    m_popover->hide();
}

void TodaySection::removeGoal()
{
    // An empty optional stands for having no goal, the same form in which refresh() and editGoal()
    // read it back from dailyGoal.
    m_library.writingLog().setDailyGoal(std::nullopt);
    m_popover->hide();
}
