#pragma once

#include "editor/ThemeColor.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The few type and colour choices the style views share: smaller or larger type for headings
// and captions, quieter labels, and whether a view is drawn light or dark.
namespace StyleLook {

QFont scaled(const QFont& base, double factor, QFont::Weight weight = QFont::Normal);
// A label in the secondary text colour.
QLabel* secondaryLabel(const QString& text, QWidget* parent);
Appearance appearanceOf(const QWidget* widget);

} // namespace StyleLook
