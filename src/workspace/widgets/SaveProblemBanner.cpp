/*
 * Shows the problem reported by the store's unsaved texts as a framed warning, with a fixed
 * explanation under the cause. The banner holds no state of its own: each problemChanged signal
 * makes refresh() read the problem again and set text and visibility from it.
 */
#include "workspace/widgets/SaveProblemBanner.h"

#include "library/UnsavedTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

SaveProblemBanner::SaveProblemBanner(UnsavedTexts& unsaved, QWidget* parent)
    : QFrame(parent), m_unsaved(unsaved)
{
    // The style sheet selects by this name, which keeps the border and background off the labels
    // inside; both strings must change together.
    setObjectName(QStringLiteral("saveProblemBanner"));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(
        QStringLiteral("#saveProblemBanner { background: palette(window); border: 1px solid #ff3b30; "
                       "border-radius: 15px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(10);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    row->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(120);
    m_message->setStyleSheet(QStringLiteral("font-weight: 600;"));
    texts->addWidget(m_message);
    auto* promise =
        new QLabel(tr("Text zůstává v okně a Vellora ho uloží, jakmile to disk dovolí. Do té doby "
                      "je jeho kopie uschovaná mimo knihovnu."),
                   this);
    promise->setWordWrap(true);
    promise->setMinimumWidth(120);
    texts->addWidget(promise);
    row->addLayout(texts, 1);
    connect(&m_unsaved, &UnsavedTexts::problemChanged, this, &SaveProblemBanner::refresh);
    refresh();
}

QString SaveProblemBanner::message() const
{
    return m_message->text();
}

void SaveProblemBanner::refresh()
{
    // No problem means an empty message and a hidden banner. The signal comes last, so a listener
    // that places the banner meets the new text and visibility, and it is also sent when only the
    // text changed and with it perhaps the height.
    const std::optional<QString> problem = m_unsaved.problem();
    m_message->setText(problem.value_or(QString()));
    setVisible(problem.has_value());
    emit changed();
}
