#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>

class LibrarySheet;
class QPainter;
class QPalette;

// The face of one sheet on the board: a status strip, the title, the synopsis or the text's
// beginning and a footer of status, words, goal and tags, on a rounded card. It only draws;
// the board owns the clicks, drags and menus and says whether the card is selected or a drag
// hovers over it. Drawn anew on every paint, so it always shows the sheet as it is.
class BoardCard {
public:
    BoardCard(const LibrarySheet& sheet, bool selected, bool dropTargeted);

    static constexpr int minimumHeight = 150;
    static constexpr int maximumHeight = 190;
    static constexpr int radius = 10;

    // The height the card wants at a width, within the two bounds.
    int height(int width, const QFont& base) const;
    // Draws into `rect`; the drop marker stands in the gap before the card.
    void paint(QPainter& painter, const QRect& rect, const QPalette& palette, const QColor& accent) const;

    // The lines a text takes at a width, at most `maximum`; the last one shown ends in "…"
    // when text is left over.
    static QStringList clampedLines(const QString& text, const QFont& font, int width, int maximum);

    // The fonts of the card's parts, from the widget's font.
    static QFont titleFont(const QFont& base);
    static QFont textFont(const QFont& base, bool synopsis);
    static QFont footerFont(const QFont& base);

private:
    const LibrarySheet& m_sheet;
    bool m_selected;
    bool m_dropTargeted;
};
