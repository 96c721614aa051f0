#pragma once

#include <QList>
#include <QString>

class LibrarySheet;

namespace SheetListOrder {

// The sheet list's order for a sort key ("created", "title", anything else by update), stable:
// titles by the Czech collation, the dates newest first.
QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QString& sortKey);

} // namespace SheetListOrder
