#pragma once

#include <QString>
#include <QStringList>

// The order a file manager shows names in: case-insensitive, numbers by value, following
// the collation of the default locale (the interface locale once the application has set
// it). Used for group paths, tags, templates, attachments and imported files.
namespace LocalizedOrder {

int compare(const QString& a, const QString& b);
inline bool less(const QString& a, const QString& b)
{
    return compare(a, b) < 0;
}
// Stable: names that compare equal keep their order.
void sort(QStringList& names);

} // namespace LocalizedOrder
