#pragma once

#include "commands/CommandPaletteItems.h"
#include "commands/widgets/SearchListDialog.h"

#include <QPointer>

class AppState;
class SheetFolds;

// The command palette: a few letters find a command, a setting, a theme, a list density, a
// group or a sheet, and Return or a click runs it. The panel closes first; the entry's action
// runs once, afterwards, on the event loop of `runner`, so that what it opens or changes does
// not meet a closing panel. The list follows the query, the library and the state that the
// entries' titles depend on.
class CommandPaletteView : public SearchListDialog {
    Q_OBJECT
public:
    CommandPaletteView(AppState& state, SheetFolds& folds, CommandPaletteItems::Services services,
                       QObject* runner, QWidget* parent = nullptr);

    // The entries listed now, in display order.
    const QList<CommandPaletteItems::Item>& results() const { return m_results; }
    QWidget* emptyState() const { return m_empty; }

protected:
    void evaluate(bool queryChanged) override;
    void activate(int row) override;

private:
    AppState& m_state;
    SheetFolds& m_folds;
    CommandPaletteItems::Services m_services;
    QPointer<QObject> m_runner;
    QList<CommandPaletteItems::Item> m_results;
    QWidget* m_empty = nullptr;
};
