#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The icons of the program's controls. The desktop's icon theme draws them where it has the
// icon; everywhere else (a desktop without a full theme, no platform theme at all) the
// program's own drawing of the symbol does, tinted with the window's text colour, so no
// control is ever left an empty square.
namespace SymbolIcon {

// `symbol`: the design's symbol name ("xmark", "tag.fill"), which names the bundled drawing;
// `themeName`: the freedesktop icon of the same meaning ("window-close"), tried first.
QIcon icon(const QString& symbol, const QString& themeName = {});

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
