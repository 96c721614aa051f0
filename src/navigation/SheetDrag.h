#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

class LibrarySheet;
class QMimeData;

// A dragged sheet travels as its run-time id, an upper-case UUID in a plain-text item; drops
// accept any spelling and skip what is no UUID.
namespace SheetDrag {

QString payload(const QUuid& id);
// One id a line, for a drag of several sheets.
QMimeData* mimeData(const QList<LibrarySheet*>& sheets);
// The dropped strings: the lines of the plain text, empty ones left out.
QStringList strings(const QMimeData* data);
// The strings that parse as UUIDs, in order.
QList<QUuid> ids(const QStringList& strings);

} // namespace SheetDrag
