/*
 * Drives the find and replace view through its fields, check boxes and buttons, then checks the
 * sheets, their files on disk and the version history. The fixture fills a library with three
 * small Czech sheets, and show() makes the search synchronous, so that hits can be read on the
 * next line. Helpers type a query, sum up the sections as short strings and accept the
 * confirmation. One test goes through the presenter and follows a hit to the editor, and the last
 * two leave the search in the background to see that hits of an outdated query are dropped.
 */
#include "shell/DocumentActionsFixture.h"

#include "commands/FindResultsModel.h"
#include "commands/SheetFolds.h"
#include "commands/widgets/CommandsPresenter.h"
#include "commands/widgets/FindReplaceView.h"
#include "editor/EditorBus.h"
#include "shell/widgets/EmptyStateView.h"
#include "support/HeldWorkers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Find and replace over a started library on disk, searched on the test's thread.
class FindReplaceViewTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        // The check boxes store their state in Settings, which outlives a test, so both keys are
        // cleared before and after each one. A leftover findWholeWords would turn the expected
        // three hits in the first sheet into two.
        for (const char* key : {"findCaseSensitive", "findWholeWords"})
            Settings::instance().remove(QString::fromLatin1(key));
        // Searching "kot" finds three hits here without options: "kot", the start of "kotel", and
        // "Kot". Whole words drops "kotel", and case drops "Kot".
        first = sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Kapitola jedna\nkot a kotel a Kot\n"));
        second = sheetIn(QStringLiteral("Kniha/Díl 1"), QStringLiteral("# Druhá\nkot\n"));
        // "Kniha 2" begins like "Kniha" but is no subgroup of it, so a scope compared by bare
        // prefix would wrongly take this sheet in.
        third = sheetIn(QStringLiteral("Kniha 2"), QStringLiteral("# Jinde\nkot\n"));
    }

    void TearDown() override
    {
        // The view was built on the state and the folds, so it goes before the base fixture takes
        // its own things down.
        view.reset();
        for (const char* key : {"findCaseSensitive", "findWholeWords"})
            Settings::instance().remove(QString::fromLatin1(key));
        DocumentActionsFixture::TearDown();
    }

    FindReplaceView* show()
    {
        view = std::make_unique<FindReplaceView>(*state, folds);
        // Set before any text is typed: from here on a search has finished by the time the edit
        // that caused it returns.
        view->results()->setSynchronous(true);
        view->show();
        return view.get();
    }

    void search(const QString& text)
    {
        // insert() adds at the cursor, so without clearing first a second search would be for
        // "kotpes" and not "pes".
        view->queryField()->clear();
        view->queryField()->insert(text);
    }

    QStringList sectionTitles() const
    {
        QStringList titles;
        // One "title:hits" string for each section, in the order shown. The number is that of the
        // listed hits, which stops at 200 for a sheet.
        for (const FindResultsModel::Section& section : view->results()->sections())
            titles << section.title + QLatin1Char(':') + QString::number(section.hits.size());
        return titles;
    }

    void confirmAll()
    {
        view->confirmReplaceAll();
        QMessageBox* box = view->confirmation();
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on,
        // and its own expectations then fail as well.
        ASSERT_NE(box, nullptr);
        QAbstractButton* confirm = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            // The button is found by its role, so the wording of the dialog can change without
            // touching the tests.
            if (box->buttonRole(button) == QMessageBox::AcceptRole)
                confirm = button;
        }
        ASSERT_NE(confirm, nullptr);
        confirm->click();
    }

    LibrarySheet* first = nullptr;
    LibrarySheet* second = nullptr;
    LibrarySheet* third = nullptr;
    // Declared before the view, which was given a reference to it, and so destroyed after it.
    SheetFolds folds;
    std::unique_ptr<FindReplaceView> view;
};

TEST_F(FindReplaceViewTest, ReturnInTheReplaceAllDialogReplacesNothing)
{
    show();
    search(QStringLiteral("kot"));
    view->replaceField()->insert(QStringLiteral("pes"));
    const QString before = first->content();
    view->confirmReplaceAll();
    // Closing may delete the box, and a QPointer turns null when that happens. The check below
    // therefore accepts a box that is gone as well as one that is hidden.
    QPointer<QMessageBox> box = view->confirmation();
    ASSERT_NE(box, nullptr);
    // The key goes where a real one would: to the widget of the box that has the focus, or to the
    // box itself if none has.
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!box || !box->isVisible());
    EXPECT_EQ(first->content(), before);
}

TEST_F(FindReplaceViewTest, OptionsNarrowTheHitsAndTheFooterCountsThem)
{
    show();
    EXPECT_EQ(view->placeholder()->titleLabel()->text(), QStringLiteral("Hledání v knihovně"));
    search(QStringLiteral("kot"));
    // Sections are sorted by title, not by the order in which the sheets were made. The footer
    // adds them up: 1 + 1 + 3 = 5 hits in 3 sheets.
    EXPECT_EQ(sectionTitles(), (QStringList{"Druhá:1", "Jinde:1", "Kapitola jedna:3"}));
    EXPECT_EQ(view->footerLabel()->text(), QStringLiteral("5 výskytů ve 3 listech"));
    EXPECT_EQ(view->placeholder(), nullptr);

    // Each click searches again at once. In the first sheet the hits go from 3 to 2 as "kotel"
    // drops out, then to 1 as "Kot" does.
    view->wholeWordsBox()->click();
    EXPECT_EQ(sectionTitles(), (QStringList{"Druhá:1", "Jinde:1", "Kapitola jedna:2"}));
    view->caseBox()->click();
    EXPECT_EQ(sectionTitles(), (QStringList{"Druhá:1", "Jinde:1", "Kapitola jedna:1"}));
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("findWholeWords")));

    search(QStringLiteral("pes"));
    EXPECT_EQ(view->placeholder()->titleLabel()->text(), QStringLiteral("Žádné výsledky pro „pes“"));
    EXPECT_FALSE(view->replaceAllButton()->isEnabled());
}

TEST_F(FindReplaceViewTest, TheGroupOptionSearchesTheBookAndItsSubgroups)
{
    // The group is chosen before the view is made, and the view then offers a box that names it.
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    show();
    ASSERT_NE(view->groupBox(), nullptr);
    EXPECT_EQ(view->groupBox()->text(), QStringLiteral("Jen ve skupině „Kniha“"));
    search(QStringLiteral("kot"));
    // "Jinde" drops out, being in "Kniha 2", while "Druhá" stays, because "Kniha/Díl 1" lies
    // inside the group.
    view->groupBox()->click();
    EXPECT_EQ(sectionTitles(), (QStringList{"Druhá:1", "Kapitola jedna:3"}));
}

TEST_F(FindReplaceViewTest, ReplaceAllKeepsOldTextsAndTheReplacementLiteral)
{
    show();
    search(QStringLiteral("Kapitola"));
    // In a regex replacement "$1" would stand for a captured group. Here it has to reach the text,
    // the title and the file name as two plain characters.
    view->replaceField()->insert(QStringLiteral("Oddíl $1"));
    EXPECT_EQ(state->replaceText(), QStringLiteral("Oddíl $1"));
    confirmAll();

    EXPECT_EQ(first->content(), QStringLiteral("# Oddíl $1 jedna\nkot a kotel a Kot\n"));
    // Saved and named after its new title, with the old text in the history.
    EXPECT_EQ(fileName(first), QStringLiteral("Oddíl $1 jedna.md"));
    EXPECT_EQ(fileText(first), first->content());
    // The first version listed is the text from just before the replacement, which is what lets
    // the user go back.
    const QList<LibraryStore::SheetVersion> versions = library().versions(first);
    ASSERT_FALSE(versions.isEmpty());
    EXPECT_EQ(library().readVersion(versions.first()),
              QStringLiteral("# Kapitola jedna\nkot a kotel a Kot\n"));
    EXPECT_EQ(view->footerLabel()->text(),
              QStringLiteral("✓ Nahrazeno v 1 listu. Původní znění je v historii verzí."));
    // Counts changed sheets, not replaced hits. No value means that no replacement is being
    // reported, which differs from 0, a replacement that changed nothing.
    EXPECT_EQ(view->lastReplaced(), 1);

    // The message stays until the search text changes.
    search(QStringLiteral("kot"));
    EXPECT_EQ(view->lastReplaced(), std::nullopt);
}

// A replacement long enough for its progress window to show and let events through, clicked
// the way the user clicks it: the confirmation outlives its own click, and every sheet is
// replaced on disk.
TEST_F(FindReplaceViewTest, ReplacingAllInHundredsOfSheetsKeepsTheConfirmationUntilItsClickEnds)
{
    constexpr int chapters = 400;
    QList<LibrarySheet*> book;
    // arg() fills both places of %1, so chapter 7 reads "# Kapitola 7" and "Stará věta 7." and a
    // mixed-up sheet would show.
    for (int n = 0; n < chapters; ++n)
        book << sheetIn(QStringLiteral("Román"), QStringLiteral("# Kapitola %1\nStará věta %1.\n").arg(n));
    show();
    search(QStringLiteral("Stará věta"));
    view->replaceField()->insert(QStringLiteral("Nová věta"));
    view->confirmReplaceAll();
    QPointer<QMessageBox> box = view->confirmation();
    ASSERT_NE(box, nullptr);
    const QList<QAbstractButton*> buttons = box->buttons();
    for (QAbstractButton* button : buttons) {
        // click() returns into this loop with the replacement done, so each pass asks first
        // whether the box is still there before using it or its buttons.
        ASSERT_TRUE(box) << "the confirmation was deleted under its own click";
        if (box->buttonRole(button) == QMessageBox::AcceptRole)
            button->click();
    }
    EXPECT_EQ(view->lastReplaced(), chapters);
    // The sheets in memory are already changed, but their files may still be on the way to disk,
    // and fileText() below reads the files.
    library().saveCycle().waitForWrites();
    for (int n = 0; n < chapters; ++n) {
        SCOPED_TRACE(n);
        const QString expected = QStringLiteral("# Kapitola %1\nNová věta %1.\n").arg(n);
        EXPECT_EQ(book.at(n)->content(), expected);
        EXPECT_EQ(fileText(book.at(n)), expected);
    }
}

TEST_F(FindReplaceViewTest, AccentsAndNoBreakSpacesAreFoundAsTypedAndReplacedWithWhatWasTyped)
{
    // As a Mac's file holds it: decomposed, and a no-break space from the typography.
    const QString decomposed =
        QStringLiteral("# Les\nDívka čte v\u00A0lese.\n").normalized(QString::NormalizationForm_D);
    LibrarySheet* forest = sheetIn(QStringLiteral("Kniha"), decomposed);
    show();
    // Cuts each hit out of the section's text by its range and adds the offset, so a range that is
    // off by a combining mark shows up in both parts.
    const auto hitTexts = [&] {
        QStringList texts;
        for (const FindResultsModel::Section& section : view->results()->sections()) {
            for (const TextRange& hit : section.hits)
                texts << section.text.mid(hit.location, hit.length) + QLatin1Char('@') +
                             QString::number(hit.location);
        }
        return texts;
    };
    // Offsets count the decomposed units: "# Les" and its line break take 0 to 5, "Dívka" takes
    // six units from 6 because í is two, the space is 12, and "čte" starts at 13.
    search(QStringLiteral("čte"));
    EXPECT_EQ(hitTexts(),
              QStringList{QStringLiteral("čte").normalized(QString::NormalizationForm_D) + "@13"});
    search(QStringLiteral("v lese"));
    EXPECT_EQ(hitTexts(), QStringList{QStringLiteral("v\u00A0lese@18")});

    search(QStringLiteral("čte v lese"));
    view->replaceField()->insert(QStringLiteral("píše v lese"));
    confirmAll();
    // The untouched part keeps its decomposed accents, while the replaced part holds what was
    // typed: composed letters and an ordinary space where the no-break space stood.
    const QString expected = QStringLiteral("# Les\nDívka").normalized(QString::NormalizationForm_D) +
                             QStringLiteral(" píše v lese.\n");
    EXPECT_EQ(forest->content(), expected);
    EXPECT_EQ(fileText(forest), expected);
}

TEST_F(FindReplaceViewTest, ReplacingWithTheSameTextChangesNoSheet)
{
    show();
    search(QStringLiteral("kot"));
    QTest::keyClicks(view->replaceField(), QStringLiteral("kot"));
    view->wholeWordsBox()->click();
    // The case option matters here. Without it "Kot" would match too and become "kot", and the
    // first sheet would count as changed.
    view->caseBox()->click();
    confirmAll();
    EXPECT_EQ(view->lastReplaced(), 0);
    EXPECT_TRUE(library().versions(second).isEmpty());
}

TEST_F(FindReplaceViewTest, ASheetListsTwoHundredHitsYetAllAreReplaced)
{
    LibrarySheet* many =
        sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Mnoho\n") + QStringLiteral("xy ").repeated(250));
    show();
    search(QStringLiteral("xy"));
    // Must hold before going on, since replaceInSection(0) needs this sheet to be the first
    // section.
    ASSERT_EQ(sectionTitles(), QStringList{"Mnoho:200"});
    EXPECT_EQ(view->results()->totalHits(), 200);
    // Nothing was typed as the replacement, so the hits are simply taken out. All 250 go,
    // including the 50 that were never listed, and the section disappears with them.
    view->replaceInSection(0);
    EXPECT_FALSE(many->content().contains(QStringLiteral("xy")));
    EXPECT_EQ(view->lastReplaced(), 1);
    EXPECT_TRUE(sectionTitles().isEmpty());
}

TEST_F(FindReplaceViewTest, OpeningAHitSelectsItInTheEditorOnceItExists)
{
    QWidget window;
    CommandsPresenter presenter(*state, &window, nullptr);
    // The sidebar starts in a group that does not hold the first sheet, so opening the hit also
    // has to move it to all sheets.
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha 2")));
    state->setShowFindReplace(true);
    FindReplaceView* shown = presenter.findReplace();
    ASSERT_NE(shown, nullptr);
    // This view comes from the presenter and not from show(), so its search is made synchronous
    // here.
    shown->results()->setSynchronous(true);
    QTest::keyClicks(shown->queryField(), QStringLiteral("kotel"));
    ASSERT_EQ(shown->results()->sections().size(), 1);

    QSignalSpy posted(&EditorBus::instance(), &EditorBus::notified);
    // With one section of one hit, row 1 is the hit. The selection, the sidebar and the closing of
    // the view follow at once, but the jump waits for jumpDelayMs, so that the editor of the newly
    // selected sheet can exist first.
    shown->openRow(1);
    EXPECT_EQ(state->selectedSheetID(), first->id());
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
    EXPECT_FALSE(state->showFindReplace());
    EXPECT_TRUE(posted.isEmpty());
    Clock::advance(CommandsPresenter::jumpDelayMs);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.at(0).at(0).toString(), EditorBus::jump);
    const QVariantMap info = posted.at(0).at(1).toMap();
    EXPECT_EQ(EditorBus::sheetID(info), first->id());
    const std::optional<EditorBus::Jump> jump = EditorBus::jumpOf(info);
    ASSERT_TRUE(jump);
    // The offset counts from the start of the whole text: 17 units for the heading line and 6 for
    // "kot a " make 23.
    EXPECT_EQ(jump->offset, first->content().indexOf(QStringLiteral("kotel")));
    EXPECT_EQ(jump->length, 5);
    // The search text is kept for the next showing.
    EXPECT_EQ(state->findQuery(), QStringLiteral("kotel"));
}

TEST_F(FindReplaceViewTest, TheBackgroundSearchDeliversInOrder)
{
    for (int i = 0; i < 30; ++i)
        sheetIn(QStringLiteral("Hromada"),
                QStringLiteral("# Hromada %1\n").arg(i) + QStringLiteral("kot ").repeated(20));
    FindResultsModel model;
    QSignalSpy finished(&model, &FindResultsModel::finished);
    model.search(LibraryFind::pattern(QStringLiteral("kot"), false, false),
                 LibraryFind::targets(state->library(), *state, false, folds), folds);
    ASSERT_TRUE(finished.wait(10000));
    // 30 sheets of 20 hits, and the fixture's own 5 hits in 3 sheets, give 605 hits in 33
    // sections.
    EXPECT_EQ(model.totalHits(), 30 * 20 + 5);
    EXPECT_EQ(model.sections().size(), 33);
    // A newer search makes the older one's results count for nothing.
    model.search(LibraryFind::pattern(QStringLiteral("kot"), false, false),
                 LibraryFind::targets(state->library(), *state, false, folds), folds);
    model.search(LibraryFind::pattern(QStringLiteral("kotel"), false, false),
                 LibraryFind::targets(state->library(), *state, false, folds), folds);
    ASSERT_TRUE(finished.wait(10000));
    // Gives a late answer for "kot" the chance to arrive. Had it been accepted, the total would be
    // 605 again and not the single "kotel".
    QCoreApplication::processEvents();
    EXPECT_EQ(model.totalHits(), 1);
}

TEST_F(FindReplaceViewTest, TypingSearchesInTheBackgroundAndAnOlderQuerysHitsNeverShow)
{
    // Made without show(), which would switch the background search off.
    view = std::make_unique<FindReplaceView>(*state, folds);
    view->show();
    auto held = std::make_unique<HeldWorkers>();
    QTest::keyClicks(view->queryField(), QStringLiteral("kot"));
    EXPECT_TRUE(view->results()->isSearching());
    EXPECT_EQ(view->results()->rowCount(), 0);
    // The search for "kot" ends, its hits not yet delivered, and the next key comes first.
    held->release();
    // The new hold is in place before the key is pressed, so the search for "kote" cannot finish
    // while processEvents() delivers the old answer. An empty list then proves that the answer was
    // dropped.
    held = std::make_unique<HeldWorkers>();
    QTest::keyClick(view->queryField(), 'e');
    QCoreApplication::processEvents();
    EXPECT_EQ(view->results()->rowCount(), 0);
    EXPECT_FALSE(view->replaceAllButton()->isEnabled());

    held->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->results()->isSearching(); }));
    EXPECT_EQ(sectionTitles(), QStringList{"Kapitola jedna:1"});
    EXPECT_TRUE(view->replaceAllButton()->isEnabled());
}

} // namespace
