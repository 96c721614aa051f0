#pragma once

#include <QString>

class QFont;
class QWidget;

// Window managers cut a dialog's title to the dialog's width ("Přejm…kupinu"). A dialog whose
// content is narrow is made wide enough for its whole title, with room for the title bar's
// buttons.
namespace DialogTitle {

// The width a window needs to show `title` in full in a title bar drawn with `font`.
int widthFor(const QString& title, const QFont& font);
// Raises the window's minimum width to that of its current title.
void fit(QWidget* window);

} // namespace DialogTitle
