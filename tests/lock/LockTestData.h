#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "lock/LockKey.h"

// The known-answer vectors under tests/data/lock, made outside the program.
namespace LockTestData {

inline QByteArray fileBytes(const QString& name)
{
    QFile file(QStringLiteral(VELLORA_TEST_DATA "/lock/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QJsonObject vectors()
{
    return QJsonDocument::fromJson(fileBytes(QStringLiteral("vectors.json"))).object();
}

inline LockKey keyFromHex(const QString& hex)
{
    return LockKey::fromBytes(QByteArray::fromHex(hex.toLatin1())).value_or(LockKey());
}

// The key of the first derivation vector, which sealed the sample sheet and the check.
inline LockKey vectorKey()
{
    return keyFromHex(vectors()
                          .value(QStringLiteral("pbkdf2"))
                          .toArray()
                          .at(0)
                          .toObject()
                          .value(QStringLiteral("key"))
                          .toString());
}

} // namespace LockTestData
