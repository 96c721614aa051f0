/*
 * Drives the style panel with analyses that finish only when the test says so, which makes the
 * states before and after a result observable. The usual path is to set the sheet's text, hand the
 * sheet to the panel, finish the pending runs, then read rows, counts, header and card. Rule
 * switches and stored settings are tested in both directions, since a click writes the setting and
 * a changed setting updates the panel. Clicks on rows are observed as notifications on the shared
 * editor bus.
 */
#include "style/widgets/StylePanel.h"
#include "editor/EditorBus.h"
#include "editor/ManualRunner.h"
#include "library/LibrarySheet.h"
#include "platform/Settings.h"
#include "shell/widgets/EmptyStateView.h"
#include "style/StyleChecker.h"
#include "style/widgets/ReadabilityCard.h"
#include "style/widgets/StyleFindingRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString styleRulesKey = QStringLiteral("styleRules");

// Each paragraph has a missing comma (with its fix) and a double space.
QString findings(int paragraphs)
{
    // Four words and two findings per paragraph: 125 paragraphs give 250 findings, and one
    // paragraph stays below the 30 words the card needs for its figures.
    QStringList text;
    for (int i = 0; i < paragraphs; ++i)
        text << QStringLiteral("Řekl že přijde  domů.");
    return text.join(QStringLiteral("\n\n"));
}

class StylePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        // Has to happen before a sheet is set, so that the analysis that follows goes to the
        // manual runner and waits for the test.
        panel.analysis().setRunner(&runner);
        panel.resize(320, 700);
    }
    void TearDown() override { clearSettings(); }

    // Settings is one instance shared by the whole process, so the keys are removed both before
    // and after a test; otherwise a rule set stored by one test would change the defaults the next
    // one relies on.
    static void clearSettings()
    {
        for (const char* key : {"styleRules", "styleCheck", "czechProofing"})
            Settings::instance().remove(QString::fromLatin1(key));
    }

    // Shows the sheet with the text and lets the analysis finish.
    void showText(const QString& text)
    {
        sheet.setContent(text);
        panel.setSheet(&sheet);
        runner.finishAll();
    }

    // Adds up the numbers beside the rule switches. Counts of switched-off rules are hidden and
    // left out. isHidden() is used because the panel is mostly not shown, which would make
    // isVisible() false for all of them.
    qsizetype countSum() const
    {
        qsizetype sum = 0;
        for (const StyleRule rule : allStyleRules) {
            if (!panel.ruleCount(rule)->isHidden())
                sum += panel.ruleCount(rule)->text().toLongLong();
        }
        return sum;
    }

    // Looks only at listed rows, so with more findings than the list shows, a rule could have a
    // count and still be absent here.
    QSet<StyleRule> rowRules() const
    {
        QSet<StyleRule> rules;
        for (const StyleFindingRow* row : panel.rows())
            rules.insert(row->issue().rule);
        return rules;
    }

    // Members are destroyed in reverse order: the panel goes first, while the sheet and the runner
    // it was given pointers to still exist. Keep the panel last.
    ManualRunner runner;
    LibrarySheet sheet{QStringLiteral("Kniha/a.md"), QString(), QDateTime(), QDateTime()};
    StylePanel panel;
};

TEST_F(StylePanelTest, ListsTwoHundredOfTwoHundredFiftyFindingsAndCountsThemAll)
{
    const QString text = findings(125);
    // Confirms the sample against the checker itself, so a failure below points to the panel and
    // not to a changed rule.
    ASSERT_EQ(StyleChecker::analyze(text, StyleRules::parse(StyleRules::defaultValue())).size(), 250);
    showText(text);
    EXPECT_EQ(panel.findingsHeader()->text(), QStringLiteral("NÁLEZY (250)"));
    // Only the list is capped at 200; the header and the counts beside the switches keep the full
    // 250.
    EXPECT_EQ(panel.rows().size(), 200);
    EXPECT_EQ(countSum(), 250);
    EXPECT_EQ(panel.ruleCount(StyleRule::comma)->text(), QStringLiteral("125"));
    EXPECT_EQ(panel.ruleCount(StyleRule::passive)->text(), QStringLiteral("0"));
    // The label may be hidden itself or through its parent, and either will do.
    EXPECT_TRUE(panel.noFindingsLabel()->isHidden() || !panel.noFindingsLabel()->isVisibleTo(&panel));
    EXPECT_TRUE(panel.card()->showsFigures());
}

// At the inspector's narrowest, with enough findings that the list scrolls (its scroll bar takes
// from the width), a message that wraps to three lines and more is shown whole: every row is as
// tall as its lines at the width it is given.
TEST_F(StylePanelTest, AMessageOfSeveralLinesIsShownWholeWhenTheListScrolls)
{
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs << QStringLiteral("Všechny ženy se smáli a babičky si vyprávěli staré příběhy u kamen.");
    panel.resize(220, 500);
    // The panel must really be shown here, because the checks below read laid-out geometry;
    // processEvents() then lets pending layout work finish before anything is measured.
    panel.show();
    showText(paragraphs.join(QStringLiteral("\n\n")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel.verticalScrollBar()->isVisible());
    int tallest = 0;
    for (StyleFindingRow* row : panel.rows()) {
        QLabel* message = row->messageLabel();
        // Integer division turns the needed height into a number of lines: 48 pixels at a line
        // spacing of 16 gives 3.
        const int lines = message->heightForWidth(message->width()) / message->fontMetrics().lineSpacing();
        tallest = std::max(tallest, lines);
        EXPECT_GE(message->height(), message->heightForWidth(message->width()))
            << message->text().toStdString();
        EXPECT_LE(message->geometry().bottom(), row->contentsRect().bottom())
            << message->text().toStdString();
        EXPECT_LE(row->contextLabel()->geometry().bottom(), row->contentsRect().bottom());
    }
    // Guards the test itself: if no message wrapped to three lines, the loop would pass without
    // having tried the hard case.
    EXPECT_GE(tallest, 3);
}

TEST_F(StylePanelTest, AShortTextShowsNoFiguresButItsFindings)
{
    showText(findings(1));
    EXPECT_FALSE(panel.card()->showsFigures());
    EXPECT_EQ(panel.card()->shortMessageLabel()->text(), QStringLiteral("Na rozbor je text zatím krátký."));
    EXPECT_EQ(panel.rows().size(), 2);
}

TEST_F(StylePanelTest, TurningARuleOffRemovesItsRowsAtOnceAndStoresTheSet)
{
    showText(findings(3));
    ASSERT_TRUE(rowRules().contains(StyleRule::comma));
    panel.ruleSwitch(StyleRule::comma)->click();
    // Answered from the findings at hand, without a new analysis.
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_FALSE(rowRules().contains(StyleRule::comma));
    EXPECT_EQ(rowRules(), QSet<StyleRule>{StyleRule::spacing});
    EXPECT_TRUE(panel.ruleCount(StyleRule::comma)->isHidden());
    EXPECT_FALSE(panel.ruleSwitch(StyleRule::comma)->isChecked());
    // Storing writes the remaining rules in declaration order with the marker last, whichever
    // switch was clicked.
    EXPECT_EQ(
        Settings::instance().stringValue(styleRulesKey),
        QStringLiteral("grammar,repetition,longSentence,filler,officialese,anglicism,passive,spacing,v2"));

    // Back on: this needs the checker again.
    panel.ruleSwitch(StyleRule::comma)->click();
    runner.finishAll();
    EXPECT_TRUE(rowRules().contains(StyleRule::comma));

    // The marker alone means no rules at all. The value is written straight to the settings, so
    // the panel has to pick it up without a click and without an analysis being finished.
    Settings::instance().setValue(styleRulesKey, QStringLiteral("v2"));
    EXPECT_TRUE(panel.rows().isEmpty());
    EXPECT_TRUE(panel.findingsHeader()->isHidden());
    // The label is shown and hidden together with the widget around it, so the parent is what to
    // ask.
    EXPECT_FALSE(panel.noFindingsLabel()->parentWidget()->isHidden());
    EXPECT_EQ(panel.noFindingsLabel()->text(), QStringLiteral("Bez nálezů – pěkně napsáno."));
}

TEST_F(StylePanelTest, ASettingWithoutTheMarkerShowsTheLatecomersOnAndTheFirstToggleStoresIt)
{
    // Without "v2" in the value, comma, grammar, officialese and anglicism count as on in addition
    // to what is listed, which here makes five switches on.
    Settings::instance().setValue(styleRulesKey, QStringLiteral("repetition"));
    showText(findings(1));
    for (const StyleRule rule : allStyleRules) {
        SCOPED_TRACE(rawValue(rule).toStdString());
        const bool on = rule == StyleRule::comma || rule == StyleRule::grammar ||
                        rule == StyleRule::officialese || rule == StyleRule::anglicism ||
                        rule == StyleRule::repetition;
        EXPECT_EQ(panel.ruleSwitch(rule)->isChecked(), on);
        EXPECT_EQ(panel.ruleCount(rule)->isHidden(), !on);
    }
    // The click stores the whole set as shown, not just the changed rule. With the marker added,
    // the four implied rules are from then on listed by name.
    panel.ruleSwitch(StyleRule::filler)->click();
    EXPECT_EQ(Settings::instance().stringValue(styleRulesKey),
              QStringLiteral("comma,grammar,repetition,filler,officialese,anglicism,v2"));
}

TEST_F(StylePanelTest, OnlyProofingFindingsOfferTheFix)
{
    // The extra paragraph adds a filler and a grammar error to the commas and double spaces, so
    // both kinds of row, with and without a fix, occur.
    showText(findings(2) + QStringLiteral("\n\nV rámci dne by jsme šli."));
    QSet<StyleRule> fixable;
    for (StyleFindingRow* row : panel.rows()) {
        SCOPED_TRACE(row->messageLabel()->text().toStdString());
        const bool proofing = StyleRules::proofing().contains(row->issue().rule);
        EXPECT_EQ(!row->fixButton()->isHidden(), proofing);
        if (proofing)
            fixable.insert(row->issue().rule);
        if (row->issue().rule == StyleRule::comma) {
            EXPECT_EQ(row->fixButton()->toolTip(), QStringLiteral("Doplnit čárku"));
        }
    }
    // Ensures the loop met both proofing rules. The outer parentheses keep the macro from
    // splitting the braced list at its comma.
    EXPECT_EQ(fixable, (QSet<StyleRule>{StyleRule::comma, StyleRule::grammar}));
}

TEST_F(StylePanelTest, ARowClickPostsAJumpAndOpravitPostsTheReplacement)
{
    showText(findings(1));
    // Created after the text is shown, so the spy counts only what the clicks post.
    QSignalSpy posted(&EditorBus::instance(), &EditorBus::notified);
    StyleFindingRow* comma = nullptr;
    for (StyleFindingRow* row : panel.rows()) {
        if (row->issue().rule == StyleRule::comma)
            comma = row;
    }
    ASSERT_NE(comma, nullptr);

    comma->click();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0][0].toString(), EditorBus::jump);
    const QVariantMap jump = posted[0][1].toMap();
    EXPECT_EQ(EditorBus::sheetID(jump), sheet.id());
    const std::optional<EditorBus::Jump> where = EditorBus::jumpOf(jump);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->offset, comma->issue().range.location);
    EXPECT_EQ(where->length, comma->issue().range.length);

    comma->fixButton()->click();
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[1][0].toString(), EditorBus::replaceRange);
    const QVariantMap replace = posted[1][1].toMap();
    EXPECT_EQ(EditorBus::sheetID(replace), sheet.id());
    const std::optional<EditorBus::ReplaceRange> fix = EditorBus::replaceRangeOf(replace);
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->text, QStringLiteral(", "));
    // The replacement goes to the fixRange of the issue, whereas the jump above selects its range;
    // the two must not be mixed up.
    EXPECT_EQ(fix->location, comma->issue().fixRange->location);
    EXPECT_EQ(fix->length, comma->issue().fixRange->length);
}

TEST_F(StylePanelTest, TypingRunsOneAnalysisAtATimeOffTheMainThreadAndShowsTheNewest)
{
    showText(findings(1));
    const int before = runner.started();
    // The text with 2 paragraphs starts a run at once. Those with 3, 4 and 5 are each superseded
    // while it is pending, and only the one with 6 is analysed afterwards, hence two starts and 12
    // findings.
    for (int i = 2; i <= 6; ++i)
        sheet.setContent(findings(i));
    // One analysis of the second text runs; the others wait as one, the newest.
    EXPECT_EQ(runner.pending(), 1);
    runner.finishNext();
    EXPECT_EQ(runner.pending(), 1);
    // The finished run belonged to an outdated text, so its 4 findings are not shown and the
    // header keeps the earlier 2.
    EXPECT_EQ(panel.findingsHeader()->text(), QStringLiteral("NÁLEZY (2)")); // not yet replaced
    runner.finishAll();
    EXPECT_EQ(runner.started() - before, 2);
    EXPECT_EQ(panel.findingsHeader()->text(), QStringLiteral("NÁLEZY (12)"));
}

TEST_F(StylePanelTest, SwitchesFollowAndWriteTheirSettings)
{
    panel.setSheet(&sheet);
    // With the keys cleared these are the defaults: proofing on, style check off.
    EXPECT_TRUE(panel.proofingSwitch()->isChecked());
    EXPECT_FALSE(panel.styleCheckSwitch()->isChecked());
    panel.styleCheckSwitch()->click();
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("styleCheck")));
    Settings::instance().setValue(QStringLiteral("czechProofing"), false);
    EXPECT_FALSE(panel.proofingSwitch()->isChecked());
}

TEST_F(StylePanelTest, NoSheetOrALockedOneShowsThePlaceholder)
{
    EXPECT_FALSE(panel.placeholder()->isHidden());
    showText(findings(1));
    EXPECT_TRUE(panel.placeholder()->isHidden());
    sheet.setEncrypted(true);
    // Sealing the sheet that is already shown must bring the placeholder back at once and leave no
    // analysis waiting.
    sheet.setSealed(true);
    EXPECT_FALSE(panel.placeholder()->isHidden());
    EXPECT_EQ(runner.pending(), 0);
}

} // namespace
