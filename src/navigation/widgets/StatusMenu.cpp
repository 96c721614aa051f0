/*
 * Offers the statuses of one sheet as menu entries and passes the chosen one to the library,
 * building the entries afresh from the sheet's status.
 */
#include "navigation/widgets/StatusMenu.h"

#include "library/LibraryStore.h"
#include "navigation/StatusMenuItems.h"

StatusMenu::StatusMenu(LibraryStore& library, LibrarySheet* sheet, QWidget* parent)
    : QMenu(tr("Stav"), parent), m_library(library), m_sheet(sheet)
{
    // The mark follows changes made elsewhere by the next time the menu opens.
    connect(this, &QMenu::aboutToShow, this, &StatusMenu::rebuild);
    rebuild();
}

void StatusMenu::rebuild()
{
    clear();
    if (!m_sheet)
        return;
    const QList<StatusMenuItems::Item> items = StatusMenuItems::items(m_sheet->status());
    for (int i = 0; i < items.size(); ++i) {
        if (!items.at(i).status)
            addSeparator();
        // The sheet may be deleted between the building of the entry and the click; the weak
        // pointer is null then.
        addAction(items.at(i).title, this, [this, status = items.at(i).status] {
            if (m_sheet)
                m_library.setStatus(m_sheet, status);
        });
    }
}
