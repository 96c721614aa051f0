#include "assistant/Suggestion.h"

#include "assistant/CanonicalSearch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

QJsonObject stringProperty(const char* description)
{
    return {{"type", "string"}, {"description", QString::fromUtf8(description)}};
}

bool overlaps(const TextRange& a, const TextRange& b)
{
    return a.location < b.end() && b.location < a.end();
}

} // namespace

const QJsonObject& Suggestion::schema()
{
    static const QJsonObject value = [] {
        const QJsonObject item{
            {"type", "object"},
            {"additionalProperties", false},
            {"required", QJsonArray{"original", "replacement", "reason"}},
            {"properties",
             QJsonObject{
                 {"original", stringProperty("Přesný úsek z textu, který je chybný.")},
                 {"replacement", stringProperty("Opravený úsek.")},
                 {"reason", stringProperty("Krátké vysvětlení česky.")},
             }},
        };
        return QJsonObject{
            {"type", "object"},
            {"additionalProperties", false},
            {"required", QJsonArray{"suggestions"}},
            {"properties", QJsonObject{{"suggestions", QJsonObject{{"type", "array"}, {"items", item}}}}},
        };
    }();
    return value;
}

QList<Suggestion> Suggestion::parse(const QString& answer, const QString& text, int offset)
{
    return read(answer, text, offset).value_or(QList<Suggestion>());
}

std::optional<QList<Suggestion>> Suggestion::read(const QString& answer, const QString& text, int offset)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue list = document.object().value(QLatin1String("suggestions"));
    if (!list.isArray())
        return std::nullopt;
    const QJsonArray elements = list.toArray();
    if (!std::all_of(elements.begin(), elements.end(), [](const QJsonValue& v) { return v.isObject(); }))
        return std::nullopt;

    const CanonicalSearch haystack(text);
    QList<Suggestion> result;
    int searchStart = 0;
    for (const QJsonValue& value : elements) {
        const QJsonObject element = value.toObject();
        const QJsonValue original = element.value(QLatin1String("original"));
        const QJsonValue replacement = element.value(QLatin1String("replacement"));
        if (!original.isString() || !replacement.isString())
            continue;
        if (original.toString().isEmpty() || original.toString() == replacement.toString())
            continue;
        const QString& needle = original.toString();
        std::optional<TextRange> found = haystack.find(needle, searchStart);
        if (!found)
            found = haystack.find(needle, 0);
        if (!found)
            continue;
        const TextRange range{found->location + offset, found->length};
        if (std::any_of(result.begin(), result.end(),
                        [&](const Suggestion& s) { return overlaps(s.range, range); }))
            continue;
        const QJsonValue reason = element.value(QLatin1String("reason"));
        result.append(Suggestion{QUuid::createUuid(), original.toString(), replacement.toString(),
                                 reason.isString() ? reason.toString() : QString(), range});
        searchStart = found->end();
    }
    std::stable_sort(result.begin(), result.end(), [](const Suggestion& a, const Suggestion& b) {
        return a.range.location < b.range.location;
    });
    return result;
}
