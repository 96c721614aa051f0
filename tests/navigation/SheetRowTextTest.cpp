/*
 * Pins down the texts, symbols and goal figures of a sheet's row, and the titles of the status
 * menu. The first two tests build sheets with the fixture's addSheet, change them through their
 * setters and pass them to the SheetRowText functions, which read the sheet at the moment of the
 * call. The editor name also depends on two shared Settings values, so the order of setValue calls
 * and checks matters. The status test works on plain status values and needs no fixture.
 */
#include "NavigationFixture.h"

#include "navigation/SheetRowText.h"
#include "navigation/StatusMenuItems.h"

namespace {

using SheetRowTextTest = NavigationFixture;

TEST_F(SheetRowTextTest, PreviewOfSealedEmptyAndWrittenSheets)
{
    // The text is empty as well as sealed, so this checks which of the two wins: the locked text
    // is shown, not the one for an empty sheet.
    LibrarySheet* sealed = addSheet(QStringLiteral("a.md"), QString(""));
    sealed->setEncrypted(true);
    sealed->setSealed(true);
    EXPECT_EQ(SheetRowText::preview(*sealed), QStringLiteral("Zamčený list"));
    EXPECT_EQ(SheetRowText::lockSymbol(*sealed), QStringLiteral("lock.fill"));

    LibrarySheet* empty = addSheet(QStringLiteral("b.md"), QString(""));
    EXPECT_EQ(SheetRowText::preview(*empty), QStringLiteral("Prázdný list"));
    EXPECT_EQ(SheetRowText::lockSymbol(*empty), QString());

    // Encrypted but not sealed, so the content is readable: the preview skips the heading and
    // shows the first line of the body.
    LibrarySheet* open = addSheet(QStringLiteral("c.md"), QStringLiteral("# Titul\nPrvní věta.\n"));
    open->setEncrypted(true);
    EXPECT_EQ(SheetRowText::preview(*open), QStringLiteral("První věta."));
    const QList<SheetRowText::Marker> markers = SheetRowText::markers(*open);
    // ASSERT stops the test on a wrong size, so at(0) below is not reached with an empty list.
    ASSERT_EQ(markers.size(), 1);
    EXPECT_EQ(markers.at(0).symbol, QStringLiteral("lock.open"));
    EXPECT_EQ(markers.at(0).toolTip, QStringLiteral("Zamčený list – teď odemčený"));
}

TEST_F(SheetRowTextTest, MarkersTagsEditorAndGoal)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("a.md"), QStringLiteral("# A\njedna dva tři\n"));
    sheet->setEntityKind(EntityKind::character);
    sheet->setHasNotes(true);
    sheet->setFavorite(true);
    sheet->setTags({"1", "2", "3", "4", "5"});
    QStringList symbols;
    for (const SheetRowText::Marker& marker : SheetRowText::markers(*sheet))
        symbols << marker.symbol;
    // The order is part of the expectation: card kind, then notes, then favourite.
    EXPECT_EQ(symbols, (QStringList{"person", "paperclip", "star.fill"}));
    EXPECT_EQ(SheetRowText::shownTags(*sheet), (QStringList{"1", "2"}));
    // The "#" of the heading is no word, but its text counts: A, jedna, dva, tři make 4.
    EXPECT_EQ(SheetRowText::wordsText(*sheet), QStringLiteral("4 sl."));
    EXPECT_EQ(SheetRowText::metaTexts(*sheet),
              (QStringList{TextTools::relativeDate(sheet->updatedAt()), "4 sl."}));
    EXPECT_TRUE(SheetRowText::metaTexts(*sheet).first().startsWith(QStringLiteral("Dnes ")));

    sheet->setEditedBy(QStringLiteral("Jana"));
    // An editor name on the sheet is not enough; it is shown once the library is marked as shared.
    EXPECT_FALSE(SheetRowText::lastEditor(*sheet));
    Settings::instance().setValue(QStringLiteral("sharedLibrary"), true);
    EXPECT_EQ(SheetRowText::lastEditor(*sheet), QStringLiteral("Jana"));
    sheet->setStatus(SheetStatus::editing);
    // A status goes in front of the other texts, and the editor name then stands at index 2.
    EXPECT_EQ(SheetRowText::metaTexts(*sheet).mid(0, 1), QStringList{"K redakci"});
    EXPECT_EQ(SheetRowText::metaTexts(*sheet).at(2), QStringLiteral("Jana"));
    // The blanks around the stored author are ignored in the comparison, so this is the same
    // person as the sheet's last editor, and one's own name is not shown.
    Settings::instance().setValue(QStringLiteral("commentAuthor"), QStringLiteral(" Jana "));
    EXPECT_FALSE(SheetRowText::lastEditor(*sheet));

    EXPECT_FALSE(SheetRowText::goal(*sheet));
    sheet->setGoalKind(GoalKind::chars);
    // A zero target must not lead to a division by zero. The progress equals the character count,
    // as if the target were 1, and is not capped at 1.0.
    sheet->setGoalTarget(0);
    const std::optional<SheetRowText::Goal> goal = SheetRowText::goal(*sheet);
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->current, sheet->textStats().chars);
    EXPECT_DOUBLE_EQ(goal->progress, double(sheet->textStats().chars));
    EXPECT_EQ(goal->toolTip,
              QStringLiteral("Cíl: ") + TextTools::num(sheet->textStats().chars) + QStringLiteral(" z 0"));
}

TEST(SheetRowStatusTest, ColoursAndStatusMenu)
{
    // Having no status still yields a colour, a fully transparent one.
    EXPECT_EQ(SheetRowText::statusColor(std::nullopt).alpha(), 0);
    EXPECT_EQ(SheetRowText::statusColor(SheetStatus::done), QColor::fromRgbF(0.30f, 0.70f, 0.40f));

    QStringList titles;
    for (const StatusMenuItems::Item& item : StatusMenuItems::items(std::nullopt))
        titles << item.title;
    // Four spaces take the place of the tick on entries that are not chosen. With no status set,
    // the tick belongs to the last entry.
    EXPECT_EQ(titles, (QStringList{"    Nápad", "    Koncept", "    Revize", "    K redakci", "    Hotovo",
                                   "✓ Bez stavu"}));
    const QList<StatusMenuItems::Item> revision = StatusMenuItems::items(SheetStatus::revision);
    EXPECT_EQ(revision.at(2).title, QStringLiteral("✓ Revize"));
    EXPECT_EQ(revision.at(5).title, QStringLiteral("    Bez stavu"));
    // The last entry carries an empty optional rather than a status value.
    EXPECT_FALSE(revision.at(5).status);
}

} // namespace
