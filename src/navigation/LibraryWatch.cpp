#include "navigation/LibraryWatch.h"

#include "library/LibraryStore.h"

#include <QTimer>

LibraryWatch::LibraryWatch(LibraryStore& library, QObject* parent) : QObject(parent), m_library(library)
{
    follow(&library, &LibraryStore::sheetsChanged);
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
    QList<QUuid> ids;
    ids.reserve(m_library.sheets().size());
    for (const LibrarySheet* sheet : m_library.sheets())
        ids.append(sheet->id());
    if (ids == m_watchedIds)
        return;
    m_watchedIds = ids;
    for (const QMetaObject::Connection& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    // Every sheet, not only the shown ones: a change can bring a sheet in. One connection a
    // sheet: a library of thousands of sheets would otherwise spend its opening connecting.
    using Field = LibrarySheet::Field;
    const auto shown = [](Field field) {
        return field != Field::hasConflict && field != Field::synopsis && field != Field::aliases &&
               field != Field::inRevision;
    };
    for (LibrarySheet* sheet : m_library.sheets()) {
        m_sheetConnections << connect(sheet, &LibrarySheet::fieldChanged, this, [this, shown](Field field) {
            if (shown(field))
                schedule();
        });
    }
}
