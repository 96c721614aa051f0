/*
 * Turns the sheet statuses into menu entries in the order of allSheetStatuses, ending with an
 * entry that holds no status and is marked when current is empty.
 */
#include "navigation/StatusMenuItems.h"

#include <QCoreApplication>

namespace StatusMenuItems {

QString marked(const QString& title, bool current)
{
    return (current ? QStringLiteral("✓ ") : QStringLiteral("    ")) + title;
}

QList<Item> items(std::optional<SheetStatus> current)
{
    QList<Item> result;
    for (SheetStatus status : allSheetStatuses)
        result << Item{status, marked(label(status), current == status)};
    result << Item{std::nullopt, marked(QCoreApplication::translate("StatusMenu", "Bez stavu"), !current)};
    return result;
}

} // namespace StatusMenuItems
