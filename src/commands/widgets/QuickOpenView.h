#pragma once

#include "commands/widgets/SearchListDialog.h"

#include <QPointer>
#include <atomic>
#include <memory>

class AppState;
class LibrarySheet;
class SheetFolds;

// Quick open: a few letters of a sheet's title, file name, tags or text list the sheets that
// hold them, and Return or a click opens one in the main editor and closes the panel. It only
// reads the library; the list follows the library while the panel is open.
class QuickOpenView : public SearchListDialog {
    Q_OBJECT
public:
    QuickOpenView(AppState& state, SheetFolds& folds, QWidget* parent = nullptr);
    ~QuickOpenView() override;

    // The sheets listed now, in display order; a sheet deleted since reads as nothing.
    const QList<QPointer<LibrarySheet>>& results() const { return m_results; }

protected:
    void evaluate(bool queryChanged) override;
    void activate(int row) override;

private:
    // Folds the texts not folded yet on a worker thread while the panel is open, so that the
    // first query that reaches the texts does not fold a whole library between two keys.
    void foldTextsAhead();

    std::shared_ptr<std::atomic_bool> m_stopFolding = std::make_shared<std::atomic_bool>(false);
    AppState& m_state;
    SheetFolds& m_folds;
    QList<QPointer<LibrarySheet>> m_results;
};
