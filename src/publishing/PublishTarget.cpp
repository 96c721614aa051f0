/*
 * Keeps the user's list of publishing targets and translates it to and from the JSON held in the
 * settings. One table ties each kind to its stored value, icon and label, and the lookups read
 * from it. `load` and `save` wrap `decode` and `encode`; `store` and `remove` change the caller's
 * list and then save it whole. Secrets go by an account name derived from the id and stay out of
 * the JSON.
 */
#include "publishing/PublishTarget.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/Keychain.h"
#include "platform/Settings.h"

namespace {

const QString settingKey = QStringLiteral("publishTargets");
// `decode` demands each of these as a string, so a name added here would make lists saved without
// it read as empty.
const char* const members[] = {"id", "kind", "name", "url", "username"};

// `raw` goes into the settings, so changing one makes stored lists unreadable; `icon` and `label`
// are for display and can change. All three are read as Latin-1, so other characters would come
// out garbled.
struct KindRow {
    PublishTarget::Kind kind;
    const char* raw;
    const char* icon;
    const char* label;
};

// In the order the target editor offers the kinds.
constexpr KindRow kindRows[] = {
    {PublishTarget::Kind::wordpress, "wordpress", "w.circle", "WordPress"},
    {PublishTarget::Kind::ghost, "ghost", "g.circle", "Ghost"},
    // The hosted service the kind is meant for; any Micropub server works.
    {PublishTarget::Kind::microblog, "microblog", "m.circle", "Micro.blog"},
};

// The result of the search is dereferenced unchecked, so each value of `Kind` must have a row in
// the table; add the row together with a new enum value.
const KindRow& row(PublishTarget::Kind kind)
{
    return *std::find_if(std::begin(kindRows), std::end(kindRows),
                         [&](const KindRow& r) { return r.kind == kind; });
}

// The one written form of an id, used for both the JSON and the keychain account. Changing the
// case or the braces would give a different account name, and secrets already stored would no
// longer be found.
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
    QList<Kind> all;
    for (const KindRow& row : kindRows)
        all.append(row.kind);
    return all;
}

QString PublishTarget::rawValue(Kind kind)
{
    return QString::fromLatin1(row(kind).raw);
}

// The comparison is exact: "ghost" is found, while the label "Ghost" is not.
std::optional<PublishTarget::Kind> PublishTarget::kindFromRawValue(const QString& raw)
{
    for (const KindRow& row : kindRows) {
        if (raw == QLatin1String(row.raw))
            return row.kind;
    }
    return std::nullopt;
}

QString PublishTarget::icon(Kind kind)
{
    return QString::fromLatin1(row(kind).icon);
}

QString PublishTarget::label(Kind kind)
{
    return QString::fromLatin1(row(kind).label);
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

// Built from the id alone, so a target keeps its secret when its name, address or kind is edited.
QString PublishTarget::secretAccount() const
{
    return QStringLiteral("publish-") + uuidText(id);
}

// All or nothing: one bad element among five gives an empty list, not the other four. Empty
// strings pass for the name, address and username, but not for the id, which must parse to a
// non-null UUID, or the kind.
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

// Must write each name listed in `members`, as strings, or `decode` would reject the list.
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
    // The id decides, not the name or address. An edited target keeps its place in the list, and
    // with it its rank in `initialTarget`, which falls back to the first.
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
    // The account name needs nothing but the id, so a blank target with that id is enough, and the
    // secret goes even if the list no longer holds the target.
    PublishTarget removed;
    removed.id = id;
    // The secret goes before the list is saved: if the program stopped in between, the target
    // would still be listed and could be removed again, rather than leaving a secret no entry
    // points to.
    Keychain::remove(removed.secretAccount());
    targets.removeIf([&](const PublishTarget& t) { return t.id == id; });
    save(targets);
}
