/*
 * Finds sheets for a typed query in two stages, by name and then by text. `byName` ranks the
 * sheets by title, file name and tags and, while rows stay free, packs the texts of the unmatched
 * sheets into a TextSearch. `inTexts` works on that package alone and answers with positions in
 * it, together with the folds it had to make. `results` runs both in turn, hands the new folds to
 * SheetFolds and puts the text matches after the name matches.
 */
#include "commands/QuickOpenSearch.h"

#include "commands/SheetFolds.h"
#include "library/LibrarySheet.h"
#include "text/TextTools.h"

#include <algorithm>
#include <numeric>

namespace QuickOpenSearch {

namespace {

// The level found in the title, the file name or the tags (0 to 2).
std::optional<int> nameLevel(const SheetFolds::Entry& entry, const QString& foldedQuery)
{
    // The best level is tested first, as a title that begins with the query also contains it. An
    // empty query would begin every title, so `byName` does not ask for one.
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

} // namespace

std::optional<int> level(const LibrarySheet& sheet, const QString& foldedQuery, SheetFolds& folds)
{
    if (const std::optional<int> found = nameLevel(folds.of(sheet), foldedQuery))
        return found;
    // Reached only when no name matches, which spares folding the whole text for the others. A
    // sealed sheet can be found by its name alone.
    if (!sheet.sealed() && folds.foldedContent(sheet).contains(foldedQuery))
        return 3;
    return std::nullopt;
}

NameHits byName(const QList<LibrarySheet*>& sheets, const QString& query, SheetFolds& folds)
{
    const QString trimmed = TextTools::trimmedSpaces(query);
    const QString folded = TextTools::searchFolded(trimmed);
    // Judged before the fold: a blank query lists the newest sheets, while one that only folds to
    // nothing lists none.
    const bool blank = trimmed.isEmpty();
    struct Candidate {
        int level;
        qint64 updated;
        LibrarySheet* sheet;
    };
    QList<Candidate> kept;
    NameHits hits;
    // The texts of the sheets no name found, taken as the names are read: they are searched
    // only while the names leave rows free.
    QList<TextSearch::Text>& unnamed = hits.texts.texts;
    for (LibrarySheet* sheet : sheets) {
        if (sheet->trashed())
            continue;
        // Level 0 for every sheet of a blank query leaves the time of the last update to decide
        // the order.
        std::optional<int> found = blank ? std::optional<int>(0) : std::nullopt;
        if (!blank && !folded.isEmpty()) {
            const SheetFolds::Entry& entry = folds.of(*sheet);
            found = nameLevel(entry, folded);
            // A text whose fold is not ready goes along as it is, marked so, and is folded in
            // `inTexts` only if the search gets that far.
            if (!found && !entry.sealed)
                unnamed.append({sheet, entry.contentFolded ? entry.foldedContent : entry.content,
                                entry.contentFolded, sheet->updatedMs()});
        }
        if (found)
            kept.append({*found, sheet->updatedMs(), sheet});
    }
    const qsizetype count = std::min(kept.size(), maxResults);
    // Only the first rows are ever shown: a partial sort, kept stable by the position as the
    // last key.
    QList<std::pair<Candidate, qsizetype>> ordered;
    ordered.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        ordered.append({kept.at(i), i});
    // The level outweighs the time: an older sheet with the query in its title (1) goes before a
    // newer one found by a tag (2).
    std::partial_sort(ordered.begin(), ordered.begin() + count, ordered.end(), [](const auto& a, const auto& b) {
        if (a.first.level != b.first.level)
            return a.first.level < b.first.level;
        if (a.first.updated != b.first.updated)
            return a.first.updated > b.first.updated;
        return a.second < b.second;
    });
    hits.listed.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        hits.listed.append(ordered.at(i).first.sheet);
    // When the names leave 5 rows free, the text search is asked for 5 sheets and stops there.
    if (kept.size() < maxResults && !unnamed.isEmpty()) {
        hits.texts.foldedQuery = folded;
        hits.texts.wanted = maxResults - kept.size();
    } else {
        // The folded query stays unset as well, so `inTexts` returns at once for this package.
        unnamed.clear();
    }
    return hits;
}

TextHits inTexts(const TextSearch& search, const std::atomic_bool* stop)
{
    TextHits hits;
    // An empty query would be contained in every text.
    if (search.wanted <= 0 || search.foldedQuery.isEmpty())
        return hits;
    // The newest first, the library's order among equal times: the order the rows take, so the
    // search ends as soon as the free rows are filled.
    QList<qsizetype> order(search.texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return search.texts.at(a).updatedMs > search.texts.at(b).updatedMs;
    });
    for (const qsizetype position : std::as_const(order)) {
        // A stopped search still returns what it has found and folded so far. Without a flag it
        // runs to its end.
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const TextSearch::Text& text = search.texts.at(position);
        bool holds = false;
        if (text.folded) {
            holds = text.text.contains(search.foldedQuery);
        } else {
            QString folded = TextTools::searchFolded(text.text);
            holds = folded.contains(search.foldedQuery);
            // Kept whether the text matches or not, so that the caller can save the work of
            // folding. The move empties the string, so the test comes first.
            hits.folded.append({position, std::move(folded)});
        }
        if (holds) {
            hits.found.append(position);
            // Equality is enough, as `wanted` is above 0 and the list grows by one at a time.
            if (hits.found.size() == search.wanted)
                break;
        }
    }
    return hits;
}

QList<LibrarySheet*> results(const QList<LibrarySheet*>& sheets, const QString& query, SheetFolds& folds)
{
    NameHits hits = byName(sheets, query, folds);
    const TextHits inText = inTexts(hits.texts);
    // These positions belong to texts that came unfolded, so `text.text` is the very text each
    // fold was made from.
    for (const auto& [position, folded] : inText.folded) {
        const TextSearch::Text& text = hits.texts.texts.at(position);
        folds.adoptFoldedContent(text.sheet, text.text, folded);
    }
    // No sheet is listed twice by this: the package holds only sheets that no name matched. The
    // positions come newest first, which is the order of the rows.
    for (const qsizetype position : inText.found)
        hits.listed.append(hits.texts.texts.at(position).sheet);
    return hits.listed;
}

} // namespace QuickOpenSearch
