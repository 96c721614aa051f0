#pragma once

#include "commands/CommandPaletteItems.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Which palette entries a query lists and in which order. The query and the titles are
// compared case- and accent-free (the fold of TextTools::searchFolded): a title that begins
// with the query scores 0, one where every word of the query begins a word of the title 1,
// one that contains the query 2, an entry whose subtitle contains it 3. Lower scores first,
// then commands, settings, groups and sheets, then the newer sheet, then the order the entries
// came in; at most 40.
// A blank query lists the first 8 commands and the 8 newest sheets. Pure functions.
namespace CommandPaletteSearch {

constexpr qsizetype maxResults = 40;
constexpr qsizetype blankCommands = 8;
constexpr qsizetype blankSheets = 8;

// A folded query, split once for all entries.
struct Query {
    QString folded;
    // Split at U+0020 only; a tab belongs to its word.
    QStringList words;

    static Query of(const QString& trimmedQuery);
};

// The score of a folded title and subtitle; nothing when the entry does not match.
std::optional<int> score(const QString& foldedTitle, const QString& foldedSubtitle, const Query& query);

// The entries to list for the query (trimmed here of spaces and tabs) in display order. The
// sheets come as candidates, in any order, and are made into entries by `makeSheet` only when
// listed; the newer of two equal sheets goes first, then the earlier candidate.
QList<CommandPaletteItems::Item>
results(const QString& query, QList<CommandPaletteItems::Item> commands,
        QList<CommandPaletteItems::Item> groups, const QList<CommandPaletteItems::SheetCandidate>& sheets,
        const std::function<CommandPaletteItems::Item(LibrarySheet*)>& makeSheet);

} // namespace CommandPaletteSearch
