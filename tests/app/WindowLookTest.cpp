/*
 * Builds the real main window on the fixture's state and judges it by its look: pixels taken from
 * its columns, texts gathered from its widgets and models, and the sound it reports. The fixture
 * clears the theme settings around each test, because they live in one shared Settings object that
 * would carry a theme into the next test. The theme tests change those settings while a window is
 * open and grab the columns straight afterwards, so a change has to take effect without a restart.
 * One test at the end needs no fixture and measures the text prompts alone.
 */
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/SystemSounds.h"
#include "editor/Theme.h"
#include "navigation/widgets/LibraryView.h"
#include "shell/widgets/DialogTitle.h"
#include "shell/widgets/TextPrompt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {

// Each of these signs fits in one UTF-16 unit, so a QChar can hold it; a sign outside that range
// would need a string here.
const QList<QChar> appleSymbols = {u'⌘', u'⌥', u'⌃', u'⇧'};

bool hasAppleSymbol(const QString& text)
{
    for (const QChar symbol : appleSymbols) {
        if (text.contains(symbol))
            return true;
    }
    return false;
}

// SetUp lets the base prepare first and then adds its own settings; TearDown undoes this in
// reverse, clearing the theme before the base takes its part down.
class WindowLookTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        clearThemeSettings();
    }

    void TearDown() override
    {
        clearThemeSettings();
        ShellFixture::TearDown();
    }

    // Removing the keys, rather than writing values, brings back whatever default the program
    // itself uses.
    static void clearThemeSettings()
    {
        Settings::instance().remove(QStringLiteral("editorTheme"));
        Settings::instance().remove(QStringLiteral("themeWholeWindow"));
    }

    // A pixel of the column's empty space: beside the sidebar's few rows, below the list's.
    static QColor emptySpot(QWidget* column)
    {
        // The grab paints the widget at once, so no wait for a repaint is needed. In an image 200
        // wide and 600 high the pixel read is (196, 450).
        const QImage image = column->grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() * 3 / 4);
    }

    // One step of difference per channel absorbs the rounding of a blend: 7 percent of the way
    // from red 22 to red 201 is 34.53, which may end as 34 or 35. Alpha is not compared.
    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
               std::abs(a.blue() - b.blue()) <= 1;
    }
};

TEST_F(WindowLookTest, NightThemesTheSidebarAndTheListWithTheirBlendsUnlessSwitchedOff)
{
    // The theme is stored before the window exists, so this part tests a start in the night theme;
    // the changes further down test switching in an open window.
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("night"));
    MainWindow window(*state, appServices);
    window.show();
    const QColor sidebar = Theme::columnLook(Theme::Column::Sidebar)->background;
    const QColor list = Theme::columnLook(Theme::Column::List)->background;
    // 7 against 3.5 percent of the way from the paper #161A21 to the text #C9D1D9.
    EXPECT_TRUE(near(sidebar, QColor(0x22, 0x26, 0x2d))) << sidebar.name().toStdString();
    EXPECT_TRUE(near(list, QColor(0x1c, 0x20, 0x27))) << list.name().toStdString();
    EXPECT_TRUE(near(emptySpot(window.sidebarColumn()), sidebar))
        << emptySpot(window.sidebarColumn()).name().toStdString();
    EXPECT_TRUE(near(emptySpot(window.listColumn()), list))
        << emptySpot(window.listColumn()).name().toStdString();
    // The column's text takes the dark scheme of the paper.
    auto* tree = window.sidebarColumn()->findChild<QTreeView*>();
    // Lightness runs from 0 to 255, so above 128 means light text. The theme's text #C9D1D9 has
    // (201 + 217) / 2 = 209.
    EXPECT_GT(tree->palette().color(QPalette::Text).lightness(), 128);

    Settings::instance().setValue(QStringLiteral("themeWholeWindow"), false);
    const QPalette system = QApplication::palette();
    for (QWidget* column : {window.sidebarColumn(), window.listColumn()}) {
        const QColor spot = emptySpot(column);
        // Either system colour will do, as a column may be filled by a view, which paints Base, or
        // by a plain widget, which paints Window.
        EXPECT_TRUE(near(spot, system.color(QPalette::Base)) || near(spot, system.color(QPalette::Window)))
            << spot.name().toStdString();
        // Both blends are ruled out for each column, so a colour left over from the night theme
        // fails here.
        EXPECT_FALSE(near(spot, sidebar) || near(spot, list));
    }

    // A theme that follows the system leaves the columns alone as well.
    Settings::instance().setValue(QStringLiteral("themeWholeWindow"), true);
    // With the whole-window switch on again, the theme alone decides this outcome. The tree is the
    // one found at the start, so the view must have lived through the changes.
    Settings::instance().setValue(QStringLiteral("editorTheme"), QStringLiteral("auto"));
    EXPECT_EQ(tree->palette().color(QPalette::Base), system.color(QPalette::Base));
}

// Where the keys go shows in the sidebar and in the sheet list, in the light theme and the
// dark: the column looks otherwise with the keyboard focus than without it, so Down never
// changes the open sheet without a sign.
TEST_F(WindowLookTest, TheListAndTheSidebarShowTheKeyboardFocusInBothThemes)
{
    // The library is started before sheets are added, and two sheets give the list rows on which a
    // focus mark can show.
    library().start();
    for (const char* text : {"# Jedna\n", "# Dvě\n"})
        ASSERT_NE(library().newSheet(QStringLiteral("Doručené"), QString::fromUtf8(text)), nullptr);
    for (const char* theme : {"auto", "night"}) {
        SCOPED_TRACE(theme);
        Settings::instance().setValue(QStringLiteral("editorTheme"), QString::fromLatin1(theme));
        MainWindow window(*state, appServices);
        window.resize(1024, 700);
        window.show();
        window.activateWindow();
        // A widget has the keyboard focus only while its window is active, so without this wait
        // the focus checks below could not hold.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (QWidget* column : {window.sidebarColumn(), window.listColumn()}) {
            QAbstractItemView* view = nullptr;
            for (QAbstractItemView* candidate : column->findChildren<QAbstractItemView*>()) {
                // Hidden or empty views are passed over, since they have no row to mark. If
                // several qualify, the last one found is used.
                if (candidate->isVisible() && candidate->model() && candidate->model()->rowCount() > 0)
                    view = candidate;
            }
            ASSERT_NE(view, nullptr);
            SCOPED_TRACE(view->metaObject()->className());
            // A view with no current row gets its last one, row 1 of 2 for example. This happens
            // before both pictures, so that the selection is the same in each and the focus is the
            // one thing that differs.
            if (!view->currentIndex().isValid())
                view->setCurrentIndex(view->model()->index(view->model()->rowCount() - 1, 0));
            window.setFocus();
            view->clearFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !view->hasFocus(); }));
            // The viewport is grabbed rather than the view, so a change in the frame around it
            // does not count: the rows themselves must show the focus.
            const QImage without = view->viewport()->grab().toImage();
            view->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
            const QImage with = view->viewport()->grab().toImage();
            EXPECT_NE(with, without);
        }
    }
}

TEST_F(WindowLookTest, NoTextShowsTheSymbolsOfAppleKeyboards)
{
    // Every text of the interface passes through the translation sources.
    const QDir translations(QStringLiteral(VELLORA_TEST_DATA "/../../translations"));
    const QStringList files = translations.entryList({QStringLiteral("*.ts")}, QDir::Files);
    // A wrong folder would give an empty list, and the loop below would pass without reading
    // anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(translations.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Checking line by line makes a failure name the file and print the offending text instead
        // of the whole file.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines)
            EXPECT_FALSE(hasAppleSymbol(line)) << name.toStdString() << ": " << line.toStdString();
    }

    // And what the main window shows, menus and tooltips included.
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"));
    // The sheet is selected before the window is made, so that texts which depend on a selection
    // can be among those gathered.
    state->setSelectedSheetID(sheet->id());
    MainWindow window(*state, appServices);
    window.show();
    QStringList shown;
    // findChildren also returns actions and widgets that are not visible, so no menu has to be
    // opened to read its texts.
    for (const QAction* action : window.findChildren<QAction*>())
        shown << action->text() << action->toolTip();
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown << label->text() << label->toolTip();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        shown << button->text() << button->toolTip();
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        // Walks the model level by level, starting from the invalid index that stands for the
        // root. With rows A and B, and C below A, the queue yields A, B, then C. Rows inside
        // collapsed branches are read too, as the walk asks the model and not the screen; column 0
        // is the one read.
        QList<QModelIndex> indexes{QModelIndex()};
        while (!indexes.isEmpty()) {
            const QModelIndex parent = indexes.takeFirst();
            for (int row = 0; row < view->model()->rowCount(parent); ++row) {
                const QModelIndex index = view->model()->index(row, 0, parent);
                shown << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
                indexes << index;
            }
        }
    }
    // Guards against a walk that finds next to nothing and so passes without having tested much.
    ASSERT_GT(shown.size(), 50);
    for (const QString& text : shown)
        EXPECT_FALSE(hasAppleSymbol(text)) << text.toStdString();
}

TEST_F(WindowLookTest, CompletedSprintPlaysTheBundledGlassSound)
{
    const QUrl glass = SystemSounds::source(QStringLiteral("Glass"));
    // QFile opens bundled resources by a path starting with a colon, so the URL's scheme is
    // dropped and the colon put before its path.
    QFile file(QLatin1Char(':') + glass.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A WAV file starts with "RIFF", four bytes of size and "WAVE", together 12 bytes. A shorter
    // read would fail the check on the ending.
    const QByteArray header = file.read(12);
    EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE"));
    EXPECT_TRUE(SystemSounds::source(QStringLiteral("Basso")).isEmpty());

    MainWindow window(*state, appServices);
    // The spy is connected before the first sprint, so the count of 0 after finishSprint(false)
    // and of 1 after finishSprint(true) covers both.
    QSignalSpy played(&SystemSounds::instance(), &SystemSounds::played);
    state->startSprint(25, std::nullopt, false);
    state->finishSprint(false);
    EXPECT_EQ(played.count(), 0);
    state->startSprint(25, std::nullopt, false);
    // Without an audio device nothing is reported; the sound only stays silent.
    state->finishSprint(true);
    ASSERT_EQ(played.count(), 1);
    EXPECT_EQ(played.first().first().toString(), QStringLiteral("Glass"));
}

TEST(DialogTitleTest, PromptsAreWideEnoughForTheirWholeTitle)
{
    for (const QString title :
         {QStringLiteral("Přejmenovat skupinu"), QStringLiteral("Uložit list jako šablonu"),
          QStringLiteral("Pojmenovaná verze")}) {
        SCOPED_TRACE(title.toStdString());
        TextPrompt prompt(title, title, QString(), nullptr);
        prompt.show();
        // Measured in the prompt's own font, so the limit follows the font of the machine: a title
        // 180 pixels wide asks for at least 280.
        const int needed = QFontMetrics(prompt.font()).horizontalAdvance(title);
        EXPECT_GE(prompt.width(), needed + 100);
        // The minimum width is checked as well, so the prompt cannot be made too narrow for its
        // title by resizing.
        EXPECT_GE(prompt.minimumWidth(), DialogTitle::widthFor(title, prompt.font()));
    }
}

} // namespace
