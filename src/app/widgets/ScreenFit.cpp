#include "app/widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

ScreenFit::ScreenFit(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ScreenFit::~ScreenFit()
{
    qApp->removeEventFilter(this);
}

QRect ScreenFit::fitted(const QRect& frame, const QSize& minimum, const QRect& available)
{
    if (!available.isValid())
        return frame;
    const int width = std::max(std::min(frame.width(), available.width()), minimum.width());
    const int height = std::max(std::min(frame.height(), available.height()), minimum.height());
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - width));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - height));
    return QRect(x, y, width, height);
}

void ScreenFit::fit(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        return;
    // Before the window manager has framed the window, its title bar is not counted yet:
    // room is kept for one.
    QMargins frame;
    if (QWindow* handle = window->windowHandle())
        frame = handle->frameMargins();
    if (frame.isNull()) {
        const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        frame = QMargins(0, titleBar, 0, 0);
    }
    const QRect available = screen->availableGeometry();
    const QRect outer = QRect(window->pos(), window->size()).marginsAdded(frame);
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(frame);
    QRect result = fitted(outer, minimum, available);
    if (result.size() != outer.size())
        window->resize(result.size().shrunkBy(frame));
    // Where the window manager places a window it was not told about, it keeps it on screen.
    if (window->testAttribute(Qt::WA_Moved) && result.topLeft() != outer.topLeft())
        window->move(result.topLeft());
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
            fit(widget);
    }
    return QObject::eventFilter(watched, event);
}
