#pragma once

#include <QString>
#include <optional>

class SheetActions;
class LibraryStore;

// What the navigation views add to the application's document actions.
namespace NavigationActions {

// The setting `sortBy`, "updated" when absent.
QString sortKey();

// Another group beside this one already has the typed name in some letter case: the name
// the store would give the folder, or nothing when it is free.
std::optional<QString> takenName(const LibraryStore& library, const QString& groupPath,
                                 const QString& typedName);
// Renames the group through the application state, which keeps the sidebar on it. A name
// that another group has in another letter case is refused with the store's error message.
void renameGroup(LibraryStore& library, SheetActions& actions, const QString& groupPath, const QString& name);

} // namespace NavigationActions
