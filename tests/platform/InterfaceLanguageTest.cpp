#include <gtest/gtest.h>

#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

namespace {

class InterfaceLanguageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Settings::instance().remove(InterfaceLanguage::settingsKey());
        Settings::instance().remove(QStringLiteral("AppleLanguages"));
    }
};

} // namespace

TEST_F(InterfaceLanguageTest, UserChoiceInTheSettingsWins)
{
    Settings& settings = Settings::instance();
    settings.setValue(InterfaceLanguage::settingsKey(), QStringList{QStringLiteral("cs")});
    EXPECT_EQ(InterfaceLanguage::uiLanguage(), QStringLiteral("cs"));
    settings.setValue(InterfaceLanguage::settingsKey(), QStringList{QStringLiteral("sk-SK")});
    EXPECT_EQ(InterfaceLanguage::uiLanguage(), QStringLiteral("sk"));
    EXPECT_EQ(TextTools::uiLocale().name(), QStringLiteral("sk_SK"));
    // Without a choice the system's preferred languages decide.
    settings.remove(InterfaceLanguage::settingsKey());
    EXPECT_EQ(InterfaceLanguage::uiLanguage(), TextTools::uiLanguage(QLocale::system().uiLanguages()));
}

TEST_F(InterfaceLanguageTest, TheChoiceOfAnEarlierVersionMovesToTheProgramsOwnKey)
{
    Settings& settings = Settings::instance();
    settings.setValue(InterfaceLanguage::settingsKey(), QStringList{QStringLiteral("cs")});
    settings.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en")});
    EXPECT_EQ(InterfaceLanguage::uiLanguage(), QStringLiteral("en"));
    EXPECT_FALSE(settings.isStored(QStringLiteral("AppleLanguages")));
    EXPECT_EQ(settings.stringListValue(InterfaceLanguage::settingsKey()), QStringList{QStringLiteral("en")});
    EXPECT_EQ(InterfaceLanguage::uiLanguage(), QStringLiteral("en"));
}
