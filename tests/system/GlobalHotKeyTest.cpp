/*
 * Checks a system-wide key grab on an X server of the test's own, with two client connections: one
 * carries the hot key under test, the other plays a foreign program after the same key. A press is
 * made with xdotool, then the events waiting on the first connection are handed to the shortcut by
 * the test. The stored setting decides whether the key is grabbed, so it is removed before and
 * after each fixture test.
 */
#include "system/GlobalHotKey.h"
#include "platform/Settings.h"
#include "platform/XServer.h"
#include "system/widgets/GlobalHotKeySettings.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using State = GlobalShortcut::State;

class GlobalHotKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::instance().remove(GlobalHotKey::settingKey);
        if (!server.ok())
            GTEST_SKIP() << "Xvfb or xdotool missing";
        ours = server.connect();
        other = server.connect();
    }
    void TearDown() override { Settings::instance().remove(GlobalHotKey::settingKey); }

    std::unique_ptr<GlobalShortcut> shortcutOn(xcb_connection_t* connection)
    {
        auto shortcut = std::make_unique<GlobalShortcut>(connection, XServer::root(connection));
        // Ownership leaves with the return, so this raw pointer is kept to feed events in. It is
        // good only while the hot key that took the shortcut lives, and pressKey needs shortcutOn
        // to have run first.
        handed = shortcut.get();
        return shortcut;
    }

    void pressKey()
    {
        ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+n")}));
        XServer::deliver(ours, [this](const void* event) { handed->handle(event); });
    }

    XServer server;
    xcb_connection_t* ours = nullptr;
    xcb_connection_t* other = nullptr;
    GlobalShortcut* handed = nullptr;
};

} // namespace

TEST_F(GlobalHotKeyTest, WithTheSettingAbsentTheKeyOpensQuickCaptureOncePerPress)
{
    int opened = 0;
    GlobalHotKey hotKey(shortcutOn(ours), [&] { ++opened; });
    EXPECT_EQ(hotKey.state(), State::active);
    pressKey();
    EXPECT_EQ(opened, 1);
    pressKey();
    EXPECT_EQ(opened, 2);
}

TEST_F(GlobalHotKeyTest, TheSettingTurnsTheGrabOffAndOnLive)
{
    Settings::instance().setValue(GlobalHotKey::settingKey, false);
    int opened = 0;
    GlobalHotKey hotKey(shortcutOn(ours), [&] { ++opened; });
    EXPECT_EQ(hotKey.state(), State::off);
    // X gives a key grab to one client at a time, so the second connection gets the key only if
    // the first holds nothing. The probe lets go before the setting comes on, or the hot key would
    // find the key taken.
    GlobalShortcut probe(other, XServer::root(other));
    EXPECT_EQ(probe.setEnabled(true), State::active) << "off grabs nothing";
    probe.setEnabled(false);

    Settings::instance().setValue(GlobalHotKey::settingKey, true);
    Settings::instance().setValue(GlobalHotKey::settingKey, false);
    Settings::instance().setValue(GlobalHotKey::settingKey, true);
    EXPECT_EQ(hotKey.state(), State::active);
    pressKey();
    EXPECT_EQ(opened, 1);
}

TEST_F(GlobalHotKeyTest, TheSettingsRowSaysWhenAnotherProgramHoldsTheKey)
{
    // The holder grabs first because the hot key tries for the key as it is constructed.
    GlobalShortcut holder(other, XServer::root(other));
    ASSERT_EQ(holder.setEnabled(true), State::active);
    GlobalHotKey hotKey(shortcutOn(ours), [] {});
    GlobalHotKeySettings row(&hotKey);
    EXPECT_EQ(hotKey.state(), State::taken);
    EXPECT_FALSE(row.toggle()->isHidden());
    EXPECT_TRUE(row.toggle()->isChecked()) << "the setting still reads on";
    EXPECT_EQ(row.status()->text(), GlobalHotKeySettings::takenText());
    EXPECT_FALSE(row.status()->isHidden());

    // Once it is free, switching off and on again in the row gets it.
    holder.setEnabled(false);
    // The switch already reads on, so checking it alone would change nothing and start no new
    // attempt; it has to pass through off.
    row.toggle()->setChecked(false);
    row.toggle()->setChecked(true);
    EXPECT_EQ(hotKey.state(), State::active);
    EXPECT_TRUE(row.status()->isHidden());
}

TEST(GlobalHotKeySettingsTest, WithoutAGlobalKeyTheSwitchIsNotOfferedAndTheReasonIsShown)
{
    GlobalHotKeySettings row(nullptr);
    EXPECT_TRUE(row.toggle()->isHidden());
    EXPECT_EQ(row.status()->text(), GlobalHotKeySettings::unavailableText());
    EXPECT_FALSE(row.status()->isHidden());
}
