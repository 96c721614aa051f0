#pragma once

#include <QDialog>
#include <functional>

#include "publishing/TargetDraft.h"

class QButtonGroup;
class QFormLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Edits one publish target over the settings window: kind, name, address, user and secret,
// with a connection check. Nothing leaves the editor before "Uložit": then a typed secret
// goes to the keychain and the target to `onSave`. A keychain that refuses the secret is
// told here and the editor stays open with what was typed. Made only by PublishSettings.
class PublishTargetEditor : public QDialog {
    Q_OBJECT
public:
    PublishTargetEditor(const PublishTarget& target, std::function<void(const PublishTarget&)> onSave,
                        QWidget* parent = nullptr);

    const TargetDraft& draft() const { return m_draft; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* addressField() const { return m_address; }
    QLineEdit* userField() const { return m_user; }
    QLineEdit* secretField() const { return m_secret; }
    QButtonGroup* kindButtons() const { return m_kinds; }
    QPushButton* checkButton() const { return m_checkButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QLabel* statusLabel() const { return m_status; }
    QLabel* heading() const { return m_heading; }

    static QString helpText(PublishTarget::Kind kind);

private:
    void check();
    void save();
    void refresh();
    void showStatus(bool ok, const QString& text);

    TargetDraft m_draft;
    std::function<void(const PublishTarget&)> m_onSave;
    bool m_checking = false;
    // Each check counts up; an answer to an older one is dropped.
    int m_checkGeneration = 0;

    QLabel* m_heading;
    QButtonGroup* m_kinds;
    QFormLayout* m_form;
    QLineEdit* m_name;
    QLineEdit* m_address;
    QLineEdit* m_user;
    QLabel* m_secretLabel;
    QLineEdit* m_secret;
    QLabel* m_help;
    QLabel* m_status;
    QPushButton* m_checkButton;
    QProgressBar* m_progress;
    QPushButton* m_saveButton;
};
