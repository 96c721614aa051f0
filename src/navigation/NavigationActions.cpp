/*
 * Supplies the sort setting with its default and puts a name check in front of renaming a group.
 * The check looks only at siblings, and the rename itself is left to SheetActions.
 */
#include "navigation/NavigationActions.h"

#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/SheetActions.h"
#include "shell/SidebarItem.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace NavigationActions {

QString sortKey()
{
    const QString key = Settings::instance().stringValue(QStringLiteral("sortBy"));
    return key.isEmpty() ? QStringLiteral("updated") : key;
}

std::optional<QString> takenName(const LibraryStore& library, const QString& groupPath,
                                 const QString& typedName)
{
    // The typed name is trimmed and made a valid file name first, so the comparison uses the name
    // a folder would get.
    const QString name = TextTools::safeFilename(TextTools::trimmedSpaces(typedName));
    const QString parent = SidebarItem::groupOf(groupPath);
    // In form C an "é" typed as one code point equals one made of "e" and a combining accent.
    const QString wanted = name.normalized(QString::NormalizationForm_C);
    for (const QString& path : library.groupPaths()) {
        // Skipping the group itself lets the user change just the letter case of its name.
        if (path == groupPath || SidebarItem::groupOf(path) != parent)
            continue;
        const QString other = path.section(QLatin1Char('/'), -1).normalized(QString::NormalizationForm_C);
        if (other.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

void renameGroup(LibraryStore& library, SheetActions& actions, const QString& groupPath, const QString& name)
{
    // Two folders whose names differ only in letter case are one group to the user (and to
    // file systems that ignore case): the name counts as taken.
    if (const std::optional<QString> taken = takenName(library, groupPath, name)) {
        library.setErrorMessage(
            QCoreApplication::translate("LibraryStore", "Skupina „%1“ už existuje.").arg(*taken));
        return;
    }
    actions.renameGroup(groupPath, name);
}

} // namespace NavigationActions
