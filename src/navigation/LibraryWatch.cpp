#include "navigation/LibraryWatch.h"

#include "library/LibraryStore.h"

#include <QTimer>

LibraryWatch::LibraryWatch(LibraryStore& library, QObject* parent) : QObject(parent), m_library(library)
{
    follow(&library, &LibraryStore::sheetsChanged);
    // Every sheet, not only the shown ones: a change can bring a sheet in. One connection for
    // all of them: a library of thousands of sheets would otherwise spend its opening connecting.
    using Field = LibrarySheet::Field;
    connect(&library, &LibraryStore::sheetFieldChanged, this, [this](LibrarySheet*, Field field) {
        if (field != Field::hasConflict && field != Field::synopsis && field != Field::aliases &&
            field != Field::inRevision)
            schedule();
    });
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

void LibraryWatch::watchSheets()
{
    // The store tells every sheet's fields through one signal, which the watch follows from
    // its start: a sheet that joins the list is followed at once.
}
