#pragma once

#include <QGroupBox>

class QComboBox;
class QPushButton;
class QWidget;

// The interface language: the system's or one of the program's three. A change takes effect
// at the next start, which the section offers at once.
class LanguageSection : public QGroupBox {
    Q_OBJECT
public:
    explicit LanguageSection(QWidget* parent = nullptr);

    QComboBox* picker() const { return m_picker; }
    // The row with the restart button, shown once the choice has changed.
    QWidget* restartRow() const { return m_restartRow; }
    QPushButton* restartButton() const { return m_restart; }

private:
    QComboBox* m_picker = nullptr;
    QWidget* m_restartRow = nullptr;
    QPushButton* m_restart = nullptr;
    QString m_chosen;
};
