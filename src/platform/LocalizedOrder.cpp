#include "platform/LocalizedOrder.h"

#include <QCollator>
#include <QLocale>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <optional>

namespace LocalizedOrder {

namespace {

QMutex languageMutex;
QString chosenLanguage = QStringLiteral("cs");
// Raised by every choice, so each thread's collator knows it is out of date.
std::atomic<int> generation{0};

QLocale localeOf(const QString& language)
{
    if (language == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (language == QLatin1String("sk"))
        return QLocale(QLocale::Slovak, QLocale::Slovakia);
    return QLocale(QLocale::Czech, QLocale::Czechia);
}

// QCollator is costly to build and not safe to share between threads: one per thread,
// rebuilt after the language changes.
const QCollator& collator()
{
    thread_local std::optional<QCollator> instance;
    thread_local int builtFor = -1;
    const int current = generation.load(std::memory_order_acquire);
    if (!instance || builtFor != current) {
        QString language;
        {
            const QMutexLocker lock(&languageMutex);
            language = chosenLanguage;
        }
        instance.emplace(localeOf(language));
        instance->setCaseSensitivity(Qt::CaseInsensitive);
        instance->setNumericMode(true);
        builtFor = current;
    }
    return *instance;
}

} // namespace

void useLanguage(const QString& language)
{
    {
        const QMutexLocker lock(&languageMutex);
        if (chosenLanguage == language)
            return;
        chosenLanguage = language;
    }
    generation.fetch_add(1, std::memory_order_release);
}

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
