#include "commands/QuickOpenSearch.h"

#include "commands/SheetFolds.h"
#include "library/LibrarySheet.h"
#include "text/TextTools.h"

#include <algorithm>

namespace QuickOpenSearch {

namespace {

// The level found in the title, the file name or the tags (0 to 2).
std::optional<int> nameLevel(const SheetFolds::Entry& entry, const QString& foldedQuery)
{
    if (entry.foldedTitle.startsWith(foldedQuery))
        return 0;
    if (entry.foldedTitle.contains(foldedQuery))
        return 1;
    if (entry.foldedFileName.contains(foldedQuery))
        return 2;
    for (const QString& tag : entry.foldedTags) {
        if (tag.contains(foldedQuery))
            return 2;
    }
    return std::nullopt;
}

bool textHolds(const LibrarySheet& sheet, const QString& foldedQuery, SheetFolds& folds)
{
    return !sheet.sealed() && folds.foldedContent(sheet).contains(foldedQuery);
}

} // namespace

std::optional<int> level(const LibrarySheet& sheet, const QString& foldedQuery, SheetFolds& folds)
{
    if (const std::optional<int> found = nameLevel(folds.of(sheet), foldedQuery))
        return found;
    if (textHolds(sheet, foldedQuery, folds))
        return 3;
    return std::nullopt;
}

QList<LibrarySheet*> results(const QList<LibrarySheet*>& sheets, const QString& query, SheetFolds& folds)
{
    const QString folded = TextTools::searchFolded(TextTools::trimmedSpaces(query));
    const bool blank = TextTools::trimmedSpaces(query).isEmpty();
    struct Candidate {
        int level;
        qint64 updated;
        LibrarySheet* sheet;
    };
    QList<Candidate> kept;
    // The sheets no name found: a text ranks below every name, so the texts are read only while
    // the names leave rows free.
    QList<LibrarySheet*> unnamed;
    for (LibrarySheet* sheet : sheets) {
        if (sheet->trashed())
            continue;
        std::optional<int> found = blank ? std::optional<int>(0) : std::nullopt;
        if (!blank && !folded.isEmpty()) {
            found = nameLevel(folds.of(*sheet), folded);
            if (!found)
                unnamed.append(sheet);
        }
        if (found)
            kept.append({*found, sheet->updatedAt().toMSecsSinceEpoch(), sheet});
    }
    if (kept.size() < maxResults) {
        for (LibrarySheet* sheet : std::as_const(unnamed)) {
            if (textHolds(*sheet, folded, folds))
                kept.append({3, sheet->updatedAt().toMSecsSinceEpoch(), sheet});
        }
    }
    const auto before = [](const Candidate& a, const Candidate& b) {
        return a.level != b.level ? a.level < b.level : a.updated > b.updated;
    };
    const qsizetype count = std::min(kept.size(), maxResults);
    // Only the first rows are ever shown: a partial sort, kept stable by the position as the
    // last key.
    QList<std::pair<Candidate, qsizetype>> ordered;
    ordered.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        ordered.append({kept.at(i), i});
    std::partial_sort(ordered.begin(), ordered.begin() + count, ordered.end(),
                      [&](const auto& a, const auto& b) {
                          if (before(a.first, b.first))
                              return true;
                          if (before(b.first, a.first))
                              return false;
                          return a.second < b.second;
                      });
    QList<LibrarySheet*> listed;
    for (qsizetype i = 0; i < count; ++i)
        listed.append(ordered.at(i).first.sheet);
    return listed;
}

} // namespace QuickOpenSearch
