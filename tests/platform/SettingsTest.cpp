#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Settings.h"

namespace {

struct SettingsTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { Settings::useFile(dir.filePath("settings.ini")); }
};

TEST_F(SettingsTest, UnwrittenKeysReadTheirDefaultsInTheirTypes)
{
    auto& s = Settings::instance();
    EXPECT_EQ(s.stringValue("editorTheme"), "auto");
    EXPECT_DOUBLE_EQ(s.doubleValue("lineSpacing"), 1.32);
    EXPECT_EQ(s.intValue("autoLockMinutes"), 15);
    EXPECT_TRUE(s.boolValue("showMenuBar"));
    EXPECT_FALSE(s.boolValue("styleCheck"));
    EXPECT_EQ(s.stringValue("styleRules"),
              "comma,grammar,repetition,longSentence,filler,officialese,anglicism,passive,spacing");
}

TEST_F(SettingsTest, LanguageDefaultsFollowTheInterfaceAndStoredValuesWin)
{
    struct Case {
        const char* language;
        const char* spell;
        bool czech;
    };
    for (const Case& c : {Case{"cs", "cs", true}, Case{"sk", "sk", true}, Case{"en", "auto", false}}) {
        SCOPED_TRACE(c.language);
        Settings::useFile(dir.filePath(QString("s-%1.ini").arg(c.language)));
        auto& s = Settings::instance();
        s.registerLanguageDefaults(c.language);
        EXPECT_EQ(s.stringValue("spellLanguage"), c.spell);
        EXPECT_EQ(s.boolValue("autoNBSP"), c.czech);
        EXPECT_EQ(s.boolValue("czechProofing"), c.czech);
        EXPECT_EQ(s.boolValue("exportNBSP"), c.czech);

        s.setValue("spellLanguage", "de");
        s.setValue("autoNBSP", !c.czech);
        EXPECT_EQ(s.stringValue("spellLanguage"), "de");
        EXPECT_EQ(s.boolValue("autoNBSP"), !c.czech);
    }
}

TEST_F(SettingsTest, ChangeSignalOnlyForRealChanges)
{
    auto& s = Settings::instance();
    QSignalSpy spy(&s, &Settings::changed);
    s.setValue("fontSize", 17.0); // equal to the default
    EXPECT_EQ(spy.count(), 0);
    s.setValue("fontSize", 19.0);
    s.setValue("fontSize", 19.0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "fontSize");
    s.remove("fontSize");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(s.doubleValue("fontSize"), 17.0);
}

TEST_F(SettingsTest, ValuesSurviveAReopen)
{
    Settings::instance().setValue("libraryPath", "/data/Knihy");
    Settings::instance().setValue("AppleLanguages", QStringList{"sk"});
    Settings::useFile(dir.filePath("settings.ini"));
    EXPECT_EQ(Settings::instance().stringValue("libraryPath"), "/data/Knihy");
    EXPECT_EQ(Settings::instance().stringListValue("AppleLanguages"), QStringList{"sk"});
}

} // namespace

namespace {

// Every settings key the program's sources name: literal keys handed to the getters and
// setters, and the key constants they use.
QSet<QString> keysNamedInSources()
{
    static const QRegularExpression call(
        QStringLiteral(
            R"re((?:boolValue|intValue|doubleValue|stringValue|stringListValue|isStored|setValue|)re"
            R"re((?:Settings::instance\(\)|settings)\.value)\((?:QStringLiteral\()?"(\w+)")re"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression constant(
        QStringLiteral(R"re(const QString (?:\w*Key\w*|sortKeySetting) = QStringLiteral\("(\w+)"\))re"),
        QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> keys;
    QDirIterator it(QStringLiteral(VELLORA_TEST_DATA "/../../src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        if (!source.contains(QLatin1String("Settings")))
            continue;
        for (const QRegularExpression* re : {&call, &constant}) {
            for (auto match = re->globalMatch(source); match.hasNext();)
                keys.insert(match.next().captured(1));
        }
    }
    return keys;
}

} // namespace

// A misspelled key would read nothing; Debug builds stop on an unregistered one, and this
// finds them without a Debug build.
TEST_F(SettingsTest, EveryKeyTheSourcesNameIsRegisteredWithItsType)
{
    const QSet<QString> keys = keysNamedInSources();
    ASSERT_GT(keys.size(), 20) << "the sources were not found";
    for (const QString& key : keys) {
        EXPECT_TRUE(Settings::instance().isRegistered(key)) << key.toStdString();
        EXPECT_TRUE(Settings::instance().type(key).isValid()) << key.toStdString();
    }
    EXPECT_FALSE(Settings::instance().isRegistered(QStringLiteral("libraryPth")));
}
