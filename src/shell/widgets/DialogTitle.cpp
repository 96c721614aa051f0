#include "shell/widgets/DialogTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace {

// The close button and the margins of a title bar; title fonts are often a little larger
// and bolder than the dialog's own, hence the factor.
constexpr int titleBarExtra = 140;
constexpr double titleFontFactor = 1.2;

} // namespace

namespace DialogTitle {

int widthFor(const QString& title, const QFont& font)
{
    return int(QFontMetrics(font).horizontalAdvance(title) * titleFontFactor) + titleBarExtra;
}

void fit(QWidget* window)
{
    // The window manager draws the title with its own font; the title-bar font Qt knows of is
    // the closest guess, and the widget's font the fallback.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (font.pointSizeF() < window->font().pointSizeF())
        font = window->font();
    window->setMinimumWidth(std::max(window->minimumWidth(), widthFor(window->windowTitle(), font)));
}

} // namespace DialogTitle
