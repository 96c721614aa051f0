/*
 * Builds the report shown when a sprint ends, entirely in the constructor: the result is copied
 * into the dialog and the labels are filled once, so nothing here updates afterwards.
 * SprintFigures supplies the rate and the judgement of the goal, TextTools the number and its
 * noun, GoalLook the look. Both buttons close the dialog by accepting it; the one for another
 * sprint also queues the opening of the setup on AppState.
 */
#include "goals/widgets/SprintResultView.h"

#include "goals/SprintFigures.h"
#include "goals/widgets/GoalLook.h"
#include "shell/AppState.h"
#include "text/TextTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SprintResultView::SprintResultView(AppState& state, const SprintTimer::SprintResult& result, QWidget* parent)
    : QDialog(parent), m_state(state), m_result(result)
{
    setWindowTitle(result.completed ? tr("Sprint dokončen") : tr("Sprint ukončen"));
    setFixedWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(14);
    // Completed and reached are separate questions: a sprint ended early still gets the trophy and
    // the green verdict if goalReached() says so.
    const bool reached = SprintFigures::goalReached(result);
    m_symbol = new QLabel(reached ? QStringLiteral("🏆") : QStringLiteral("⏱"), this);
    QFont symbolFont = font();
    symbolFont.setPointSizeF(30);
    m_symbol->setFont(symbolFont);
    m_title = new QLabel(result.completed ? tr("Sprint dokončen") : tr("Sprint ukončen"), this);
    QFont titleFont = GoalLook::semibold(font());
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_title->setFont(titleFont);
    m_words =
        new QLabel(TextTools::num(result.words) + QLatin1Char(' ') + TextTools::words(result.words), this);
    QFont big = font();
    big.setPointSizeF(33);
    big.setBold(true);
    m_words->setFont(big);
    m_detail = new QLabel(
        // A number with a decimal part takes "slova" whatever its size.
        tr("za %1 min · %2 slova za minutu")
            .arg(QString::number(result.minutes), SprintFigures::rate(result.words, result.minutes)),
        this);
    GoalLook::setTextColor(m_detail, GoalLook::secondary(this));
    m_verdict = new QLabel(SprintFigures::verdict(result).value_or(QString()), this);
    m_verdict->setVisible(result.goal.has_value());
    GoalLook::setTextColor(m_verdict, reached ? GoalLook::green() : GoalLook::secondary(this));
    for (QLabel* label : {m_symbol, m_title, m_words, m_detail, m_verdict}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    m_next = new QPushButton(tr("Další sprint"), this);
    // Push buttons in a dialog are auto-default, so with the focus here Return would ask for
    // another sprint; switched off, Return stays with the default button below.
    m_next->setAutoDefault(false);
    auto* done = new QPushButton(tr("Hotovo"), this);
    done->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(done);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_next, &QPushButton::clicked, this, [this] {
        // The queued call hangs on AppState and captures a pointer to it, not to this dialog, so
        // it still runs if the dialog is destroyed on closing.
        accept();
        // After this sheet has gone, so that the setup opens as a sheet of its own.
        QTimer::singleShot(0, &m_state, [state = &m_state] { state->setShowSprintSetup(true); });
    });
}
