/*
 * Checks that the interface has a symbol where one is expected, that symbols stand out under the
 * dark theme, and that the required fonts can draw its texts. One fixture takes the icon theme
 * away, so an icon has to come from the program itself; the other names a theme with dark symbols.
 * Both change icon settings that belong to the whole process, so SetUp saves them and TearDown
 * puts them back. The window tests fill the library, choose a group, show the MainWindow and let
 * events run before they look for widgets. The font test opens no window and reads translations
 * and sources from disk.
 */
#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "assistant/widgets/AssistantPanel.h"
#include "commands/CommandPaletteItems.h"
#include "commands/SheetFolds.h"
#include "navigation/BoardLogic.h"
#include "navigation/GroupPalette.h"
#include "navigation/widgets/BoardView.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/SheetListMenu.h"
#include "shell/WindowAppearance.h"
#include "workspace/widgets/EditorScreen.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The program without any icon theme, as on a desktop that has none: what it shows comes from
// its own drawings.
class SymbolsTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        // The old name and paths must be read before they are cleared below; otherwise TearDown
        // would restore empty values and later tests in the same process would run without a
        // theme.
        themeName = QIcon::themeName();
        themePaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QString());
        // With this set, the tour does not open together with the main windows built here.
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(themePaths);
        QIcon::setThemeName(themeName);
        DocumentActionsFixture::TearDown();
    }

    QString themeName;
    QStringList themePaths;
};

// The ratio of the lighter colour's relative luminance to the darker's, as the web's
// accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b)
{
    // Turns each channel from its stored value into linear light, with a straight line near black
    // and a power curve above it. The weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger value first makes the order of the arguments irrelevant. The added 0.05
    // keeps the division defined for black: black and white give 1.05 / 0.05 = 21, two equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a button's symbol as drawn: its background at a corner against the pixel of
// the icon's area that differs from it most.
double symbolContrast(QAbstractButton* button)
{
    const QImage image = button->grab().toImage();
    // One pixel in from the corner, so that a frame one pixel wide is not taken for the
    // background.
    const QColor background = image.pixelColor(1, 1);
    const QSize icon = button->iconSize();
    QRect area(QPoint(0, 0), icon);
    area.moveCenter(image.rect().center());
    // Only an icon shown alone is sure to sit in the middle. With another style the whole button
    // is searched, so the pixels of its text count as well.
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
        area = image.rect();
    // 1 is the lowest possible ratio, so a button with nothing drawn on it returns 1 and fails any
    // higher limit. The best pixel decides, because the softened edges of a symbol always blend
    // into the background.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // An icon size larger than the button makes the area reach past the image, where there
            // is no pixel to read.
            if (image.rect().contains(x, y))
                best = std::max(best, contrast(image.pixelColor(x, y), background));
        }
    }
    return best;
}

} // namespace

TEST_F(SymbolsTest, EveryPaletteEntryAndMenuChoiceHasASymbolWithoutAnIconTheme)
{
    library().setGroupPaths({QStringLiteral("Román")});
    // One locked and one open sheet, so that the palette's sheet entries are checked for both
    // kinds.
    LibrarySheet* sealed = sheetIn(QStringLiteral("Román"), QStringLiteral("# Zamčený\n"));
    sealed->setEncrypted(true);
    sheetIn(QStringLiteral("Román"), QStringLiteral("# Otevřený\n"));
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    CommandPaletteItems::Services services;
    // Every command is reported as on offer, so none is missing from the check for lack of an
    // offer. The other callbacks are stand-alone stubs: the items are only built and looked at
    // here, never run.
    services.offers = [](CommandTable::Command) { return true; };
    services.run = [](CommandTable::Command) {};
    services.hasWindow = [](const QString&) { return true; };
    services.openWindow = [](const QString&) {};
    services.openSettings = [] {};
    services.startStoryJob = [](const QString&, const QString&) {};
    SheetFolds folds;
    QList<CommandPaletteItems::Item> items = CommandPaletteItems::commands(*state, services);
    items << CommandPaletteItems::groups(*state) << CommandPaletteItems::sheets(*state, folds);
    // Without a lower bound, the loop below would also pass over an empty or badly shortened list.
    ASSERT_GT(items.size(), 30);
    for (const CommandPaletteItems::Item& item : items) {
        // An item's icon is a string that holds either an emoji or the name of a symbol the
        // program can draw. Anything else would leave the entry without a picture.
        EXPECT_TRUE(GroupPalette::isEmoji(item.icon) || GroupIconImage::hasSymbol(item.icon))
            << item.title.toStdString() << ": " << item.icon.toStdString();
    }
    // Goes through the list of statuses itself, so a status added there without a symbol fails
    // here.
    for (SheetStatus status : allSheetStatuses)
        EXPECT_TRUE(GroupIconImage::hasSymbol(BoardLogic::statusSymbol(status))) << int(status);

    // The list's sort and filter menu: the densities and the statuses with their symbols.
    MainWindow window(*state, appServices);
    window.resize(1360, 850);
    window.show();
    QTest::qWait(100);
    auto* toolbar = window.findChild<SheetListToolbar*>();
    ASSERT_NE(toolbar, nullptr);
    QMenu* menu = toolbar->sortButton()->menu();
    ASSERT_NE(menu, nullptr);
    // The menu is never popped up, so the signal is sent by hand; whatever is filled in or
    // refreshed on opening is then in place before the actions are read.
    emit menu->aboutToShow();
    QStringList withoutSymbol;
    for (const QAction* action : menu->actions()) {
        // Separators and plain commands are not checkable and stay out of the comparison. The
        // exact list below fails both when a choice loses its symbol and when one of the listed
        // choices gains one.
        if (action->isCheckable() && action->icon().isNull())
            withoutSymbol << action->text();
    }
    // The orders, and the two choices that are no status, have none.
    EXPECT_EQ(withoutSymbol, QStringList({QStringLiteral("Data úpravy"), QStringLiteral("Data vytvoření"),
                                          QStringLiteral("Názvu"), QStringLiteral("Vlastní pořadí"),
                                          QStringLiteral("Všechny listy"), QStringLiteral("Bez stavu")}));
}

TEST_F(SymbolsTest, TheBoardsStatusChipsShowTheirSymbols)
{
    // Two sheets with two different statuses account for the two chips counted at the end. That
    // count also keeps the loop from passing unnoticed when no widget is called "chip" any more.
    library().setStatus(sheetIn(QStringLiteral("Román"), QStringLiteral("# Jedna\n")), SheetStatus::draft);
    library().setStatus(sheetIn(QStringLiteral("Román"), QStringLiteral("# Dvě\n")), SheetStatus::done);
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    MainWindow window(*state, appServices);
    window.resize(1360, 850);
    window.show();
    state->setShowBoard(true);
    QTest::qWait(300);
    auto* board = window.findChild<BoardView*>();
    ASSERT_NE(board, nullptr);
    int chips = 0;
    for (const QWidget* chip : board->findChildren<QWidget*>(QStringLiteral("chip"))) {
        ++chips;
        const QList<QLabel*> labels = chip->findChildren<QLabel*>();
        // One label with a picture is enough, since a chip may hold labels with text beside it.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [](const QLabel* label) { return !label->pixmap().isNull(); }))
            << chip->property("symbol").toString().toStdString();
    }
    EXPECT_EQ(chips, 2);
}

TEST_F(SymbolsTest, TheAssistantsTaskButtonsShowTheirSymbols)
{
    AssistantPanel panel;
    int tasks = 0;
    for (const QPushButton* button : panel.findChildren<QPushButton*>()) {
        // The task buttons are told from the panel's other buttons by their left-aligned text in
        // the style sheet. If that style changes, the count of 6 below fails rather than the check
        // silently covering nothing.
        if (button->styleSheet().contains(QStringLiteral("text-align: left"))) {
            ++tasks;
            EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
        }
    }
    EXPECT_EQ(tasks, 6);
}

// The "Noc" theme over the whole window, with the dark appearance and with the light one, on a
// desktop whose icon theme is GNOME's (its symbols are dark grey).
class NightSymbolsTest : public DocumentActionsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        themeName = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }
    void TearDown() override
    {
        QIcon::setThemeName(themeName);
        DocumentActionsFixture::TearDown();
    }

    QString themeName;
};

// Runs once for each palette. A ratio of 3.0 on a black background needs a luminance of at least
// 0.10, as (0.10 + 0.05) / 0.05 = 3; dark grey symbols on a dark bar stay below that.
TEST_P(NightSymbolsTest, IconsStandOutFromTheDarkBackground)
{
    const QPalette before = QGuiApplication::palette();
    QGuiApplication::setPalette(GetParam() ? WindowAppearance::darkPalette() : WindowAppearance::lightPalette());
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("night"));
    Settings::instance().setValue(QStringLiteral("themeWholeWindow"), true);
    // Set up before the first ASSERT, which leaves the function at once on failure, so the palette
    // and settings are restored on that path too. The guard is also older than the window and
    // therefore runs after the window is destroyed.
    const auto restore = qScopeGuard([&] {
        QGuiApplication::setPalette(before);
        Settings::instance().remove(QStringLiteral("editorTheme"));
        Settings::instance().remove(QStringLiteral("themeWholeWindow"));
    });
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    state->setSelectedSheetID(sheetIn(QStringLiteral("Román"), QStringLiteral("# Kapitola\n\nText.\n"))->id());
    // The subgroup is what the board later shows as its single tile.
    sheetIn(QStringLiteral("Román/Postavy"), QStringLiteral("# Hrdina\n"));
    MainWindow window(*state, appServices);
    window.resize(1360, 850);
    window.show();
    QTest::qWait(300);

    QList<QAbstractButton*> buttons;
    auto* screen = window.findChild<EditorScreen*>();
    ASSERT_NE(screen, nullptr);
    for (QToolBar* bar : screen->findChildren<QToolBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->isVisible() && !button->icon().isNull())
                buttons << button;
    auto* list = window.findChild<SheetListToolbar*>();
    ASSERT_NE(list, nullptr);
    buttons << list->sortButton();
    // One of these is the list's sort button, so at least two have to come from the editor's
    // toolbars.
    ASSERT_GE(buttons.size(), 3);
    for (QAbstractButton* button : buttons)
        EXPECT_GE(symbolContrast(button), 3.0) << button->toolTip().toStdString() << button->text().toStdString();

    state->setShowBoard(true);
    QTest::qWait(300);
    auto* board = window.findChild<BoardView*>();
    ASSERT_NE(board, nullptr);
    EXPECT_GE(symbolContrast(board->backButton()), 3.0);
    int tiles = 0;
    for (QPushButton* tile : board->findChildren<QPushButton*>()) {
        // Group tiles carry a "path" property, which separates them from the board's other push
        // buttons.
        if (tile->property("path").isValid() && tile->isVisible()) {
            ++tiles;
            EXPECT_GE(symbolContrast(tile), 3.0) << tile->text().toStdString();
        }
    }
    EXPECT_EQ(tiles, 1);
}

INSTANTIATE_TEST_SUITE_P(Appearances, NightSymbolsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned word ends the test's name, so a failure tells which
                             // palette it happened with.
                             return std::string(info.param ? "dark" : "light");
                         });

TEST(Glyphs, EveryTextOfTheInterfaceHasItsGlyphsInTheFontsThePackageBrings)
{
    // The desktop's sans, serif and monospace faces and the colour emoji.
    QList<QRawFont> fonts;
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Noto Color Emoji"}) {
        QRawFont font = QRawFont::fromFont(QFont(QString::fromLatin1(family)));
        ASSERT_TRUE(font.isValid()) << family;
        // Qt hands back a substitute when a family is not installed, and that font is valid too.
        // Only the name shows it; without this check, a substitute's glyphs would be counted as
        // the package's.
        ASSERT_EQ(font.familyName(), QString::fromLatin1(family));
        fonts << font;
    }
    // Every translated text, and every literal of the program (what it paints itself).
    const QString root = QStringLiteral(VELLORA_TEST_DATA "/../..");
    QStringList texts;
    for (const char* file : {"translations/vellora_sk.ts", "translations/vellora_en.ts"}) {
        QFile ts(root + QLatin1Char('/') + QLatin1String(file));
        ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
        // The file is taken whole, with source texts and markup; the markup is plain ASCII, which
        // the check below passes over.
        texts << QString::fromUtf8(ts.readAll());
    }
    // A backslash is matched together with the character after it, so an escaped quote does not
    // end the literal. The capture leaves out the outer quotes.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QDirIterator sources(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(source.readAll()).split(u'\n')) {
            // Quoted words in a line that is only a comment are never shown. A comment that
            // follows code on its line is still searched.
            if (line.trimmed().startsWith(QStringLiteral("//")))
                continue;
            for (auto match = literal.globalMatch(line); match.hasNext();)
                texts << match.next().captured(1);
        }
    }
    QSet<char32_t> missing;
    for (const QString& text : texts) {
        // As UCS-4, an emoji beyond the first 65536 characters arrives as one code point and not
        // as two surrogates.
        for (const char32_t c : text.toUcs4()) {
            if (c < 0x80 || missing.contains(c))
                continue;
            // These categories have no picture of their own or only modify the character before
            // them, such as the joiner U+200D or the variation selector U+FE0F inside an emoji.
            const QChar::Category category = QChar::category(c);
            if (category == QChar::Other_Format || category == QChar::Other_Control ||
                category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
                category == QChar::Other_PrivateUse || category == QChar::Other_Surrogate ||
                category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
                continue;
            // One font that has the character is enough.
            const bool drawn = std::any_of(fonts.begin(), fonts.end(),
                                           [c](const QRawFont& font) { return font.supportsCharacter(c); });
            if (!drawn)
                missing.insert(c);
        }
    }
    QStringList shown;
    for (const char32_t c : missing)
        shown << QStringLiteral("U+%1 %2").arg(quint32(c), 4, 16, QLatin1Char('0')).arg(QString::fromUcs4(&c, 1));
    EXPECT_TRUE(missing.isEmpty()) << shown.join(QStringLiteral(", ")).toStdString();
}
