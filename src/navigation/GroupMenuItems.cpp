/*
 * Builds a group row's context menu as plain data: entries pairing an action with a translated
 * title, appended in display order. Nothing is carried out here; a caller turns the entries into
 * widgets and acts on the chosen action. The inbox gets neither renaming nor removal, and the
 * store's lock state decides which lock entry appears.
 */
#include "navigation/GroupMenuItems.h"

#include "library/CanonicalText.h"
#include "library/LibraryStore.h"
#include "navigation/GroupStyle.h"

#include <QCoreApplication>

namespace GroupMenuItems {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GroupMenuItems", text);
}

} // namespace

QList<Entry> entries(const LibraryStore& library, const QString& groupPath)
{
    const bool inbox = CanonicalText::sameText(groupPath, GroupStyle::inboxPath);
    QList<Entry> result;
    if (!inbox)
        result << Entry{Action::rename, tr("Přejmenovat…")};
    result << Entry{Action::newSubgroup, tr("Nová podskupina")}
           << Entry{Action::appearance, tr("Ikona a barva…")} << Entry{Action::goal, tr("Cíl skupiny…")}
           << Entry{Action::exportBook, tr("Exportovat jako knihu…")}
           << Entry{Action::analysis, tr("Rozbor textu…")};
    // The submenu's own action is never triggered; the item carries its entries.
    result << Entry{Action::continuity,
                    QStringLiteral("Claude"),
                    {Entry{Action::continuity, tr("Kontrola návaznosti…")},
                     Entry{Action::synopses, tr("Napsat synopse kapitol…")}}};
    // Only a group listed by its own path offers unlocking. One that isLockedGroup reports without
    // its being listed gets neither entry, so the menu offers no second lock on it.
    const QStringList locked = library.meta().lockedGroups.value_or(QStringList());
    if (locked.contains(groupPath))
        result << Entry{Action::unlock, tr("Zrušit zámek skupiny…")};
    else if (!library.isLockedGroup(groupPath))
        result << Entry{Action::lock, tr("Zamknout skupinu…")};
    result << Entry{Action::reveal, tr("Zobrazit ve správci souborů")};
    if (!inbox)
        result << Entry{Action::separator, QString()} << Entry{Action::remove, tr("Smazat skupinu")};
    return result;
}

} // namespace GroupMenuItems
