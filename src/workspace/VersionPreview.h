#pragma once

#include "library/VersionFolder.h"
#include "text/TextDiff.h"

#include <QList>
#include <QString>
#include <optional>

class LibrarySheet;
class LibraryStore;

// What the preview of a saved version shows: its title and word-count line, the pair of texts
// it is compared with, and the word-level differences with their summary. Pure given the
// store and the sheet; the preview window draws it, and any other view of versions may use
// it the same way. Main thread only (it reads version files).
namespace VersionPreview {

// The compare target meaning the sheet's current text, and the version just before.
inline const QString currentTarget = QStringLiteral("current");
inline const QString previousTarget = QStringLiteral("previous");
// Values of the setting "versionCompare".
inline const QString textMode = QStringLiteral("text");
inline const QString compareMode = QStringLiteral("compare");

// "Before editing (1. 3. 2024 14:05)" in a version menu; the date alone without a name.
QString label(const SheetVersion& version);
// "Before editing – Verze z 1. března 2024 14:05".
QString title(const SheetVersion& version);
// The words of a text as the word-count pill counts a sheet's (table pipes, list markers and
// note labels are no words): the version and the current text are compared by this one count.
qint64 words(const QString& text);
// "340 slov · o 12 míň než nyní", "… · stejně jako nyní".
QString subtitle(qint64 versionWords, qint64 currentWords);

// The version right before `version` in the sheet's history, or none (the oldest, no sheet).
std::optional<SheetVersion> previous(const LibraryStore& library, LibrarySheet* sheet,
                                     const SheetVersion& version);

struct Pair {
    QString oldText;
    QString newText;
    bool operator==(const Pair&) const = default;
};
// What the version (read as `versionText`) is compared with for a target: the current text
// is always the new side, otherwise the older of two versions is the old side; a target that
// names nothing compares the version with itself.
Pair comparison(const LibraryStore& library, LibrarySheet* sheet, const SheetVersion& version,
                const QString& versionText, const QString& target);

struct Difference {
    // No insertion and no deletion: the preview says "Beze změn." alone.
    bool unchanged = true;
    // "+3 / −1 slov" with a true minus sign; empty when unchanged.
    QString summary;
    QList<TextDiff::Op> ops;
};
Difference difference(const QString& oldText, const QString& newText);

// An older form of the setting ("current" or "previous") names the target; it becomes the
// compare mode with that target. Nothing for any other value.
std::optional<QString> legacyTarget(const QString& setting);

// Why the version cannot replace the sheet's text, or nothing when it can.
std::optional<QString> restoreRefusal(const SheetVersion& version, const QString& versionText);

} // namespace VersionPreview
