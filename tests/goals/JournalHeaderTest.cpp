/*
 * Checks the calendar header above the journal's sheet list: its month grid, its figures, what a
 * click on a day does, and its lock button. Each test fixes the clock and selects the journal
 * group before it builds a header, because the header takes its first month from today and its
 * visibility from the sidebar. Clicks act through the shared state, so the results are read there
 * as the selected sheet, the sidebar or the lock setup request.
 */
#include "GoalsFixture.h"

#include "goals/Journal.h"
#include "goals/widgets/JournalHeader.h"
#include "library/LibraryLock.h"

#include <QLabel>
#include <QToolButton>

namespace {

class JournalHeaderTest : public GoalsFixture {
protected:
    void SetUp() override
    {
        GoalsFixture::SetUp();
        at(QDate(2025, 9, 17), QTime(10, 0)); // a Wednesday
        state->setSidebar(SidebarItem::group(Journal::group));
    }
    // The heading gives the entry its date, whatever the file is called. The body sentence is what
    // the button for earlier years quotes.
    LibrarySheet* dated(const QString& relPath, const QString& title)
    {
        return addSheet(relPath, QStringLiteral("# ") + title + QStringLiteral("\n\nJak bylo u moře."));
    }
};

TEST_F(JournalHeaderTest, MonthGridsStartOnMonday)
{
    const auto blanks = [](const QDate& month) {
        const QList<std::optional<QDate>> days = JournalHeader::monthDays(month);
        return std::count(days.cbegin(), days.cend(), std::nullopt);
    };
    // Blank cells stand before the first day only. June 2025 has 6 blanks and 30 days, and padding
    // at the end would raise the count of blanks above 6.
    EXPECT_EQ(blanks(QDate(2025, 9, 1)), 0); // Monday
    EXPECT_EQ(blanks(QDate(2025, 6, 1)), 6); // Sunday
    const QList<std::optional<QDate>> february =
        JournalHeader::monthDays(QDate(2027, 2, 1)); // Monday, common year
    EXPECT_EQ(february.size(), 28);
    EXPECT_EQ(february.last(), QDate(2027, 2, 28));
    EXPECT_EQ(JournalHeader::monthTitle(QDate(2026, 1, 1)), QStringLiteral("Leden 2026"));
}

TEST_F(JournalHeaderTest, DaysShowEntriesTodayAndTheFuture)
{
    dated("Deník/a.md", "2025-09-15");
    dated("Deník/b.md", "2025-09-16");
    dated("Deník/future.md", "2025-09-20");
    dated("Deník/old.md", "2024-09-17");
    // The one state object fills all three roles the header asks for.
    JournalHeader header(state->library(), *state, *state, *state);
    header.show();
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("Září 2025"));
    // The 15th and 16th make two days. Today has no entry yet, which does not break the streak,
    // and the future entry of the 20th does not lengthen it.
    EXPECT_EQ(header.streakLabel()->text(), QStringLiteral("🔥 2 dny v řadě"));
    // The total takes in the future entry and last year's as well.
    EXPECT_EQ(header.countLabel()->text(), QStringLiteral("4 zápisy"));
    EXPECT_FALSE(header.lockedLabel()->isVisibleTo(&header));
    ASSERT_EQ(header.earlierButtons().size(), 1);
    EXPECT_EQ(header.earlierButtons()[0]->text(), QStringLiteral("Před rokem: Jak bylo u moře."));

    // A day with an entry shows its plain date, a day up to today without one offers to write it,
    // and an empty future day has no tooltip.
    EXPECT_EQ(header.dayButton(QDate(2025, 9, 15))->toolTip(), QStringLiteral("Pondělí 15. září 2025"));
    EXPECT_EQ(header.dayButton(QDate(2025, 9, 17))->toolTip(),
              QStringLiteral("Napsat zápis pro Středa 17. září 2025"));
    EXPECT_TRUE(header.dayButton(QDate(2025, 9, 21))->toolTip().isEmpty());

    // A future day without an entry does nothing; one with an entry opens it.
    header.dayButton(QDate(2025, 9, 21))->click();
    EXPECT_TRUE(state->selectedSheetID().isNull());
    header.dayButton(QDate(2025, 9, 20))->click();
    ASSERT_TRUE(state->currentSheet());
    EXPECT_EQ(state->currentSheet()->relPath(), QStringLiteral("Deník/future.md"));

    // A past day without an entry gets one, dated that day; the shown month stays.
    header.shift(-1);
    // The shown month is held as its first day.
    EXPECT_EQ(header.month(), QDate(2025, 8, 1));
    header.dayButton(QDate(2025, 8, 3))->click();
    ASSERT_TRUE(state->currentSheet());
    EXPECT_EQ(state->currentSheet()->title(), QStringLiteral("Neděle 3. srpna 2025"));
    // The creation date follows the clicked day, not the day of the click.
    EXPECT_EQ(state->currentSheet()->createdAt().date(), QDate(2025, 8, 3));
    // Today's entry is created in September while the header shows August, so opening an entry
    // must not move the calendar.
    header.todayButton()->click();
    EXPECT_EQ(state->currentSheet()->title(), QStringLiteral("Středa 17. září 2025"));
    EXPECT_EQ(header.month(), QDate(2025, 8, 1));
    EXPECT_EQ(state->sidebar(), SidebarItem::group(Journal::group));
}

TEST_F(JournalHeaderTest, TheLockButtonLocksTheJournalOnceTheLockIsReady)
{
    dated("Deník/a.md", "2025-09-15");
    JournalHeader header(state->library(), *state, *state, *state);
    header.show();
    ASSERT_TRUE(header.lockButton()->isVisibleTo(&header));
    EXPECT_FALSE(header.lockedLabel()->isVisibleTo(&header));
    // Without a password the setup comes first.
    header.lockButton()->click();
    EXPECT_TRUE(state->showLockSetup());
    EXPECT_FALSE(library().isLockedGroup(Journal::group));
    // Clears what the first click left in the state, so that the lock seen below comes from the
    // second click and not from a pending action.
    state->setShowLockSetup(false);
    state->pendingLockAction = {};

    ASSERT_TRUE(library().libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
    header.lockButton()->click();
    EXPECT_TRUE(library().isLockedGroup(Journal::group));
    EXPECT_FALSE(header.lockButton()->isVisibleTo(&header));
    EXPECT_TRUE(header.lockedLabel()->isVisibleTo(&header));
}

TEST_F(JournalHeaderTest, OnlyTheJournalGroupShowsTheHeaderAndItStartsAtThisMonth)
{
    QWidget list;
    // The parent list owns the header and deletes it.
    auto* header = new JournalHeader(state->library(), *state, *state, *state, &list);
    list.show();
    EXPECT_TRUE(header->isVisible());
    // Moves to June, so the month checked at the end can be September only if coming back to the
    // journal resets it.
    header->shift(-3);
    // A sub-group hides the header, although the sheets in it count as journal entries.
    state->setSidebar(SidebarItem::group(QStringLiteral("Deník/Cesty")));
    EXPECT_FALSE(header->isVisible());
    state->setSidebar(SidebarItem::group(Journal::group));
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->month(), QDate(2025, 9, 1));
}

TEST_F(JournalHeaderTest, CountsInEachLanguageAndALockedJournal)
{
    // Marks the group as locked in the library's data directly, with no password set up, so the
    // header has to show the lock from the moment it is built.
    library().changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Deník")}; });
    for (const auto& [code, text] :
         QList<std::pair<QString, QString>>{{"cs", "0 zápisů"}, {"sk", "0 zápisov"}, {"en", "0 entries"}}) {
        // The language is set before each header is built, so that its texts are made in that
        // language.
        Settings::instance().setValue(QStringLiteral("AppleLanguages"), QStringList{code});
        JournalHeader header(state->library(), *state, *state, *state);
        header.show();
        EXPECT_EQ(header.countLabel()->text(), text);
        EXPECT_FALSE(header.streakLabel()->isVisibleTo(&header));
        EXPECT_TRUE(header.lockedLabel()->isVisibleTo(&header));
    }
}

} // namespace
