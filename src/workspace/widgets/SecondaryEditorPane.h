#pragma once

#include <QPointer>
#include <QSplitter>
#include <QWidget>

class AppState;
class LibrarySheet;
class QLabel;
class QToolButton;
class StyledEditor;

// A second editor beside the main one: a header with the sheet's title and words, a swap
// button that trades places with the main editor and a close button, over the sheet in its
// own styled editor. A new sheet gets a new editor.
class SecondaryEditorPane : public QWidget {
    Q_OBJECT
public:
    SecondaryEditorPane(AppState& state, LibrarySheet* sheet, QWidget* parent = nullptr);

    LibrarySheet* sheet() const { return m_sheet; }
    void setSheet(LibrarySheet* sheet);
    StyledEditor* editor() const { return m_editor; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* wordsLabel() const { return m_words; }
    QToolButton* swapButton() const { return m_swap; }
    QToolButton* closeButton() const { return m_close; }

private:
    void refreshHeader();

    AppState& m_state;
    QPointer<LibrarySheet> m_sheet;
    QLabel* m_title = nullptr;
    QLabel* m_words = nullptr;
    QToolButton* m_swap = nullptr;
    QToolButton* m_close = nullptr;
    StyledEditor* m_editor = nullptr;
    QList<QMetaObject::Connection> m_sheetConnections;
};

// The main window's editor area: the editor screen alone, or split with the secondary pane on
// the right while the state names a sheet for it.
class EditorSplit : public QSplitter {
    Q_OBJECT
public:
    EditorSplit(AppState& state, QWidget* editorScreen, QWidget* parent = nullptr);

    // The pane while it is shown.
    SecondaryEditorPane* pane() const { return m_pane; }

private:
    void refresh();

    AppState& m_state;
    SecondaryEditorPane* m_pane = nullptr;
};
