/*
 * Tests how a saved version of a sheet is compared, described, shown and restored. The fixture
 * builds one sheet with four words and three shorter versions of it, and the tests use these known
 * texts to predict the pairs, word sums and labels. The first tests call the comparison functions
 * directly, the later ones go through the preview view and the state. The view's choice of target
 * is kept in the settings, so the fixture clears that key before and after each test.
 */
#include "workspace/VersionPreview.h"
#include "shell/ShellFixture.h"
#include "text/TextTools.h"
#include "workspace/widgets/VersionPreviewView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {

class VersionPreviewTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // A value left by an earlier run would decide which target the view opens with.
        Settings::instance().remove(QStringLiteral("versionCompare"));
        QDir().mkpath(dir.filePath(QStringLiteral("Kniha")));
        QFile file(dir.filePath(QStringLiteral("Kniha/a.md")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jedna dvě tři čtyři\n");
        file.close();
        library().start();
        // value(0) gives null for an empty list, which the ASSERT below catches before the sheet
        // is used.
        sheet = library().sheets().value(0);
        ASSERT_TRUE(sheet);
        // Three versions, oldest first, a minute apart.
        for (const char* text : {"jedna\n", "jedna dvě\n", "jedna dvě tři\n"}) {
            // The clock is moved by hand so that each version gets its own time and the order by
            // age is certain.
            Clock::setNow(Clock::now().addSecs(60));
            library().snapshot(sheet, QString::fromUtf8(text));
        }
        versions = library().versions(sheet);
        // A fatal failure in SetUp keeps the test body from running, so the tests can index
        // versions 0 to 2 without checking.
        ASSERT_EQ(versions.size(), 3);
        state->setSelectedSheetID(sheet->id());
    }

    void TearDown() override
    {
        Settings::instance().remove(QStringLiteral("versionCompare"));
        ShellFixture::TearDown();
    }

    LibrarySheet* sheet = nullptr;
    // By index the texts are "jedna dvě tři", "jedna dvě" and "jedna", each ending in a line
    // break; the sheet itself goes one word further with "čtyři".
    QList<SheetVersion> versions; // newest first
};

TEST_F(VersionPreviewTest, TargetsPickTheOlderTextAsTheOldSide)
{
    const SheetVersion& newest = versions[0];
    const SheetVersion& middle = versions[1];
    const SheetVersion& oldest = versions[2];
    const QString middleText = library().readVersion(middle);
    struct Case {
        const char* name;
        QString target;
        VersionPreview::Pair pair;
    };
    // A pair holds the old side first, whichever of the two was picked as the target. For the
    // middle version the oldest one comes out on the left, but the newest one on the right, so
    // added words count as added in both directions. A target that matches no version leaves the
    // version compared with itself.
    for (const Case& row : {
             Case{"current", VersionPreview::currentTarget, {"jedna dvě\n", "jedna dvě tři čtyři\n"}},
             Case{"previous", VersionPreview::previousTarget, {"jedna\n", "jedna dvě\n"}},
             Case{"older", oldest.url, {"jedna\n", "jedna dvě\n"}},
             Case{"newer", newest.url, {"jedna dvě\n", "jedna dvě tři\n"}},
             Case{"unknown", QStringLiteral("/nikde.md"), {"jedna dvě\n", "jedna dvě\n"}},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VersionPreview::comparison(library(), sheet, middle, middleText, row.target), row.pair);
    }
    // The oldest has no previous version; without a sheet, current compares with itself.
    EXPECT_FALSE(VersionPreview::previous(library(), sheet, oldest));
    EXPECT_EQ(VersionPreview::previous(library(), sheet, middle), oldest);
    EXPECT_EQ(VersionPreview::comparison(library(), sheet, oldest, "jedna\n", VersionPreview::previousTarget),
              (VersionPreview::Pair{"jedna\n", "jedna\n"}));
    EXPECT_EQ(
        VersionPreview::comparison(library(), nullptr, oldest, "jedna\n", VersionPreview::currentTarget),
        (VersionPreview::Pair{"jedna\n", "jedna\n"}));
}

TEST_F(VersionPreviewTest, DifferencesSayBezeZmenOrSumUpTheWords)
{
    EXPECT_TRUE(VersionPreview::difference("stejný text", "stejný text").unchanged);
    // Only "dvě" goes, while "čtyři" and "pět" come, hence +2 and −1. The noun follows the second
    // figure: "slovo" after 1, but "slov" after 0 or 5 in the tests below. The minus is the
    // character U+2212, not a hyphen.
    const VersionPreview::Difference changed =
        VersionPreview::difference("jedna dvě tři", "jedna čtyři pět tři");
    EXPECT_FALSE(changed.unchanged);
    EXPECT_EQ(changed.summary, QStringLiteral("+2 / \u22121 slovo"));

    EXPECT_EQ(VersionPreview::subtitle(12, 12), QStringLiteral("12 slov · stejně jako nyní"));
    // The version's count comes first and the current one second: 3 against 15 means the version
    // has 12 words fewer than now.
    EXPECT_EQ(VersionPreview::subtitle(3, 15), QStringLiteral("3 slova · o 12 míň než nyní"));
    EXPECT_EQ(VersionPreview::subtitle(15, 3), QStringLiteral("15 slov · o 12 víc než nyní"));
    // A copy, so naming it leaves the fixture's list as it was. The same version serves for both
    // forms of the title, first without a name and then with one.
    SheetVersion named = versions[0];
    EXPECT_TRUE(VersionPreview::title(named).startsWith(QStringLiteral("Verze z ")));
    named.name = QStringLiteral("Před redakcí");
    EXPECT_TRUE(VersionPreview::title(named).startsWith(QStringLiteral("Před redakcí \u2013 Verze z ")));
    EXPECT_TRUE(VersionPreview::label(named).startsWith(QStringLiteral("Před redakcí (")));
}

TEST_F(VersionPreviewTest, ViewComparesCopiesAndCarriesOverTheOldSetting)
{
    // Has to be stored before the view is built, as the view takes its target from it on opening.
    Settings::instance().setValue(QStringLiteral("versionCompare"), QStringLiteral("previous"));
    VersionPreviewView view(*state, versions[1]);
    EXPECT_EQ(view.mode(), VersionPreview::compareMode);
    EXPECT_EQ(view.target(), VersionPreview::previousTarget);
    // The middle version against the oldest: "jedna" became "jedna dvě", one word added and none
    // removed.
    EXPECT_TRUE(view.body()->toPlainText().startsWith(QStringLiteral("+1 / \u22120 slov\n\n")));
    // Entries: current, previous, the divider, and the two other versions.
    EXPECT_EQ(view.targetPicker()->count(), 5);

    view.setTarget(VersionPreview::currentTarget);
    // In text mode the body shows the version alone, without the summary line, and the copy button
    // puts that same text on the clipboard.
    view.setMode(VersionPreview::textMode);
    EXPECT_EQ(view.body()->toPlainText(), QStringLiteral("jedna dvě\n"));
    view.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("jedna dvě\n"));
    EXPECT_TRUE(view.restoreButton()->isEnabled());
}

// A sheet with a table, a numbered list and a note: their pipes, markers and labels are no
// words, in the version as in the current text, so the header agrees with the differences below.
TEST_F(VersionPreviewTest, TheHeaderComparesTheVersionWithTheTextByOneCount)
{
    const QString base = QStringLiteral(
        "# Výlet\n\n| Den | Místo |\n|---|---|\n| 1 | Brno |\n| 2 | Olomouc |\n\n"
        "1. první bod\n2. druhý bod\n\n- [ ] úkol\n\nCesta[^1] vedla lesem.\n\n[^1]: Poznámka pod čarou.\n");
    // The added sentence has five words, which is where the 5 in the expected endings comes from;
    // the third row adds another five to the version instead.
    const QString current = base + QStringLiteral("\nPak jsme šli dlouho domů.\n");
    sheet->setContent(current);
    struct Case {
        const char* name;
        QString version;
        const char* ending;
        const char* summary;
    };
    // The header and the summary look from opposite sides. A version five words shorter reads "o 5
    // míň", while the summary, going from the version to the current text, counts those words as
    // +5.
    for (const Case& row : {
             Case{"equal", current, " · stejně jako nyní", "Beze změn."},
             Case{"five words shorter", base, " · o 5 míň než nyní", "+5 / \u22120 slov"},
             Case{"five words longer", current + QStringLiteral("\nA večer jsme seděli spolu.\n"),
                  " · o 5 víc než nyní", "+0 / \u22125 slov"},
         }) {
        SCOPED_TRACE(row.name);
        // Without a later time the new snapshot might not sort first, and value(0) below would
        // pick another version.
        Clock::setNow(Clock::now().addSecs(60));
        library().snapshot(sheet, row.version);
        const SheetVersion version = library().versions(sheet).value(0);
        VersionPreviewView view(*state, version);
        view.setMode(VersionPreview::compareMode);
        view.setTarget(VersionPreview::currentTarget);
        const QString subtitle = view.subtitleLabel()->text();
        EXPECT_TRUE(subtitle.endsWith(QString::fromUtf8(row.ending))) << subtitle.toStdString();
        EXPECT_TRUE(view.body()->toPlainText().startsWith(QString::fromUtf8(row.summary)))
            << view.body()->toPlainText().left(40).toStdString();
        // The version's own figure is the one the word-count pill shows for the same text.
        EXPECT_TRUE(subtitle.startsWith(QString::number(TextTools::stats(row.version).words) + u' '))
            << subtitle.toStdString();
    }
}

TEST_F(VersionPreviewTest, AnUnreadableVersionCannotBeRestored)
{
    const SheetVersion gone = versions[0];
    // Only the file goes; the copy of the version in hand still carries its path, as an entry in
    // an open list would.
    ASSERT_TRUE(QFile::remove(gone.url));
    EXPECT_TRUE(VersionPreview::restoreRefusal(gone, library().readVersion(gone)));
    QWidget window;
    // Ties the window to the state, so that setting the preview version below opens a view in it
    // and clearing that version takes the view away.
    VersionPreviewView::follow(*state, &window);
    state->setPreviewVersion(gone);
    VersionPreviewView* view = VersionPreviewView::shown(&window);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->restoreButton()->isEnabled());

    // Asked all the same, the state refuses with a message and the text stays.
    const QString before = sheet->content();
    // Goes past the disabled button, so the state has to check for itself. The preview stays open
    // after the refusal.
    state->restoreVersion(gone);
    EXPECT_TRUE(library().errorMessage().has_value());
    EXPECT_EQ(sheet->content(), before);
    EXPECT_TRUE(state->previewVersion().has_value());

    state->setPreviewVersion(std::nullopt);
    EXPECT_FALSE(VersionPreviewView::shown(&window));
}

} // namespace
