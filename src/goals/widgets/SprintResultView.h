#pragma once

#include "shell/SprintTimer.h"

#include <QDialog>

class AppState;
class QLabel;
class QPushButton;

// The report of a finished sprint: its words, minutes and rate and, with a goal, whether it
// was reached; "Další sprint" opens the setup again with the last choices.
class SprintResultView : public QDialog {
    Q_OBJECT
public:
    SprintResultView(AppState& state, const SprintTimer::SprintResult& result, QWidget* parent = nullptr);

    QUuid resultID() const { return m_result.id; }
    QLabel* symbolLabel() const { return m_symbol; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* wordsLabel() const { return m_words; }
    QLabel* detailLabel() const { return m_detail; }
    QLabel* verdictLabel() const { return m_verdict; }
    QPushButton* nextButton() const { return m_next; }

private:
    AppState& m_state;
    SprintTimer::SprintResult m_result;
    QLabel* m_symbol = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_words = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_verdict = nullptr;
    QPushButton* m_next = nullptr;
};
