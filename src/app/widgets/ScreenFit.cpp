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

namespace {

// Set on a window shown before its frame was known: it is fitted again once the window
// manager has framed it.
const char* const unframed = "screenFitUnframed";

QMargins knownFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

void ScreenFit::fit(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        return;
    // Before the window manager has framed the window, its title bar is not counted yet:
    // room is kept for one, and the window is fitted again with its real frame.
    QMargins frame = knownFrame(window);
    const bool framed = !frame.isNull();
    if (!framed) {
        const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        frame = QMargins(0, titleBar, 0, 0);
        window->setProperty(unframed, true);
    }
    const QRect available = screen->availableGeometry();
    // A framed window's position is its frame's.
    const QRect outer =
        framed ? window->frameGeometry() : QRect(window->pos(), window->size()).marginsAdded(frame);
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(frame);
    QRect result = fitted(outer, minimum, available);
    if (result.size() != outer.size())
        window->resize(result.size().shrunkBy(frame));
    // Where the window manager places a window it was not told about, it keeps it on screen;
    // once framed, the window's place is the one the manager chose, and it is moved from there.
    if ((framed || window->testAttribute(Qt::WA_Moved)) && result.topLeft() != outer.topLeft())
        window->move(result.topLeft());
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            widget->setProperty(unframed, false);
            fit(widget);
        }
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
               watched->isWidgetType()) {
        // The window manager frames a new window by moving it into the frame: the frame's
        // margins are known from then on.
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->property(unframed).toBool() && !knownFrame(widget).isNull() &&
            !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            widget->setProperty(unframed, false);
            fit(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
