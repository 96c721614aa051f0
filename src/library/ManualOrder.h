#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class LibrarySheet;

// The order an author gave the sheets of a group: per group path a list of file names, kept
// in the metadata's "groupOrder". Lists may name files that are gone and miss files that
// exist; both are tolerated. File names and group paths compare under canonical equivalence.
namespace ManualOrder {

using Orders = QMap<QString, QStringList>;

// The key under which the group's list is stored, if it has one.
std::optional<QString> keyOf(const Orders& orders, const QString& group);
QStringList listOf(const std::optional<Orders>& orders, const QString& group);

// The sheets of one group: the listed ones first, in list order (a name listed twice counts
// where it first appears), then the others, oldest first, those of one moment by file name.
QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QStringList& stored);

// `name` taken out of `names` and put just before `before`, or last when `before` is not
// given or not listed.
QStringList dropped(QStringList names, const QString& name, const std::optional<QString>& before);

// `name` swapped with the entry `by` places further (clamped to the list), or nothing when
// that changes nothing or `name` is not listed.
std::optional<QStringList> shifted(QStringList names, const QString& name, qint64 by);

// After a file moved: a rename in place keeps its place; a move to another folder leaves
// the old list and joins the end of the new folder's list, when that folder has one.
void followMove(Orders& orders, const QString& fromPath, const QString& toPath);

} // namespace ManualOrder
