/*
 * Maps the enums to the texts tied to them and back: raw values for storage, Czech labels for
 * display. Each enum has a table whose row index is the enumerator's number, so rawValue, label
 * and plural index the table directly, while the FromRaw functions search it and turn the row's
 * index back into the enumerator. Labels are translated at each call, so they follow the
 * translators installed at that moment.
 */
#include "library/SheetTypes.h"

#include <QCoreApplication>

namespace {

struct StatusText {
    const char* raw;
    const char* label;
};

// The rows keep the order of SheetStatus: idea is 0 and "napad", done is 4 and "hotovo".
// Reordering one without the other would pair stored values with the wrong status.
constexpr StatusText statusTexts[] = {
    {"napad", QT_TRANSLATE_NOOP("SheetStatus", "Nápad")},
    {"koncept", QT_TRANSLATE_NOOP("SheetStatus", "Koncept")},
    {"revize", QT_TRANSLATE_NOOP("SheetStatus", "Revize")},
    {"redakce", QT_TRANSLATE_NOOP("SheetStatus", "K redakci")},
    {"hotovo", QT_TRANSLATE_NOOP("SheetStatus", "Hotovo")},
};

struct EntityText {
    const char* raw;
    const char* label;
    const char* plural;
};

constexpr EntityText entityTexts[] = {
    {"postava", QT_TRANSLATE_NOOP("EntityKind", "Postava"), QT_TRANSLATE_NOOP("EntityKind", "Postavy")},
    {"misto", QT_TRANSLATE_NOOP("EntityKind", "Místo"), QT_TRANSLATE_NOOP("EntityKind", "Místa")},
};

constexpr const char* goalKindTexts[] = {"words", "chars"};

// Linear search by raw text; "revize" is found at i = 2, which becomes SheetStatus::revision.
template <typename Enum, typename Table, typename RawOf>
std::optional<Enum> fromRaw(const QString& raw, const Table& table, RawOf rawOf)
{
    for (size_t i = 0; i < std::size(table); ++i) {
        if (raw == QLatin1String(rawOf(table[i])))
            return Enum(i);
    }
    return std::nullopt;
}

} // namespace

QString rawValue(GoalKind kind)
{
    return QString::fromLatin1(goalKindTexts[size_t(kind)]);
}

QString rawValue(SheetStatus status)
{
    return QString::fromLatin1(statusTexts[size_t(status)].raw);
}

QString rawValue(EntityKind kind)
{
    return QString::fromLatin1(entityTexts[size_t(kind)].raw);
}

std::optional<GoalKind> goalKindFromRaw(const QString& raw)
{
    return fromRaw<GoalKind>(raw, goalKindTexts, [](const char* text) { return text; });
}

std::optional<SheetStatus> sheetStatusFromRaw(const QString& raw)
{
    return fromRaw<SheetStatus>(raw, statusTexts, [](const StatusText& text) { return text.raw; });
}

std::optional<EntityKind> entityKindFromRaw(const QString& raw)
{
    return fromRaw<EntityKind>(raw, entityTexts, [](const EntityText& text) { return text.raw; });
}

QString label(SheetStatus status)
{
    return QCoreApplication::translate("SheetStatus", statusTexts[size_t(status)].label);
}

QString label(EntityKind kind)
{
    return QCoreApplication::translate("EntityKind", entityTexts[size_t(kind)].label);
}

QString plural(EntityKind kind)
{
    return QCoreApplication::translate("EntityKind", entityTexts[size_t(kind)].plural);
}
