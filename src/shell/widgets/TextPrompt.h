#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A small alert that asks for one line of text: a bold message, an optional explanation, the
// field and the buttons "Uložit" (Return) and "Zrušit" (Escape). Wide enough for its whole
// title. The caller reads the field on `accepted`.
class TextPrompt : public QDialog {
    Q_OBJECT
public:
    TextPrompt(const QString& title, const QString& message, const QString& explanation, QWidget* parent);

    QLineEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* explanationLabel() const { return m_explanation; }

private:
    QLineEdit* m_field = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_explanation = nullptr;
};
