/*
 * Checks the underlines that appear in the editor while one writes, from keystroke to mark. A fake
 * clock drives the delay after typing, the analysis runs on a worker thread, and its result is
 * applied back on the main thread if the text has not changed meanwhile. One test uses the normal
 * runner and waits for the result, another holds results back to make the analysis look slow. The
 * last test needs no editor and checks which rules follow from the settings.
 */
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "platform/Clock.h"
#include "style/StyleEditorCheck.h"

#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Layer = InvisiblesLayoutManager::MarkLayer;

// Runs each analysis on a worker thread at once, but applies its result only when the test
// says so, as if the worker were slow.
class HeldRunner : public AnalysisRunner {
public:
    // The work runs on the pool and returns a closure, which finishNext() later calls on the
    // test's thread. The job captures this for its counter, so the runner must outlive its jobs.
    void run(QObject* context, Work work) override
    {
        m_jobs.append({context, QtConcurrent::run([work = std::move(work), this] {
                           if (QThread::currentThread() != qApp->thread())
                               ++m_offMainThread;
                           return work();
                       })});
    }
    int pending() const { return int(m_jobs.size()); }
    int offMainThread() const { return m_offMainThread; }
    // Takes jobs in the order they were started. The list must not be empty, so tests check
    // pending() first.
    void finishNext()
    {
        Job job = m_jobs.takeFirst();
        // Waiting on the future would run a job not yet started on this thread instead.
        while (!job.result.isFinished())
            QThread::yieldCurrentThread();
        const Apply apply = job.result.result();
        // Skipped when the context object has been destroyed in the meantime, or when the work
        // returned nothing to apply.
        if (job.context && apply)
            apply();
    }

private:
    struct Job {
        QPointer<QObject> context;
        QFuture<Apply> result;
    };
    QList<Job> m_jobs;
    // Atomic because the jobs increment it from pool threads while the test reads it on its own.
    std::atomic<int> m_offMainThread = 0;
};

class InlineStyleUnderlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the clock set by hand, the check's delay passes only when a test calls
        // Clock::advance(), never by real time.
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        // Installed before the editor and its edit cycle are created, so that they find a check in
        // place.
        StyleEditorCheck::install();
        // The settings a Czech writer starts with: no style check, Czech proofing on.
        inputs.style.styleCheck = false;
        inputs.style.czechProofing = true;
        editor = std::make_unique<MarkdownEditor>(inputs.style);
        binding = EditCycleBinding::attach(editor.get());
        editor->resize(800, 500);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        const QDateTime now = Clock::now();
        sheet = std::make_unique<LibrarySheet>(QStringLiteral("Doručené/List.md"), QStringLiteral("Ráno."),
                                               now, now);
        inputs.sheet = sheet.get();
        editor->apply(inputs);
    }
    void TearDown() override
    {
        // The editor goes first, while the sheet it shows, the installed check and the fake clock
        // are still there.
        editor.reset();
        EditorStyleCheck::install(nullptr);
        Clock::useSystemTime();
    }

    // As typing does, through the view's own cursor at the end of the text.
    void type(const QString& text)
    {
        // textCursor() returns a copy. Inserting through it changes the document, but the view's
        // own cursor moves only when the copy is set back.
        QTextCursor cursor = view()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        view()->setTextCursor(cursor);
    }

    VelloraTextView* view() const { return editor->textView(); }
    auto underlines() const { return view()->layoutManager()->marks(Layer::StyleUnderline).ranges(); }

    MarkdownEditor::Inputs inputs;
    std::unique_ptr<LibrarySheet> sheet;
    std::unique_ptr<MarkdownEditor> editor;
    EditCycleBinding* binding = nullptr;
};

TEST_F(InlineStyleUnderlineTest, AMissingCommaIsUnderlinedHalfASecondAfterTypingStops)
{
    // Lets the delay that follows loading run out first, so that what is measured below is the
    // delay after an edit.
    Clock::advance(InlineStyleCheck::afterLoadMs);
    type(QStringLiteral(" Řekl"));
    Clock::advance(300);
    type(QStringLiteral(" že přijde."));
    // The wait starts anew with each edit. By now 300 + afterEditMs - 1 ms have passed since the
    // first edit, so a delay counted from there would already have ended.
    Clock::advance(InlineStyleCheck::afterEditMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(underlines().isEmpty());

    // The analysis starts on the thread pool; its result comes back through the event loop.
    Clock::advance(1);
    QTRY_VERIFY_WITH_TIMEOUT(!underlines().isEmpty(), 60000);
    ASSERT_EQ(underlines().size(), 1);
    // The mark covers the word "že" itself, two characters, and not the space where the comma
    // belongs.
    const int at = int(view()->text().indexOf(QStringLiteral("že")));
    EXPECT_EQ(underlines().first().start, at);
    EXPECT_EQ(underlines().first().length, 2);
    EXPECT_EQ(underlines().first().value.underlineStyle(), QTextCharFormat::SingleUnderline);
    const auto& issues = binding->cycle().styleCheck().lastIssues();
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues.first().rule, QStringLiteral("comma"));
    EXPECT_EQ(issues.first().message, QStringLiteral("Před „že“ patří čárka."));
    EXPECT_EQ(issues.first().fix, QStringLiteral(", "));
}

TEST_F(InlineStyleUnderlineTest, TypingDuringTheAnalysisDropsItsResult)
{
    HeldRunner runner;
    binding->cycle().styleCheck().setRunner(&runner);
    type(QStringLiteral(" Řekl že přijde."));
    Clock::advance(InlineStyleCheck::afterEditMs);
    ASSERT_EQ(runner.pending(), 1);

    // The writer adds the comma while the first analysis still runs.
    QTextCursor cursor = view()->textCursor();
    // Puts the comma in front of " že". The held result still reports it as missing, at a position
    // that is now one character off.
    cursor.setPosition(int(view()->text().indexOf(QStringLiteral(" že"))));
    cursor.insertText(QStringLiteral(","));
    runner.finishNext();
    EXPECT_TRUE(underlines().isEmpty());
    EXPECT_TRUE(binding->cycle().styleCheck().lastIssues().isEmpty());

    // A different mistake, so the expected mark cannot be a leftover of the first analysis: "Ženy"
    // asks for "šly".
    type(QStringLiteral(" Ženy šli domů."));
    Clock::advance(InlineStyleCheck::afterEditMs);
    // The comma and this sentence were typed without the clock moving, so one analysis covers both
    // edits.
    ASSERT_EQ(runner.pending(), 1);
    runner.finishNext();
    ASSERT_EQ(underlines().size(), 1);
    EXPECT_EQ(underlines().first().start, int(view()->text().indexOf(QStringLiteral("šli"))));
    EXPECT_EQ(binding->cycle().styleCheck().lastIssues().first().fix, QStringLiteral("šly"));
    EXPECT_EQ(runner.offMainThread(), 2);
}

TEST(StyleEditorCheck, TheSettingsDecideTheRules)
{
    const StyleEditorCheck check;
    EditorStyle style;
    style.styleCheck = false;
    style.czechProofing = true;
    // Two switches control two sets of rules: proofing covers "comma" and "grammar", the style
    // check the others. With the style check off, only the proofing rules remain.
    EXPECT_EQ(check.rules(style), (QStringList{"comma", "grammar"}));
    // The list narrows what the switches allow. "passive" is listed but belongs to the style
    // check, which is off, and the "v2" entry is not returned as a rule.
    style.styleRules = QStringLiteral("grammar,passive,v2");
    EXPECT_EQ(check.rules(style), (QStringList{"grammar"}));
    style.styleCheck = true;
    EXPECT_EQ(check.rules(style), (QStringList{"grammar", "passive"}));
    style.czechProofing = false;
    style.styleRules = QStringLiteral("passive,spacing,v2");
    EXPECT_EQ(check.rules(style), (QStringList{"passive", "spacing"}));
    style.styleCheck = false;
    EXPECT_TRUE(check.rules(style).isEmpty());

    EXPECT_TRUE(check.isProofing(QStringLiteral("grammar")));
    EXPECT_FALSE(check.isProofing(QStringLiteral("spacing")));
    // Only the requested rules run, so the lone "že" goes unreported, and an unknown name is
    // ignored. "Byl" takes positions 0 to 2, so the double space is the range from 3 with length
    // 2.
    const QList<EditorStyleCheck::Issue> issues = check.analyze(
        QStringLiteral("Byl  napsán, že"), {QStringLiteral("spacing"), QStringLiteral("unknown")});
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues.first().rule, QStringLiteral("spacing"));
    EXPECT_EQ(issues.first().range, (TextRange{3, 2}));
}

} // namespace
