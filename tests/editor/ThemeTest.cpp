/*
 * Pins the colours, stored form and settings of the editor's themes. Colour strings and built-in
 * palettes are checked first, then user themes on their way through save, the settings value,
 * reload and back into the theme list, including values that cannot be read. The last tests cover
 * what is derived from a theme: copies, window columns and the editor's style. The tests share
 * process-wide settings and an in-memory theme list, so the fixture points the settings at a fresh
 * file and then reloads the list before each test.
 */
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editor/CustomTheme.h"
#include "editor/EditorColors.h"
#include "editor/EditorStyle.h"
#include "editor/Theme.h"
#include "platform/Settings.h"

namespace {

struct Rgb {
    int r, g, b;
};

void expectRgb(const QColor& c, Rgb want)
{
    EXPECT_EQ(c.red(), want.r);
    EXPECT_EQ(c.green(), want.g);
    EXPECT_EQ(c.blue(), want.b);
    EXPECT_EQ(c.alpha(), 255);
}

// Each test starts with its own settings file and an empty in-memory theme list.
struct ThemeTest : ::testing::Test {
    // Holds the settings file and is deleted with the fixture, so nothing a test stores reaches
    // the next one or the user's own settings.
    QTemporaryDir dir;
    void SetUp() override
    {
        // The file has to be switched before the reload; the other way round, the list could be
        // filled again from the previous file.
        Settings::useFile(dir.filePath("settings.ini"));
        CustomTheme::reload();
    }
    // The list outlives the fixture, so themes saved by this test are dropped from memory here.
    void TearDown() override { CustomTheme::reload(); }

    static CustomTheme sample(const QString& name, bool dark = false)
    {
        // The values are given in field order, with the background first and the accent last. The
        // background is the short form "#000", so tests that read it back through a palette cover
        // the expansion of three digits too.
        return {CustomTheme::newId(), name, "#000", "#FFFFFF", "#808080", "#102030", "#C0FFEE", dark};
    }
};

TEST_F(ThemeTest, ColourStringsReadAsTheThemeEditorWritesThem)
{
    struct Case {
        const char* text;
        Rgb rgb;
    };
    // Spaces and "#" are stripped from both ends but not from the middle, and what cannot be read
    // becomes mid grey, 128. Three digits are doubled ("abc" is AABBCC); other lengths are read as
    // one hexadecimal number whose low 24 bits count, so "1234" is 001234 and "FF112233" loses its
    // FF. Nine digits overflow 32 bits and give grey. A sign is accepted, but a negative value
    // other than zero is not.
    const Case cases[] = {
        {"#FFF", {255, 255, 255}},    {"  #1a2B3c  ", {26, 43, 60}},   {"abc", {170, 187, 204}},
        {"", {128, 128, 128}},        {"#", {128, 128, 128}},          {"xyz", {128, 128, 128}},
        {"1234", {0, 18, 52}},        {"FF112233", {17, 34, 51}},      {"123456789", {128, 128, 128}},
        {"#12 34", {128, 128, 128}},  {"+00FF00", {0, 255, 0}},        {"-0", {0, 0, 0}},
        {"-000001", {128, 128, 128}}, {"##C0FFEE #", {192, 255, 238}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectRgb(CustomTheme::color(c.text), c.rgb);
    }
}

TEST_F(ThemeTest, HexRoundsHalvesUpAndRoundTrips)
{
    // 0.5 of 255 is 127.5 and goes up to 128, hex 80; 0.25 gives 63.75 and so 64, hex 40.
    EXPECT_EQ(CustomTheme::hex(QColor::fromRgbF(0.5f, 0.25f, 1.0f)), "#8040FF");
    // Alpha is left out of the string, so a translucent colour comes back opaque.
    EXPECT_EQ(CustomTheme::hex(QColor(1, 2, 3, 40)), "#010203");
    for (const char* text : {"#000000", "#FFFFFF", "#F5EEDC", "#0A0B0C", "#7F8081"})
        EXPECT_EQ(CustomTheme::hex(CustomTheme::color(text)), text);
}

TEST_F(ThemeTest, BuiltInPalettes)
{
    const Theme::Palette sepia = Theme::palette("sepia");
    expectRgb(sepia.background.light, {245, 238, 220});
    expectRgb(sepia.text.dark, {62, 49, 33});
    expectRgb(sepia.secondary.light, {110, 93, 70});
    expectRgb(sepia.markup.light, {192, 149, 107});
    EXPECT_EQ(sepia.appearance, Appearance::Light);
    EXPECT_EQ(sepia.accent, Theme::accent());

    EXPECT_EQ(Theme::palette("les").appearance, Appearance::Light);
    EXPECT_EQ(Theme::palette("night").appearance, Appearance::Dark);
    expectRgb(Theme::palette("inkoust").background.light, {20, 26, 43});
    EXPECT_EQ(Theme::palette("inkoust").appearance, Appearance::Dark);

    const Theme::Palette contrast = Theme::palette("contrast");
    // No fixed appearance means the palette follows the system: the same background resolves to
    // black in dark mode and to white in light mode.
    EXPECT_FALSE(contrast.appearance.has_value());
    expectRgb(contrast.background.resolved(Appearance::Dark), {0, 0, 0});
    expectRgb(contrast.background.resolved(Appearance::Light), {255, 255, 255});
    expectRgb(contrast.text.resolved(Appearance::Dark), {255, 255, 255});
    EXPECT_EQ(contrast.secondary, EditorColors::secondaryLabel());
    EXPECT_EQ(contrast.markup, EditorColors::secondaryLabel());

    const Theme::Palette automatic = Theme::palette("auto");
    EXPECT_FALSE(automatic.appearance.has_value());
    EXPECT_EQ(automatic.background, Theme::paper());
    EXPECT_NEAR(automatic.markup.light.alphaF(), 0.55, 0.01);
    EXPECT_EQ(automatic.markup.withAlpha(1), Theme::accent());
    // Theme colours follow the appearance they are drawn under.
    EXPECT_NEAR(Theme::accent().resolved(Appearance::Dark).redF(), 0.94, 0.002);
    EXPECT_NEAR(Theme::accent().resolved(Appearance::Light).redF(), 0.85, 0.002);
    EXPECT_NEAR(Theme::paper().resolved(Appearance::Dark).blueF(), 0.122, 0.002);

    // Ids are matched exactly, so another case, a trailing space or the id of a custom theme that
    // is not stored falls back to the automatic palette.
    for (const char* id : {"", "Night", "vlastni-00000000-0000-0000-0000-000000000000", "sepia "}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Theme::palette(id), automatic);
    }
}

TEST_F(ThemeTest, CustomThemePaletteAndThemeList)
{
    const QList<Theme::Entry> builtins = Theme::themes();
    ASSERT_EQ(builtins.size(), 6);
    EXPECT_EQ(builtins.front(), (Theme::Entry{"auto", "Papír"}));
    EXPECT_EQ(builtins.back(), (Theme::Entry{"contrast", "Kontrast"}));
    EXPECT_EQ(Theme::builtinThemes(), builtins);

    const CustomTheme dark = sample("Uhel", true);
    const CustomTheme light = sample("Křída");
    CustomTheme::save({dark, light});
    const QList<Theme::Entry> list = Theme::themes();
    ASSERT_EQ(list.size(), 8);
    // Custom themes follow the six built-in ones in the order they were saved, hence indexes 6 and
    // 7.
    EXPECT_EQ(list[6], (Theme::Entry{dark.id, "Uhel"}));
    EXPECT_EQ(list[7], (Theme::Entry{light.id, "Křída"}));

    const Theme::Palette palette = Theme::palette(dark.id);
    // A custom theme has one set of colours for both appearances: even the light side of this dark
    // theme holds its black background.
    expectRgb(palette.background.light, {0, 0, 0});
    expectRgb(palette.accent.dark, {192, 255, 238});
    EXPECT_EQ(palette.appearance, Appearance::Dark);
    EXPECT_EQ(Theme::palette(light.id).appearance, Appearance::Light);
}

TEST_F(ThemeTest, StoredListSurvivesARestartAndKeepsItsOrder)
{
    const QList<CustomTheme> themes = {sample("A"), sample("B", true), sample("C")};
    CustomTheme::save(themes);
    const QByteArray stored = Settings::instance().value("customThemes").toByteArray();
    EXPECT_FALSE(stored.contains('\n')) << "written compact";
    CustomTheme::reload();
    EXPECT_EQ(CustomTheme::all(), themes);
}

// A single bad entry used to empty the whole list, and the next save then wrote the empty
// list over the user's themes.
TEST_F(ThemeTest, MalformedStoredEntryIsSkippedAndKeptOnSave)
{
    const CustomTheme good1 = sample("Dobrý"), good2 = sample("Také dobrý", true);
    QJsonObject missingDark = sample("Bez dark").toJson();
    missingDark.remove("dark");
    QJsonObject wrongType = sample("Číslo").toJson();
    wrongType["accent"] = 12;
    QJsonObject nullName = sample("Null").toJson();
    nullName["name"] = QJsonValue::Null;
    QJsonObject extraKey = sample("Navíc").toJson();
    extraKey["comment"] = "ignored";
    // Seven entries, of which three can be read: an unknown key does no harm, but a missing key, a
    // wrong type, a null name or a bare string rules the entry out.
    const QJsonArray array = {good1.toJson(), missingDark, wrongType,     nullName,
                              "text",         extraKey,    good2.toJson()};
    Settings::instance().setValue("customThemes", QJsonDocument(array).toJson(QJsonDocument::Compact));

    const QList<CustomTheme> read = CustomTheme::all();
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0], good1);
    EXPECT_EQ(read[1].name, "Navíc");
    EXPECT_EQ(read[2], good2);

    const CustomTheme added = sample("Nový");
    // The caller passes the three themes it could read and a new one. Saving adds the four
    // unreadable entries from the stored value, which makes eight, of which a reload reads four.
    CustomTheme::save(read + QList<CustomTheme>{added});
    const QJsonArray stored =
        QJsonDocument::fromJson(Settings::instance().value("customThemes").toByteArray()).array();
    ASSERT_EQ(stored.size(), 8) << "the unreadable entries are written back, not dropped";
    EXPECT_TRUE(stored.contains(QJsonValue(missingDark)));
    CustomTheme::reload();
    EXPECT_EQ(CustomTheme::all().size(), 4);
    EXPECT_EQ(CustomTheme::all().last(), added);
}

TEST_F(ThemeTest, UndecodableStoredValueReadsEmptyAndIsSetAside)
{
    Settings::instance().setValue("customThemes", QByteArray("[{\"id\": broken"));
    EXPECT_TRUE(CustomTheme::all().isEmpty());
    CustomTheme::save({sample("Nový")});
    // Saving replaces the value that could not be decoded, so its raw bytes are first copied under
    // a second key and can still be recovered.
    EXPECT_EQ(Settings::instance().value("customThemesUnreadable").toByteArray(), "[{\"id\": broken");
}

TEST_F(ThemeTest, ThemeFileRoundTripAndStrictKeys)
{
    const CustomTheme theme = sample("Soubor", true);
    const QByteArray file = theme.toFileData();
    EXPECT_TRUE(file.contains('\n')) << "pretty-printed";
    // QJsonObject keeps its keys sorted, so the file's order is alphabetical and not that of the
    // fields.
    const qsizetype accent = file.indexOf("\"accent\""), text = file.indexOf("\"text\"");
    EXPECT_LT(accent, file.indexOf("\"background\""));
    EXPECT_LT(file.indexOf("\"secondary\""), text);
    EXPECT_EQ(CustomTheme::fromFileData(file), theme);

    EXPECT_FALSE(CustomTheme::fromFileData("[]"));
    EXPECT_FALSE(CustomTheme::fromFileData("not json"));
    QJsonObject darkAsText = theme.toJson();
    // The text "true" is not converted to a boolean; one value of the wrong type makes the whole
    // theme unreadable.
    darkAsText["dark"] = "true";
    EXPECT_FALSE(CustomTheme::fromJson(darkAsText));
}

TEST_F(ThemeTest, CopyFixesTheColoursOfTheChosenAppearance)
{
    const CustomTheme paper = CustomTheme::copy("auto", "Kopie", Appearance::Light);
    EXPECT_TRUE(paper.id.startsWith("vlastni-"));
    // The prefix "vlastni-" is 8 characters and a UUID without braces is 36.
    EXPECT_EQ(paper.id.size(), 8 + 36);
    EXPECT_EQ(paper.name, "Kopie");
    EXPECT_FALSE(paper.dark);
    EXPECT_EQ(paper.markup, paper.accent) << "the half-transparent accent becomes opaque";
    EXPECT_EQ(paper.background, CustomTheme::hex(Theme::paper().light));

    // "night" has a fixed appearance, which wins over the one passed in, so both rounds give the
    // same dark copy.
    for (Appearance system : {Appearance::Light, Appearance::Dark}) {
        const CustomTheme night = CustomTheme::copy("night", "Noc 2", system);
        EXPECT_TRUE(night.dark);
        EXPECT_EQ(night.background, "#161A21");
    }
    // "contrast" has none, so here the appearance passed in picks the colours and the dark flag.
    const CustomTheme contrast = CustomTheme::copy("contrast", "K", Appearance::Dark);
    EXPECT_TRUE(contrast.dark);
    EXPECT_EQ(contrast.background, "#000000");
    EXPECT_NE(CustomTheme::copy("sepia", "x").id, CustomTheme::copy("sepia", "x").id);
    EXPECT_TRUE(CustomTheme::all().isEmpty()) << "a copy is not saved by itself";
}

TEST_F(ThemeTest, FontFamiliesKeepTheFixedOrder)
{
    const QStringList installed = {"Menlo", "Georgia", "DejaVu Sans", "Charter", "Athelas"};
    // The result follows the theme's own order and not that of the installed list, and a family it
    // does not know, here DejaVu Sans, is left out.
    EXPECT_EQ(Theme::fontFamilies(installed), (QStringList{"Charter", "Georgia", "Athelas", "Menlo"}));
    for (const QString& family : Theme::fontFamilies())
        EXPECT_TRUE(Theme::fontFamilies(QStringList{family}).size() == 1);
}

TEST_F(ThemeTest, ThemedColumnsShadeThePaperOnlyForThemesOfFixedLightness)
{
    // Without a fixed appearance there is no column look. "Night" belongs here because it is an
    // unknown id and so stands for the automatic theme.
    for (const char* id : {"auto", "contrast", "Night"})
        EXPECT_FALSE(Theme::columnLook(id, Theme::Column::Sidebar, true)) << id;
    EXPECT_FALSE(Theme::columnLook("night", Theme::Column::Sidebar, false));

    // night: paper (22, 26, 33), text (201, 209, 217)
    const auto sidebar = Theme::columnLook("night", Theme::Column::Sidebar, true);
    const auto list = Theme::columnLook("night", Theme::Column::List, true);
    ASSERT_TRUE(sidebar && list);
    EXPECT_EQ(sidebar->scheme, Appearance::Dark);
    // The sidebar mixes 7 % of the text colour into the paper: red is 22 * 0.93 + 201 * 0.07 =
    // 34.53. The list takes 3.5 %, so in a dark theme, with text lighter than the paper, it stays
    // the darker of the two.
    EXPECT_NEAR(sidebar->background.redF() * 255, 22 * 0.93 + 201 * 0.07, 0.1);
    EXPECT_NEAR(list->background.blueF() * 255, 33 * 0.965 + 217 * 0.035, 0.1);
    EXPECT_GT(sidebar->background.lightness(), list->background.lightness());
    EXPECT_EQ(Theme::columnLook("sepia", Theme::Column::List, true)->scheme, Appearance::Light);

    // The overload without an id reads both the theme and the whole-window switch from the
    // settings; the switch counts as on until it is stored as false.
    Settings::instance().setValue("editorTheme", "inkoust");
    EXPECT_EQ(Theme::columnLook(Theme::Column::List)->scheme, Appearance::Dark);
    Settings::instance().setValue("themeWholeWindow", false);
    EXPECT_FALSE(Theme::columnLook(Theme::Column::List));
}

TEST_F(ThemeTest, StyleRuleColours)
{
    EXPECT_EQ(EditorColors::styleRuleColor("grammar"), EditorColors::red());
    EXPECT_EQ(EditorColors::styleRuleColor("spacing"), EditorColors::red());
    EXPECT_EQ(EditorColors::styleRuleColor("passive"), EditorColors::teal());
}

TEST_F(ThemeTest, EditorStyleFollowsTheSettings)
{
    // With nothing stored, every setting falls back to the value a default-constructed style has,
    // so the two sets of defaults have to be changed together.
    EXPECT_EQ(EditorStyle::fromSettings(), EditorStyle{});
    Settings::instance().setValue("justifyText", true);
    Settings::instance().setValue("editorTheme", "night");
    Settings::instance().setValue("fontSize", 21);
    const EditorStyle style = EditorStyle::fromSettings();
    EXPECT_TRUE(style.justify);
    EXPECT_EQ(style.theme, "night");
    EXPECT_EQ(style.fontSize, 21);
    EXPECT_NE(style, EditorStyle{});
}

} // namespace
