#pragma once

#include "commands/widgets/SearchListDialog.h"

#include <QPointer>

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

    // The sheets listed now, in display order; a sheet deleted since reads as nothing.
    const QList<QPointer<LibrarySheet>>& results() const { return m_results; }

protected:
    void evaluate(bool queryChanged) override;
    void activate(int row) override;

private:
    AppState& m_state;
    SheetFolds& m_folds;
    QList<QPointer<LibrarySheet>> m_results;
};
