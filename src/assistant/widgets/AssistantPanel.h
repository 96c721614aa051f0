#pragma once

#include <QList>
#include <QMap>
#include <QScrollArea>

#include "assistant/AssistantSession.h"
#include "assistant/widgets/RequestField.h"

class AssistantModelPicker;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class SuggestionRow;

// The assistant tab of the inspector for one sheet: without a key, the key set-up; with one,
// what the assistant will work on (the selection or the whole sheet), the task buttons, a
// custom request, the answer as it streams in with its actions (replace, insert after, copy)
// or the proofreading suggestions, and the model. All the work is `AssistantSession`'s; this
// view draws it. Texts that come from Claude are shown as plain text.
//
// Leaving the screen (another tab, the inspector hidden) drops the highlights and the run:
// the panel starts empty when it is shown again.
class AssistantPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit AssistantPanel(AssistantSession::Services services = AssistantSession::defaultServices(),
                            QWidget* parent = nullptr);

    void setSheet(LibrarySheet* sheet);
    AssistantSession& session() { return *m_session; }

    // ---- for tests: the controls as a user sees them
    QWidget* setupView() const { return m_setup; }
    QWidget* assistantView() const { return m_assistant; }
    QLineEdit* setupKeyField() const { return m_keyField; }
    QPushButton* setupSaveButton() const { return m_saveKey; }
    QLabel* keyWarning() const { return m_keyWarning; }
    QLabel* targetKind() const { return m_targetKind; }
    QLabel* targetText() const { return m_targetText; }
    QPushButton* taskButton(AssistantTask task) const { return m_taskButtons.value(task); }
    RequestField* customField() const { return m_custom; }
    QPushButton* customButton() const { return m_customButton; }
    QWidget* resultArea() const { return m_result; }
    QLabel* errorLabel() const { return m_error; }
    QPlainTextEdit* outputView() const { return m_output; }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* replaceButton() const { return m_replace; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* copyButton() const { return m_copy; }
    QLabel* suggestionsHeader() const { return m_listHeader; }
    QPushButton* acceptAllButton() const { return m_acceptAll; }
    QPushButton* closeListButton() const { return m_closeList; }
    QList<SuggestionRow*> rows() const { return m_rows; }
    AssistantModelPicker* modelPicker() const { return m_picker; }
    QPushButton* settingsButton() const { return m_settingsButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSetup();
    QWidget* buildAssistant();
    QWidget* buildResult(QWidget* parent);
    void saveKey();
    void openSettings();
    void refresh();
    void refreshTarget();
    void refreshRows();
    void refreshOutput();
    void fitOutputHeight();
    void layoutTasks();

    AssistantSession* m_session = nullptr;
    QMetaObject::Connection m_contentConnection;
    QTimer* m_targetTimer = nullptr;
    QTimer* m_outputTimer = nullptr;

    QWidget* m_setup = nullptr;
    QLineEdit* m_keyField = nullptr;
    QPushButton* m_saveKey = nullptr;
    QLabel* m_keyWarning = nullptr;

    QWidget* m_assistant = nullptr;
    QLabel* m_targetKind = nullptr;
    QLabel* m_targetText = nullptr;
    QGridLayout* m_taskGrid = nullptr;
    int m_taskColumns = 0;
    QMap<AssistantTask, QPushButton*> m_taskButtons;
    RequestField* m_custom = nullptr;
    QPushButton* m_customButton = nullptr;

    QWidget* m_result = nullptr;
    QLabel* m_resultTitle = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_output = nullptr;
    // What the view holds of the answer (its beginning, at most the limit), and whether the
    // note that it was cut stands after it.
    QString m_shownOutput;
    bool m_outputCut = false;
    QWidget* m_actions = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_copy = nullptr;
    QWidget* m_listHeaderRow = nullptr;
    QLabel* m_listHeader = nullptr;
    QPushButton* m_acceptAll = nullptr;
    QPushButton* m_closeList = nullptr;
    QWidget* m_rowsBox = nullptr;
    QList<SuggestionRow*> m_rows;
    QList<Suggestion> m_shownSuggestions;

    AssistantModelPicker* m_picker = nullptr;
    QPushButton* m_settingsButton = nullptr;
};
