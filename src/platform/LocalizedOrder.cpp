#include "platform/LocalizedOrder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace LocalizedOrder {

namespace {

// QCollator is costly to build and not safe to share between threads: one per thread,
// rebuilt when the default locale changes.
const QCollator& collator()
{
    thread_local std::optional<QCollator> instance;
    const QLocale current;
    if (!instance || instance->locale() != current) {
        instance.emplace(current);
        instance->setCaseSensitivity(Qt::CaseInsensitive);
        instance->setNumericMode(true);
    }
    return *instance;
}

} // namespace

int compare(const QString& a, const QString& b)
{
    const int order = collator().compare(a, b);
    if (order != 0)
        return order;
    // Equal under the collation (e.g. differing only in case): fall back to a plain
    // comparison so the order is total and does not depend on the input order.
    return QString::compare(a, b);
}

void sort(QStringList& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return compare(a, b) < 0; });
}

} // namespace LocalizedOrder
