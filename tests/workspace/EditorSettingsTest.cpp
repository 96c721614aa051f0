/*
 * Checks how stored settings turn into an EditorStyle and when EditorSettings signals a change of
 * it. The tests write through the process-wide Settings instance and read back through
 * EditorSettings, either from the style it builds or from its styleChanged signal. Because that
 * store is shared, the fixture wipes the style keys around each test, and a test that writes
 * another key has to remove it itself.
 */
#include "workspace/EditorSettings.h"
#include "platform/Settings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class EditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        // The keys come from EditorSettings itself, so a style key added there is cleared here
        // without a change to the fixture.
        for (const QString& key : EditorSettings::styleKeys())
            Settings::instance().remove(key);
    }
};

TEST_F(EditorSettingsTest, NeverWrittenSettingsGiveTheDefaultStyle)
{
    const EditorStyle style = EditorSettings().style();
    EXPECT_EQ(style.font, QStringLiteral("serif"));
    EXPECT_EQ(style.fontSize, 17);
    // The product is the column in pixels: 38 times the 17 pixel text gives 646.
    EXPECT_EQ(style.lineWidth * style.fontSize, 646);
    EXPECT_DOUBLE_EQ(style.lineSpacing, 1.32);
    EXPECT_TRUE(style.smartQuotes && style.autoPair && style.autoNBSP && style.showInvisibles);
    EXPECT_FALSE(style.styleCheck);
    EXPECT_EQ(
        style.styleRules,
        QStringLiteral("comma,grammar,repetition,longSentence,filler,officialese,anglicism,passive,spacing"));
    EXPECT_EQ(style.focusUnit, QStringLiteral("paragraph"));
    // Ties the two sources of defaults together: what EditorSettings gives for an empty store must
    // equal a default-built style.
    EXPECT_EQ(style, EditorStyle());
}

// Each of the 21 keys reaches its own field of the style, and nothing else does.
TEST_F(EditorSettingsTest, EverySettingReachesItsField)
{
    struct Case {
        const char* key;
        QVariant value;
        std::function<bool(const EditorStyle&)> holds;
    };
    const std::vector<Case> cases = {
        {"editorFont", "mono", [](const EditorStyle& s) { return s.font == u"mono"; }},
        {"fontSize", 21.0, [](const EditorStyle& s) { return s.fontSize == 21; }},
        {"lineWidth", 44.0, [](const EditorStyle& s) { return s.lineWidth == 44; }},
        {"smartQuotes", false, [](const EditorStyle& s) { return !s.smartQuotes; }},
        {"autoPair", false, [](const EditorStyle& s) { return !s.autoPair; }},
        {"autoNBSP", false, [](const EditorStyle& s) { return !s.autoNBSP; }},
        {"showInvisibles", false, [](const EditorStyle& s) { return !s.showInvisibles; }},
        {"spellLanguage", "sk", [](const EditorStyle& s) { return s.spellLanguage == u"sk"; }},
        {"styleCheck", true, [](const EditorStyle& s) { return s.styleCheck; }},
        {"editorTheme", "sepia", [](const EditorStyle& s) { return s.theme == u"sepia"; }},
        {"lineSpacing", 1.6, [](const EditorStyle& s) { return s.lineSpacing == 1.6; }},
        {"typingSounds", true, [](const EditorStyle& s) { return s.typingSounds; }},
        {"hideMarkup", true, [](const EditorStyle& s) { return s.hideMarkup; }},
        {"showAuthorship", true, [](const EditorStyle& s) { return s.showAuthorship; }},
        {"styleRules", "comma,passive",
         [](const EditorStyle& s) { return s.styleRules == u"comma,passive"; }},
        {"bookLayout", true, [](const EditorStyle& s) { return s.bookLayout; }},
        {"justifyText", true, [](const EditorStyle& s) { return s.justify; }},
        {"hyphenate", true, [](const EditorStyle& s) { return s.hyphenate; }},
        {"focusUnit", "sentence", [](const EditorStyle& s) { return s.focusUnit == u"sentence"; }},
        {"highlightLine", true, [](const EditorStyle& s) { return s.highlightLine; }},
        {"czechProofing", false, [](const EditorStyle& s) { return !s.czechProofing; }},
    };
    // The two counts hold the table and the key list together: a new style key fails here until it
    // gets a case.
    ASSERT_EQ(cases.size(), 21u);
    ASSERT_EQ(EditorSettings::styleKeys().size(), 21);
    for (const Case& c : cases) {
        EditorSettings settings;
        QSignalSpy changed(&settings, &EditorSettings::styleChanged);
        const EditorStyle before = settings.style();
        Settings::instance().setValue(QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(changed.count(), 1) << c.key;
        EXPECT_TRUE(c.holds(settings.style())) << c.key;
        // The value in the table must differ from the default, or the check above would hold even
        // if the key were never read.
        EXPECT_FALSE(c.holds(before)) << c.key;
        // The next case must start from the defaults. Signals caused by this removal go to a spy
        // that is no longer asked.
        clear();
    }
}

TEST_F(EditorSettingsTest, OnlyAChangeOfTheStyleIsSignalled)
{
    EditorSettings settings;
    QSignalSpy changed(&settings, &EditorSettings::styleChanged);
    // This key is not in the table above, so the style stays equal and no signal is due.
    Settings::instance().setValue(QStringLiteral("showOutline"), true);
    Settings::instance().setValue(QStringLiteral("fontSize"), 17.0); // the default, stored
    EXPECT_EQ(changed.count(), 0);
    Settings::instance().setValue(QStringLiteral("fontSize"), 19.0);
    // Writing 19 a second time leaves the style as it is, so the count stays at one.
    Settings::instance().setValue(QStringLiteral("fontSize"), 19.0);
    EXPECT_EQ(changed.count(), 1);
    // clear() removes the style keys alone and would leave this one stored for later tests.
    Settings::instance().remove(QStringLiteral("showOutline"));
}

} // namespace
