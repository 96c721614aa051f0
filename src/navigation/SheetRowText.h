#pragma once

#include "library/SheetTypes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LibrarySheet;

// What a sheet row shows, apart from drawing it.
namespace SheetRowText {

// Transparent without a status, so that titles stay aligned.
QColor statusColor(std::optional<SheetStatus> status);

// "Zamčený list" for a sealed sheet, else the text's preview, else "Prázdný list".
QString preview(const LibrarySheet& sheet);

struct Marker {
    QString symbol;
    QString toolTip;
    bool accent = false;
};
// Entity, notes, lock and favourite markers of the three-line row, in that order.
QList<Marker> markers(const LibrarySheet& sheet);
// The compact row's lock symbol: "lock.fill" sealed, "lock.open" open; empty when not encrypted.
QString lockSymbol(const LibrarySheet& sheet);

// The texts of the meta line in order: the status label (when set), the last change, the last
// editor (when shown) and the word count; tags and the goal ring follow them.
QStringList metaTexts(const LibrarySheet& sheet);
// The word count with its unit, "1 234 sl.".
QString wordsText(const LibrarySheet& sheet);
// The first two tags.
QStringList shownTags(const LibrarySheet& sheet);
// The name of the last editor when another person saved the sheet in a shared library.
std::optional<QString> lastEditor(const LibrarySheet& sheet);

struct Goal {
    qint64 current = 0;
    double progress = 0;
    QString toolTip;
};
// The goal ring: words or characters against a target of at least 1.
std::optional<Goal> goal(const LibrarySheet& sheet);

} // namespace SheetRowText
