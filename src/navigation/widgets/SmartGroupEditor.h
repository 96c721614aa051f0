#pragma once

#include "library/LibraryStore.h"

#include <QDialog>

class AppState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The dialog in which a smart group is named and its conditions set. It edits a copy of the
// record it was opened with and shows how many sheets the copy matches; only "Uložit" stores
// the copy, appending a new group or replacing the one of the same id, and selects it.
class SmartGroupEditor : public QDialog {
    Q_OBJECT
public:
    SmartGroupEditor(AppState& state, const LibraryStore::SmartGroup& group, QWidget* parent = nullptr);

    // Presents the editor, window-modal over `window`, whenever `editingSmartGroup` holds a
    // record, and empties the field however the dialog closes.
    static void follow(AppState& state, QWidget* window);
    // The editor `follow` shows now, else nothing.
    static SmartGroupEditor* shown(QWidget* window);

    const LibraryStore::SmartGroup& group() const { return m_group; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* textField() const { return m_text; }
    QComboBox* groupPicker() const { return m_groupPicker; }
    QComboBox* updatedPicker() const { return m_updated; }
    QCheckBox* favoritesToggle() const { return m_favorites; }
    QCheckBox* notesToggle() const { return m_notes; }
    QCheckBox* goalToggle() const { return m_goal; }
    // One toggle per tag of the library, in its order.
    const QList<QCheckBox*>& tagToggles() const { return m_tagToggles; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

    // "Odpovídají 3 listy", "Odpovídá 5 listů".
    static QString countText(qint64 count);
    // The name stored for a typed one: a blank name becomes the default one.
    static QString savedName(const QString& typed);

    void save();

private:
    void updateCount();
    void toggleTag(const QString& tag, bool on);

    AppState& m_state;
    LibraryStore::SmartGroup m_group;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_groupPicker = nullptr;
    QComboBox* m_updated = nullptr;
    QCheckBox* m_favorites = nullptr;
    QCheckBox* m_notes = nullptr;
    QCheckBox* m_goal = nullptr;
    QList<QCheckBox*> m_tagToggles;
    QLabel* m_count = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
