// What the library receives once per user: the texts of the legacy store and sample sheets.

#include "library/LibraryStore.h"

#include "library/SampleSheets.h"
#include "library/SheetPaths.h"
#include "platform/FileDates.h"
#include "platform/Settings.h"

// Returns null when no sheet could be made; otherwise the sheet exists before its dates and trash
// origin are filled in.
LibrarySheet* LibraryStore::importSheet(const QString& content, const QString& groupPath,
                                        const QDateTime& created, const QDateTime& updated)
{
    LibrarySheet* sheet = newSheet(groupPath, content, false);
    if (!sheet)
        return nullptr;
    const QString path = url(sheet->relPath());
    // An invalid date is skipped, leaving what `newSheet` gave; a valid one goes to both the file
    // and the sheet in memory, so the two agree.
    if (created.isValid()) {
        FileDates::setCreated(path, created);
        sheet->setCreatedAt(created);
    }
    if (updated.isValid()) {
        FileDates::setModified(path, updated);
        sheet->setUpdatedAt(updated);
    }
    // A sheet imported straight into the trash has no earlier place, so one is recorded: a file
    // named a.md gets “Doručené/a.md”.
    if (sheet->trashed()) {
        const QString original = QStringLiteral("Doručené/") + SheetPaths::fileNameOf(sheet->relPath());
        updateMeta(sheet, [&](SheetMeta& entry) { entry.originalPath = original; });
    }
    return sheet;
}

void LibraryStore::seedIfNeeded()
{
    Settings& settings = Settings::instance();
    const QString seededKey = QStringLiteral("seeded");
    if (settings.boolValue(seededKey))
        return;
    // Set first: the samples are offered once, even when writing them fails.
    settings.setValue(seededKey, true);
    // A library that already has sheets gets no samples, and since the flag is already set,
    // emptying it later brings none either.
    if (!m_sheets.isEmpty())
        return;
    newSheet(SampleSheets::welcomeGroup, SampleSheets::welcome(), true);
    ensureGroup(SampleSheets::blogGroup);
    // The word goal needs a sheet to hang on, so it is skipped when the chapter could not be made.
    if (LibrarySheet* chapter = newSheet(SampleSheets::chapterGroup, SampleSheets::chapter(), false))
        setGoal(chapter, GoalKind::words, SampleSheets::chapterGoalWords);
    reload();
}
