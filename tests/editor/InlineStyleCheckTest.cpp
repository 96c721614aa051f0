/*
 * Plays typing, elapsed time and analysis against InlineStyleCheck as separate, exact steps. A
 * schedule() request waits on the Clock; once its delay has passed, the analysis sits in
 * ManualRunner until a test finishes it, and only then can found marks reach the `underlines` spy.
 * The check reads the text through a lambda over the fixture's `text`, so assigning that member is
 * enough to change what it sees. The fake checker looks for two fixed strings, which makes each
 * expected range countable by hand.
 */
#include "ManualRunner.h"

#include "editor/InlineStyleCheck.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Finds every "velmi" (a filler word) and every " ," (a comma fault), and counts its runs.
class FakeCheck : public EditorStyleCheck {
public:
    QStringList rules(const EditorStyle& style) const override
    {
        QStringList rules;
        if (style.styleCheck)
            rules.append(QStringLiteral("filler"));
        if (style.czechProofing)
            rules.append(QStringLiteral("comma"));
        return rules;
    }
    QList<Issue> analyze(const QString& text, const QStringList& rules) const override
    {
        ++runs;
        QList<Issue> issues;
        const auto find = [&](const QString& rule, const QString& needle, std::optional<QString> fix) {
            if (!rules.contains(rule))
                return;
            // The search resumes one unit after each hit. The range found doubles as the range to
            // replace, but is passed on as such only when the rule has a fix.
            for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
                const TextRange range{int(at), int(needle.size())};
                issues.append({rule, range, rule, fix ? std::optional(range) : std::nullopt, fix});
            }
        };
        find(QStringLiteral("filler"), QStringLiteral("velmi"), QStringLiteral("dost"));
        find(QStringLiteral("comma"), QStringLiteral(" ,"), QStringLiteral(","));
        return issues;
    }
    bool isProofing(const QString& rule) const override { return rule == QLatin1String("comma"); }
    // Mutable because analyze() is const and still has to count its calls.
    mutable int runs = 0;
};

class InlineStyleCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        // Proofing keeps its default, which RuleSetDecidesWhatIsUnderlined relies on being
        // switched on.
        style.styleCheck = true;
        check.setStyle(style);
        check.setChecker(&checker);
        check.setRunner(&runner);
    }
    // The clock is set through static calls, so a frozen time would otherwise carry over into
    // later tests.
    void TearDown() override { Clock::useSystemTime(); }

    // A keystroke: the text changes and the check is asked for again.
    void type(const QString& typed)
    {
        text += typed;
        check.schedule(InlineStyleCheck::afterEditMs);
    }

    QString text;
    EditorStyle style;
    FakeCheck checker;
    ManualRunner runner;
    // Declared after the checker and the runner, so it is destroyed before the objects its
    // pointers refer to. The spy below needs the check to exist already.
    InlineStyleCheck check{[this] { return std::optional(text); }};
    QSignalSpy underlines{&check, &InlineStyleCheck::underlinesChanged};
};

TEST_F(InlineStyleCheckTest, TypingPostponesTheCheckUntilHalfASecondAfterTheLastKey)
{
    for (int key = 0; key < 20; ++key) {
        type(key == 10 ? QStringLiteral("velmi ") : QStringLiteral("a"));
        Clock::advance(100);
    }
    // The loop's last advance already used 100 ms of the wait, so 399 more make 499 and the next
    // single millisecond completes the 500.
    EXPECT_EQ(runner.pending(), 0);
    Clock::advance(399);
    EXPECT_EQ(runner.pending(), 0);
    Clock::advance(1);
    ASSERT_EQ(runner.pending(), 1);
    runner.finishAll();
    // Twenty requests led to one analysis, since each key replaced the request before it.
    EXPECT_EQ(checker.runs, 1);
    ASSERT_EQ(underlines.size(), 1);
    const auto marks = underlines.at(0).at(0).value<QList<InlineStyleCheck::Underline>>();
    ASSERT_EQ(marks.size(), 1);
    // Ten single letters come before the word, so it starts at 10.
    EXPECT_EQ(marks[0].range, (TextRange{10, 5}));
    EXPECT_FALSE(marks[0].proofing);
    EXPECT_EQ(check.lastIssues().size(), 1);
}

TEST_F(InlineStyleCheckTest, AnalysisOvertakenByTypingIsDropped)
{
    type(QStringLiteral("velmi"));
    Clock::advance(InlineStyleCheck::afterEditMs);
    ASSERT_EQ(runner.pending(), 1);

    // The analysis is still running when the writer types on.
    type(QStringLiteral(" velmi"));
    // This result belongs to the text with one "velmi", while the text now holds two, so neither
    // the signal nor the issues may change.
    runner.finishNext();
    EXPECT_EQ(underlines.size(), 0);
    EXPECT_TRUE(check.lastIssues().isEmpty());

    Clock::advance(InlineStyleCheck::afterEditMs);
    runner.finishAll();
    ASSERT_EQ(underlines.size(), 1);
    EXPECT_EQ(underlines.at(0).at(0).value<QList<InlineStyleCheck::Underline>>().size(), 2);

    // A text changed without a new request (an outside change) drops the result as well.
    check.schedule(InlineStyleCheck::afterLoadMs);
    Clock::advance(InlineStyleCheck::afterLoadMs);
    text = QStringLiteral("jiný text");
    runner.finishAll();
    EXPECT_EQ(underlines.size(), 1);
    // The two issues of the last accepted analysis stay; a dropped result does not clear them.
    EXPECT_EQ(check.lastIssues().size(), 2);
}

TEST_F(InlineStyleCheckTest, RuleSetDecidesWhatIsUnderlined)
{
    text = QStringLiteral("Bylo velmi teplo , že");
    // Style check off, proofing on: only the proofing finding, solid.
    style.styleCheck = false;
    check.setStyle(style);
    check.schedule(InlineStyleCheck::afterStyleChangeMs);
    // Advancing by nothing is enough to start the analysis, so a style change waits for no delay.
    Clock::advance(0);
    runner.finishAll();
    ASSERT_EQ(underlines.size(), 1);
    auto marks = underlines.at(0).at(0).value<QList<InlineStyleCheck::Underline>>();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].rule, QStringLiteral("comma"));
    EXPECT_TRUE(marks[0].proofing);

    // No rule at all: the underlines and the issues go at once, nothing is analysed.
    style.czechProofing = false;
    check.setStyle(style);
    const int runs = checker.runs;
    check.schedule(InlineStyleCheck::afterEditMs);
    ASSERT_EQ(underlines.size(), 2);
    EXPECT_TRUE(underlines.at(1).at(0).value<QList<InlineStyleCheck::Underline>>().isEmpty());
    EXPECT_TRUE(check.lastIssues().isEmpty());
    Clock::advance(1000);
    EXPECT_EQ(checker.runs, runs);
    EXPECT_EQ(runner.pending(), 0);
}

TEST_F(InlineStyleCheckTest, NoCheckerInstalledMarksNothing)
{
    InlineStyleCheck plain([this] { return std::optional(text); });
    plain.setRunner(&runner);
    QSignalSpy spy(&plain, &InlineStyleCheck::underlinesChanged);
    text = QStringLiteral("velmi");
    plain.schedule(InlineStyleCheck::afterEditMs);
    Clock::advance(1000);
    EXPECT_EQ(runner.pending(), 0);
    // An empty list is still sent, once, although no analysis was started.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_TRUE(spy.at(0).at(0).value<QList<InlineStyleCheck::Underline>>().isEmpty());
}

TEST_F(InlineStyleCheckTest, FixIsRefusedOnceItsTextHasMoved)
{
    text = QStringLiteral("Je velmi pozdě.");
    check.schedule(InlineStyleCheck::afterEditMs);
    Clock::advance(InlineStyleCheck::afterEditMs);
    runner.finishAll();
    ASSERT_EQ(check.lastIssues().size(), 1);
    const std::optional<StyleFix> fix = check.fixOf(check.lastIssues().first());
    ASSERT_TRUE(fix.has_value());
    EXPECT_EQ(fix->original, QStringLiteral("velmi"));
    EXPECT_TRUE(fix->appliesTo(text));

    // The fix travels through the context menu as its item's data.
    EXPECT_EQ(StyleFix::fromVariant(fix->toVariant()), fix);
    // A list of three values is refused instead of becoming a partly filled fix.
    EXPECT_EQ(StyleFix::fromVariant(QVariantList{3, 5, QStringLiteral("dost")}), std::nullopt);

    // Typing before the issue shifts "velmi"; the old range now holds other text.
    text.prepend(QStringLiteral("Už "));
    // The stored range is still 3 to 8, which now reads "Je ve" instead of "velmi".
    EXPECT_FALSE(fix->appliesTo(text));
    // Shortening the text past the range refuses it too.
    EXPECT_FALSE(fix->appliesTo(QStringLiteral("Je")));
    // An issue without a fix offers none.
    EXPECT_EQ(check.fixOf({QStringLiteral("filler"), {3, 5}, {}, std::nullopt, std::nullopt}), std::nullopt);
}

} // namespace
