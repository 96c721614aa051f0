#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QWidget;

// The icons of the program's controls. The program's own drawing of a symbol comes first: it is
// drawn in the text colour of the moment it is shown (the window's, or the palette of the widget
// it is made for), so it reads on a light and on a dark theme alike. A symbol the program does
// not carry comes from the desktop's icon theme; with neither, the icon is empty.
namespace SymbolIcon {

// `symbol`: the design's symbol name ("xmark", "tag.fill"), which names the bundled drawing;
// `themeName`: the freedesktop icon of the same meaning ("window-close"), the fallback;
// `owner`: the widget whose text colour the drawing takes (a column with a theme of its own);
// without one, the application's.
QIcon icon(const QString& symbol, const QString& themeName = {}, const QWidget* owner = nullptr);

// The program's own drawing of the symbol in one colour (a bar's text colour, which a dark
// theme turns light); an empty icon without a drawing.
QIcon drawn(const QString& symbol, const QColor& color);

// Whether the program carries its own drawing of the symbol.
bool isBundled(const QString& symbol);
// The resource of the program's drawing of the symbol; empty without one.
QString resourcePath(const QString& symbol);

// The application's own icon (the tray's), from the theme or from the program.
QIcon applicationIcon();

} // namespace SymbolIcon
