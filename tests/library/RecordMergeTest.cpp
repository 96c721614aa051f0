// Two sides of the library's metadata and statistics that grew apart between two syncs.

#include "library/RecordMerge.h"

#include <gtest/gtest.h>

namespace {

using LibraryRecords::Meta;
using LibraryRecords::SheetMeta;
using RecordMerge::Newer;

// An unset optional means the record lacks the field, which differs from false or an empty text.
// Fields not set here keep their defaults, so comparing whole entries also catches a merge that
// fills in something extra.
SheetMeta entry(std::optional<bool> favorite, std::optional<QString> status = {},
                std::optional<QString> id = {})
{
    SheetMeta sheet;
    sheet.favorite = favorite;
    sheet.status = status;
    sheet.id = id;
    return sheet;
}

const QString idA = QStringLiteral("6F1C2A9E-0B7D-4E55-9A4F-3D2C1B0A9E8F");
const QString idB = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");

// With no base, a value missing on one side cannot be told from one removed there, so whatever
// either side has is kept. Only Kapitola.md is on both sides, and only its status differs.
TEST(RecordMerge, WithoutABaseEachSidesAdditionsStayAndDifferingValuesGoToTheNewerSide)
{
    Meta mine;
    mine.sheets.insert(QStringLiteral("Dopis Janě.md"), entry(true, {}, idA));
    mine.sheets.insert(QStringLiteral("Kapitola.md"), entry({}, QStringLiteral("koncept")));
    mine.lockedGroups = QStringList{QStringLiteral("Deník")};
    Meta theirs;
    theirs.sheets.insert(QStringLiteral("Lipová alej.md"), entry(true, {}, idB));
    theirs.sheets.insert(QStringLiteral("Kapitola.md"), entry(true, QStringLiteral("hotovo")));
    theirs.groupGoals = QMap<QString, LibraryRecords::GroupGoal>{{QStringLiteral("Román"), {1000, {}, {}}}};
    theirs.lockedGroups = QStringList{QStringLiteral("Dopisy")};

    for (const Newer newer : {Newer::current, Newer::other}) {
        SCOPED_TRACE(newer == Newer::current ? "this side newer" : "other side newer");
        const Meta merged = RecordMerge::meta(nullptr, mine, theirs, newer);
        EXPECT_EQ(merged.sheets.value(QStringLiteral("Dopis Janě.md")), entry(true, {}, idA));
        EXPECT_EQ(merged.sheets.value(QStringLiteral("Lipová alej.md")), entry(true, {}, idB));
        // Merged field by field, not entry by entry: the favourite comes from `theirs` even when
        // `mine` is newer, because `mine` leaves it unset. Only the status, set on both sides, is
        // decided by `newer`.
        EXPECT_EQ(
            merged.sheets.value(QStringLiteral("Kapitola.md")),
            entry(true, newer == Newer::current ? QStringLiteral("koncept") : QStringLiteral("hotovo")));
        EXPECT_EQ(merged.groupGoals, theirs.groupGoals);
        // The lists are joined whichever side is newer. The swapped merge below compares only the
        // sheets, so it says nothing about this order.
        EXPECT_EQ(merged.lockedGroups, (QStringList{QStringLiteral("Deník"), QStringLiteral("Dopisy")}));
        // The same the other way round.
        EXPECT_EQ(
            RecordMerge::meta(nullptr, theirs, mine, newer == Newer::current ? Newer::other : Newer::current)
                .sheets,
            merged.sheets);
    }
}

TEST(RecordMerge, ARemovalStaysOnlyWhereTheBaseShowsItAndItIsTheNewerChange)
{
    Meta base;
    base.sheets.insert(QStringLiteral("a.md"), entry(true, QStringLiteral("napad")));
    base.sheets.insert(QStringLiteral("b.md"), entry(true));
    base.smartGroups = QList<LibraryRecords::SmartGroup>{{QUuid(idA), QStringLiteral("Místa")}};
    // This side unfavoured "a" and dropped its status; the other side deleted the smart group,
    // changed the status of "a" and gave "b" one.
    Meta mine = base;
    mine.sheets[QStringLiteral("a.md")].favorite.reset();
    mine.sheets[QStringLiteral("a.md")].status.reset();
    Meta theirs = base;
    theirs.smartGroups = QList<LibraryRecords::SmartGroup>();
    theirs.sheets[QStringLiteral("a.md")].status = QStringLiteral("koncept");
    theirs.sheets[QStringLiteral("b.md")].status = QStringLiteral("hotovo");

    const Meta thisNewer = RecordMerge::meta(&base, mine, theirs, Newer::current);
    // The favourite was changed only on this side, so its removal holds. The status was removed
    // here and changed there, and this side is newer, so it goes too. value() also gives an empty
    // SheetMeta for a missing key, so the check passes whether the entry is kept empty or dropped.
    EXPECT_EQ(thisNewer.sheets.value(QStringLiteral("a.md")), SheetMeta());
    EXPECT_EQ(thisNewer.sheets.value(QStringLiteral("b.md")), entry(true, QStringLiteral("hotovo")));
    // The deletion comes from the older side and still holds: this side left the list as in the
    // base, so there is no conflict for `newer` to settle.
    EXPECT_EQ(thisNewer.smartGroups, QList<LibraryRecords::SmartGroup>());

    // The status changed over there after it was removed here: the change stands.
    const Meta otherNewer = RecordMerge::meta(&base, mine, theirs, Newer::other);
    // Only the status turns on which side is newer. The favourite stays removed, since the other
    // side never touched it.
    EXPECT_EQ(otherNewer.sheets.value(QStringLiteral("a.md")), entry({}, QStringLiteral("koncept")));
}

TEST(RecordMerge, CountsAddBothSidesGrowthOverTheBaseAndWithoutOneNeverCountTwice)
{
    WritingStats base;
    base.days = {{QStringLiteral("2026-12-17"), 100}};
    base.hourWords = QList<qint64>(24, 0);
    WritingStats mine = base;
    mine.days[QStringLiteral("2026-12-17")] = 150;
    mine.days[QStringLiteral("2026-12-18")] = 10;
    (*mine.hourWords)[9] = 60;
    mine.sprints = QList<SprintRecord>{{QDateTime::fromSecsSinceEpoch(2000000000), 25, 400}};
    WritingStats theirs = base;
    theirs.days[QStringLiteral("2026-12-17")] = 130;
    (*theirs.hourWords)[9] = 30;
    theirs.sprints = QList<SprintRecord>{{QDateTime::fromSecsSinceEpoch(1900000000), 15, 200}};
    theirs.dailyGoal = 800;

    const WritingStats added = RecordMerge::stats(&base, mine, theirs, Newer::other);
    // Each side's growth is added to the base: 100 + (150 - 100) + (130 - 100) = 180. The second
    // day is missing from the base and from `theirs`, so it counts from zero and stays 10.
    EXPECT_EQ(added.days, (QMap<QString, qint64>{{"2026-12-17", 180}, {"2026-12-18", 10}}));
    // The base has 0 in this slot, so both sides count in full: 60 + 30 = 90.
    EXPECT_EQ(added.hourWords->at(9), 90);
    // The sprints start at different times, so both are kept. The one from `theirs` starts at
    // 1900000000, before 2000000000, and so comes first with its 200 words.
    ASSERT_EQ(added.sprints->size(), 2);
    EXPECT_EQ(added.sprints->first().words, 200); // oldest first
    EXPECT_EQ(added.dailyGoal, 800);

    const WritingStats larger = RecordMerge::stats(nullptr, mine, theirs, Newer::current);
    // Without a base the shared part is unknown, so the larger count wins: 150 of 150 and 130. A
    // sum of 280 would count the common 100 twice.
    EXPECT_EQ(larger.days, (QMap<QString, qint64>{{"2026-12-17", 150}, {"2026-12-18", 10}}));
    EXPECT_EQ(larger.hourWords->at(9), 60);
}

} // namespace
