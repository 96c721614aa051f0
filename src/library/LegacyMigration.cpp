/*
 * Copies sheets, their dates, favourites and goals, and then the groups from the legacy store into
 * the library. A setting records that the attempt was made. The groups are indexed by key first,
 * because a sheet refers to its group by key while the library wants a path.
 */
#include "library/LegacyMigration.h"

#include "library/LegacyStore.h"
#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"

namespace LegacyMigration {

namespace {

const QString migratedKey = QStringLiteral("migratedToFiles");

void import(LibraryStore& store, const LegacyStore& legacy)
{
    // Without sheets nothing is imported, not even the groups, and `seeded` stays as it was.
    const QList<LegacyStore::Sheet> sheets = legacy.sheets();
    if (sheets.isEmpty())
        return;
    Settings::instance().setValue(QStringLiteral("seeded"), true);

    const QList<LegacyStore::Group> groups = legacy.groups();
    QHash<qint64, LegacyStore::Group> byKey;
    for (const LegacyStore::Group& group : groups)
        byKey.insert(group.key, group);
    // A sheet with no group, or with a key that no group has, goes to the inbox.
    const auto pathOf = [&](std::optional<qint64> key) {
        const auto group = key ? byKey.constFind(*key) : byKey.constEnd();
        return group != byKey.constEnd() ? LegacyStore::groupPath(*group, byKey) : LibraryFolders::inbox;
    };

    for (const LegacyStore::Sheet& record : sheets) {
        // The trash takes precedence over the group the sheet belonged to.
        const QString group = record.trashed ? LibraryFolders::trash : pathOf(record.group);
        LibrarySheet* sheet = store.importSheet(record.content, group, record.createdAt, record.updatedAt);
        // One sheet that cannot be imported does not stop the others.
        if (!sheet)
            continue;
        if (record.favorite)
            store.setFavorite(sheet, true);
        // A kind that goalKindFromRaw does not know leaves the sheet without a goal.
        if (record.goalKindRaw)
            if (const std::optional<GoalKind> kind = goalKindFromRaw(*record.goalKindRaw))
                store.setGoal(sheet, kind, record.goalTarget);
    }
    // Groups without sheets become empty folders.
    for (const LegacyStore::Group& group : groups)
        store.ensureGroup(LegacyStore::groupPath(group, byKey));
    store.reload();
}

} // namespace

void runIfNeeded(LibraryStore& store)
{
    if (Settings::instance().boolValue(migratedKey))
        return;
    LegacyStore legacy(LegacyStore::defaultPath());
    if (legacy.open())
        import(store, legacy);
    // Set after the import, and also when the store is missing or cannot be opened, so later
    // starts return at once.
    Settings::instance().setValue(migratedKey, true);
}

} // namespace LegacyMigration
