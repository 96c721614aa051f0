/*
 * Checks that controls showing nothing but a symbol are never blank on a desktop that has no icon
 * theme. The fixture empties Qt's theme search paths and sets a theme name that does not exist, so
 * a drawn icon has to come from somewhere other than a theme. One test asks for symbols directly
 * by name, the other builds the real panels and the main window and looks at their buttons. Both
 * judge an icon by rendering it and looking for a pixel that is not fully transparent.
 */
#include "navigation/NavigationFixture.h"

#include "app/widgets/MainWindow.h"
#include "navigation/widgets/NotesPanel.h"
#include "navigation/widgets/TagEditor.h"
#include "platform/widgets/SymbolIcon.h"
#include "research/ResearchItem.h"
#include "research/widgets/ResearchSymbols.h"
#include "system/widgets/TrayIcon.h"

#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

namespace {

// Whether the icon draws anything at 16 pixels.
bool drawsSomething(const QIcon& icon)
{
    // The conversion guarantees an alpha channel to read, whatever format the pixmap had. An icon
    // without any picture gives an empty image, both loops are skipped and the answer is false.
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

// A desktop without any icon theme: every lookup in a theme fails.
class SymbolIconTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // Theme name and search paths are static settings of QIcon and apply to the whole process.
        // They are kept here so that TearDown can put them back for tests that run later in the
        // same program.
        themeName = QIcon::themeName();
        searchPaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("vellora-no-theme"));
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
        NavigationFixture::TearDown();
    }

    QString themeName;
    QStringList searchPaths;
};

TEST_F(SymbolIconTest, EveryControlSymbolIsDrawnWithoutAnIconTheme)
{
    // Proves the premise of the test: if a theme icon could still be found, the checks below might
    // pass without the program's own drawings.
    ASSERT_FALSE(QIcon::hasThemeIcon(QStringLiteral("window-close")));
    // The symbols of icon-only controls, each with the theme icon it would prefer.
    for (const auto& [symbol, themed] :
         QList<std::pair<const char*, const char*>>{{"xmark", "window-close"},
                                                    {"plus", "list-add"},
                                                    {"minus", "list-remove"},
                                                    {"text.bubble", ""},
                                                    {"arrowshape.turn.up.left", ""},
                                                    {"paintpalette", "preferences-desktop-theme"},
                                                    {"tag.fill", ""},
                                                    {"eye", "view-preview"},
                                                    {"sidebar.right", "view-right-pane"},
                                                    {"ellipsis.circle", "overflow-menu"},
                                                    {"square.and.arrow.up", "document-export"},
                                                    {"arrow.up.arrow.down", "view-sort"},
                                                    {"trash.slash", "edit-delete"},
                                                    {"book.closed", ""},
                                                    {"doc.plaintext", "text-x-generic"},
                                                    {"touchid", "auth-fingerprint"},
                                                    {"key", "dialog-password"}}) {
        SCOPED_TRACE(symbol);
        // Checked apart from the drawing, so that a failure tells a symbol missing from the
        // program from one that is there but renders empty.
        EXPECT_TRUE(SymbolIcon::isBundled(QString::fromLatin1(symbol)));
        EXPECT_TRUE(
            drawsSomething(SymbolIcon::icon(QString::fromLatin1(symbol), QString::fromLatin1(themed))));
    }
    // Research thumbnails: every kind of item has its symbol.
    for (const ResearchItem::Kind kind :
         {ResearchItem::Kind::pdf, ResearchItem::Kind::image, ResearchItem::Kind::webClip,
          ResearchItem::Kind::note, ResearchItem::Kind::drawing, ResearchItem::Kind::other}) {
        SCOPED_TRACE(ResearchItem::symbol(kind).toStdString());
        EXPECT_TRUE(drawsSomething(ResearchSymbols::icon(ResearchItem::symbol(kind))));
    }
    // The tray shows the program's own icon.
    TrayIcon tray(state->library(), *state, [] {}, [] {});
    EXPECT_TRUE(drawsSomething(tray.trayIcon()->icon()));
}

TEST_F(SymbolIconTest, TheNotesPanelTheTagChipsAndTheMainWindowKeepTheirSymbols)
{
    // The file is written before the library starts, so that the start finds it and the sheet can
    // be looked up by its path.
    writeFile(QStringLiteral("Román/a.md"), "# A\n\nText {>>Pozor<<} a dál.\n");
    library().start();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Román/a.md"));
    ASSERT_TRUE(sheet);
    // The sheet's text contains a note in {>>…<<} marks, so the panel is built for a sheet that
    // has something to list.
    NotesPanel notes(state->library(), sheet);
    EXPECT_TRUE(drawsSomething(notes.addButton()->icon()));

    TagEditor tags(state->library(), sheet);
    tags.field()->setText(QStringLiteral("děj"));
    // Return in the field turns the typed text into a chip. The assertion that follows guards the
    // call to first(), which must not be made on an empty list.
    QTest::keyClick(tags.field(), Qt::Key_Return);
    ASSERT_FALSE(tags.chips().isEmpty());
    EXPECT_TRUE(drawsSomething(tags.chips().first()->removeButton()->icon()));

    // Group, sheet and dashboard are chosen before the window is built, so that it opens with
    // these parts on view and their buttons are among those examined.
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    state->setSelectedSheetID(sheet->id());
    state->setShowDashboard(true);
    MainWindow window(*state, appServices);
    window.resize(1320, 840);
    window.show();
    // Handles the events queued by show(), so that the buttons are examined after the window has
    // been laid out.
    QCoreApplication::processEvents();
    // No button of the main window is left an empty square: one without a text has a symbol.
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        // Leaves out buttons that may rightly have no icon: hidden ones, those for which the style
        // paints an arrow, and those with a text. findChildren also returns subclasses of
        // QToolButton; comparing the meta-object skips those that declare their own, since they
        // may paint themselves.
        if (!button->isVisibleTo(&window) || button->arrowType() != Qt::NoArrow ||
            button->metaObject() != &QToolButton::staticMetaObject || !button->text().isEmpty())
            continue;
        // The tooltip is printed because a button without text has little else to identify it in a
        // failure message.
        EXPECT_TRUE(drawsSomething(button->icon())) << button->toolTip().toStdString();
    }
}

} // namespace
