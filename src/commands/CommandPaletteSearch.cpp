#include "commands/CommandPaletteSearch.h"

#include "text/TextTools.h"

#include <algorithm>
#include <numeric>

namespace CommandPaletteSearch {

using CommandPaletteItems::Item;
using CommandPaletteItems::Kind;
using CommandPaletteItems::SheetCandidate;

Query Query::of(const QString& trimmedQuery)
{
    Query query;
    query.folded = TextTools::searchFolded(trimmedQuery);
    query.words = query.folded.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return query;
}

namespace {

bool isTitleSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(':');
}

// Whether the word begins some word of the title; the title is walked in place rather than
// split, as this runs for every entry on every keystroke.
bool beginsATitleWord(QStringView title, QStringView word)
{
    qsizetype i = 0;
    const qsizetype n = title.size();
    while (i < n) {
        while (i < n && isTitleSeparator(title.at(i)))
            ++i;
        if (i >= n)
            break;
        qsizetype end = i;
        while (end < n && !isTitleSeparator(title.at(end)))
            ++end;
        if (title.mid(i, end - i).startsWith(word))
            return true;
        i = end;
    }
    return false;
}

void fold(Item& item)
{
    if (item.foldedTitle.isNull())
        item.foldedTitle = TextTools::searchFolded(item.title);
    if (item.foldedSubtitle.isNull())
        item.foldedSubtitle = TextTools::searchFolded(item.subtitle);
}

} // namespace

std::optional<int> score(const QString& foldedTitle, const QString& foldedSubtitle, const Query& query)
{
    if (foldedTitle.startsWith(query.folded))
        return 0;
    if (!query.words.isEmpty()) {
        const bool every = std::all_of(query.words.cbegin(), query.words.cend(), [&](const QString& word) {
            return beginsATitleWord(foldedTitle, word);
        });
        if (every)
            return 1;
    }
    if (foldedTitle.contains(query.folded))
        return 2;
    if (!foldedSubtitle.isEmpty() && foldedSubtitle.contains(query.folded))
        return 3;
    return std::nullopt;
}

namespace {

// Commands, groups and sheets scored together; `item` for an entry made already, else the
// sheet candidate at `candidate`. Sheets of one key go newest first.
struct Scored {
    int key;
    Item* item;
    qsizetype candidate;
    qint64 updatedMs = 0;
    qsizetype position = 0;
};

QList<Item> listed(QList<Scored>& scored, const QList<SheetCandidate>& candidates,
                   const std::function<Item(LibrarySheet*)>& makeSheet)
{
    // Only the first rows are listed: a partial sort, kept stable by the position as the last
    // key, as a short query matches thousands of sheets.
    for (qsizetype i = 0; i < scored.size(); ++i)
        scored[i].position = i;
    const qsizetype count = std::min(scored.size(), maxResults);
    std::partial_sort(scored.begin(), scored.begin() + count, scored.end(), [](const Scored& a, const Scored& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.updatedMs != b.updatedMs)
            return a.updatedMs > b.updatedMs;
        return a.position < b.position;
    });
    QList<Item> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Scored& entry = scored.at(i);
        result.append(entry.item ? std::move(*entry.item) : makeSheet(candidates.at(entry.candidate).sheet));
    }
    return result;
}

void scoreItems(QList<Item>& items, const Query& wanted, QList<Scored>& scored)
{
    for (Item& item : items) {
        fold(item);
        if (const std::optional<int> points = score(item.foldedTitle, item.foldedSubtitle, wanted))
            scored.append({*points * 10 + int(item.kind), &item, -1});
    }
}

} // namespace

QList<Item> results(const QString& query, QList<Item> commands, QList<Item> groups,
                    const QList<SheetCandidate>& sheets, const std::function<Item(LibrarySheet*)>& makeSheet)
{
    const QString trimmed = TextTools::trimmedSpaces(query);
    if (trimmed.isEmpty()) {
        QList<Item> blank = commands.mid(0, blankCommands);
        // The newest sheets, the candidates' order among equal times.
        QList<qsizetype> newest(sheets.size());
        std::iota(newest.begin(), newest.end(), 0);
        const qsizetype count = std::min(sheets.size(), blankSheets);
        std::partial_sort(newest.begin(), newest.begin() + count, newest.end(), [&](qsizetype a, qsizetype b) {
            const qint64 left = sheets.at(a).updatedMs;
            const qint64 right = sheets.at(b).updatedMs;
            return left != right ? left > right : a < b;
        });
        for (qsizetype i = 0; i < count; ++i)
            blank.append(makeSheet(sheets.at(newest.at(i)).sheet));
        return blank;
    }
    const Query wanted = Query::of(trimmed);
    // An empty fold (a query of marks alone) would match everything at the start.
    if (wanted.folded.isEmpty())
        return {};
    QList<Scored> scored;
    scoreItems(commands, wanted, scored);
    scoreItems(groups, wanted, scored);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const SheetCandidate& sheet = sheets.at(i);
        if (const std::optional<int> points = score(sheet.foldedTitle, sheet.foldedSubtitle, wanted))
            scored.append({*points * 10 + int(Kind::sheet), nullptr, i, sheet.updatedMs});
    }
    return listed(scored, sheets, makeSheet);
}

} // namespace CommandPaletteSearch
