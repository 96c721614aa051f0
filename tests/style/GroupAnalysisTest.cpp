/*
 * Exercises the text analysis of a group from end to end: picking the chapters out of the library,
 * counting one chapter, running many on the thread pool, and showing the rows in a window that a
 * presenter opens and closes. The tests share a fixture that fixes the language and the group
 * tree, then fill the library with small sheets whose counts can be worked out by hand. Rows reach
 * a view asynchronously, so a test shows the view, waits for its rows and reads the table after
 * that. The later tests deal with lifetime: cancelling, closing during the work, and replacing one
 * group's analysis by another's.
 */
#include "shell/ShellFixture.h"

#include "navigation/GroupMenuItems.h"
#include "shell/widgets/EmptyStateView.h"
#include "style/GroupAnalysis.h"
#include "style/widgets/DialogBar.h"
#include "style/widgets/GroupAnalysisPresenter.h"
#include "style/widgets/GroupAnalysisView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

namespace {

class GroupAnalysisTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The expected texts are Czech, down to the decimal comma in "30,0", so the language is
        // fixed before a test builds a view or formats a figure.
        Settings::instance().setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("cs")});
        // "Kniha/Díl" is the sub-group of the analysed "Kniha", and "Jiná" is a group beside it
        // whose sheets must stay out.
        library().setGroupPaths(
            {QStringLiteral("Kniha"), QStringLiteral("Kniha/Díl"), QStringLiteral("Jiná")});
    }

    // A larger secondsAgo means an older sheet. Tests pass different ages where the order of
    // chapters matters, and the default where it does not.
    LibrarySheet* chapter(const QString& relPath, const QString& text, qint64 secondsAgo = 3600)
    {
        LibrarySheet* sheet = addSheet(relPath, secondsAgo);
        sheet->setContent(text);
        return sheet;
    }

    QStringList titles(const QList<GroupAnalysis::Chapter>& chapters) const
    {
        QStringList result;
        for (const GroupAnalysis::Chapter& c : chapters)
            result << c.title;
        return result;
    }

    // Waits for the rows of a shown view; the work runs on the thread pool.
    static void waitForRows(GroupAnalysisView& view)
    {
        // A view that has already finished would not emit computed() for this spy, and the wait
        // would then run its full ten seconds and fail.
        if (view.isWorking()) {
            QSignalSpy computed(&view, &GroupAnalysisView::computed);
            // A failed ASSERT returns from this helper alone; the calling test records the failure
            // and carries on with its next line.
            ASSERT_TRUE(computed.wait(10000));
        }
    }
};

TEST_F(GroupAnalysisTest, ChaptersAreTheGroupsOpenSheetsWithSubGroupsAfter)
{
    // The oldest sheet of the three, added first, yet expected last: being in a sub-group
    // outweighs both age and the order of adding.
    chapter(QStringLiteral("Kniha/Díl/c.md"), QStringLiteral("# Třetí\n"), 9000);
    chapter(QStringLiteral("Kniha/a.md"), QStringLiteral("# První\n"), 8000);
    chapter(QStringLiteral("Kniha/b.md"), QStringLiteral("# Druhá\n"), 7000);
    chapter(QStringLiteral("Jiná/x.md"), QStringLiteral("# Jinde\n"));
    chapter(QStringLiteral("Kniha/postava.md"), QStringLiteral("# Eliška\n"))
        ->setEntityKind(EntityKind::place);
    // A locked sheet is both encrypted and sealed, and has no text that could be read. The place
    // above and the trashed sheet below have headings, so their absence from the result comes from
    // their state and not from empty content.
    LibrarySheet* locked = chapter(QStringLiteral("Kniha/zamceno.md"), QString());
    locked->setEncrypted(true);
    locked->setSealed(true);
    chapter(QStringLiteral("Kniha/smazano.md"), QStringLiteral("# Smazáno\n"))->setTrashed(true);

    // Titles are taken from the headings, not from the file names: "Kniha/a.md" appears as
    // "První".
    EXPECT_EQ(titles(GroupAnalysis::chapters(library(), QStringLiteral("Kniha"))),
              QStringList({"První", "Druhá", "Třetí"}));
}

TEST_F(GroupAnalysisTest, AGroupOfOnlyLockedTrashedOrEntitySheetsIsEmpty)
{
    chapter(QStringLiteral("Kniha/postava.md"), QStringLiteral("# Eliška\n"))
        ->setEntityKind(EntityKind::character);
    LibrarySheet* locked = chapter(QStringLiteral("Kniha/Díl/zamceno.md"), QString());
    locked->setEncrypted(true);
    locked->setSealed(true);
    chapter(QStringLiteral("Kniha/smazano.md"), QStringLiteral("# Smazáno\n"))->setTrashed(true);
    // Fatal on purpose, because the checks on the empty state below mean nothing if a chapter
    // slipped through.
    ASSERT_TRUE(GroupAnalysis::chapters(library(), QStringLiteral("Kniha")).isEmpty());

    GroupAnalysisView view(state->library(), *state, QStringLiteral("Kniha"));
    // The view counts as working from its construction, before it is shown and even with no
    // chapters. An empty group therefore goes through the same waiting step as a full one.
    EXPECT_TRUE(view.isWorking());
    view.show();
    waitForRows(view);
    EXPECT_FALSE(view.isWorking());
    EXPECT_FALSE(view.emptyState()->isHidden());
    EXPECT_EQ(view.emptyState()->titleLabel()->text(), QStringLiteral("Skupina je prázdná"));
    // isHidden() reads the widget's own flag rather than its visibility on screen, so the answer
    // does not depend on the state of the window around it.
    EXPECT_TRUE(view.totalIndexLabel()->parentWidget()->isHidden());
}

TEST_F(GroupAnalysisTest, CountsOnlyTheFixedRulesWhateverTheSettings)
{
    // Proofing is switched off and the rule list names no rule. The missing comma below must still
    // count as 1, which shows that the analysis does not follow these two settings.
    Settings::instance().setValue(QStringLiteral("czechProofing"), false);
    Settings::instance().setValue(QStringLiteral("styleRules"), QStringLiteral("v2"));
    struct Case {
        const char* name;
        const char* text;
        qint64 proofing, style;
    };
    const Case cases[] = {
        {"nothing", "Krásný den.", 0, 0},
        {"a missing comma", "Řekl že přijde.", 1, 0},
        {"grammar and filler", "V rámci dne by jsme šli.", 1, 1},
        // Repetition, the passive, spacing and a long sentence are not counted here.
        {"rules left out", "Dům byl rychle postaven  a dům dům dům stál.", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the analysis of a single chapter directly, on this thread, so neither a library
        // nor a running event loop is needed.
        const GroupAnalysis::Row row =
            GroupAnalysis::analyze({QUuid::createUuid(), "T", QString::fromUtf8(c.text)});
        EXPECT_EQ(row.proofing, c.proofing);
        EXPECT_EQ(row.style, c.style);
    }
    // Zero is written as a dash, so the table shows digits only where something was found.
    EXPECT_EQ(GroupAnalysis::countText(0), QStringLiteral("—"));
    EXPECT_EQ(GroupAnalysis::countText(3), QStringLiteral("3"));
}

TEST_F(GroupAnalysisTest, ColourBoundariesAndFigures)
{
    struct Case {
        const char* name;
        qint64 words, sentences, longWords;
        qint64 lix;
        const char* average;
        bool longSentences, hardToRead;
    };
    // The index is words per sentence plus the percentage of long words. 100 words in 10 sentences
    // with 45 long ones give 10 + 45 = 55, which is hard to read. 1000 words in 100 sentences with
    // 449 long ones give 10 + 44.9 = 54.9: it is displayed as 55, but the flag goes by the
    // unrounded value. Without words or without sentences the average is 0 instead of a division
    // by zero.
    const Case cases[] = {
        {"one sentence of 30 words", 30, 1, 0, 30, "30,0", true, false},
        {"22 words a sentence is not yet long", 22, 1, 0, 22, "22,0", false, false},
        {"LIX exactly 55", 100, 10, 45, 55, "10,0", false, true},
        {"LIX 54.9 shows 55 but stays plain", 1000, 100, 449, 55, "10,0", false, false},
        {"no words", 0, 0, 0, 0, "0,0", false, false},
        {"no sentences", 50, 0, 0, 0, "0,0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Readability r;
        r.words = c.words;
        r.sentences = c.sentences;
        r.longWords = c.longWords;
        const GroupAnalysis::Figures figures = GroupAnalysis::figures(r);
        EXPECT_EQ(figures.lix, c.lix);
        EXPECT_EQ(figures.averageSentence, QString::fromUtf8(c.average));
        EXPECT_EQ(figures.longSentences, c.longSentences);
        EXPECT_EQ(figures.hardToRead, c.hardToRead);
        // The cases set no dialogue lines and no paragraphs, and the share must still come out as
        // 0.
        EXPECT_EQ(figures.dialogPercent, 0);
    }

    // A share above 1 fills the bar to its full width and no further, while the text keeps the
    // real figure. 0.254 is 25.4 %, shown as 25 %.
    DialogBar over(1.5);
    EXPECT_EQ(over.filledWidth(), DialogBar::barWidth);
    EXPECT_EQ(over.text(), QStringLiteral("150 %"));
    EXPECT_EQ(DialogBar(0.254).text(), QStringLiteral("25 %"));
    EXPECT_EQ(DialogBar(0.0).filledWidth(), 0.0);
}

TEST_F(GroupAnalysisTest, TheWindowShowsARowPerChapterAndTheTotals)
{
    // 29 times "Slovo" and one "konec." make a single sentence of 30 words, enough for the average
    // to be marked as long.
    const QString sentence = QStringLiteral("Slovo ").repeated(29) + QStringLiteral("konec.");
    chapter(QStringLiteral("Kniha/a.md"), QStringLiteral("# První\n\n") + sentence, 8000);
    // Four words in two sentences, with one of two paragraphs being dialogue and one comma missing
    // before "že". Although older than the first sheet, it gets the second row because it lies in
    // the sub-group.
    chapter(QStringLiteral("Kniha/Díl/b.md"), QStringLiteral("# Druhá\n\nŘekl že přijde.\n\n„Ano.“"), 9000);
    GroupAnalysisView view(state->library(), *state, QStringLiteral("Kniha"));
    view.show();
    waitForRows(view);

    QTableWidget* table = view.table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(qobject_cast<QPushButton*>(view.titleButton(0))->text(), QStringLiteral("První"));
    EXPECT_EQ(qobject_cast<QPushButton*>(view.titleButton(1))->text(), QStringLiteral("Druhá"));
    EXPECT_EQ(table->item(0, GroupAnalysisView::WordsColumn)->text(), QStringLiteral("30"));
    EXPECT_EQ(table->item(0, GroupAnalysisView::SentenceColumn)->text(), QStringLiteral("30,0"));
    // Compares the two rows with each other, 30 words a sentence against 2, so the test does not
    // depend on a particular colour.
    EXPECT_NE(table->item(0, GroupAnalysisView::SentenceColumn)->foreground().color(),
              table->item(1, GroupAnalysisView::SentenceColumn)->foreground().color());
    EXPECT_EQ(table->item(0, GroupAnalysisView::ProofingColumn)->text(), QStringLiteral("—"));
    EXPECT_EQ(table->item(1, GroupAnalysisView::ProofingColumn)->text(), QStringLiteral("1"));
    EXPECT_EQ(table->item(1, GroupAnalysisView::StyleColumn)->text(), QStringLiteral("—"));
    auto* dialogs = qobject_cast<DialogBar*>(table->cellWidget(1, GroupAnalysisView::DialogsColumn));
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->text(), QStringLiteral("50 %"));

    EXPECT_FALSE(view.totalIndexLabel()->parentWidget()->isHidden());
    // Totals are computed from the summed counts, not by averaging the rows: 30 + 4 words in 1 + 2
    // sentences give 11.3, and no word reaches seven letters, so the index is 11. Dialogue is one
    // paragraph of three, 33 %, where the mean of 0 % and 50 % would be 25 %.
    EXPECT_EQ(view.totalIndexLabel()->text(), QStringLiteral("LIX 11 · velmi snadné"));
    EXPECT_EQ(view.totalSummaryLabel()->text(), QStringLiteral("34 slov · věta 11,3 slova · dialogy 33 %"));
}

TEST_F(GroupAnalysisTest, ATitleOpensItsChapterUnlessItWasDeleted)
{
    LibrarySheet* first = chapter(QStringLiteral("Kniha/a.md"), QStringLiteral("# První\n"), 8000);
    LibrarySheet* second = chapter(QStringLiteral("Kniha/b.md"), QStringLiteral("# Druhá\n"), 7000);
    // Made with new because WA_DeleteOnClose makes Qt delete the window once it closes, which an
    // object on the stack would not survive. The QPointer turns null at that moment.
    auto* view = new GroupAnalysisView(state->library(), *state, QStringLiteral("Kniha"));
    view->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<GroupAnalysisView> alive(view);
    view->show();
    waitForRows(*view);

    // The second sheet goes while the window is open.
    const QUuid secondID = second->id();
    // The id was copied beforehand so that the check below does not have to touch the removed
    // sheet.
    QList<LibrarySheet*> sheets = library().sheets();
    sheets.removeOne(second);
    library().setSheets(sheets);
    // The row and its button outlive the sheet. Clicking must find that the chapter is gone, leave
    // the window open and select nothing.
    qobject_cast<QPushButton*>(view->titleButton(1))->click();
    EXPECT_TRUE(view->isVisible());
    EXPECT_NE(state->selectedSheetID(), secondID);

    qobject_cast<QPushButton*>(view->titleButton(0))->click();
    EXPECT_EQ(state->selectedSheetID(), first->id());
    // Delete-on-close goes through deleteLater(), and no event loop is running here to carry it
    // out, so the posted deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Long enough that closing lands while the work still runs.
QString longChapter(int index)
{
    // Each repeated sentence lacks one comma, the one before "že", so a chapter has exactly 400
    // proofing findings.
    return QStringLiteral("# Kapitola %1\n\n").arg(index) +
           QStringLiteral("Řekl že přijde, ale v rámci dne se nic nestalo. ").repeated(400);
}

TEST_F(GroupAnalysisTest, CancellingStopsBetweenChaptersAndGivesNoRows)
{
    QList<GroupAnalysis::Chapter> chapters;
    for (int i = 0; i < 60; ++i)
        chapters.append({QUuid::createUuid(), QString::number(i), longChapter(i)});
    QFuture<QList<GroupAnalysis::Row>> future = GroupAnalysis::run(chapters);
    future.cancel();
    future.waitForFinished();
    // Rows come as one list at the end, so a cancelled run has no partial result to hand out.
    // Progress below 60 shows that it stopped before the last chapter.
    EXPECT_EQ(future.resultCount(), 0);
    EXPECT_LT(future.progressValue(), 60);

    // Uncancelled, every chapter in order.
    const QList<GroupAnalysis::Row> rows = GroupAnalysis::run(chapters.mid(0, 3)).result();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].title, QStringLiteral("2"));
    EXPECT_EQ(rows[2].proofing, 400);
}

// Under the sanitizer build this is the use-after-free check: the worker must hold nothing of
// the window, and what it reports after the close must reach nothing.
TEST_F(GroupAnalysisTest, ClosingWhileRunningCrashesNothingAndUpdatesNothingLater)
{
    // Two-digit names and falling ages give the chapters one order, whether they are sorted by
    // name or from the oldest.
    for (int i = 0; i < 40; ++i)
        chapter(QStringLiteral("Kniha/k%1.md").arg(i, 2, 10, QLatin1Char('0')), longChapter(i), 9000 - i);

    // Closed and kept: no rows arrive afterwards.
    GroupAnalysisView kept(state->library(), *state, QStringLiteral("Kniha"));
    QSignalSpy computed(&kept, &GroupAnalysisView::computed);
    kept.show();
    // Closed straight after show(), with no turn of the event loop in between, so no result can
    // have been delivered yet.
    kept.reject();
    // Closed and deleted at once, while its work runs.
    auto* deleted = new GroupAnalysisView(state->library(), *state, QStringLiteral("Kniha"));
    deleted->setAttribute(Qt::WA_DeleteOnClose);
    deleted->show();
    deleted->closeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The order matters: first the workers finish, then the events they posted are delivered.
    // Checking earlier would pass merely because nothing had arrived yet.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(computed.size(), 0);
    // Closing does not reset the working state; it would end only with the arrival of rows, which
    // must not happen.
    EXPECT_TRUE(kept.isWorking());
    EXPECT_TRUE(kept.rows().isEmpty());
}

TEST_F(GroupAnalysisTest, TheGroupMenuOpensTheAnalysisAndClosingClearsTheRequest)
{
    chapter(QStringLiteral("Kniha/a.md"), QStringLiteral("# První\n"));
    bool offered = false;
    for (const GroupMenuItems::Entry& entry : GroupMenuItems::entries(library(), QStringLiteral("Kniha")))
        offered = offered || (entry.action == GroupMenuItems::Action::analysis &&
                              entry.title == QStringLiteral("Rozbor textu…"));
    EXPECT_TRUE(offered);

    // Declared before the presenter, so it is destroyed after it.
    QWidget window;
    GroupAnalysisPresenter presenter(*state, &window);
    window.show();
    // The presenter reacts to the state within this call, which is why its view can be read on the
    // next line.
    state->setAnalyzingGroup(QStringLiteral("Kniha"));
    ASSERT_NE(presenter.view(), nullptr);
    EXPECT_EQ(presenter.view()->groupPath(), QStringLiteral("Kniha"));
    waitForRows(*presenter.view());
    // "Zavřít" is the default button, which the Return key presses.
    ASSERT_TRUE(presenter.view()->closeButton()->isDefault());
    presenter.view()->closeButton()->click();
    EXPECT_EQ(presenter.view(), nullptr);
    EXPECT_EQ(state->analyzingGroup(), std::nullopt);

    // Another group replaces an open analysis and stays asked for.
    state->setAnalyzingGroup(QStringLiteral("Kniha"));
    // Closing the first view clears a request, as seen above. Here it must not wipe out the new
    // one, so the state has to hold "Jiná" afterwards.
    state->setAnalyzingGroup(QStringLiteral("Jiná"));
    ASSERT_NE(presenter.view(), nullptr);
    EXPECT_EQ(presenter.view()->groupPath(), QStringLiteral("Jiná"));
    EXPECT_EQ(state->analyzingGroup(), QStringLiteral("Jiná"));
    state->setAnalyzingGroup(std::nullopt);
    EXPECT_EQ(presenter.view(), nullptr);
    // Delivers the deletions still posted while the window and the presenter exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
