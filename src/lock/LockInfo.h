#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The library's lock record, kept as the object "lock" of the metadata file once a lock
// password has been set up. It lets a typed password be checked without opening a sheet.
struct LockInfo {
    QString salt;  // base64 of the 16 salt bytes of the key derivation
    QString check; // base64 of the sealed check value under the library key
    qint64 rounds = 0;
    std::optional<QString> hint;

    // The count every record written by this program carries.
    static constexpr qint64 DefaultRounds = 310000;
    // A count outside these bounds can only come from an edited file; it is never used for
    // a derivation (four billion rounds would freeze the program), so such a record never
    // verifies a password.
    static constexpr qint64 MinRounds = 100000;
    static constexpr qint64 MaxRounds = 10000000;
    static bool roundsAllowed(qint64 rounds) { return rounds >= MinRounds && rounds <= MaxRounds; }
    bool roundsAllowed() const { return roundsAllowed(rounds); }

    // Strict: nothing unless the value is an object whose "salt" and "check" are strings
    // and whose "rounds" is an integer; "hint", when present and not null, must be a
    // string. Unknown keys are ignored. A "rounds" out of bounds still decodes (the record
    // and with it the metadata stay readable) and fails verification later.
    static std::optional<LockInfo> fromJson(const QJsonValue& value);
    // "hint" is left out when there is none.
    QJsonObject toJson() const;

    // The hint as stored: trimmed of horizontal white space (spaces, other space
    // separators, tabs; not line breaks) at both ends; nothing when that leaves it empty.
    static std::optional<QString> cleanHint(const QString& hint);

    friend bool operator==(const LockInfo&, const LockInfo&) = default;
};

// A password change that has not reached every file yet, kept as the object "lockPending" of
// the metadata file beside "lock" until every sheet and version file is sealed under the new
// key. Each key is kept sealed under the other, so either password opens both: a change cut
// short (a crash, a full disk) leaves no file that neither password opens.
struct PendingLock {
    LockInfo info;       // the record that replaces "lock" once every file is re-sealed
    QString nextKey;     // the new key sealed under the old one
    QString previousKey; // the old key sealed under the new one

    // Nothing unless "info" decodes as a lock record and both keys are strings.
    static std::optional<PendingLock> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    friend bool operator==(const PendingLock&, const PendingLock&) = default;
};
