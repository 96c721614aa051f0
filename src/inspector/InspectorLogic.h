#pragma once

#include "library/VersionFolder.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the inspector's sections decide before anything is drawn: goal progress, which versions
// are listed, authorship shares, how a revision change is shown, the outline of headings and
// the aliases typed into the entity card. Pure functions; the section widgets only lay out
// what these return, so that tests reach the rules without a display.
namespace InspectorLogic {

// value ÷ max(target, 1), never above 1.
double goalFraction(qint64 value, qint64 target);
// The ring's number: the fraction in per cent truncated, so 99.9 % reads 99 and only a goal
// actually reached reads 100.
int goalPercent(double fraction);

// The versions of the history section: every named one, the newest `shown` automatic ones
// and how many automatic ones are left unlisted. Both lists keep the store's order.
struct VersionListing {
    QList<SheetVersion> named;
    QList<SheetVersion> automatic;
    qint64 older = 0;
};
VersionListing versionListing(const QList<SheetVersion>& versions, int shown = 15);

// A share of the authorship table: count ÷ total × 100 rounded half away from zero; nothing
// for a total below 1.
std::optional<qint64> share(qint64 count, qint64 total);

// One side of a revision change on one line: line feeds as " ¶ ", at most 120 characters
// followed by "…".
QString shownChange(const QString& text);

// The outline of a sheet: headings outside code fences, with the offset of their line.
struct OutlineHeading {
    int level = 1;
    QString text;
    qint64 offset = 0;
    bool operator==(const OutlineHeading&) const = default;
};
QList<OutlineHeading> outline(const QString& text);

// The forms of the aliases field: split at commas, trimmed of spaces and tabs (no-break
// spaces included, line breaks not), empty pieces dropped, order and repeats kept.
QStringList parseAliases(const QString& text);

// The group of a sheet's path; empty for a sheet in the library root.
QString groupPath(const QString& relPath);

} // namespace InspectorLogic
