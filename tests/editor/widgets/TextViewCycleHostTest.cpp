/*
 * Checks that what is asked of the host reaches a real, shown text view, and that the view's state
 * can be read back through the host. One test sends marks through the host and looks for them on
 * the view and its layout manager. The other puts an EditCycle on the same host, so caret moves
 * made on the view come back as ranges and as dimming.
 */
#include "editor/widgets/TextViewCycleHost.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/VelloraTextView.h"
#include "platform/Clock.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Layer = InvisiblesLayoutManager::MarkLayer;

class TextViewCycleHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock stands still at a fixed time during a test; TearDown gives the system time
        // back, since the setting would outlast the fixture.
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        view->resize(700, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override { Clock::useSystemTime(); }

    void setCaret(int position)
    {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(position);
        view->setTextCursor(cursor);
    }

    // Must stay declared before the host, which is built from its raw pointer: members are built
    // in this order and destroyed in reverse.
    std::unique_ptr<VelloraTextView> view = std::make_unique<VelloraTextView>();
    TextViewCycleHost host{view.get()};
};

TEST_F(TextViewCycleHostTest, MarksLandOnTheViewAndItsLayout)
{
    view->setText(QStringLiteral("Jedna. Dvě.\n\nTři."));
    int authorChanges = 0;
    QObject::connect(view.get(), &VelloraTextView::authorshipChanged, [&] { ++authorChanges; });

    // Loaded authorship is shown without counting as a change to save.
    host.setAuthorMarks({{{7, 4}, QStringLiteral("ai")}});
    EXPECT_EQ(authorChanges, 0);
    EXPECT_EQ(host.authorMarks(), (QList<AuthorshipMarks::Mark>{{{7, 4}, QStringLiteral("ai")}}));
    host.setAuthorMarks({});
    EXPECT_TRUE(host.authorMarks().isEmpty());

    // The range ends where "Tři." begins: 11 characters of the first paragraph and two line breaks
    // make 13.
    host.showFocusDimming({{0, 13}});
    ASSERT_EQ(view->layoutManager()->marks(Layer::Focus).ranges().size(), 1);
    EXPECT_EQ(view->layoutManager()->marks(Layer::Focus).ranges().first().start, 0);
    EXPECT_EQ(view->layoutManager()->marks(Layer::Focus).ranges().first().length, 13);
    host.showFocusDimming({});
    EXPECT_TRUE(view->layoutManager()->marks(Layer::Focus).isEmpty());

    host.showStyleUnderlines(
        {{{0, 5}, QStringLiteral("comma"), true}, {{7, 3}, QStringLiteral("filler"), false}});
    // The flag in the third place picks the line: true gives the solid underline, false the dotted
    // one.
    const auto underlines = view->layoutManager()->marks(Layer::StyleUnderline).ranges();
    ASSERT_EQ(underlines.size(), 2);
    EXPECT_EQ(underlines[0].value.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(underlines[1].value.underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_NEAR(underlines[1].value.underlineColor().alphaF(), 0.85, 0.01);

    host.showRevisionMarks({{{7, 4}}, {13}});
    EXPECT_EQ(view->revisionInserts(), (QList<VelloraTextView::Range>{{7, 4}}));
    EXPECT_EQ(view->layoutManager()->deletionPoints(), QList<int>{13});
}

TEST_F(TextViewCycleHostTest, CycleRunsOnTheView)
{
    EditCycle cycle(host);
    view->setText(QStringLiteral("Text [[No"));
    // The caret stands at the end of the nine characters. The partial link is what follows "[[",
    // so it starts at 7 and holds the two letters "No".
    setCaret(9);
    EXPECT_EQ(host.selection(), (TextRange{9, 0}));
    EXPECT_EQ(host.wikiLinkPartial(), (TextRange{7, 2}));
    const std::optional<TextRange> line = host.caretLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->location, 0);

    cycle.setFocusMode(true);
    view->setText(QStringLiteral("Jedna.\n\nDvě."));
    // Position 9 is inside "Dvě.", which starts at 8. Everything before that paragraph, both line
    // breaks included, is dimmed as one range.
    setCaret(9);
    cycle.selectionChanged();
    const auto dimmed = view->layoutManager()->marks(Layer::Focus).ranges();
    ASSERT_EQ(dimmed.size(), 1);
    EXPECT_EQ(dimmed.first().start, 0);
    EXPECT_EQ(dimmed.first().length, 8);
}

} // namespace
