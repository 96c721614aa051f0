#include "shell/widgets/DigitRowShortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

constexpr quint32 firstDigitKeycode = 10; // "1"
constexpr quint32 zeroKeycode = 19;       // "0", at the row's end

} // namespace

std::optional<Qt::Key> DigitRowShortcuts::digitOfScanCode(quint32 scanCode)
{
    if (scanCode < firstDigitKeycode || scanCode > zeroKeycode)
        return std::nullopt;
    if (scanCode == zeroKeycode)
        return Qt::Key_0;
    return Qt::Key(Qt::Key_1 + int(scanCode - firstDigitKeycode));
}

std::optional<Qt::Key> DigitRowShortcuts::shortcutDigit(const QKeyEvent& event)
{
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        (event.modifiers() & Qt::KeypadModifier))
        return std::nullopt;
    const std::optional<Qt::Key> digit = digitOfScanCode(event.nativeScanCode());
    if (!digit || event.key() == *digit)
        return std::nullopt;
    return digit;
}

bool DigitRowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<Qt::Key> digit = shortcutDigit(*key);
    if (!digit)
        return QObject::eventFilter(watched, event);
    // Sent, not spontaneous: Qt offers it to the shortcuts first, as it does a recorded key.
    // It carries no text, so a field that no shortcut served types nothing, and no scan code,
    // so it does not come back here.
    QKeyEvent asDigit(QEvent::KeyPress, *digit, key->modifiers(), QString(), key->isAutoRepeat(),
                      ushort(key->count()));
    QCoreApplication::sendEvent(watched, &asDigit);
    return true;
}
