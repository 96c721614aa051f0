/*
 * Checks the rules that decide what the editor screen shows. EditorScreenLayout::of takes a plain
 * set of flags and returns the content together with the pills, banners and menu entries around
 * it, so no widget is needed. Each test sets flags on an Inputs value, asks for the layout and
 * reads the result, often changing one flag at a time to show which rule wins.
 */
#include "workspace/EditorScreenLayout.h"

#include <gtest/gtest.h>

namespace {

using Content = EditorScreenLayout::Content;
using Inputs = EditorScreenLayout::Inputs;

// The common starting point: a sheet is present and the other inputs keep their defaults.
Inputs sheetInputs()
{
    Inputs in;
    in.hasSheet = true;
    return in;
}

TEST(EditorScreenLayoutTest, ContentByTheFirstRuleThatApplies)
{
    Inputs in;
    EXPECT_EQ(EditorScreenLayout::of(in).content, Content::Empty);
    // Composing beats the board, and it needs no sheet.
    in.composing = true;
    in.showBoard = true;
    EXPECT_EQ(EditorScreenLayout::of(in).content, Content::Composite);

    in = sheetInputs();
    EXPECT_EQ(EditorScreenLayout::of(in).content, Content::Sheet);
    in.sealed = true;
    EXPECT_EQ(EditorScreenLayout::of(in).content, Content::Locked);
    // The board in turn beats the lock, so the order is composite, board, locked, sheet, empty.
    in.showBoard = true;
    const EditorScreenLayout board = EditorScreenLayout::of(in);
    EXPECT_EQ(board.content, Content::Board);
    EXPECT_FALSE(board.wordCountPill); // the sheet is not one of the board's cards
    in.sheetOnBoard = true;
    EXPECT_TRUE(EditorScreenLayout::of(in).wordCountPill); // the selected card's count
}

TEST(EditorScreenLayoutTest, SealedSheet)
{
    Inputs in = sheetInputs();
    in.sealed = true;
    // The outline is asked for on purpose, to show that the seal withholds it.
    in.showOutline = true;
    const EditorScreenLayout layout = EditorScreenLayout::of(in);
    EXPECT_EQ(layout.content, Content::Locked);
    EXPECT_FALSE(layout.outline);
    EXPECT_TRUE(layout.wordCountPill);
    EXPECT_FALSE(layout.sheetControls);
    EXPECT_TRUE(layout.favoriteEntry);
    EXPECT_TRUE(layout.typographyEntry);
    // The typography entry is listed but cannot be used, unlike in the trash, where it is missing.
    EXPECT_FALSE(layout.typographyEnabled);
}

TEST(EditorScreenLayoutTest, TrashedSheet)
{
    Inputs in = sheetInputs();
    in.trashed = true;
    // Both flags would bring up their own pill or banner on a normal sheet; the trash suppresses
    // them.
    in.inRevision = true;
    in.hasConflict = true;
    const EditorScreenLayout layout = EditorScreenLayout::of(in);
    EXPECT_EQ(layout.content, Content::Sheet);
    EXPECT_TRUE(layout.trashPill);
    EXPECT_FALSE(layout.revisionPill);
    EXPECT_FALSE(layout.conflictBanner);
    EXPECT_FALSE(layout.sheetControls);
    EXPECT_FALSE(layout.favoriteEntry);
    EXPECT_FALSE(layout.typographyEntry);
}

TEST(EditorScreenLayoutTest, PreviewHidesOutlineAndRevisionPillButNotTheBanners)
{
    Inputs in = sheetInputs();
    in.showOutline = in.inRevision = in.hasConflict = true;
    EditorScreenLayout layout = EditorScreenLayout::of(in);
    EXPECT_TRUE(layout.outline && layout.revisionPill && layout.conflictBanner);
    // Only the preview flag changes here, so the differences in the second layout come from it
    // alone.
    in.showPreview = true;
    layout = EditorScreenLayout::of(in);
    EXPECT_TRUE(layout.preview);
    EXPECT_FALSE(layout.outline || layout.revisionPill);
    EXPECT_TRUE(layout.conflictBanner);

    in = sheetInputs();
    in.trashed = in.showPreview = true;
    layout = EditorScreenLayout::of(in);
    EXPECT_TRUE(layout.preview && layout.trashPill);
}

TEST(EditorScreenLayoutTest, FocusModeHidesTheOutlineWhileTheSettingStays)
{
    Inputs in = sheetInputs();
    in.showOutline = true;
    in.focusMode = true;
    EXPECT_FALSE(EditorScreenLayout::of(in).outline);
    // The outline flag was never touched, so leaving focus mode is enough to bring the outline
    // back.
    in.focusMode = false;
    EXPECT_TRUE(EditorScreenLayout::of(in).outline);
}

TEST(EditorScreenLayoutTest, FavouriteEntryAndSprint)
{
    Inputs in = sheetInputs();
    EXPECT_FALSE(EditorScreenLayout::of(in).favoriteRemoves);
    in.favorite = true;
    EXPECT_TRUE(EditorScreenLayout::of(in).favoriteRemoves);
    in.sprintRunning = true;
    const EditorScreenLayout layout = EditorScreenLayout::of(in);
    // A running sprint shows its item and disables the entry for starting another.
    EXPECT_TRUE(layout.sprintItem);
    EXPECT_FALSE(layout.sprintEntryEnabled);
    // Without a sheet there is nothing to count.
    EXPECT_FALSE(EditorScreenLayout::of(Inputs()).wordCountPill);
}

} // namespace
