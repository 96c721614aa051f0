/*
 * Runs the preview in a real web engine and inside the editor screen. The helpers create a sheet
 * in the library, show it in a PreviewView and wait for the load, then ask the loaded page for
 * measurements by script. Later tests cover links, large pages, the toggle on the editor screen,
 * and the case where the engine cannot start. Loading and scripts are asynchronous, so signal
 * spies are set up before the step that triggers them, and waits keep the event loop running.
 */
#include "export/ExportTestFiles.h"
#include "shell/ShellFixture.h"

#include "library/LibrarySheet.h"
#include "platform/WebEngineSupport.h"
#include "shell/CommandTable.h"
#include "webengine/PreviewPage.h"
#include "webengine/WebEngineViews.h"
#include "workspace/widgets/EditorScreen.h"
#include "workspace/widgets/PreviewView.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// The navigation decision of the real page, asked directly.
class ProbePage : public PreviewPage {
public:
    using PreviewPage::acceptNavigationRequest;
    using PreviewPage::PreviewPage;
};

class PreviewViewTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as library() is used right after it.
        ShellFixture::SetUp();
        library().start();
    }

    LibrarySheet* sheetWith(const QString& text)
    {
        // The sheet goes into the folder "Kniha", so relative picture paths in its text start
        // there.
        LibrarySheet* sheet = library().newSheet(QStringLiteral("Kniha"), text);
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    std::unique_ptr<PreviewView> shown(LibrarySheet* sheet)
    {
        // Links sent out of the page are recorded in opened instead of reaching a browser. The
        // callback holds the fixture, so a view must not outlive the test.
        auto view = std::make_unique<PreviewView>([this](const QUrl& url) { opened << url; });
        view->resize(1000, 700);
        view->show();
        // Must exist before apply(), which starts the load; a spy made later could miss the
        // signal.
        QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
        PreviewView::Inputs inputs;
        inputs.sheet = sheet;
        inputs.baseURL = Exporter::imageBase(library(), *sheet);
        inputs.theme = QStringLiteral("auto");
        view->apply(inputs);
        EXPECT_TRUE(loaded.wait(60000));
        // loadFinished also arrives for a failed load, so its argument has to be checked as well.
        EXPECT_TRUE(!loaded.isEmpty() && loaded.first().first().toBool());
        return view;
    }

    // Asked of the page from the application's own script world: the page runs none itself.
    static QVariant evaluate(PreviewView& view, const QString& script)
    {
        QVariant result;
        bool done = false;
        view.page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        // runJavaScript returns at once and the answer comes through the event loop, which qWait
        // keeps turning. The limit is 600 rounds of 50 ms, about 30 seconds.
        for (int i = 0; i < 600 && !done; ++i)
            QTest::qWait(50);
        EXPECT_TRUE(done);
        return result;
    }

    QList<QUrl> opened;
};

} // namespace

TEST_F(PreviewViewTest, TheDefaultPageIsACentredColumnOf646Pixels)
{
    LibrarySheet* sheet = sheetWith(QStringLiteral("# Nadpis\n\nText s poznámkou[^1].\n\n[^1]: Pozn."));
    const auto view = shown(sheet);
    // The script returns one JSON string, which carries numbers and texts together and is taken
    // apart here.
    const QJsonArray box =
        QJsonDocument::fromJson(evaluate(*view, "const b = document.body.getBoundingClientRect();"
                                                "JSON.stringify([b.left, b.width, innerWidth, "
                                                "getComputedStyle(document.body).fontSize, "
                                                "getComputedStyle(document.body).paddingLeft])")
                                    .toString()
                                    .toUtf8())
            .array();
    ASSERT_EQ(box.size(), 5);
    const double left = box[0].toDouble(), width = box[1].toDouble(), inner = box[2].toDouble();
    // The box includes the padding on both sides, while max-width limits the content alone: 646 +
    // 64 = 710.
    EXPECT_EQ(width, 646 + 2 * 32);
    // Equal margins on both sides: in a window 1000 wide, left would be 145, and 2 * 145 + 710 =
    // 1000. One pixel is allowed for rounding.
    EXPECT_NEAR(2 * left + width, inner, 1.0);
    EXPECT_EQ(box[3].toString(), "17px");
    EXPECT_EQ(box[4].toString(), "32px");
    // The same page again does not reload (the scroll position stays).
    QSignalSpy loads(view->page(), &QWebEnginePage::loadStarted);
    PreviewView::Inputs same;
    same.sheet = sheet;
    same.baseURL = Exporter::imageBase(library(), *sheet);
    same.theme = QStringLiteral("auto");
    view->apply(same);
    // Here the timeout is the expected result: no load may start within 300 ms.
    EXPECT_FALSE(loads.wait(300));
    // An edit of the sheet does.
    sheet->setContent(sheet->content() + QStringLiteral("\n\nDalší odstavec."));
    // There is no second apply() here, so the view has to notice the edit by itself.
    EXPECT_TRUE(loads.wait(10000));
}

// The program carries no engine: its views come from the module it loads with the first one.
TEST_F(PreviewViewTest, TheProgramsEngineModuleMakesTheView)
{
    // The factory is shared by the whole test program. The guard comes before the first
    // useModule() and restores the built-in one even when an ASSERT leaves early.
    const auto carried = qScopeGuard([] { WebPreview::useFactory(&WebEngineViews::make); });
    // useModule() returns the error text, and an empty string means that the module was loaded.
    EXPECT_FALSE(WebPreview::useModule(QStringLiteral("/nonexistent/vellora-webengine.so")).isEmpty());
    ASSERT_EQ(WebPreview::useModule(QStringLiteral(VELLORA_WEBENGINE_MODULE_PATH)), QString());
    const auto view = shown(sheetWith(QStringLiteral("# Modul jádra\n\nText.")));
    ASSERT_NE(view->webView(), nullptr);
    EXPECT_EQ(evaluate(*view, "document.querySelector('h1').textContent").toString(),
              QStringLiteral("Modul jádra"));
}

TEST_F(PreviewViewTest, NavigationStaysOnThePageAndSendsWebLinksOut)
{
    ProbePage page([this](const QUrl& url) { opened << url; });
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.show(QStringLiteral("<p>x</p>"));
    ASSERT_TRUE(loaded.wait(60000));
    // Read after the load, because the cases below build their own-page addresses from it.
    const QUrl current = page.pageUrl();
    const auto clicked = QWebEnginePage::NavigationTypeLinkClicked;
    const struct {
        QUrl url;
        bool accepted;
        bool opens;
    } cases[] = {
        {QUrl("https://example.com/kniha"), false, true},
        {QUrl("mailto:autor@example.com"), false, true},
        {current.resolved(QUrl("#fn-1")), true, false},
        {QUrl("javascript:alert(1)"), false, false},
        {QUrl("file:///etc/passwd"), false, false},
        {current.resolved(QUrl("kapitola.md")), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.url.toString()));
        // Each case must see its own calls alone; an address left from the one before would fail
        // the comparison.
        opened.clear();
        EXPECT_EQ(page.acceptNavigationRequest(c.url, clicked, true), c.accepted);
        // Leaving the page and opening outside are separate results: a web link is not accepted
        // but handed over, while a refused one does neither.
        EXPECT_EQ(opened, c.opens ? QList<QUrl>{c.url} : QList<QUrl>{});
    }
}

TEST_F(PreviewViewTest, ALargePageWithInlinePicturesLoadsThroughTheScheme)
{
    // Noise does not compress: a 4 MB picture makes a page over 5 MB once inline.
    QImage noise(1400, 1000, QImage::Format_RGB32);
    // A fixed seed gives the same picture, and so the same page size, on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        // Format_RGB32 expects the top byte of each pixel to be 0xff, so it is set over the random
        // bits.
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    // Written into the sheet's folder, where "sum.png" in its text leads.
    ExportTestFiles::writeFile(library().url(QStringLiteral("Kniha/sum.png")), png);

    LibrarySheet* sheet =
        sheetWith(QStringLiteral("# Šum\n\n![šum](sum.png)\n\n![web](https://example.com/a.png)"));
    const auto view = shown(sheet);
    // The pixels take 1400 * 1000 * 3 = 4.2 MB, and base64 adds a third, about 5.6 MB in all.
    EXPECT_GT(view->lastHTML().toUtf8().size(), 5 * 1000 * 1000);
    // Gives 1400 only once the picture is loaded and decoded; an unfinished one gives false, which
    // reads as 0.
    EXPECT_EQ(evaluate(*view, "document.images[0].complete && document.images[0].naturalWidth").toInt(),
              1400);
    // Remote pictures are never fetched.
    EXPECT_EQ(evaluate(*view, "document.images[1].naturalWidth").toInt(), 0);
}

TEST_F(PreviewViewTest, TheEditorScreenOffersThePreviewAndLaysItOverTheEditor)
{
    LibrarySheet* sheet = sheetWith(QStringLiteral("# Kapitola\n\nText."));
    EditorScreen screen(*state);
    screen.resize(900, 700);
    screen.setSheet(sheet);
    QAction* toggle = screen.previewToggle();
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_EQ(toggle->text(), QStringLiteral("Náhled"));
    // The key belongs to the menu's command, which the tooltip names.
    EXPECT_TRUE(toggle->shortcut().isEmpty());
    EXPECT_TRUE(toggle->toolTip().endsWith(CommandTable::shortcutSuffix(CommandTable::Command::preview)));
    // The view is not made in advance but by the first use of the toggle.
    EXPECT_EQ(screen.preview(), nullptr);

    toggle->trigger();
    EXPECT_TRUE(state->showPreview());
    ASSERT_NE(screen.preview(), nullptr);
    // The HTML is there as soon as trigger() returns, so this needs no wait for the engine.
    EXPECT_TRUE(screen.preview()->lastHTML().contains(QStringLiteral("<h1>Kapitola</h1>")));
    // The editor stays alive underneath.
    EXPECT_NE(screen.editor(), nullptr);
    EXPECT_EQ(screen.outline(), nullptr);

    toggle->trigger();
    EXPECT_FALSE(state->showPreview());
    // Switching off removes the view instead of hiding it, and the shared state follows in both
    // directions.
    EXPECT_EQ(screen.preview(), nullptr);
    // The trashed sheet is the one on screen, and the toggle goes away with it.
    library().trash(sheet);
    EXPECT_FALSE(toggle->isVisible());
}

namespace {

TEST(WebEngineSupportTest, TheEngineIsRefusedOnlyWhereItCannotStart)
{
    const QString helper = QStringLiteral("/usr/lib/qt6/libexec/QtWebEngineProcess");
    struct Case {
        bool root;
        const char* disableSandbox;
        const char* flags;
        QString process;
        bool available;
    };
    // Root needs the sandbox turned off, either by "1" in the variable or by --no-sandbox among
    // the flags. The flag counts as a whole word, so --no-sandboxes does not help, and neither
    // does "0". A missing helper process rules the engine out for other users too.
    for (const Case& c :
         {Case{false, "", "", helper, true}, Case{true, "", "", helper, false},
          Case{true, "1", "", helper, true}, Case{true, "0", "", helper, false},
          Case{true, "", "--disable-gpu --no-sandbox", helper, true},
          Case{true, "", "--no-sandboxes", helper, false}, Case{false, "", "", QString(), false}}) {
        SCOPED_TRACE(testing::Message() << c.root << " '" << c.disableSandbox << "' '" << c.flags << "'");
        const WebEngineSupport::Inputs inputs{c.root, c.disableSandbox, c.flags, c.process};
        // An empty reason means that the engine can start.
        EXPECT_EQ(WebEngineSupport::unavailableReason(inputs).isEmpty(), c.available);
    }
}

} // namespace

TEST_F(PreviewViewTest, AsRootWithTheSandboxOnThePreviewSaysWhyAndTheProgramGoesOn)
{
    // For other users the sandbox does not stop the engine, so the notice checked below would not
    // appear.
    if (!WebEngineSupport::current().root)
        GTEST_SKIP() << "runs only as root, where the engine refuses to start with its sandbox";
    // The test program itself turns the sandbox off; a user's start does not.
    const QByteArray kept = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Must come before the toggle is triggered, since the preview decides then whether to make a
    // web view.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Declared outside the inner block, so the screen is destroyed before the variable is set
    // again. A failed ASSERT passes through here as well.
    const auto restore = qScopeGuard([kept] { qputenv("QTWEBENGINE_DISABLE_SANDBOX", kept); });
    LibrarySheet* sheet = sheetWith(QStringLiteral("# Kapitola\n\nText."));
    {
        EditorScreen screen(*state);
        screen.resize(900, 700);
        screen.setSheet(sheet);
        screen.show();
        screen.previewToggle()->trigger();
        ASSERT_NE(screen.preview(), nullptr);
        // The preview exists without a web view and shows a notice in its place.
        EXPECT_EQ(screen.preview()->webView(), nullptr);
        ASSERT_NE(screen.preview()->notice(), nullptr);
        // Asks about visibility relative to the screen, so the result does not depend on the
        // window really being on display.
        EXPECT_TRUE(screen.preview()->notice()->isVisibleTo(&screen));
        EXPECT_TRUE(screen.preview()->notice()->text().contains(QStringLiteral("root")));
        // The page is still made, and the editor works on underneath.
        sheet->setContent(QStringLiteral("# Jiná\n"));
        // The HTML follows the edit although no engine is there to load it.
        EXPECT_TRUE(screen.preview()->lastHTML().contains(QStringLiteral("Jiná")));
        screen.previewToggle()->trigger();
        EXPECT_EQ(screen.preview(), nullptr);
    }
}
