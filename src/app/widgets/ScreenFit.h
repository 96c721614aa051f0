#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Keeps every window of the application inside the screen it opens on. A window whose size
// (its default, the one it was given last or the one its content asks for) is larger than
// the screen's free area is made smaller, down to its minimum size, and one placed partly
// off the screen is moved back onto it, so that its buttons can be reached on a small screen.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Follows every window of the application from now on.
    explicit ScreenFit(QObject* parent = nullptr);
    ~ScreenFit() override;

    // The frame (the window with its title bar and borders) fitted into `available`: no
    // larger than it unless the minimum size needs it, its top left corner inside it.
    static QRect fitted(const QRect& frame, const QSize& minimum, const QRect& available);
    // Fits a top-level window into the free area of its screen.
    static void fit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
