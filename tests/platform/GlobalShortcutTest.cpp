#include "platform/GlobalShortcut.h"
#include "platform/XServer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using State = GlobalShortcut::State;

// The N key of Xvfb's default keyboard, as another program would grab it by hand.
quint8 keycodeOfN(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    quint8 found = 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapping) && !found; ++i) {
        if (keysyms[i] == 0x006e)
            found = quint8(setup->min_keycode + i / mapping->keysyms_per_keycode);
    }
    std::free(mapping);
    return found;
}

constexpr quint16 ctrlAltSuper = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

bool grabByHand(xcb_connection_t* connection, quint16 modifiers)
{
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(connection, 1, XServer::root(connection), modifiers, keycodeOfN(connection),
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    std::free(error);
    return !error;
}

class GlobalShortcutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.ok())
            GTEST_SKIP() << "Xvfb or xdotool missing";
        ours = server.connect();
        other = server.connect();
    }

    // Presses the keys and counts the announcements that follow.
    int press(GlobalShortcut& shortcut, const QString& keys)
    {
        QSignalSpy announced(&shortcut, &GlobalShortcut::activated);
        EXPECT_TRUE(server.xdotool({QStringLiteral("key"), keys}));
        XServer::deliver(ours, [&](const void* event) { shortcut.handle(event); });
        return int(announced.count());
    }

    XServer server;
    xcb_connection_t* ours = nullptr;
    xcb_connection_t* other = nullptr;
};

} // namespace

TEST_F(GlobalShortcutTest, OnlyCtrlAltSuperNIsAnnouncedWhateverTheLockKeys)
{
    GlobalShortcut shortcut(ours, XServer::root(ours));
    ASSERT_EQ(shortcut.setEnabled(true), State::active);
    const struct {
        const char* locks; // toggled before the press, left on
        const char* keys;
        int announced;
    } cases[] = {
        {"", "ctrl+alt+super+n", 1},
        {"", "ctrl+alt+n", 0},
        {"", "ctrl+super+n", 0},
        {"", "ctrl+alt+super+m", 0},
        {"", "shift+ctrl+alt+super+n", 0},
        {"Caps_Lock", "ctrl+alt+super+n", 1},
        {"Num_Lock", "ctrl+alt+super+n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locks) + " " + c.keys);
        if (*c.locks) {
            ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QString::fromLatin1(c.locks)}));
        }
        EXPECT_EQ(press(shortcut, QString::fromLatin1(c.keys)), c.announced);
    }
}

TEST_F(GlobalShortcutTest, ThePressIsAnnouncedAfterItsEventNotInsideIt)
{
    GlobalShortcut shortcut(ours, XServer::root(ours));
    ASSERT_EQ(shortcut.setEnabled(true), State::active);
    QSignalSpy announced(&shortcut, &GlobalShortcut::activated);
    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+n")}));
    int consumed = 0;
    std::free(xcb_get_input_focus_reply(ours, xcb_get_input_focus(ours), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(ours)) {
        consumed += shortcut.handle(event) ? 1 : 0;
        std::free(event);
    }
    EXPECT_GT(consumed, 0);
    EXPECT_EQ(announced.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(GlobalShortcutTest, AKeyAnotherProgramHoldsIsTakenAndNothingOfItIsKept)
{
    // The other program holds only the Num Lock form: a partial grab of ours would fire
    // without Num Lock and stay silent with it.
    ASSERT_TRUE(grabByHand(other, ctrlAltSuper | XCB_MOD_MASK_2));
    GlobalShortcut shortcut(ours, XServer::root(ours));
    QSignalSpy changes(&shortcut, &GlobalShortcut::stateChanged);
    EXPECT_EQ(shortcut.setEnabled(true), State::taken);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(press(shortcut, QStringLiteral("ctrl+alt+super+n")), 0);
    EXPECT_TRUE(grabByHand(other, ctrlAltSuper)) << "the forms we did get were kept";

    // Once the other program lets go, turning the key on again gets it.
    xcb_ungrab_key(other, XCB_GRAB_ANY, XServer::root(other), XCB_MOD_MASK_ANY);
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    EXPECT_EQ(shortcut.setEnabled(true), State::active);
    EXPECT_EQ(press(shortcut, QStringLiteral("ctrl+alt+super+n")), 1);
}

TEST_F(GlobalShortcutTest, TurningOffAndOnLeavesOneGrabAndOffLeavesNone)
{
    GlobalShortcut shortcut(ours, XServer::root(ours));
    shortcut.setEnabled(true);
    shortcut.setEnabled(false);
    EXPECT_EQ(shortcut.state(), State::off);
    EXPECT_EQ(press(shortcut, QStringLiteral("ctrl+alt+super+n")), 0);
    ASSERT_EQ(shortcut.setEnabled(true), State::active);
    ASSERT_EQ(shortcut.setEnabled(true), State::active);
    EXPECT_EQ(press(shortcut, QStringLiteral("ctrl+alt+super+n")), 1);

    shortcut.setEnabled(false);
    for (int locks : {0, int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2), XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2}) {
        SCOPED_TRACE(locks);
        EXPECT_TRUE(grabByHand(other, quint16(ctrlAltSuper | locks)));
    }
}

TEST(GlobalShortcut, WithoutAnX11DisplayNothingIsGrabbed)
{
    // The tests run offscreen, as a Wayland session would give no X11 connection either.
    GlobalShortcut shortcut;
    EXPECT_EQ(shortcut.state(), State::unavailable);
    EXPECT_EQ(shortcut.setEnabled(true), State::unavailable);
}
