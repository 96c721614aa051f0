/*
 * Finds the spelling a folder really uses for a wanted name: the exact name first, then a listing
 * compared in composed form.
 */
#include "library/CanonicalText.h"

#include "library/SheetPaths.h"

#include <QDir>
#include <algorithm>

namespace CanonicalText {

std::optional<QString> entryIn(const QString& folder, const QString& name)
{
    if (SheetPaths::itemExists(folder + QLatin1Char('/') + name))
        return name;
    const QString wanted = nfc(name);
    // An ASCII name has no other spelling: no listing needed.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return std::nullopt;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The entry's own spelling is returned, since a path built from the composed one might not
    // open it.
    for (const QString& entry : names) {
        if (nfc(entry) == wanted)
            return entry;
    }
    return std::nullopt;
}

} // namespace CanonicalText
