/*
 * Drives the research panel, the viewer and the main window over real files in the fixture's
 * folder. The state's research URL ties them together: adding a file or saving a clip in the panel
 * sets it, the main window creates, replaces or drops its viewer when it changes, and the viewer's
 * close button clears it. Tests of a panel or viewer on its own therefore read the URL to learn
 * what would be shown. The web clip test also needs the event loop, since the page is fetched and
 * made readable asynchronously.
 */
#include "shell/ShellFixture.h"

#include "assistant/FakeMessagesServer.h"

#include "app/widgets/MainWindow.h"
#include "inspector/widgets/DashboardView.h"
#include "library/LibrarySheet.h"
#include "research/ResearchLibrary.h"
#include "research/ResearchTextDocument.h"
#include "research/widgets/PdfResearchView.h"
#include "research/widgets/ResearchPanel.h"
#include "research/widgets/ResearchViewer.h"
#include "research/widgets/TextResearchView.h"
#include "shell/widgets/EmptyStateView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class ResearchViewsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }

    // Creates missing parent folders and writes directly to disk, past the library, so the
    // revision is not touched. The returned path can be handed straight to a panel or viewer.
    QString write(const QString& relPath, const QByteArray& bytes) const
    {
        const QString file = dir.filePath(relPath);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    // An empty URL means that no research item is open.
    QUrl shown() const { return state->researchURL(); }
};

TEST_F(ResearchViewsTest, ThePanelShowsTheBookOfTheSheet)
{
    ResearchPanel panel(*state);
    panel.setSheet(addSheet(QStringLiteral("a.md")));
    EXPECT_EQ(panel.headerLabel()->text(), QStringLiteral("PODKLADY · DORUČENÉ"));
    // The panel itself is never shown here, so isVisible() would be false for its children in any
    // case. isVisibleTo() tells whether the child would appear along with the panel.
    EXPECT_TRUE(panel.emptyState()->isVisibleTo(&panel));

    // The file is on disk before setSheet() is called, and the sheet lies in a subgroup, so the
    // panel has to look in the folder of the whole book.
    write(QStringLiteral("Kniha/.podklady/Mapa.png"), "x");
    panel.setSheet(addSheet(QStringLiteral("Kniha/Část 1/b.md")));
    EXPECT_EQ(panel.book(), QStringLiteral("Kniha"));
    ASSERT_EQ(panel.list()->count(), 1);
    EXPECT_FALSE(panel.emptyState()->isVisibleTo(&panel));
}

TEST_F(ResearchViewsTest, AddingOpensTheViewerButDroppingDoesNot)
{
    ResearchPanel panel(*state);
    panel.setSheet(addSheet(QStringLiteral("Kniha/b.md")));
    const QStringList sources = {write(QStringLiteral("in/A.pdf"), "%PDF"),
                                 write(QStringLiteral("in/B.txt"), "b"),
                                 write(QStringLiteral("in/C.png"), "c")};
    panel.addFiles(sources);
    // Of several added files the last one ends up in the viewer.
    EXPECT_EQ(QFileInfo(shown().toLocalFile()).fileName(), QStringLiteral("C.png"));
    EXPECT_EQ(panel.list()->count(), 3);

    // The URL is cleared first, so that it can show whether dropping sets it. The same three
    // sources are taken again under free names, which makes six items.
    state->setResearchURL(QUrl());
    panel.dropFiles(sources);
    EXPECT_EQ(shown(), QUrl());
    EXPECT_EQ(panel.list()->count(), 6);

    panel.newNote();
    EXPECT_EQ(QFileInfo(shown().toLocalFile()).fileName(), QStringLiteral("Poznámka.md"));

    // Deleting the item shown closes the viewer; deleting another leaves it.
    const QUrl note = shown();
    // Removes just one item other than the note, and leaves the loop at once because the removal
    // changes the panel's list. The count goes from 7 with the note to 6 here and to 5 after the
    // note itself is removed.
    for (const ResearchItem& item : panel.items()) {
        if (item.url() != note) {
            panel.remove(item);
            break;
        }
    }
    EXPECT_EQ(shown(), note);
    panel.remove(ResearchItem(note.toLocalFile()));
    EXPECT_EQ(shown(), QUrl());
    EXPECT_EQ(panel.list()->count(), 5);
}

TEST_F(ResearchViewsTest, TheWebClipDialogAcceptsOnlyWebAddresses)
{
    ResearchPanel panel(*state);
    panel.showWebClip();
    // The button follows the raw text, so a leading space alone is enough to disable it.
    for (const auto& [typed, enabled] : QList<std::pair<QString, bool>>{
             {"https://a.cz", true}, {" https://a.cz", false}, {"ftp://a.cz", false}, {"", false}}) {
        panel.urlField()->setText(typed);
        EXPECT_EQ(panel.saveButton()->isEnabled(), enabled) << typed.toStdString();
    }
    // An address that is not http or https does nothing at all.
    panel.urlField()->setText(QStringLiteral("mailto:a@b.cz"));
    panel.fetch();
    EXPECT_FALSE(panel.errorLabel()->isVisibleTo(panel.webClipDialog()));
    panel.webClipDialog()->reject();
}

TEST_F(ResearchViewsTest, AWebClipOfAHostilePageIsSavedFromThePanel)
{
    // Thousands of unclosed main and title tags: the page is made readable off the main thread
    // and the clip is saved and shown when it is done.
    FakeMessagesServer server;
    server.response.contentType = "text/html; charset=utf-8";
    // Each repetition is 25 bytes, about 200,000 in all, and none of the openings is ever closed.
    // A search that ran to the end of the page from each opening would grow with the square of the
    // size. With no closed block to cut out, only the tags go and the last paragraph remains as
    // text.
    server.response.chunks = {QByteArray("<main><title><script><!--").repeated(8000) +
                              "<p>Text stránky.</p>"};
    ResearchPanel panel(*state);
    panel.setSheet(addSheet(QStringLiteral("Kniha/a.md")));
    panel.showWebClip();
    panel.urlField()->setText(server.url(QStringLiteral("/zla")).toString());
    panel.fetch();
    // The URL is set only when the clip has been saved, so waiting for it covers both the download
    // and the extraction.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 20000));
    QFile clip(shown().toLocalFile());
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(clip.readAll().endsWith("Text stránky.\n"));
    EXPECT_FALSE(panel.webClipDialog()->isVisible());
    // The dialog must not stay locked in its fetching state: either the button can be used again
    // or the field has been emptied.
    EXPECT_TRUE(panel.saveButton()->isEnabled() || panel.urlField()->text().isEmpty());
}

TEST_F(ResearchViewsTest, TheViewerShowsEachKind)
{
    const QString clip = write(
        QStringLiteral("Kniha/.podklady/Hrady.md"),
        ResearchLibrary::webClipText("Hrady", QUrl("https://hrady.cz/"), "Text", QDate(2026, 3, 1)).toUtf8());
    ResearchViewer web(state->library(), *state, clip);
    ASSERT_TRUE(web.sourceButton());
    EXPECT_EQ(web.sourceButton()->toolTip(), QStringLiteral("Otevřít zdroj: https://hrady.cz/"));
    EXPECT_TRUE(qobject_cast<TextResearchView*>(web.content()));

    // A source that is not a web address gets no button.
    const QString local =
        write(QStringLiteral("Kniha/.podklady/Místní.md"), "# M\n\nZdroj: <file:///etc/passwd> (x)\n");
    EXPECT_FALSE(ResearchViewer(state->library(), *state, local).sourceButton());

    // The picture's bytes are not a real image, which does not matter here: the name comes from
    // the path alone, without .kresba.png.
    ResearchViewer drawing(state->library(), *state,
                           write(QStringLiteral("Kniha/.podklady/Plánek.kresba.png"), "x"));
    EXPECT_EQ(drawing.nameLabel()->text(), QStringLiteral("Plánek"));

    ResearchViewer other(state->library(), *state, write(QStringLiteral("Kniha/.podklady/Tabulka.ods"), "x"));
    auto* placeholder = qobject_cast<EmptyStateView*>(other.content());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->titleLabel()->text(), QStringLiteral("Náhled není k dispozici"));
    EXPECT_EQ(placeholder->actionButton()->text(), QStringLiteral("Otevřít v jiné aplikaci"));

    // A file that cannot be read as a PDF still gets the PDF view, with a count of zero, and not
    // the placeholder used for other kinds.
    ResearchViewer pdf(state->library(), *state, write(QStringLiteral("Kniha/.podklady/Rozbité.pdf"), "nic"));
    auto* pdfView = qobject_cast<PdfResearchView*>(pdf.content());
    ASSERT_TRUE(pdfView);
    EXPECT_EQ(pdfView->countLabel()->text(), QStringLiteral("0 poznámek"));

    // This viewer was built directly from a path, so the state has to be given the URL first for
    // the close button to have something to clear.
    state->setResearchURL(QUrl::fromLocalFile(clip));
    web.closeButton()->click();
    EXPECT_EQ(shown(), QUrl());
}

TEST_F(ResearchViewsTest, AWideImageIsShownAtMostNineHundredWide)
{
    QImage wide(2000, 500, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("Kniha/.podklady/Panorama.png"));
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(wide.save(file));
    const std::optional<QImage> loaded = ResearchItem::loadImage(file, ResearchViewer::maxPictureWidth);
    ASSERT_TRUE(loaded);
    // The height follows the width in proportion: 500 × 900 / 2000 = 225.
    EXPECT_EQ(loaded->size(), QSize(900, 225));
}

TEST_F(ResearchViewsTest, TheMainWindowShowsTheViewerBesideTheEditor)
{
    MainWindow window(*state, appServices);
    const QString note = write(QStringLiteral("Kniha/.podklady/Poznámka.md"), "# Poznámka\n\n");
    const QString other = write(QStringLiteral("Kniha/.podklady/Jiná.md"), "# Jiná\n\n");
    EXPECT_FALSE(window.researchViewer());
    state->setResearchURL(QUrl::fromLocalFile(note));
    ASSERT_TRUE(window.researchViewer());
    auto* editor = qobject_cast<TextResearchView*>(window.researchViewer()->content());
    ASSERT_TRUE(editor);
    // The cursor starts before the heading, so without this move the new words would land at the
    // top of the note.
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(QStringLiteral("Rozepsáno"));
    // Another item replaces the viewer, and the pending save of the first is written at once.
    state->setResearchURL(QUrl::fromLocalFile(other));
    // Read without any wait after the switch, so the text can be there only if replacing the
    // viewer saved it immediately and did not leave it to the delay.
    QFile written(note);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "# Poznámka\n\nRozepsáno");
    EXPECT_EQ(window.researchViewer()->path(), other);
    state->setResearchURL(QUrl());
    EXPECT_FALSE(window.researchViewer());

    // The research tab of the inspector shows the panel for the selected sheet.
    auto* inspector = window.findChild<DashboardView*>();
    ASSERT_TRUE(inspector);
    ASSERT_TRUE(inspector->tabButton(QStringLiteral("podklady")));
    LibrarySheet* sheet = addSheet(QStringLiteral("Kniha/Kapitola.md"));
    // The sheet is selected before the inspector and its tab are opened, so the panel comes up
    // with a sheet already chosen.
    state->setSelectedSheetID(sheet->id());
    state->setShowDashboard(true);
    state->setInspectorTab(QStringLiteral("podklady"));
    EXPECT_TRUE(qobject_cast<ResearchPanel*>(inspector->currentView()));
}

} // namespace
