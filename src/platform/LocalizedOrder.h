#pragma once

#include <QString>
#include <QStringList>

// The order a file manager shows names in: case-insensitive, numbers by value ("Kapitola 2"
// before "Kapitola 10"), following the collation of the interface language, whatever locale
// the process was started in ("ch" after "h" in Czech even under LANG=C). Used for group
// paths, tags, templates, attachments and imported files.
namespace LocalizedOrder {

// The interface language that orders names from now on, on every thread: "cs", "sk" or
// "en". Czech, the program's own language, until the program sets it at start.
void useLanguage(const QString& language);

int compare(const QString& a, const QString& b);
inline bool less(const QString& a, const QString& b)
{
    return compare(a, b) < 0;
}
// Stable: names that compare equal keep their order.
void sort(QStringList& names);

} // namespace LocalizedOrder
