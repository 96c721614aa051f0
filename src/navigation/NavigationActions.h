#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class AppState;
class LibrarySheet;
class LibraryStore;

// The application actions the navigation views call: moving and ordering sheets, the list
// sort, new sheets and group renames. They belong to AppState's document actions; until those
// land there, these few live here with the same behaviour, so the views call one place.
namespace NavigationActions {

// The setting `sortBy`, "updated" when absent.
QString sortKey();

// Stable: "created" newest first, "title" by title in the Czech locale, anything else by the
// last change, newest first.
QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QString& key);

// Moves the sheets with these ids (strings that are no UUID are skipped) into the group,
// through the store, which seals a sheet moved into a locked group.
void move(AppState& state, const QStringList& ids, const QString& groupPath);
// Stores the shown order of the group's own sheets as its manual order and switches the sort
// to "manual"; nothing while the sort already is manual.
void freezeOrder(AppState& state, const QString& groupPath);
// Puts the dropped sheets before the target in the target's group, freezing the order first.
void reorder(AppState& state, const QStringList& ids, LibrarySheet* target);

// A new empty sheet in the selected group, else the inbox; selected at once.
void newSheet(AppState& state);
// Another group beside this one already has the typed name in some letter case: the name
// the store would give the folder, or nothing when it is free.
std::optional<QString> takenName(const LibraryStore& library, const QString& groupPath,
                                 const QString& typedName);
// Renames the group; a sidebar showing it follows the new path. A name taken by another
// group in another letter case is refused with the store's error message.
void renameGroup(AppState& state, const QString& groupPath, const QString& name);
// Deletes the group; a sidebar showing any group falls back to all sheets.
void deleteGroup(AppState& state, const QString& groupPath);

} // namespace NavigationActions
