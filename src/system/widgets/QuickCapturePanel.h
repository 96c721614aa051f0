#pragma once

#include <QWidget>

class LibraryStore;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Quick capture: a small window that stays on top, with a group picker and a text field, that
// saves its text as a new sheet without showing the main window. One panel for the run,
// made on the first `show` and only hidden afterwards.
//
// Nothing typed is lost: a save the store refuses keeps the panel open with its text and the
// store's reason, and showing the panel again while it holds text keeps that text (a new
// text is added after it).
class QuickCapturePanel : public QWidget {
    Q_OBJECT
public:
    explicit QuickCapturePanel(LibraryStore& library, QWidget* parent = nullptr);

    // Opens (or reopens) the panel with the text, above other windows, with the focus in the
    // text field.
    void show(const QString& text);
    // Saves the trimmed text as a new sheet in the chosen group and hides the panel; nothing
    // for a blank text.
    void save();

    QPlainTextEdit* textField() const { return m_text; }
    QComboBox* groupPicker() const { return m_group; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The store's reason after a refused save.
    QLabel* errorLabel() const { return m_error; }

private:
    void fillGroups();
    void refresh();

    LibraryStore& m_library;
    QComboBox* m_group = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
