/*
 * Checks that the appearance setting picks the light or dark palette whatever the system's scheme
 * is, and that a followed change reaches the application palette at once.
 */
#include "shell/Appearance.h"

#include "platform/Settings.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(AppearanceTest, ExplicitChoiceAgainstEachSystemScheme)
{
    const QPalette light = Appearance::lightPalette();
    const QPalette dark = Appearance::darkPalette();
    EXPECT_FALSE(Appearance::isDark(light));
    EXPECT_TRUE(Appearance::isDark(dark));
    for (const QPalette& system : {light, dark}) {
        EXPECT_TRUE(Appearance::isDark(Appearance::palette(QStringLiteral("dark"), system)));
        EXPECT_FALSE(Appearance::isDark(Appearance::palette(QStringLiteral("light"), system)));
        // Only the exact lower-case words force a scheme; "Dark" with a capital follows the
        // system.
        for (const char* follows : {"system", "", "Dark"})
            EXPECT_EQ(Appearance::palette(QString::fromLatin1(follows), system), system) << follows;
    }
}

TEST(AppearanceTest, FollowsTheSettingAtOnce)
{
    const QPalette before = QGuiApplication::palette();
    {
        Appearance appearance;
        appearance.follow();
        const bool systemDark = Appearance::isDark(appearance.systemPalette());
        // The opposite of the system's scheme is chosen, so the change is visible on a light and a
        // dark desktop alike.
        Settings::instance().setValue(QStringLiteral("appearance"), systemDark ? "light" : "dark");
        EXPECT_NE(Appearance::isDark(QGuiApplication::palette()), systemDark);
        Settings::instance().setValue(QStringLiteral("appearance"), "system");
        EXPECT_EQ(Appearance::isDark(QGuiApplication::palette()), systemDark);
        Settings::instance().remove(QStringLiteral("appearance"));
    }
    // The application palette is shared by the process; it is put back after the block has ended
    // the object that was following the setting.
    QGuiApplication::setPalette(before);
}

} // namespace
