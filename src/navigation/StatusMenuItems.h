#pragma once

#include "library/SheetTypes.h"

#include <QList>
#include <QString>
#include <optional>

// The items of the menu "Stav": the five statuses, a separator, "Bez stavu". The current
// choice is marked "✓ ", the others are indented by four blanks so the labels line up.
namespace StatusMenuItems {

struct Item {
    // Nothing for "Bez stavu".
    std::optional<SheetStatus> status;
    QString title;
};

QList<Item> items(std::optional<SheetStatus> current);
// The mark a one-value menu puts before an item's title.
QString marked(const QString& title, bool current);

} // namespace StatusMenuItems
