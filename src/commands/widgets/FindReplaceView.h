#pragma once

#include "commands/LibraryFind.h"
#include "text/TextRange.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QUuid>
#include <optional>

class AppState;
class DelayedCall;
class EmptyStateView;
class FindResultsModel;
class LibrarySheet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class SheetFolds;

// Find and replace across the library or one book: a literal search text, its hits with their
// context grouped by sheet, a click on a hit opens the sheet with the hit selected, and the
// replacement goes into one sheet at once or, after a confirmation, into every listed sheet.
// Every changed sheet keeps its old text in the version history. The search and replacement
// texts live in the application state, so they are still there when the panel comes back; the
// two options are settings. The list is searched afresh on every keystroke, in the background;
// a change of the library searches again after a pause, and a replacement searches once, when
// it is done.
class FindReplaceView : public QDialog {
    Q_OBJECT
public:
    // `folds` keeps the sheets' titles and their order keys between two searches.
    FindReplaceView(AppState& state, SheetFolds& folds, QWidget* parent = nullptr);
    ~FindReplaceView() override;

    FindResultsModel* results() const { return m_model; }
    QLineEdit* queryField() const { return m_query; }
    QLineEdit* replaceField() const { return m_replace; }
    QCheckBox* caseBox() const { return m_case; }
    QCheckBox* wholeWordsBox() const { return m_words; }
    // Present only while there is a book group.
    QCheckBox* groupBox() const { return m_group; }
    QListView* list() const { return m_list; }
    QLabel* footerLabel() const { return m_footer; }
    QPushButton* replaceAllButton() const { return m_replaceAll; }
    QPushButton* closeButton() const { return m_close; }
    // The placeholder shown instead of the list, or nothing while the list shows.
    EmptyStateView* placeholder() const;
    // The confirmation of "replace all" while it is open.
    QMessageBox* confirmation() const { return m_confirmation; }
    // The number of sheets changed by the last replacement, until the search text changes.
    std::optional<int> lastReplaced() const { return m_lastReplaced; }

    // Opens the hit of a row: the panel closes and the hit is asked to be selected shortly
    // after, once the sheet's editor exists. A sheet deleted since opens nothing.
    void openRow(int row);
    // "Nahradit v listu" of a section: at once, no confirmation.
    void replaceInSection(int section);
    // "Nahradit vše…": the confirmation, over the sheets listed now.
    void confirmReplaceAll();

signals:
    // The hit to select once the sheet's editor exists.
    void jumpRequested(const QUuid& sheetID, TextRange range);

private:
    void search();
    void replace(const QList<QPointer<LibrarySheet>>& sheets);
    void refreshView();
    void queryEdited(const QString& text);
    QString summary() const;

    AppState& m_state;
    SheetFolds& m_folds;
    LibraryFind::TargetList m_targets;
    FindResultsModel* m_model = nullptr;
    QLineEdit* m_query = nullptr;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_case = nullptr;
    QCheckBox* m_words = nullptr;
    QCheckBox* m_group = nullptr;
    QStackedWidget* m_stack = nullptr;
    QListView* m_list = nullptr;
    EmptyStateView* m_blank = nullptr;
    EmptyStateView* m_noResults = nullptr;
    QLabel* m_footer = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QPointer<QMessageBox> m_confirmation;
    std::optional<int> m_lastReplaced;
    bool m_onlyGroup = false;
    bool m_replacing = false;
    std::unique_ptr<DelayedCall> m_research;
};
