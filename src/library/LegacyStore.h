#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The object store in which earlier versions kept their texts: an SQLite file in the layout
// of an object persistence framework (one table per record type, "Z" and the upper-cased
// attribute name per column, references as the row key "Z_PK" of the record they point to,
// dates as seconds since 2001-01-01). Opened read-only; nothing here writes to it.
class LegacyStore {
public:
    struct Group {
        qint64 key = 0;
        QString name;
        bool isInbox = false;
        std::optional<qint64> parent;
    };
    struct Sheet {
        QString content;
        QDateTime createdAt; // invalid when the record holds none
        QDateTime updatedAt;
        bool favorite = false;
        bool trashed = false;
        std::optional<QString> goalKindRaw;
        qint64 goalTarget = 0;
        std::optional<qint64> group;
    };

    // "default.store" in the application's data folder.
    static QString defaultPath();

    explicit LegacyStore(const QString& path);
    ~LegacyStore();
    LegacyStore(const LegacyStore&) = delete;
    LegacyStore& operator=(const LegacyStore&) = delete;

    // False when the file is missing or cannot be opened as a database.
    bool open();
    // Every record in the order the store gives them; none when the fetch fails.
    QList<Sheet> sheets() const;
    QList<Group> groups() const;

    // The folder path a group gets in the library: the names of its enclosing groups and its
    // own, each made safe as a file name, an inbox at any depth as "Doručené". A chain of
    // parents that comes back to a group already passed ends there.
    static QString groupPath(const Group& group, const QHash<qint64, Group>& byKey);

private:
    template <typename Record, typename Read> QList<Record> fetch(const QString& statement, Read read) const;

    QString m_path;
    QString m_connection;
};
