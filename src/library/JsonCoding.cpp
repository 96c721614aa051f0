/*
 * Converts between JSON values and the types the library's records use. Reading goes through
 * Reader, whose failure flag stays set once raised, so a caller may decode a whole record and
 * check ok() at the end. Writing uses the toJson overloads, chosen by the type of the value, and
 * each form written here is one the matching reader accepts.
 */
#include "library/JsonCoding.h"

#include "library/SheetId.h"

#include <QJsonDocument>
#include <cmath>

namespace JsonCoding {

double referenceSeconds(const QDateTime& date)
{
    // Subtracts in whole milliseconds and divides last, so fractions of a second survive: 1500 ms
    // after the reference date gives 1.5. Earlier dates are negative.
    return double(date.toMSecsSinceEpoch() - referenceDateMs) / 1000.0;
}

QDateTime fromReferenceSeconds(double seconds)
{
    // Rounds to the nearest millisecond, since a product just below the whole number would
    // otherwise lose one. 1.5 gives 978307201500.
    return QDateTime::fromMSecsSinceEpoch(referenceDateMs + std::llround(seconds * 1000.0), Qt::UTC);
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString Reader::string(const QJsonValue& value)
{
    if (!value.isString()) {
        fail();
        return {};
    }
    return value.toString();
}

qint64 Reader::integer(const QJsonValue& value)
{
    // Two different fallbacks tell an exact integer (even beyond 2^53) from a fraction or an
    // out-of-range number, which Qt otherwise both report as the fallback.
    const qint64 low = value.toInteger(0);
    // For 1.5 the two calls give 0 and 1, so it fails; 7 gives 7 both times.
    if (!value.isDouble() || low != value.toInteger(1)) {
        fail();
        return 0;
    }
    return low;
}

bool Reader::boolean(const QJsonValue& value)
{
    if (!value.isBool()) {
        fail();
        return false;
    }
    return value.toBool();
}

QDateTime Reader::date(const QJsonValue& value)
{
    // Far beyond any real date, but keeps the conversion to milliseconds in range.
    constexpr double limit = 1e14;
    const double seconds = value.toDouble();
    if (!value.isDouble() || !std::isfinite(seconds) || std::abs(seconds) > limit) {
        fail();
        return {};
    }
    return fromReferenceSeconds(seconds);
}

QUuid Reader::uuid(const QJsonValue& value)
{
    const QString text = string(value);
    // An earlier failure in the same reader also ends here, so a null UUID has to be judged
    // together with ok().
    if (!ok() || !SheetId::isValid(text)) {
        fail();
        return {};
    }
    return QUuid::fromString(text);
}

QStringList Reader::stringList(const QJsonValue& value)
{
    QStringList result;
    // A value that is no array gives an empty one, so the loop is skipped and the flag alone tells
    // this from a genuine empty list.
    const QJsonArray items = array(value);
    result.reserve(items.size());
    for (const QJsonValue& item : items) {
        result.append(string(item));
        if (!ok())
            return {};
    }
    return result;
}

QJsonObject Reader::object(const QJsonValue& value)
{
    if (!value.isObject()) {
        fail();
        return {};
    }
    return value.toObject();
}

QJsonArray Reader::array(const QJsonValue& value)
{
    if (!value.isArray()) {
        fail();
        return {};
    }
    return value.toArray();
}

QJsonValue toJson(const QString& value)
{
    return value;
}

QJsonValue toJson(qint64 value)
{
    return value;
}

QJsonValue toJson(bool value)
{
    return value;
}

QJsonValue toJson(const QDateTime& value)
{
    return referenceSeconds(value);
}

QJsonValue toJson(const QUuid& value)
{
    return uuidText(value);
}

QJsonValue toJson(const QStringList& value)
{
    return QJsonArray::fromStringList(value);
}

std::optional<QJsonObject> parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON with an array at the top is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace JsonCoding
