#include "assistant/Suggestion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A text in canonical decomposition with the positions where whole characters (a base with
// its combining marks) begin, in both the decomposed and the original text. A match counts
// only from one such position to another, so it never splits a character, and it maps back
// to UTF-16 positions of the original.
class DecomposedText {
public:
    explicit DecomposedText(const QString& text)
    {
        int start = 0;
        const int size = int(text.size());
        while (start < size) {
            int end = start + codePointLength(text, start);
            while (end < size && QChar::combiningClass(codePointAt(text, end)) != 0)
                end += codePointLength(text, end);
            m_bounds.push_back({int(m_nfd.size()), start});
            m_nfd += text.mid(start, end - start).normalized(QString::NormalizationForm_D);
            start = end;
        }
        m_bounds.push_back({int(m_nfd.size()), size});
    }

    // The first match of `needle` (already decomposed) that starts at or after the original
    // position `from`.
    std::optional<TextRange> find(const QString& needle, int from) const
    {
        qsizetype at = decomposedAt(from);
        while ((at = m_nfd.indexOf(needle, at)) >= 0) {
            const std::optional<int> start = originalAt(int(at));
            const std::optional<int> end = originalAt(int(at + needle.size()));
            if (start && end)
                return TextRange{*start, *end - *start};
            ++at;
        }
        return std::nullopt;
    }

private:
    struct Bound {
        int decomposed;
        int original;
    };

    static char32_t codePointAt(const QString& text, int i)
    {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(c, text.at(i + 1));
        return c.unicode();
    }

    static int codePointLength(const QString& text, int i) { return codePointAt(text, i) > 0xFFFF ? 2 : 1; }

    std::optional<int> originalAt(int decomposed) const
    {
        const auto it = std::lower_bound(m_bounds.begin(), m_bounds.end(), decomposed,
                                         [](const Bound& b, int value) { return b.decomposed < value; });
        if (it == m_bounds.end() || it->decomposed != decomposed)
            return std::nullopt;
        return it->original;
    }

    int decomposedAt(int original) const
    {
        const auto it = std::lower_bound(m_bounds.begin(), m_bounds.end(), original,
                                         [](const Bound& b, int value) { return b.original < value; });
        return it == m_bounds.end() ? int(m_nfd.size()) : it->decomposed;
    }

    QString m_nfd;
    std::vector<Bound> m_bounds;
};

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
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isObject())
        return {};
    const QJsonValue list = document.object().value(QLatin1String("suggestions"));
    if (!list.isArray())
        return {};
    const QJsonArray elements = list.toArray();
    if (!std::all_of(elements.begin(), elements.end(), [](const QJsonValue& v) { return v.isObject(); }))
        return {};

    const DecomposedText haystack(text);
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
        const QString needle = original.toString().normalized(QString::NormalizationForm_D);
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
