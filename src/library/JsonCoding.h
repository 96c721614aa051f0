#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QUuid>
#include <optional>

// Strict reading and plain writing of the library's JSON files. Their conventions: an
// absent optional field is left out (a JSON null reads as absent), dates are seconds since
// 2001-01-01 00:00:00 UTC, UUIDs are canonical upper-case text, and a missing required key
// or a value of the wrong type makes the whole file unreadable.
namespace JsonCoding {

// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
inline constexpr qint64 referenceDateMs = 978307200000;

double referenceSeconds(const QDateTime& date);
QDateTime fromReferenceSeconds(double seconds);

QString uuidText(const QUuid& id);

// The top-level object of a JSON text; nothing when the text is not a JSON object.
std::optional<QJsonObject> parseObject(const QByteArray& json);

// Reads values and remembers the first failure, so a record decodes in straight-line code and
// the caller asks once at the end whether everything fitted. After a failure the readers
// return empty values.
class Reader {
public:
    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    QString string(const QJsonValue& value);
    qint64 integer(const QJsonValue& value);
    bool boolean(const QJsonValue& value);
    QDateTime date(const QJsonValue& value);
    QUuid uuid(const QJsonValue& value);
    QStringList stringList(const QJsonValue& value);
    QJsonObject object(const QJsonValue& value);
    QJsonArray array(const QJsonValue& value);

    // A key that must be present and not null.
    template <typename Read>
    auto required(const QJsonObject& object, QLatin1StringView key, Read read)
        -> std::decay_t<decltype((this->*read)(QJsonValue()))>
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull()) {
            fail();
            return {};
        }
        return (this->*read)(value);
    }

    template <typename Read>
    auto optional(const QJsonObject& object, QLatin1StringView key, Read read)
        -> std::optional<std::decay_t<decltype((this->*read)(QJsonValue()))>>
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return (this->*read)(value);
    }

    // The same for a whole record, decoded by `decode(reader, value)`.
    template <typename Decode>
    auto optionalRecord(const QJsonObject& object, QLatin1StringView key, Decode decode)
        -> std::optional<decltype(decode(*this, QJsonValue()))>
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return decode(*this, value);
    }

    // Every member of a JSON object through `read`, into a map (or nothing when absent).
    template <typename Map, typename ReadValue> Map map(const QJsonValue& value, ReadValue readValue)
    {
        Map result;
        const QJsonObject members = object(value);
        for (auto it = members.constBegin(); it != members.constEnd() && m_ok; ++it) {
            if (it.value().isNull()) {
                fail();
                break;
            }
            result.insert(it.key(), readValue(*this, it.value()));
        }
        return result;
    }

private:
    bool m_ok = true;
};

QJsonValue toJson(const QString& value);
QJsonValue toJson(qint64 value);
QJsonValue toJson(bool value);
QJsonValue toJson(const QDateTime& value);
QJsonValue toJson(const QUuid& value);
QJsonValue toJson(const QStringList& value);

template <typename T>
void insertOptional(QJsonObject& object, QLatin1StringView key, const std::optional<T>& value)
{
    if (value)
        object.insert(key, toJson(*value));
}

// Maps in key order: appending keeps QJsonObject's sorted insert cheap for large maps.
template <typename Map, typename Encode> QJsonObject mapToJson(const Map& map, Encode encode)
{
    QJsonObject object;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        object.insert(it.key(), encode(it.value()));
    return object;
}

} // namespace JsonCoding
