/*
 * Keeps an author's hand-made order of sheets, as lists of file names per group, and applies it to
 * the sheets that exist. The functions hold no state: `listOf` fetches a group's list for `sorted`
 * to rank sheets by, while `dropped` and `shifted` work on a copy of a list and return it, leaving
 * storage to the caller. Only `followMove` edits the stored orders in place. Names are compared in
 * NFC form throughout, so composed and decomposed spellings of one name match.
 */
#include "library/ManualOrder.h"

#include "library/CanonicalText.h"
#include "library/GroupPaths.h"
#include "library/LibrarySheet.h"
#include "library/SheetPaths.h"
#include "platform/LocalizedOrder.h"

#include <QHash>
#include <algorithm>

namespace ManualOrder {

namespace {

qsizetype indexOf(const QStringList& names, const QString& name)
{
    const QString wanted = CanonicalText::nfc(name);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (CanonicalText::nfc(names[i]) == wanted)
            return i;
    }
    return -1;
}

} // namespace

std::optional<QString> keyOf(const Orders& orders, const QString& group)
{
    return GroupPaths::keyIn(orders, group);
}

QStringList listOf(const std::optional<Orders>& orders, const QString& group)
{
    // No orders at all and a group without a list both give an empty list, which makes `sorted`
    // fall back to creation time.
    if (!orders)
        return {};
    const auto key = keyOf(*orders, group);
    return key ? orders->value(*key) : QStringList();
}

QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QStringList& stored)
{
    QHash<QString, qsizetype> position;
    // Backwards, so that a name listed twice keeps its first position.
    for (qsizetype i = stored.size() - 1; i >= 0; --i)
        position.insert(CanonicalText::nfc(stored[i]), i);
    auto positionOf = [&](const LibrarySheet* sheet) {
        // -1 marks a sheet the list doesn't name; real positions start at 0.
        return position.value(CanonicalText::nfc(SheetPaths::fileNameOf(sheet->relPath())), -1);
    };
    QList<LibrarySheet*> result = sheets;
    std::stable_sort(result.begin(), result.end(), [&](const LibrarySheet* a, const LibrarySheet* b) {
        const qsizetype pa = positionOf(a);
        const qsizetype pb = positionOf(b);
        if (pa >= 0 && pb >= 0)
            return pa < pb;
        // Exactly one of the two is listed here, and it goes first.
        if (pa >= 0 || pb >= 0)
            return pa >= 0;
        if (a->createdAt() != b->createdAt())
            return a->createdAt() < b->createdAt();
        // Sheets made in one second (a copied folder, an import) would otherwise follow the
        // store's list, which every scan may give in another order: a move up or down would
        // then start from an order the author never saw.
        return LocalizedOrder::less(SheetPaths::fileNameOf(a->relPath()), SheetPaths::fileNameOf(b->relPath()));
    });
    return result;
}

QStringList dropped(QStringList names, const QString& name, const std::optional<QString>& before)
{
    const QString wanted = CanonicalText::nfc(name);
    names.removeIf([&](const QString& entry) { return CanonicalText::nfc(entry) == wanted; });
    // Looked up only after the removal, so the index fits the shortened list: a before c in [a, b,
    // c] leaves [b, c], target 1, giving [b, a, c]. When `before` is `name` itself it is already
    // gone, and the name goes last.
    const qsizetype target = before ? indexOf(names, *before) : -1;
    if (target >= 0)
        names.insert(target, name);
    else
        names.append(name);
    return names;
}

std::optional<QStringList> shifted(QStringList names, const QString& name, qint64 by)
{
    const qsizetype from = indexOf(names, name);
    if (from < 0)
        return std::nullopt;
    const qint64 last = names.size() - 1;
    // `by` is compared with the room left before it is added, so a huge value can't overflow. With
    // four names and `from` 1, `by` 5 exceeds the room of 2 and gives 3; -5 gives 0.
    const qint64 wanted = by > 0 ? (by > last - from ? last : from + by) : (by < -from ? 0 : from + by);
    if (wanted == from)
        return std::nullopt;
    names.swapItemsAt(from, wanted);
    return names;
}

void followMove(Orders& orders, const QString& fromPath, const QString& toPath)
{
    const QString fromFolder = SheetPaths::folderOf(fromPath);
    const QString toFolder = SheetPaths::folderOf(toPath);
    const QString fromName = SheetPaths::fileNameOf(fromPath);
    const QString toName = SheetPaths::fileNameOf(toPath);
    const auto fromKey = keyOf(orders, fromFolder);
    if (CanonicalText::sameText(fromFolder, toFolder)) {
        if (!fromKey)
            return;
        QStringList& names = orders[*fromKey];
        // Overwriting the entry keeps its position; an unlisted name stays unlisted.
        if (const qsizetype i = indexOf(names, fromName); i >= 0)
            names[i] = toName;
        return;
    }
    if (fromKey) {
        const QString wanted = CanonicalText::nfc(fromName);
        orders[*fromKey].removeIf([&](const QString& entry) { return CanonicalText::nfc(entry) == wanted; });
    }
    // A folder without a list gets none, so its sheets stay ordered by creation time. A name
    // already listed there keeps its place instead of being added twice.
    if (const auto toKey = keyOf(orders, toFolder); toKey && indexOf(orders[*toKey], toName) < 0)
        orders[*toKey].append(toName);
}

} // namespace ManualOrder
