#include "navigation/LibraryWatch.h"

#include "library/LibraryStore.h"

#include <QTimer>

LibraryWatch::LibraryWatch(LibraryStore& library, QObject* parent) : QObject(parent)
{
    follow(&library, &LibraryStore::sheetsChanged);
    // Every sheet, not only the shown ones: a change can bring a sheet in, and a sheet that
    // joins the library is followed at once. One connection for all of them: a library of
    // thousands of sheets would otherwise spend its opening connecting.
    using Field = LibrarySheet::Field;
    connect(&library, &LibraryStore::sheetFieldChanged, this, [this](LibrarySheet* sheet, Field field) {
        if (m_editsApart && isEdit(field))
            emit sheetEdited(sheet, field);
        else if (field != Field::hasConflict && field != Field::synopsis && field != Field::aliases &&
                 field != Field::inRevision)
            schedule();
    });
}

bool LibraryWatch::isEdit(LibrarySheet::Field field)
{
    using Field = LibrarySheet::Field;
    return field == Field::content || field == Field::updatedAt || field == Field::textStats ||
           field == Field::editedBy;
}

void LibraryWatch::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending) {
            m_pending = false;
            emit changed();
        }
    });
}
