#include "shell/SheetListOrder.h"

#include "library/LibrarySheet.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <utility>
#include <vector>

namespace SheetListOrder {

QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QString& sortKey)
{
    QList<LibrarySheet*> list = sheets;
    if (sortKey == QLatin1String("title")) {
        // A plain comparison in the Czech locale: no numeric mode, case and accents count.
        const QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
        std::stable_sort(list.begin(), list.end(), [&](const LibrarySheet* a, const LibrarySheet* b) {
            return collator.compare(a->title(), b->title()) < 0;
        });
        return list;
    }
    // Newest first by a key in milliseconds, worked out once a sheet: comparing local times
    // converts both on every comparison, which for thousands of sheets outweighs the sort.
    const bool created = sortKey == QLatin1String("created");
    std::vector<std::pair<qint64, LibrarySheet*>> keyed;
    keyed.reserve(size_t(list.size()));
    for (LibrarySheet* sheet : std::as_const(list))
        keyed.emplace_back(created ? sheet->createdAt().toMSecsSinceEpoch() : sheet->updatedMs(), sheet);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i] = keyed[size_t(i)].second;
    return list;
}

} // namespace SheetListOrder
