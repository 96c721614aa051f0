#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

struct SheetVersion;

// What asks the main window for one of its panels, dialogs or the board: each call sets the field of the
// view state that the window (or its presenter) follows. For a view that offers such a panel
// and follows nothing itself. The application state implements it and lives as long as its
// library store.
class Panels {
public:
    // The inspector column and its tab: "prehled", "poznamky", "styl", "podklady" or "asistent".
    virtual bool showDashboard() const = 0;
    virtual void setShowDashboard(bool value) = 0;
    virtual void setInspectorTab(const QString& value) = 0;
    // The board of cards in place of the sheet list.
    virtual void setShowBoard(bool value) = 0;
    // The writing statistics.
    virtual void setShowStats(bool value) = 0;
    // The set-up of a writing sprint.
    virtual void setShowSprintSetup(bool value) = 0;
    // The goal editor of a group; none = closed.
    virtual void setEditingGoalGroup(const std::optional<QString>& value) = 0;
    // The resolver of the sheet's sync conflict; null = closed.
    virtual void setConflictSheetID(const QUuid& value) = 0;
    // The question for a version's name.
    virtual void setAskNamedVersion(bool value) = 0;
    // The saved version shown in the version preview; none = closed.
    virtual void setPreviewVersion(const std::optional<SheetVersion>& value) = 0;
    // The research file shown beside the editor; empty = none.
    virtual void setResearchURL(const QUrl& value) = 0;

protected:
    ~Panels() = default;
};
