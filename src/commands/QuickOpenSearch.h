#pragma once

#include <QList>
#include <QString>
#include <optional>

class LibrarySheet;
class SheetFolds;

// Which sheets quick open lists for a query: by match level (0 the title begins with the
// query, 1 the title contains it, 2 the file name or a tag contains it, 3 the text does),
// then the most recently changed first, at most 50. Compared case- and accent-free, with the
// folded forms kept in `SheetFolds`. Trashed sheets are never listed; a sealed sheet has no
// text in memory, so only its name can find it.
namespace QuickOpenSearch {

constexpr qsizetype maxResults = 50;

// The match level of a sheet for a folded, non-empty query; nothing when it does not match.
std::optional<int> level(const LibrarySheet& sheet, const QString& foldedQuery, SheetFolds& folds);

// The sheets to list, in display order; the query is trimmed of spaces and tabs here.
QList<LibrarySheet*> results(const QList<LibrarySheet*>& sheets, const QString& query, SheetFolds& folds);

} // namespace QuickOpenSearch
