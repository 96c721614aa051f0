#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

// One blog the user publishes to. Targets belong to the user, not to a library: the list is
// the setting "publishTargets" (compact JSON), each target's password or key is the keychain
// item "publish-<id>", and the record itself never holds a secret. The settings pane edits
// the list, the publish dialog reads it; both keep their own copy from `load`.
struct PublishTarget {
    // The raw values are stored: they never change. The order is the one the editor offers.
    enum class Kind { wordpress, ghost, microblog };

    QUuid id;
    Kind kind = Kind::wordpress;
    QString name;
    // As the user typed it; for `microblog` the Micropub endpoint.
    QString url;
    // The WordPress login; kept but unused by the other kinds.
    QString username;

    bool operator==(const PublishTarget&) const = default;

    // A new target as the settings pane starts it: a fresh id, WordPress, everything empty.
    static PublishTarget create();

    static QList<Kind> kinds();
    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRawValue(const QString& raw);
    // The icon name of the kind.
    static QString icon(Kind kind);
    // How the views name the kind.
    static QString label(Kind kind);

    // The address normalised: trimmed, without trailing slashes, "https://" in front when it
    // names no scheme. None when it does not parse. Whether it may be used (https, or http on
    // this computer) is decided when a request is sent.
    std::optional<QUrl> baseURL() const;

    // The keychain account of the target's secret: "publish-" and the upper-case UUID.
    QString secretAccount() const;

    // The whole list from the settings; empty when it is missing or any element cannot be
    // read (a missing member, an unknown kind).
    static QList<PublishTarget> load();
    // Replaces the stored list with this complete one.
    static void save(const QList<PublishTarget>& targets);

    static QList<PublishTarget> decode(const QByteArray& json);
    static QByteArray encode(const QList<PublishTarget>& targets);

    // The settings pane's two edits, each saving the whole list: a target replaces the one
    // with its id or is appended; removing deletes the target's keychain item and every
    // element with its id. Publication records in libraries stay as they are.
    static void store(QList<PublishTarget>& targets, const PublishTarget& target);
    static void remove(QList<PublishTarget>& targets, const QUuid& id);
};
