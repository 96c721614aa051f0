/*
 * Holds a passive grab of one key combination on the X11 root window and turns its press into a
 * signal. Construction chooses the connection and the root and reads the keycode and modifier bits
 * from the keyboard's maps. Grabbing, ungrabbing and matching events all work from those same
 * values, so a change to one has to suit the others. The state is the gate for events: they are
 * examined only while it is active. A null connection marks an instance that can never grab.
 */
#include "platform/GlobalShortcut.h"

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Key symbols of the X11 protocol (keysymdef.h).
constexpr xcb_keysym_t keysymN = 0x006e;
constexpr xcb_keysym_t keysymSuperL = 0xffeb;
constexpr xcb_keysym_t keysymSuperR = 0xffec;
constexpr xcb_keysym_t keysymNumLock = 0xff7f;
// Where the keyboard's modifier map says nothing, the usual places of Super and Num Lock.
constexpr quint16 usualSuper = XCB_MOD_MASK_4;
constexpr quint16 usualNumLock = XCB_MOD_MASK_2;
// The X server's error code for a grab that another client already holds.
constexpr quint8 badAccess = 10;

// xcb allocates replies and errors with malloc and leaves freeing them to the caller.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

bool waylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

} // namespace

GlobalShortcut::GlobalShortcut(QObject* parent) : QObject(parent)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Under XWayland a root grab only sees keys typed into other X11 programs: that is no
    // system-wide key, so Wayland sessions get none.
    if (!x11 || !x11->connection() || waylandSession()) {
        m_state = State::unavailable;
        return;
    }
    m_connection = x11->connection();
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    findKeys();
    qGuiApp->installNativeEventFilter(this);
}

GlobalShortcut::GlobalShortcut(xcb_connection_t* connection, quint32 root, QObject* parent)
    : QObject(parent), m_connection(connection), m_root(root)
{
    if (!m_connection || xcb_connection_has_error(m_connection)) {
        // The null pointer makes setEnabled and release return at once, so nothing more is sent
        // over a broken connection.
        m_connection = nullptr;
        m_state = State::unavailable;
        return;
    }
    findKeys();
}

GlobalShortcut::~GlobalShortcut()
{
    release();
}

void GlobalShortcut::findKeys()
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const quint8 first = setup->min_keycode;
    // Both ends are included: keycodes 8 to 255 make 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, first, count),
                                       nullptr),
        &std::free);
    Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr),
        &std::free);
    // m_keycode stays 0 here, and setEnabled then answers `unavailable`.
    if (!mapping)
        return;
    const int perKeycode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int keysymCount = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    auto keycodesOf = [&](std::initializer_list<xcb_keysym_t> wanted) {
        QList<quint8> found;
        for (int i = 0; i < keysymCount; ++i) {
            // The symbols lie in rows, one row per keycode. With 7 symbols per keycode and 8 as
            // the first, index 350 is in row 50 and belongs to keycode 58. A key carrying a symbol
            // in several columns is listed repeatedly, which neither use of the list minds.
            if (std::find(wanted.begin(), wanted.end(), keysyms[i]) != wanted.end())
                found << quint8(first + i / perKeycode);
        }
        return found;
    };
    const QList<quint8> n = keycodesOf({keysymN});
    m_keycode = n.isEmpty() ? 0 : n.first();

    // The modifier map tells which of Mod1…Mod5 a key sets; Super and Num Lock move between
    // keyboards, so they are looked up rather than assumed.
    auto modifierOf = [&](const QList<quint8>& keys, quint16 usual) -> quint16 {
        if (!modifiers || keys.isEmpty())
            return usual;
        const int perModifier = modifiers->keycodes_per_modifier;
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(modifiers.get());
        // The map has eight rows in the order Shift, Lock, Control, Mod1 to Mod5, and the row
        // number is the bit number: a key found in row 6 sets 1 << 6 = 64, which is Mod4. A zero
        // is an unused slot.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int k = 0; k < perModifier; ++k) {
                if (map[modifier * perModifier + k] != 0 && keys.contains(map[modifier * perModifier + k]))
                    return quint16(1 << modifier);
            }
        }
        return usual;
    };
    m_modifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                  modifierOf(keycodesOf({keysymSuperL, keysymSuperR}), usualSuper);
    m_numLock = modifierOf(keycodesOf({keysymNumLock}), usualNumLock);
}

// With Num Lock on Mod2 (16) this gives 0, 2, 16 and 18. Grab and ungrab share the list, so what
// one sets the other clears.
QList<quint16> GlobalShortcut::lockCombinations() const
{
    const quint16 lock = XCB_MOD_MASK_LOCK;
    return {0, lock, m_numLock, quint16(lock | m_numLock)};
}

GlobalShortcut::State GlobalShortcut::setEnabled(bool enabled)
{
    if (!m_connection)
        return m_state;
    release();
    if (!enabled) {
        setState(State::off);
        return m_state;
    }
    if (m_keycode == 0) {
        setState(State::unavailable);
        return m_state;
    }
    // All the requests go out before the first answer is awaited, which spares a separate wait for
    // the server after each grab.
    QList<xcb_void_cookie_t> cookies;
    for (quint16 locks : lockCombinations())
        cookies << xcb_grab_key_checked(m_connection, 1, m_root, m_modifiers | locks, m_keycode,
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    bool taken = false;
    bool failed = false;
    for (const xcb_void_cookie_t& cookie : cookies) {
        Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie), &std::free);
        if (error) {
            failed = true;
            // One combination refused as held is enough for `taken`, whatever the other errors
            // are.
            taken = taken || error->error_code == badAccess;
        }
    }
    // Set even after a failure, because release() does nothing without it and some of the grabs
    // may have succeeded.
    m_grabbed = true;
    if (failed) {
        // A half-made grab would fire only with some lock states: drop all of it.
        release();
        setState(taken ? State::taken : State::unavailable);
        return m_state;
    }
    setState(State::active);
    return m_state;
}

void GlobalShortcut::release()
{
    if (!m_connection || !m_grabbed)
        return;
    // Ungrabbing a combination that another client holds leaves that client's grab alone.
    for (quint16 locks : lockCombinations())
        xcb_ungrab_key(m_connection, m_keycode, m_root, m_modifiers | locks);
    // The ungrab requests wait in xcb's output buffer until a flush, and no reply is read here
    // that would push them out.
    xcb_flush(m_connection);
    m_grabbed = false;
}

void GlobalShortcut::setState(State state)
{
    // Turning on a key that is already active grabs it anew but emits nothing.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool GlobalShortcut::handle(const void* xcbEvent)
{
    if (m_state != State::active || !xcbEvent)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit only marks an event made by SendEvent and is not part of the type.
    const quint8 type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout, so this cast serves both.
    const auto* key = static_cast<const xcb_key_press_event_t*>(xcbEvent);
    const quint16 lockMask = XCB_MOD_MASK_LOCK | m_numLock;
    // The low eight bits are the modifiers; mouse buttons sit above them. Control, Mod1 and Mod4
    // make 4 + 8 + 64 = 76, and a state of 92 with Num Lock (16) on comes down to the same 76.
    const quint16 modifiers = key->state & 0xff & ~lockMask;
    if (key->root != m_root || key->event != m_root || key->detail != m_keycode || modifiers != m_modifiers)
        return false;
    if (type == XCB_KEY_PRESS) {
        // Opening a window inside the X event dispatch would nest event loops: leave first.
        QTimer::singleShot(0, this, &GlobalShortcut::activated);
    }
    return true;
}

bool GlobalShortcut::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // The type is compared first because `message` has another layout on other platforms.
    return eventType == "xcb_generic_event_t" && handle(message);
}
