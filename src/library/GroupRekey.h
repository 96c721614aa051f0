#pragma once

#include "library/LibraryMeta.h"

#include <QStringList>

// What the metadata keeps by path follows a group that got a new name: the entries of the
// sheets that moved with it, the former paths of trashed sheets, manual orders, smart
// groups, appearances, locked groups and goals. Entries of sheets the store has not loaded
// stay under their old keys.
namespace GroupRekey {

struct Touched {
    bool smartGroups = false; // the record has a smart-group list
    bool groupStyles = false; // ... group appearances
    bool groupGoals = false;  // ... group goals
};

Touched apply(LibraryRecords::Meta& meta, const QStringList& loadedSheetPaths, const QString& from,
              const QString& to);

} // namespace GroupRekey
