#pragma once

#include <QFrame>

#include "assistant/Suggestion.h"

class QToolButton;

// One proofreading suggestion in the assistant panel: the original struck through, an arrow,
// the replacement ("(smazat)" for a deletion), accept and reject buttons, and the reason
// below. A click anywhere outside the buttons asks to show the text in the editor. Claude's
// texts are shown as plain text.
class SuggestionRow : public QFrame {
    Q_OBJECT
public:
    explicit SuggestionRow(const Suggestion& suggestion, QWidget* parent = nullptr);

    const Suggestion& suggestion() const { return m_suggestion; }
    QToolButton* acceptButton() const { return m_accept; }
    QToolButton* rejectButton() const { return m_reject; }

signals:
    void accepted();
    void rejected();
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Suggestion m_suggestion;
    QToolButton* m_accept = nullptr;
    QToolButton* m_reject = nullptr;
};
