#pragma once

#include <QPointer>
#include <QWidget>

class AppState;
class CompositeSession;
class EmptyStateView;
class QLabel;
class QPushButton;
class StyledEditor;

// Continuous reading: every sheet of a group as one text in one editor, under a bar with the
// group's summary and "Hotovo". The session joins the texts and cuts edits back into the
// sheets; this view hosts the editor in composite mode, keeps its separator titles in step
// and moves the caret to a sheet selected in the list. Shown by the editor screen while the
// state names a group to read.
class CompositeEditor : public QWidget {
    Q_OBJECT
public:
    CompositeEditor(AppState& state, const QString& group, QWidget* parent = nullptr);
    ~CompositeEditor() override;

    QString group() const;
    CompositeSession* session() const { return m_session; }
    // The editor while the group has parts, else nothing.
    StyledEditor* editor() const;
    EmptyStateView* emptyState() const;
    QLabel* summaryLabel() const { return m_summary; }
    // Names the sheets left out; hidden when none is.
    QLabel* noticeLabel() const { return m_notice; }
    QPushButton* doneButton() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuilt();
    void jump();

    AppState& m_state;
    CompositeSession* m_session = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_done = nullptr;
    StyledEditor* m_editor = nullptr;
    EmptyStateView* m_empty = nullptr;
};
