/*
 * Reads sheets and groups from an SQLite file through a database connection that belongs to one
 * object. open() has to come before sheets() and groups(), which otherwise return empty lists.
 * Both pass a statement and a row reader to fetch(), and the destructor removes the connection.
 * groupPath() turns the parent keys of the fetched groups into a folder path.
 */
#include "library/LegacyStore.h"

#include "library/JsonCoding.h"
#include "library/LibraryFolders.h"
#include "text/TextTools.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {

std::optional<qint64> reference(const QVariant& value)
{
    // toLongLong() would turn NULL into 0, which could not be told from a key.
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

QDateTime date(const QVariant& value)
{
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    // NULL or text that is no number gives an invalid date instead of the reference date.
    if (value.isNull() || !ok)
        return {};
    return JsonCoding::fromReferenceSeconds(seconds);
}

} // namespace

QString LegacyStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/default.store");
}

// Qt keeps connections by name, and adding one under a name in use replaces it; the random part
// keeps two objects apart.
LegacyStore::LegacyStore(const QString& path)
    : m_path(path),
      m_connection(QStringLiteral("legacy-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

LegacyStore::~LegacyStore()
{
    // Nothing is registered when open() was not called or found no file.
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The `false` keeps Qt from opening the database again just to close it. The handle is a
    // temporary that ends with this statement, as no handle may be left when the connection is
    // removed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool LegacyStore::open()
{
    if (!QFileInfo(m_path).isFile())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // The legacy store is only read: it stays as it was, whatever happens here.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    // After a failed open the connection stays registered: queries on it then fail and give no
    // records, and the destructor still removes it.
    return db.open();
}

template <typename Record, typename Read>
QList<Record> LegacyStore::fetch(const QString& statement, Read read) const
{
    QList<Record> result;
    if (!QSqlDatabase::contains(m_connection))
        return result;
    // The query is local, so it is gone before the connection can be removed.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Rows are read once from first to last, so Qt need not cache them.
    query.setForwardOnly(true);
    // A failed fetch gives no records, like an empty table.
    if (!query.exec(statement))
        return result;
    while (query.next())
        result.append(read(query));
    return result;
}

QList<LegacyStore::Sheet> LegacyStore::sheets() const
{
    // The reader below takes values by position: a change to the column order here needs the same
    // change in the indexes.
    return fetch<Sheet>(QStringLiteral("SELECT ZCONTENT, ZCREATEDAT, ZUPDATEDAT, ZFAVORITE, ZTRASHED, "
                                       "ZGOALKINDRAW, ZGOALTARGET, ZGROUP FROM ZSHEET"),
                        [](const QSqlQuery& query) {
                            Sheet sheet;
                            sheet.content = query.value(0).toString();
                            sheet.createdAt = date(query.value(1));
                            sheet.updatedAt = date(query.value(2));
                            sheet.favorite = query.value(3).toLongLong() != 0;
                            sheet.trashed = query.value(4).toLongLong() != 0;
                            // Keeps NULL apart from an empty text; a NULL goal target simply reads
                            // as 0.
                            if (!query.value(5).isNull())
                                sheet.goalKindRaw = query.value(5).toString();
                            sheet.goalTarget = query.value(6).toLongLong();
                            sheet.group = reference(query.value(7));
                            return sheet;
                        });
}

QList<LegacyStore::Group> LegacyStore::groups() const
{
    // Here too the indexes follow the order of the columns.
    return fetch<Group>(QStringLiteral("SELECT Z_PK, ZNAME, ZISINBOX, ZPARENT FROM ZSHEETGROUP"),
                        [](const QSqlQuery& query) {
                            Group group;
                            group.key = query.value(0).toLongLong();
                            group.name = query.value(1).toString();
                            group.isInbox = query.value(2).toLongLong() != 0;
                            group.parent = reference(query.value(3));
                            return group;
                        });
}

QString LegacyStore::groupPath(const Group& group, const QHash<qint64, Group>& byKey)
{
    // Climbs from the group to its topmost parent and puts each name in front: "C" with the parent
    // "B" gives "B/C". In a cycle of two groups each is taken once.
    QStringList components;
    QSet<qint64> seen;
    std::optional<Group> current = group;
    // A damaged store may hold a cycle of parents; walking it would never end.
    while (current && !seen.contains(current->key)) {
        seen.insert(current->key);
        // The inbox takes the library's own folder name, whatever name is stored; other names are
        // made fit for a folder first.
        components.prepend(current->isInbox ? LibraryFolders::inbox : TextTools::safeFilename(current->name));
        // A parent key without a record ends the path, so the group lands at the top level.
        const auto parent = current->parent ? byKey.constFind(*current->parent) : byKey.constEnd();
        current = parent != byKey.constEnd() ? std::optional(*parent) : std::nullopt;
    }
    return components.join(QLatin1Char('/'));
}
