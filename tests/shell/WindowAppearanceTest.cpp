/*
 * Checks how the appearance setting turns into a light or dark palette, first as a plain function
 * of choice and system palette, then through an object that follows the setting and changes the
 * application's palette. Both the setting and that palette are shared by the process, so the
 * second test puts them back.
 */
#include "shell/WindowAppearance.h"

#include "platform/Settings.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(AppearanceTest, ExplicitChoiceAgainstEachSystemScheme)
{
    const QPalette light = WindowAppearance::lightPalette();
    const QPalette dark = WindowAppearance::darkPalette();
    EXPECT_FALSE(WindowAppearance::isDark(light));
    EXPECT_TRUE(WindowAppearance::isDark(dark));
    for (const QPalette& system : {light, dark}) {
        EXPECT_TRUE(WindowAppearance::isDark(WindowAppearance::palette(QStringLiteral("dark"), system)));
        EXPECT_FALSE(WindowAppearance::isDark(WindowAppearance::palette(QStringLiteral("light"), system)));
        // The match is exact: "Dark" with a capital is not the choice "dark" and leaves the system
        // palette unchanged.
        for (const char* follows : {"system", "", "Dark"})
            EXPECT_EQ(WindowAppearance::palette(QString::fromLatin1(follows), system), system) << follows;
    }
}

TEST(AppearanceTest, FollowsTheSettingAtOnce)
{
    const QPalette before = QGuiApplication::palette();
    {
        WindowAppearance appearance;
        appearance.follow();
        const bool systemDark = WindowAppearance::isDark(appearance.systemPalette());
        // Picks the opposite of the system's scheme, so that a change is visible on light and dark
        // systems alike.
        Settings::instance().setValue(QStringLiteral("appearance"), systemDark ? "light" : "dark");
        EXPECT_NE(WindowAppearance::isDark(QGuiApplication::palette()), systemDark);
        Settings::instance().setValue(QStringLiteral("appearance"), "system");
        EXPECT_EQ(WindowAppearance::isDark(QGuiApplication::palette()), systemDark);
        Settings::instance().remove(QStringLiteral("appearance"));
    }
    // Restored after the block, when the following object is gone and can no longer react.
    QGuiApplication::setPalette(before);
}

} // namespace
