#pragma once

#include "editor/Theme.h"

#include <QObject>

class QWidget;

// Paints one column of the main window (the sidebar or the sheet list) in the editor theme's
// colours while the setting "themeWholeWindow" asks for it: the theme's paper shaded towards
// its text behind everything in the column, and the theme's light or dark scheme for the
// column's text and controls. With the setting off, or for a theme that follows the system,
// the column shows the window's own colours. Follows the settings as they change.
class ThemedColumn : public QObject {
    Q_OBJECT
public:
    // `edge`: the splitter handle after the column, painted with it.
    ThemedColumn(QWidget* column, Theme::Column kind, QWidget* edge = nullptr);

    void apply();

private:
    QWidget* m_column;
    QWidget* m_edge;
    Theme::Column m_kind;
};
