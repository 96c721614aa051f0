/*
 * Checks that the speech section shows defaults when nothing is stored and that moving the slider
 * writes to the shared settings.
 */
#include "platform/Settings.h"
#include "system/ReadAloudEngine.h"
#include "system/widgets/SpeechSettings.h"

#include <QComboBox>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

TEST(SpeechSettingsTest, AFreshSectionShowsTheDefaultCzechVoiceAtHalfSpeedAndStoresChanges)
{
    Settings& settings = Settings::instance();
    // A value left in the shared settings by another test would be shown instead of the defaults.
    settings.remove(QStringLiteral("speechVoice"));
    settings.remove(QStringLiteral("speechRate"));
    ReadAloudEngine engine(ReadAloudEngine::Output::playback);
    SpeechSettings section(engine);
    EXPECT_EQ(section.voicePicker()->currentText(), QStringLiteral("Výchozí český"));
    EXPECT_EQ(section.voicePicker()->currentData().toString(), QString());
    EXPECT_EQ(section.rateSlider()->value(), 50);

    // The slider counts hundredths, so 80 is stored as 0.8.
    section.rateSlider()->setValue(80);
    EXPECT_DOUBLE_EQ(settings.doubleValue(QStringLiteral("speechRate")), 0.8);
    EXPECT_EQ(section.rateSlider()->minimum(), 10) << "0.1 is the slowest";
    settings.remove(QStringLiteral("speechRate"));
}

} // namespace
