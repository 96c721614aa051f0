#pragma once

#include <QFrame>

class QLabel;

// One figure of the statistics window on a soft rounded background: a small title above the
// value and, when given, a small note below it.
class StatsTile : public QFrame {
    Q_OBJECT
public:
    StatsTile(const QString& title, int margin, QWidget* parent = nullptr);

    QLabel* value() const { return m_value; }
    QLabel* note() const { return m_note; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_value = nullptr;
    QLabel* m_note = nullptr;
};
