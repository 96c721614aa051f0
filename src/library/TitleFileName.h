#pragma once

#include <QString>
#include <optional>

// How a sheet file's name follows the sheet's title: the base becomes the title made safe
// as a file name, keeping a numeric prefix ("01 ", "2. ", "10_") and a collision number
// (" 2") that the library added earlier. Names compare by canonical equivalence.
namespace TitleFileName {

// The base the file should have for the title, or nothing when the current base already
// stands for it. The caller still makes the result unique in its folder.
std::optional<QString> renamedBase(const QString& title, const QString& base);

} // namespace TitleFileName
