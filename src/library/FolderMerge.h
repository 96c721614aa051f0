#pragma once

#include <QString>

// Moves everything inside one folder into another, merging with what is there: folders of
// the same name are merged recursively (and removed once empty), and an item whose name is
// taken moves under the first free name "name 2.ext", "name 3.ext", … Only the target's
// metadata file "knihovna.json" wins: the source's stays behind. What could not be moved
// stays in the source, and the merge goes on with the rest.
namespace FolderMerge {

// False when something other than the kept metadata file stayed behind in the source.
bool merge(const QString& source, const QString& target);

// "Kapitola.md" → "Kapitola 2.md"; a name without extension, or a hidden one like ".Koš",
// gets the number at its end.
QString numberedName(const QString& name, int number);

} // namespace FolderMerge
