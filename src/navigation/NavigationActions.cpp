#include "navigation/NavigationActions.h"

#include "library/LibraryStore.h"
#include "navigation/GroupStyle.h"
#include "navigation/SheetDrag.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "text/TextTools.h"

#include <QCollator>
#include <QCoreApplication>
#include <QSet>
#include <algorithm>

namespace NavigationActions {

namespace {

const QString sortByKey = QStringLiteral("sortBy");

QString folderOf(const LibrarySheet* sheet)
{
    return SidebarItem::groupOf(sheet->relPath());
}

QString fileNameOf(const LibrarySheet* sheet)
{
    return sheet->relPath().section(QLatin1Char('/'), -1);
}

QSet<QUuid> idSet(const QStringList& ids)
{
    const QList<QUuid> parsed = SheetDrag::ids(ids);
    return QSet<QUuid>(parsed.cbegin(), parsed.cend());
}

} // namespace

QString sortKey()
{
    const QString key = Settings::instance().stringValue(sortByKey);
    return key.isEmpty() ? QStringLiteral("updated") : key;
}

QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QString& key)
{
    QList<LibrarySheet*> result = sheets;
    if (key == QLatin1String("created")) {
        std::stable_sort(result.begin(), result.end(), [](const LibrarySheet* a, const LibrarySheet* b) {
            return a->createdAt() > b->createdAt();
        });
    } else if (key == QLatin1String("title")) {
        QCollator collator(TextTools::cz());
        std::stable_sort(result.begin(), result.end(), [&](const LibrarySheet* a, const LibrarySheet* b) {
            return collator.compare(a->title(), b->title()) < 0;
        });
    } else {
        std::stable_sort(result.begin(), result.end(), [](const LibrarySheet* a, const LibrarySheet* b) {
            return a->updatedAt() > b->updatedAt();
        });
    }
    return result;
}

void move(AppState& state, const QStringList& ids, const QString& groupPath)
{
    const QSet<QUuid> wanted = idSet(ids);
    LibraryStore& library = state.library();
    for (LibrarySheet* sheet : library.sheets()) {
        if (wanted.contains(sheet->id()))
            library.move(sheet, groupPath);
    }
}

void freezeOrder(AppState& state, const QString& groupPath)
{
    const QString key = sortKey();
    if (key == QLatin1String("manual"))
        return;
    QList<LibrarySheet*> own;
    for (LibrarySheet* sheet : state.library().sheets()) {
        if (!sheet->trashed() && folderOf(sheet) == groupPath)
            own << sheet;
    }
    QStringList names;
    for (const LibrarySheet* sheet : sorted(own, key))
        names << fileNameOf(sheet);
    state.library().saveOrder(names, groupPath);
    Settings::instance().setValue(sortByKey, QStringLiteral("manual"));
}

void reorder(AppState& state, const QStringList& ids, LibrarySheet* target)
{
    if (!target)
        return;
    const QString group = folderOf(target);
    freezeOrder(state, group);
    const QSet<QUuid> wanted = idSet(ids);
    LibraryStore& library = state.library();
    for (LibrarySheet* sheet : library.sheets()) {
        if (sheet != target && wanted.contains(sheet->id()))
            library.reorder(sheet, target, group);
    }
}

void newSheet(AppState& state)
{
    const std::optional<SidebarItem> item = state.sidebar();
    const bool inGroup = item && item->kind() == SidebarItem::Kind::group;
    const bool favorite = item && item->kind() == SidebarItem::Kind::favorites;
    LibrarySheet* sheet =
        state.library().newSheet(inGroup ? item->text() : GroupStyle::inboxPath, QString(), favorite);
    if (!sheet)
        return;
    if (item && item->kind() == SidebarItem::Kind::trash)
        state.setSidebar(SidebarItem::all());
    state.setSearchText(QString());
    state.setSelectedSheetID(sheet->id());
}

std::optional<QString> takenName(const LibraryStore& library, const QString& groupPath,
                                 const QString& typedName)
{
    const QString name = TextTools::safeFilename(TextTools::trimmedSpaces(typedName));
    const QString parent = SidebarItem::groupOf(groupPath);
    const QString wanted = name.normalized(QString::NormalizationForm_C);
    for (const QString& path : library.groupPaths()) {
        if (path == groupPath || SidebarItem::groupOf(path) != parent)
            continue;
        const QString other = path.section(QLatin1Char('/'), -1).normalized(QString::NormalizationForm_C);
        if (other.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

void renameGroup(AppState& state, const QString& groupPath, const QString& name)
{
    // Two folders whose names differ only in letter case are one group to the user (and to
    // file systems that ignore case): the name counts as taken.
    if (const std::optional<QString> taken = takenName(state.library(), groupPath, name)) {
        state.library().setErrorMessage(
            QCoreApplication::translate("LibraryStore", "Skupina „%1“ už existuje.").arg(*taken));
        return;
    }
    const QString renamed = state.library().renameGroup(groupPath, name);
    if (state.sidebar() == SidebarItem::group(groupPath))
        state.setSidebar(SidebarItem::group(renamed));
}

void deleteGroup(AppState& state, const QString& groupPath)
{
    state.library().deleteGroup(groupPath);
    if (state.sidebar() && state.sidebar()->kind() == SidebarItem::Kind::group)
        state.setSidebar(SidebarItem::all());
}

} // namespace NavigationActions
