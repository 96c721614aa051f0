/*
 * Turns the lock record and the pending password change into JSON and back. Decoding is all or
 * nothing: one field of the wrong type rejects the whole record, and a pending change is rejected
 * along with the record nested in it.
 */
#include "lock/LockInfo.h"

#include "text/TextTools.h"

namespace {

const QString kSalt = QStringLiteral("salt");
const QString kCheck = QStringLiteral("check");
const QString kRounds = QStringLiteral("rounds");
const QString kHint = QStringLiteral("hint");

// A number with a fraction such as 12.5 is the wrong type, as it would be for any typed
// decoder; toInteger() gives its default for it and for numbers out of range.
std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The default 0 also signals failure, so the double decides: 12.5 gives 0 here but 12.5 there
    // and is refused, while a real 0 passes both.
    const qint64 asInteger = value.toInteger(0);
    if (asInteger == 0 && value.toDouble() != 0.0)
        return std::nullopt;
    return asInteger;
}

} // namespace

std::optional<LockInfo> LockInfo::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue salt = object.value(kSalt);
    const QJsonValue check = object.value(kCheck);
    const std::optional<qint64> rounds = integer(object.value(kRounds));
    // A missing key reads as an undefined value, which is neither string nor number, so absence
    // needs no test of its own.
    if (!salt.isString() || !check.isString() || !rounds)
        return std::nullopt;

    LockInfo info;
    info.salt = salt.toString();
    info.check = check.toString();
    info.rounds = *rounds;
    const QJsonValue hint = object.value(kHint);
    if (hint.isString())
        info.hint = hint.toString();
    else if (!hint.isUndefined() && !hint.isNull())
        return std::nullopt;
    return info;
}

QJsonObject LockInfo::toJson() const
{
    QJsonObject object{{kSalt, salt}, {kCheck, check}, {kRounds, rounds}};
    if (hint)
        object.insert(kHint, *hint);
    return object;
}

std::optional<QString> LockInfo::cleanHint(const QString& hint)
{
    const QString trimmed = TextTools::trimmedSpaces(hint);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<PendingLock> PendingLock::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // Without "info" this gets an undefined value, which is no object and so decodes to nothing.
    const std::optional<LockInfo> info = LockInfo::fromJson(object.value(QStringLiteral("info")));
    const QJsonValue next = object.value(QStringLiteral("nextKey"));
    const QJsonValue previous = object.value(QStringLiteral("previousKey"));
    // Only the type of the two keys is tested here; whether they open shows in
    // SheetCrypto::unwrapKey().
    if (!info || !next.isString() || !previous.isString())
        return std::nullopt;
    return PendingLock{*info, next.toString(), previous.toString()};
}

QJsonObject PendingLock::toJson() const
{
    return QJsonObject{{QStringLiteral("info"), info.toJson()},
                       {QStringLiteral("nextKey"), nextKey},
                       {QStringLiteral("previousKey"), previousKey}};
}
