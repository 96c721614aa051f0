#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The text under `key` of a JSON value from the service; nothing when the value is not an
// object or the field is missing or not text. The service's answers are read leniently: a
// field of another shape counts as absent.
inline std::optional<QString> jsonText(const QJsonValue& object, const char* key)
{
    const QJsonValue value = object.toObject().value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The "type" and "message" of an API error object.
inline std::pair<std::optional<QString>, std::optional<QString>> apiErrorDetails(const QJsonValue& error)
{
    return {jsonText(error, "type"), jsonText(error, "message")};
}
