#pragma once

#include <QObject>
#include <optional>

class QKeyEvent;

// On the Czech and Slovak keyboards (and on French, Lithuanian, …) the unshifted number row
// gives letters and signs ("+ ě š č ř ž ý á í é"), so Ctrl+Alt+1 arrives as Ctrl+Alt+"+" and
// matches no shortcut; the editor would even type the "+", as Ctrl+Alt stands for AltGr in
// Qt's text controls. As GTK and KDE programs do, a key of the number row pressed with Ctrl or
// Alt counts as its digit: the press is sent again as that digit, where the window's shortcuts
// see it, and the original press never reaches a text field. The application installs one on
// itself.
class DigitRowShortcuts : public QObject {
public:
    using QObject::QObject;

    // The digit of a key of the number row, from its scan code (an X keycode, as the xcb and
    // Wayland platforms of Qt report it: 10 is "1", 19 is "0").
    static std::optional<Qt::Key> digitOfScanCode(quint32 scanCode);
    // The digit a press stands for when it is a shortcut whose key names no digit; nothing for
    // every other press.
    static std::optional<Qt::Key> shortcutDigit(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
