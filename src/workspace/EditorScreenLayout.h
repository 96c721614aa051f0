#pragma once

#include <QString>
#include <optional>

class AppState;
class LibrarySheet;

// What the editor screen shows for a sheet (or none) and the state around it: which content
// fills the area, which layers lie over the editor and which toolbar controls and menu
// entries are offered. Derived anew from the observed values on every change; the screen
// keeps nothing of its own.
struct EditorScreenLayout {
    enum class Content { Composite, Board, Locked, Sheet, Empty };

    struct Inputs {
        bool hasSheet = false;
        bool sealed = false;
        bool trashed = false;
        bool inRevision = false;
        bool hasConflict = false;
        bool favorite = false;
        bool composing = false; // a group is edited as one text
        bool showBoard = false;
        bool sheetOnBoard = false; // the sheet is one of the board's cards
        bool showPreview = false;
        bool focusMode = false;
        bool showOutline = false; // the setting
        bool sprintRunning = false;

        // The values of the state and the sheet as they are now.
        static Inputs of(const AppState& state, const LibrarySheet* sheet, bool showOutline);
    };

    Content content = Content::Empty;

    // Layers of the sheet, back to front.
    bool outline = false;
    bool preview = false;
    bool revisionPill = false;
    bool conflictBanner = false;
    bool trashPill = false;

    // Toolbar.
    bool wordCountPill = false;
    bool sprintItem = false;
    bool sheetControls = false; // preview and focus toggles, export menu

    // The menu of further actions.
    bool favoriteEntry = false;
    bool favoriteRemoves = false; // "Odebrat z oblíbených" rather than "Přidat do oblíbených"
    bool typographyEntry = false;
    bool typographyEnabled = false;
    bool sprintEntryEnabled = true;

    static EditorScreenLayout of(const Inputs& inputs);

    // The narrowest text column still comfortable to read, in widths of the body font; the
    // outline rail gives way rather than squeeze the text below it (with the column's insets).
    static constexpr double readableColumnFontWidths = 20;
    static bool outlineFits(double pageWidth, double railWidth, double fontSize);

    bool operator==(const EditorScreenLayout&) const = default;
};
