#pragma once

#include <QList>
#include <QStringList>

class LibrarySheet;

// The actions on sheets and groups that also move the selection with them. They neither throw
// nor answer: without their subject (no current sheet, a sheet in the trash) they do nothing,
// and a refusal or a failure is one sentence in the store's error message. The application
// state implements them and lives as long as its library store.
class SheetActions {
public:
    // A new empty sheet in the selected group, else in the inbox; it is selected. Shown
    // favourites make it a favourite; shown trash gives way to all sheets.
    virtual void newSheet() = 0;
    // The same with the template's text filled in for today; never a favourite.
    virtual void newSheetFromTemplate(const QString& templatePath) = 0;
    // The sidebar follows a renamed group and leaves any group for all sheets on a delete.
    virtual void renameGroup(const QString& groupPath, const QString& newName) = 0;
    virtual void deleteGroup(const QString& groupPath) = 0;
    // Sheets named by their run-time ids (as dragged); texts that name no sheet are skipped.
    virtual void move(const QStringList& ids, const QString& groupPath) = 0;
    virtual void toggleFavorite(LibrarySheet* sheet) = 0;
    // A selected sheet is deselected first, which saves it under its final name.
    virtual void trash(LibrarySheet* sheet) = 0;
    virtual void deleteForever(LibrarySheet* sheet) = 0;
    // Asks nothing: the view that offers it confirms.
    virtual void emptyTrash() = 0;
    // Puts the dropped sheets before the target, in its group, after freezing its order.
    virtual void reorder(const QStringList& ids, LibrarySheet* target) = 0;
    // The list's current order of the group's own sheets becomes its manual order and the
    // list switches to manual order; nothing while it already shows manual order.
    virtual void freezeOrder(const QString& groupPath) = 0;
    // Keeps the current sheet's text as a version.
    virtual void saveVersion() = 0;
    // Cuts the sheet at the caret: the text after it becomes a new sheet right after it in the
    // group's manual order, which is selected.
    virtual void splitSheet(LibrarySheet* sheet, qsizetype at) = 0;
    // Appends the next sheet of the current sheet's group to it and trashes that sheet.
    virtual void joinNext() = 0;

protected:
    ~SheetActions() = default;
};
