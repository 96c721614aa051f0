#pragma once

#include "editor/ThemeColor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The editor's colour themes: the fixed colours of the editor, the built-in themes and the
// palette a theme id stands for. Built-in palettes are made anew from constants on each
// call; custom themes come from CustomTheme's in-memory list, so a saved change shows at
// the next draw.
namespace Theme {

struct Palette {
    ThemeColor background;
    ThemeColor text;
    ThemeColor secondary;
    ThemeColor markup;
    // The appearance the themed views are forced into; none means they follow the system.
    std::optional<Appearance> appearance;
    ThemeColor accent;

    // The appearance the palette's colours are drawn under when the system shows `system`.
    Appearance effectiveAppearance(Appearance system) const { return appearance.value_or(system); }
    bool operator==(const Palette&) const = default;
};

struct Entry {
    QString id;
    QString name;
    bool operator==(const Entry&) const = default;
};

ThemeColor accent();
ThemeColor code();
ThemeColor paper();
ThemeColor contrastBackground();
ThemeColor contrastText();

// The six built-in themes, in the order they are offered ("auto" first, "contrast" last).
QList<Entry> builtinThemes();

// Never fails: an unknown id (and a custom id whose theme is gone) gives the automatic palette.
Palette palette(const QString& id);
// Whether `id` names a custom theme, whose colours may change while the id stays.
bool isCustom(const QString& id);

// The built-in themes followed by the custom themes in stored order.
QList<Entry> themes();

// The installed members of the fixed list of editor font families, in the list's order.
QStringList fontFamilies();
// The same filter over a given set of installed families (for a display-free check).
QStringList fontFamilies(const QStringList& installed);

// The two main-window columns that can take the editor theme's colours.
enum class Column { Sidebar, List };

struct ColumnLook {
    QColor background;
    Appearance scheme;
};

// How a column looks in the theme `id`: its paper shaded slightly towards its text (the
// sidebar more than the list), in the theme's own scheme. None when the column keeps the
// desktop's look: with `themeWholeWindow` off, or for a theme that follows the system.
std::optional<ColumnLook> columnLook(const QString& id, Column column, bool themeWholeWindow);
// The same for the settings "editorTheme" and "themeWholeWindow".
std::optional<ColumnLook> columnLook(Column column);

// The appearance the desktop currently shows, judged from the application palette's window
// colour; light without a GUI application.
Appearance systemAppearance();

} // namespace Theme
