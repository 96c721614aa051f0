#pragma once

#include "shell/SidebarItem.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class LibrarySheet;
class QObject;

// What the user has selected: the sidebar item, the sheets in the main editor and the pane
// beside it, and the search text of the sheet list. The application state implements it and
// lives as long as its library store.
class Selection {
public:
    // What the sidebar selects; the sheet list shows its sheets.
    virtual std::optional<SidebarItem> sidebar() const = 0;
    virtual void setSidebar(const std::optional<SidebarItem>& item) = 0;

    // The run-time id of the sheet in the main editor; null = none.
    virtual QUuid selectedSheetID() const = 0;
    virtual void setSelectedSheetID(const QUuid& id) = 0;
    // Sheet in the secondary editor pane; null = no pane.
    virtual QUuid secondarySheetID() const = 0;
    virtual void setSecondarySheetID(const QUuid& id) = 0;

    // The sheets of `selectedSheetID` and `secondarySheetID`, looked up on every call.
    virtual LibrarySheet* currentSheet() const = 0;
    virtual LibrarySheet* secondarySheet() const = 0;

    virtual QString searchText() const = 0;
    virtual void setSearchText(const QString& text) = 0;

    // The group that commands acting on a whole book work on: the selected group, else the
    // folder of the current sheet outside the trash and the root.
    virtual std::optional<QString> bookGroup() const = 0;

    // What of the selection a view can follow.
    enum class Part { sidebar, selectedSheet, secondarySheet, searchText };
    // Calls `changed` after every change of `part` (of the sidebar item and the selected sheet:
    // after every assignment), on `context`'s thread until `context` is destroyed.
    virtual void followSelection(Part part, QObject* context, const std::function<void()>& changed) = 0;

protected:
    ~Selection() = default;
};
