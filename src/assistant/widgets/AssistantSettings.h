#pragma once

#include <QWidget>

class AssistantModelPicker;
class QLabel;
class QLineEdit;
class QPushButton;

// The assistant's settings: the Claude key in the keychain and the model of every assistant
// job. It never uses the network. Which form of the key row shows (stored / a field to fill
// in) is decided when the pane is made and afterwards only by its own buttons; a key saved
// elsewhere meanwhile does not change it. The key is never shown: the field masks it and a
// stored key shows only as "Uložen v Klíčence".
class AssistantSettings : public QWidget {
    Q_OBJECT
public:
    explicit AssistantSettings(QWidget* parent = nullptr);

    QLineEdit* keyField() const { return m_keyField; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    // Says that the keychain did not take the key; hidden otherwise.
    QLabel* warningLabel() const { return m_warning; }
    AssistantModelPicker* modelPicker() const { return m_picker; }
    bool showsStoredKey() const { return m_hasKey; }

private:
    void save();
    // Removal asks first: Return or Escape keep the key.
    void remove();
    bool confirmRemoval();
    void refresh();

    bool m_hasKey = false;
    QWidget* m_storedRow = nullptr;
    QWidget* m_inputRow = nullptr;
    QLineEdit* m_keyField = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QLabel* m_warning = nullptr;
    AssistantModelPicker* m_picker = nullptr;
};
