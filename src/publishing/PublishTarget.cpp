#include "publishing/PublishTarget.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/Keychain.h"
#include "platform/Settings.h"

namespace {

const QString settingKey = QStringLiteral("publishTargets");
const char* const members[] = {"id", "kind", "name", "url", "username"};

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

PublishTarget PublishTarget::create()
{
    PublishTarget target;
    target.id = QUuid::createUuid();
    return target;
}

QList<PublishTarget::Kind> PublishTarget::kinds()
{
    return {Kind::wordpress, Kind::ghost, Kind::microblog};
}

QString PublishTarget::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::wordpress:
        return QStringLiteral("wordpress");
    case Kind::ghost:
        return QStringLiteral("ghost");
    case Kind::microblog:
        return QStringLiteral("microblog");
    }
    return {};
}

std::optional<PublishTarget::Kind> PublishTarget::kindFromRawValue(const QString& raw)
{
    for (const Kind kind : kinds()) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QString PublishTarget::icon(Kind kind)
{
    switch (kind) {
    case Kind::wordpress:
        return QStringLiteral("w.circle");
    case Kind::ghost:
        return QStringLiteral("g.circle");
    case Kind::microblog:
        return QStringLiteral("m.circle");
    }
    return {};
}

QString PublishTarget::label(Kind kind)
{
    switch (kind) {
    case Kind::wordpress:
        return QStringLiteral("WordPress");
    case Kind::ghost:
        return QStringLiteral("Ghost");
    case Kind::microblog:
        return QStringLiteral("Micro.blog");
    }
    return {};
}

std::optional<QUrl> PublishTarget::baseURL() const
{
    QString text = url.trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid() || text.isEmpty())
        return std::nullopt;
    return parsed;
}

QString PublishTarget::secretAccount() const
{
    return QStringLiteral("publish-") + uuidText(id);
}

QList<PublishTarget> PublishTarget::decode(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return {};
    QList<PublishTarget> targets;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject object = element.toObject();
        if (!element.isObject() ||
            std::any_of(std::begin(members), std::end(members),
                        [&](const char* member) { return !object.value(QLatin1String(member)).isString(); }))
            return {};
        PublishTarget target;
        target.id = QUuid::fromString(object.value(QLatin1String("id")).toString());
        const auto kind = kindFromRawValue(object.value(QLatin1String("kind")).toString());
        if (target.id.isNull() || !kind)
            return {};
        target.kind = *kind;
        target.name = object.value(QLatin1String("name")).toString();
        target.url = object.value(QLatin1String("url")).toString();
        target.username = object.value(QLatin1String("username")).toString();
        targets.append(target);
    }
    return targets;
}

QByteArray PublishTarget::encode(const QList<PublishTarget>& targets)
{
    QJsonArray array;
    for (const PublishTarget& target : targets) {
        array.append(QJsonObject{
            {QStringLiteral("id"), uuidText(target.id)},
            {QStringLiteral("kind"), rawValue(target.kind)},
            {QStringLiteral("name"), target.name},
            {QStringLiteral("url"), target.url},
            {QStringLiteral("username"), target.username},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QList<PublishTarget> PublishTarget::load()
{
    return decode(Settings::instance().value(settingKey).toByteArray());
}

void PublishTarget::save(const QList<PublishTarget>& targets)
{
    Settings::instance().setValue(settingKey, encode(targets));
}

void PublishTarget::store(QList<PublishTarget>& targets, const PublishTarget& target)
{
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const PublishTarget& t) { return t.id == target.id; });
    if (found != targets.end())
        *found = target;
    else
        targets.append(target);
    save(targets);
}

void PublishTarget::remove(QList<PublishTarget>& targets, const QUuid& id)
{
    PublishTarget removed;
    removed.id = id;
    Keychain::remove(removed.secretAccount());
    targets.removeIf([&](const PublishTarget& t) { return t.id == id; });
    save(targets);
}
