#pragma once

#include <QString>
#include <optional>

// Sheet paths relative to the library root ("/" separators) and the free names that new and
// moved sheet files get.
namespace SheetPaths {

// The folder of a path: everything before the last "/", "" for a file in the root.
QString folderOf(const QString& relPath);
// The last component.
QString fileNameOf(const QString& relPath);
// The folder and a name joined; the name alone in the root.
QString join(const QString& folder, const QString& name);

struct BaseName {
    QString base;
    QString ext; // without the dot; "md" when the file name has none
};
BaseName baseName(const QString& relPath);

// File names on Linux file systems hold at most 255 bytes.
constexpr qsizetype maxNameBytes = 255;
// The longest start of `base`, cut between user-perceived characters, that leaves room in a
// file name for the extension and a collision number (" 99999"), with no space or dot left
// at the cut.
QString fittedBase(const QString& base, const QString& ext);

// A free path for a file named after `base` (fitted, see above) in `folder`: the base, then "base 2", "base
// 3" and so on. A name counts as taken when anything lies at it, even a dangling link, unless that item is
// the file at `current` itself: a sheet never collides with its own file, but on a case-sensitive file system
// "Kapitola.md" beside "kapitola.md" is another file.
QString uniquePath(const QString& root, const QString& folder, const QString& base, const QString& ext,
                   const std::optional<QString>& current = std::nullopt);

// Whether the name holds a control character (a line feed, a tab, an escape…): such names
// are refused for groups, whose folders they would name.
bool hasControlCharacter(const QString& name);

// Whether anything (a file, a folder, a link, dangling or not) lies at the path.
bool itemExists(const QString& path);
// Whether two paths name the same file, links not followed (FileMoves::sameEntry): also
// two spellings of one name on a case-insensitive volume.
bool sameFile(const QString& a, const QString& b);

} // namespace SheetPaths
