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
    for (const QMetaObject::Connection& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    // Every sheet, not only the shown ones: a change can bring a sheet in.
    for (LibrarySheet* sheet : m_library.sheets()) {
        for (auto signal :
             {&LibrarySheet::relPathChanged, &LibrarySheet::contentChanged, &LibrarySheet::createdAtChanged,
              &LibrarySheet::updatedAtChanged, &LibrarySheet::favoriteChanged, &LibrarySheet::goalKindChanged,
              &LibrarySheet::goalTargetChanged, &LibrarySheet::trashedChanged, &LibrarySheet::tagsChanged,
              &LibrarySheet::hasNotesChanged, &LibrarySheet::statusChanged, &LibrarySheet::entityKindChanged,
              &LibrarySheet::editedByChanged, &LibrarySheet::textStatsChanged,
              &LibrarySheet::encryptedChanged, &LibrarySheet::sealedChanged})
            m_sheetConnections << connect(sheet, signal, this, &LibraryWatch::schedule);
    }
}
