#pragma once

#include <QList>
#include <QString>

class LibraryStore;

// The entries of a group row's context menu, decided without a display.
namespace GroupMenuItems {

enum class Action {
    rename,
    newSubgroup,
    appearance,
    goal,
    exportBook,
    analysis,
    continuity,
    synopses,
    lock,
    unlock,
    reveal,
    separator,
    remove,
};

struct Entry {
    Action action;
    QString title;
    // Entries of the submenu "Claude".
    QList<Entry> submenu;
};

// In menu order; the submenu "Claude" is one entry whose title is "Claude".
QList<Entry> entries(const LibraryStore& library, const QString& groupPath);

} // namespace GroupMenuItems
