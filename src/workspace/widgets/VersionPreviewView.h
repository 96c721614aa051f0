#pragma once

#include "library/VersionFolder.h"

#include <QDialog>
#include <QPointer>

class AppState;
class LibrarySheet;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// One saved version of the current sheet over the main window: its text, or its word-level
// differences from the current text, the version before it or any other version, with the
// words added and removed. The version's text can be copied or restored; a version that
// cannot be read cannot be restored. Presented while the state holds a version to preview
// (`follow`); the texts come from VersionPreview.
class VersionPreviewView : public QDialog {
    Q_OBJECT
public:
    VersionPreviewView(AppState& state, const SheetVersion& version, QWidget* parent = nullptr);

    // Presents the preview over the window while the state holds a version, and clears it
    // however the preview closes.
    static void follow(AppState& state, QWidget* window);
    static VersionPreviewView* shown(QWidget* window);

    const SheetVersion& version() const { return m_version; }
    // "current", "previous" or a version's file path.
    QString target() const { return m_target; }
    void setTarget(const QString& target);
    // "text" or "compare"; stored in the setting.
    QString mode() const;
    void setMode(const QString& mode);

    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QComboBox* targetPicker() const { return m_targets; }
    QTextBrowser* body() const { return m_body; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* restoreButton() const { return m_restore; }

private:
    void refresh();
    void fillTargets();

    AppState& m_state;
    SheetVersion m_version;
    QString m_target;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QButtonGroup* m_modes = nullptr;
    QLabel* m_targetLabel = nullptr;
    QComboBox* m_targets = nullptr;
    QTextBrowser* m_body = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_restore = nullptr;
    QPointer<LibrarySheet> m_observed;
    QList<QMetaObject::Connection> m_sheetConnections;
};
