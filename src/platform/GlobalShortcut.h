#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

struct xcb_connection_t;

// The system-wide key Ctrl+Alt+Super+N on an X11 display: a passive key grab on the root
// window, so the key reaches Vellora whichever program has the focus. One grab per instance.
//
// The grab is made for every state of Caps Lock and Num Lock as well (X11 counts them as
// modifiers), and a grab another client already holds is reported as `taken`, never as done.
// On Wayland, or on any platform that is not X11 (offscreen tests), nothing can be grabbed and
// the state is `unavailable`. The press is announced from the event loop after its event has
// been handled, never inside the X event dispatch.
//
// The application's instance uses Qt's own X11 connection and a native event filter; a caller
// that owns another connection (tests) hands its events to `handle`.
class GlobalShortcut : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    enum class State { off, active, taken, unavailable };
    Q_ENUM(State)

    // The application's X11 connection, when it has one and the session is not Wayland.
    explicit GlobalShortcut(QObject* parent = nullptr);
    // A connection the caller reads; `root` is the window to grab on.
    GlobalShortcut(xcb_connection_t* connection, quint32 root, QObject* parent = nullptr);
    ~GlobalShortcut() override;

    // Grabs or releases the key; turning it on again first drops the previous grab.
    State setEnabled(bool enabled);
    State state() const { return m_state; }

    // True when the event is the key's press or release on the grabbed root (it is consumed).
    bool handle(const void* xcbEvent);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();
    void stateChanged(GlobalShortcut::State state);

private:
    void findKeys();
    void release();
    void setState(State state);
    QList<quint16> lockCombinations() const;

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint8 m_keycode = 0;    // the N key; 0 when the keyboard has none
    quint16 m_modifiers = 0; // Control, Mod1 (Alt) and the modifier that holds Super
    quint16 m_numLock = 0;   // the modifier that holds Num Lock
    bool m_grabbed = false;
    State m_state = State::off;
};
