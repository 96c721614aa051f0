#pragma once

#include "library/SheetTypes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Panels;
class Selection;
class SheetActions;
class LibrarySheet;
class LibraryStore;

// What the board of cards shows and what its drops and clicks do, apart from drawing: the
// header of a group, the grid's columns, the texts of a card and the moves that change the
// group's manual order. The board view only paints and forwards events; tests reach all of
// this without a display. Main thread only.
namespace BoardLogic {

// ----- the header

struct Chip {
    SheetStatus status;
    qint64 count = 0;
};

struct Header {
    QString title;   // the group's folder name
    QString summary; // "3 listy · 1 200 slov"
    // One chip per status that some shown sheet has, in status order.
    QList<Chip> chips;
    // The sheets without a status; 0 when every sheet or none lacks one (nothing is shown).
    qint64 withoutStatus = 0;
};

Header header(const QString& group, const QList<LibrarySheet*>& shown);
// The design's symbol of a status in the header's chips.
QString statusSymbol(SheetStatus status);
// The status colour; the card strip of a sheet without status uses a faint secondary colour.
QColor statusColor(SheetStatus status);

// ----- the grids

// Columns that fill a width: as many as fit at the narrowest card width, each at most the
// widest.
struct Columns {
    int count = 1;
    int width = 0;
};
inline constexpr int minimumCardWidth = 210;
inline constexpr int maximumCardWidth = 280;
inline constexpr int gridSpacing = 16;
Columns columns(int width, int spacing = gridSpacing);

// The sheets a subgroup tile counts: outside the trash, in the group or anywhere below it.
qint64 subgroupCount(const LibraryStore& library, const QString& path);
// "4 listy" for a subgroup tile.
QString subgroupCountText(qint64 count);

// ----- a card

struct CardText {
    QString text;                       // the synopsis, else the preview, else "Prázdný list"
    bool synopsis = false;              // the text is the synopsis (upright, six lines at most)
    QString statusLabel;                // empty without status
    QString words;                      // "1 234 sl."
    std::optional<double> goalProgress; // 0…1 while the sheet has a goal
    QString tags;                       // the first two tags joined by ", "
    QString toolTip;                    // the synopsis, else the title
};
CardText cardText(const LibrarySheet& sheet);
// Lines of the card's text: a synopsis shows six at most, a preview five.
int maximumLines(const CardText& text);

// ----- what the board changes

// The group's shown sheets in the author's order, the trash left out.
QList<LibrarySheet*> shownSheets(const LibraryStore& library, const QString& group);
// The shown order becomes the group's manual order and the sheet list follows it. Every drop
// does this first, whatever it carries.
void freeze(LibraryStore& library, const QString& group, const QList<LibrarySheet*>& shown);
// Dropped strings on the card of `target`: sheets from anywhere (another group, the trash)
// land directly before it, in the store's order of sheets; a drop on itself moves nothing.
void dropOnCard(LibraryStore& library, const QString& group, const QStringList& dropped,
                LibrarySheet* target);
// Dropped strings on the end tile: the group's own sheets go to the end of its order; sheets
// of other folders are left where they are.
void dropAtEnd(LibraryStore& library, const QString& group, const QStringList& dropped);
// Selects the sheet and leaves the board.
void open(Selection& selection, Panels& panels, LibrarySheet* sheet);
// A new sheet in the board's group, whatever the sidebar showed, opened in the editor.
void newSheet(Selection& selection, SheetActions& actions, Panels& panels, const QString& group);
// Saves a synopsis trimmed of blanks and line breaks; a blank one removes it.
void saveSynopsis(LibraryStore& library, LibrarySheet* sheet, const QString& text);

} // namespace BoardLogic
