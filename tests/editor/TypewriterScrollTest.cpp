#include "editor/TypewriterScroll.h"

#include <gtest/gtest.h>

namespace {

TEST(TypewriterScrollTest, CaretLineSitsInTheMiddleBelowTheInset)
{
    // A view 600 high with a top inset of 300 over a text 5000 high.
    EXPECT_EQ(TypewriterScroll::target(300, 600, 5000, 2000, 0), 2000 - 150 - 300);
    // Near the top the text never scrolls above its inset.
    EXPECT_EQ(TypewriterScroll::target(300, 600, 5000, 10, 500), -300);
    // Near the end it never scrolls past the content's end.
    EXPECT_EQ(TypewriterScroll::target(300, 600, 1000, 990, 0), 400);
    // Moves of one point or less are not made; a little more is.
    EXPECT_EQ(TypewriterScroll::target(300, 600, 5000, 2000, 1549), std::nullopt);
    EXPECT_EQ(TypewriterScroll::target(300, 600, 5000, 2000, 1551), std::nullopt);
    EXPECT_EQ(TypewriterScroll::target(300, 600, 5000, 2000, 1548.5), 1550);
}

} // namespace
