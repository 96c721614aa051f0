/*
 * Fills the palette's list and starts the chosen entry. The constructor connects signals of the
 * library, the application state and the settings to `refresh`, then calls `evaluate`, which ranks
 * commands, groups and sheets against the field's text, keeps the outcome in `m_results` and hands
 * the base class one row for each item. `activate` finds its entry by row number, so the rows
 * shown and `m_results` must keep the same order and be replaced together.
 */
#include "commands/widgets/CommandPaletteView.h"

#include "commands/CommandPaletteSearch.h"
#include "commands/SheetFolds.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/widgets/EmptyStateView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

QWidget* keyHint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    // A palette role instead of a fixed colour, so the hint follows a change of the colour scheme.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

CommandPaletteView::CommandPaletteView(AppState& state, SheetFolds& folds,
                                       CommandPaletteItems::Services services, QObject* runner,
                                       QWidget* parent)
    : SearchListDialog(QStringLiteral("command"), tr("Příkaz, list, skupina nebo nastavení…"), parent),
      m_state(state), m_folds(folds), m_services(std::move(services)), m_runner(runner)
{
    setWindowTitle(tr("Paleta příkazů"));
    resize(600, 440);

    auto* empty = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addWidget(
        new EmptyStateView(QStringLiteral("command"), tr("Nic takového"),
                           tr("Zkuste jiné slovo – třeba „motiv“, „nový“ nebo název listu.")));
    emptyLayout->addStretch(1);
    m_empty = empty;
    setEmptyState(empty);

    auto* hints = new QWidget(this);
    auto* hintsLayout = new QHBoxLayout(hints);
    hintsLayout->setContentsMargins(14, 7, 14, 7);
    hintsLayout->setSpacing(14);
    hintsLayout->addWidget(keyHint(QStringLiteral("↑↓  ") + tr("vybrat"), hints));
    hintsLayout->addWidget(keyHint(QStringLiteral("↵  ") + tr("spustit"), hints));
    hintsLayout->addWidget(keyHint(QStringLiteral("Esc  ") + tr("zavřít"), hints));
    hintsLayout->addStretch(1);
    setFooter(hints);

    LibraryStore& library = state.library();
    // One loop can connect these signals because their member pointers have one type; a signal
    // with other parameters would need its own `connect`.
    for (auto signal :
         {&LibraryStore::sheetsChanged, &LibraryStore::scanned, &LibraryStore::groupPathsChanged,
          &LibraryStore::isUnlockedChanged, &LibraryStore::groupStyleRevisionChanged})
        connect(&library, signal, this, &CommandPaletteView::refresh);
    for (auto signal : {&AppState::focusModeChanged, &AppState::composeGroupChanged,
                        &AppState::sidebarChanged, &AppState::selectedSheetIDChanged})
        connect(&state, signal, this, &CommandPaletteView::refresh);
    connect(&Settings::instance(), &Settings::changed, this, &CommandPaletteView::refresh);
    // Comes last, when the empty state and the footer are in place, so the list is filled before
    // the panel is first shown.
    evaluate(true);
}

void CommandPaletteView::evaluate(bool queryChanged)
{
    using CommandPaletteItems::Kind;
    // The cache is keyed by the address of a sheet, so entries of removed sheets go before it is
    // used again. While the library hands out the same list this costs one comparison.
    m_folds.keepOnly(m_state.library().sheets());
    m_results = CommandPaletteSearch::results(
        field()->text(), CommandPaletteItems::commands(m_state, m_services),
        CommandPaletteItems::groups(m_state), CommandPaletteItems::sheetCandidates(m_state, m_folds),
        [this](LibrarySheet* sheet) { return CommandPaletteItems::sheetItem(m_state, sheet, m_folds); });
    QList<Row> rows;
    rows.reserve(m_results.size());
    for (const CommandPaletteItems::Item& item : std::as_const(m_results)) {
        const bool command = item.kind == Kind::command;
        rows.append({item.title, item.subtitle, item.shortcut, item.icon, command, command});
    }
    showRows(rows, queryChanged);
}

void CommandPaletteView::activate(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    // A copy, because `reject` emits `finished`, whose handlers change the application state, and
    // a refresh may then replace `m_results`.
    const std::function<void()> action = m_results.at(row).action;
    reject();
    // The timer is bound to the runner, not to this panel: the action survives the panel's
    // deletion, and is dropped if the runner goes before the next turn of the event loop.
    if (action && m_runner)
        QTimer::singleShot(0, m_runner, action);
}
