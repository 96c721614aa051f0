#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <optional>

class LibrarySheet;
class SheetFolds;

// Which sheets quick open lists for a query: by match level (0 the title begins with the
// query, 1 the title contains it, 2 the file name or a tag contains it, 3 the text does),
// then the most recently changed first, at most 50. Compared case- and accent-free, with the
// folded forms kept in `SheetFolds`. Trashed sheets are never listed; a sealed sheet has no
// text in memory, so only its name can find it.
//
// The names are searched on the main thread (`byName`); the texts, which rank below every name
// and are read only while the names leave rows free, can be searched on any thread from what
// `byName` took of them (`inTexts`).
namespace QuickOpenSearch {

constexpr qsizetype maxResults = 50;

// The match level of a sheet for a folded, non-empty query; nothing when it does not match.
std::optional<int> level(const LibrarySheet& sheet, const QString& foldedQuery, SheetFolds& folds);

// The texts of the sheets no name found, as they were when the names were searched.
struct TextSearch {
    struct Text {
        // Never read off the main thread, where it is listed only while the search is current
        // (a sheet deleted since has made it stale).
        LibrarySheet* sheet = nullptr;
        QString text;
        // `text` is folded already.
        bool folded = false;
        qint64 updatedMs = 0;
    };
    QString foldedQuery;
    // The rows the names leave free; none means there is nothing to search.
    qsizetype wanted = 0;
    // In the library's order.
    QList<Text> texts;
};

struct NameHits {
    // In display order.
    QList<LibrarySheet*> listed;
    TextSearch texts;
};

// The sheets found by their names; the query is trimmed of spaces and tabs here. Main thread.
NameHits byName(const QList<LibrarySheet*>& sheets, const QString& query, SheetFolds& folds);

struct TextHits {
    // Positions in `TextSearch::texts`, in display order.
    QList<qsizetype> found;
    // The texts folded on the way, by position, for `SheetFolds::adoptFoldedContent`.
    QList<std::pair<qsizetype, QString>> folded;
};

// The texts that hold the query, the newest first, until the free rows are filled; reads only
// `search`, so any thread may run it. Stops early, with what it found, once `stop` is set.
TextHits inTexts(const TextSearch& search, const std::atomic_bool* stop = nullptr);

// Both steps on the calling thread: the sheets to list, in display order.
QList<LibrarySheet*> results(const QList<LibrarySheet*>& sheets, const QString& query, SheetFolds& folds);

} // namespace QuickOpenSearch
