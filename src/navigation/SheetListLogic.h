#pragma once

#include "goals/GoalPlan.h"
#include "shell/SidebarItem.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class LibrarySheet;
class LibraryStore;
class Selection;

// What the sheet list shows for the sidebar's selection, worked out anew on every change:
// the listed sheets, the header's texts and the placeholder.
namespace SheetListLogic {

// The list's three settings.
struct Options {
    QString sortBy = QStringLiteral("updated");
    QString statusFilter;
    QString searchText;

    static Options fromSettings(const Selection& selection);
};

// The search text trimmed of spaces and tabs (line breaks stay).
QString query(const QString& searchText);
bool matchesQuery(const LibrarySheet& sheet, const QString& foldedQuery);

// The folded texts of the sheets, kept while a sheet's text stays the same, so that a search
// does not fold the whole library again after every keystroke in the editor.
class FoldedTexts {
public:
    const QString& content(const LibrarySheet& sheet);
    // Forgets the sheets that are gone.
    void keepOnly(const QList<LibrarySheet*>& sheets);

private:
    struct Entry {
        // Held so its buffer stays alive: an unchanged text is known by its buffer alone.
        QString content;
        QString folded;
    };
    QHash<const LibrarySheet*, Entry> m_entries;
};
bool matchesQuery(const LibrarySheet& sheet, const QString& foldedQuery, FoldedTexts& texts);
bool passesStatusFilter(const LibrarySheet& sheet, const QString& statusFilter);

// Selection, then status filter, then search, in the list's order.
QList<LibrarySheet*> items(const LibraryStore& library, const Selection& selection, const Options& options,
                           FoldedTexts* texts = nullptr);

// Whether the sheet belongs in the list, as `items` decides.
bool lists(const LibrarySheet& sheet, const LibraryStore& library, const Selection& selection,
           const Options& options, FoldedTexts* texts = nullptr);
// Whether the row's sheet still stands where `items` would put it among its neighbours (the
// order is total: ties keep the library's order).
bool keepsPlace(const QList<LibrarySheet*>& listed, qsizetype row, const LibraryStore& library,
                const Selection& selection, const Options& options);

QString title(const LibraryStore& library, const std::optional<SidebarItem>& selection);
// A symbol name, or a group's icon (which may be an emoji).
QString headerIcon(const LibraryStore& library, const std::optional<SidebarItem>& selection);
// The group's colour; nothing for the accent colour.
std::optional<QColor> headerTint(const LibraryStore& library, const std::optional<SidebarItem>& selection);
std::optional<qint64> headerGoal(const LibraryStore& library, const std::optional<SidebarItem>& selection);

// The daily plan of the selected group's goal, built as everywhere else.
using GoalPlan = ::GoalPlan;
std::optional<GoalPlan> headerPlan(const LibraryStore& library, const std::optional<SidebarItem>& selection);

// The placeholder of an empty list.
struct EmptyState {
    enum class Action { none, clearFilter, newSheet };
    QString symbol;
    QString title;
    std::optional<QString> message;
    std::optional<QString> actionTitle;
    Action action = Action::none;
};
EmptyState emptyState(const LibraryStore& library, const std::optional<SidebarItem>& selection,
                      const Options& options);

} // namespace SheetListLogic
