/*
 * Drives an EditCycle through loading, typing and caret moves and checks what it shows, saves and
 * announces. FakeHost stands in for the editor: the cycle reads its plain fields and leaves there
 * what it last showed. The fixture adds a library store, a clock moved by hand and a ManualRunner,
 * so delays pass only when a test advances the clock and queued analysis ends only when the test
 * finishes it. A test calls show() to load a sheet, then edit() or selectionChanged(), then lets
 * time pass.
 */
#include "ManualRunner.h"
#include "support/LibraryFixture.h"

#include "editor/EditCycle.h"
#include "editor/EditorBus.h"
#include "editor/ReadAloudControl.h"
#include "platform/Clock.h"

#include <QSignalSpy>

namespace {

// The editor's side as plain values: what the cycle reads and what it last showed.
class FakeHost : public EditCycle::Host {
public:
    // No text at all means there is no view, which differs from an empty text.
    std::optional<QString> text() const override { return hasView ? std::optional(content) : std::nullopt; }
    TextRange selection() const override { return selected; }
    std::optional<TextRange> caretLine() const override { return std::nullopt; }
    QList<AuthorshipMarks::Mark> authorMarks() const override { return marks; }
    void setAuthorMarks(const QList<AuthorshipMarks::Mark>& m) override { marks = m; }
    void showStyleUnderlines(const QList<InlineStyleCheck::Underline>& u) override { underlines = u; }
    void showRevisionMarks(const RevisionMarks::Marks& m) override
    {
        revision = m;
        // Counted as well as kept, so a test can tell "not shown again" from "the same marks shown
        // again".
        ++revisionShown;
    }
    void showFocusDimming(const QList<TextRange>& d) override { dimmed = d; }
    // One entry for each call, so the size of the list is the number of relayouts asked for.
    void relayoutMarkup(TextRange, const QList<TextRange>& s) override { relaidOut.append(s); }
    bool showsSuggestions() const override { return suggestions; }
    std::optional<TextRange> wikiLinkPartial() const override { return partial; }
    bool isInsertingCompletion() const override { return insertingCompletion; }
    void startCompletion() override { ++completions; }
    const QObject* view() const override { return &viewObject; }

    // A keystroke at the end of the text.
    void type(const QString& typed)
    {
        content += typed;
        selected = {int(content.size()), 0};
    }

    bool hasView = true;
    QString content;
    TextRange selected;
    QList<AuthorshipMarks::Mark> marks;
    QList<InlineStyleCheck::Underline> underlines;
    RevisionMarks::Marks revision;
    int revisionShown = 0;
    QList<TextRange> dimmed;
    QList<QList<TextRange>> relaidOut;
    bool suggestions = false;
    // Set by the tests themselves; the fake does not work it out from the content, so it must be
    // kept in step with what was typed.
    std::optional<TextRange> partial;
    bool insertingCompletion = false;
    int completions = 0;
    // Has no behaviour; its address alone tells this view from another.
    QObject viewObject;
};

class FakeReadAloud : public ReadAloudControl {
public:
    bool isReading(const QObject* view) const override { return reading == view; }
    void stop() override
    {
        reading = nullptr;
        ++stops;
    }
    // The one view being read, or null when nothing is; stop() clears it whichever view it was.
    const QObject* reading = nullptr;
    int stops = 0;
};

class EditCycleTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        cycle = std::make_unique<EditCycle>(host);
        // Both analyses get the manual runner before a sheet is shown, so no job of theirs goes to
        // a real thread.
        cycle->revisionMarks().setRunner(&runner);
        cycle->styleCheck().setRunner(&runner);
    }
    void TearDown() override
    {
        // The cycle goes first, while the clock its delays run on is still the manual one and the
        // host and runner it uses are still there.
        cycle.reset();
        // A test installs a reader that is its own local variable, gone by now, so the pointer to
        // it must not stay behind.
        ReadAloudControl::install(nullptr);
        Clock::useSystemTime();
    }

    // Shows a sheet as the editor host does: its text in the view, then the load step.
    void show(LibrarySheet* sheet)
    {
        // The host's text and caret come before the calls, because the cycle reads them from the
        // host while it loads.
        host.content = sheet->content();
        host.selected = {0, 0};
        cycle->setSheet(sheet, store.get());
        cycle->textLoaded();
        cycle->revisionKeyChanged();
    }

    // One edit as the coordinator reports it.
    void edit(LibrarySheet* sheet, const QString& typed)
    {
        // The view changes first, then the sheet, and only then is the edit reported, so the cycle
        // finds both with the same text.
        host.type(typed);
        sheet->setContent(host.content);
        cycle->textEdited();
    }

    FakeHost host;
    ManualRunner runner;
    std::unique_ptr<EditCycle> cycle;
};

TEST_F(EditCycleTest, RevisionMarksFollowTheBaselineAndGoWithASheetWithoutOne)
{
    writeFile(QStringLiteral("Román/Kapitola.md"), "Ráno bylo chladno.");
    LibrarySheet* chapter =
        addSheet(QStringLiteral("Román/Kapitola.md"), QStringLiteral("Ráno bylo chladno."));
    store->startRevision(chapter);
    ASSERT_TRUE(chapter->inRevision());
    writeFile(QStringLiteral("Román/Jiná.md"), "Jiná.");
    LibrarySheet* other = addSheet(QStringLiteral("Román/Jiná.md"), QStringLiteral("Jiná."));

    show(chapter);
    // show() reported a changed revision key, which has a delay of its own. The text still equals
    // the baseline, so the finished job gives no marks.
    Clock::advance(RevisionMarks::afterKeyChangeMs);
    runner.finishAll();
    EXPECT_TRUE(host.revision.isEmpty());

    edit(chapter, QStringLiteral(" Pršelo."));
    // One millisecond short of the delay no job may be queued yet; the next one queues it.
    Clock::advance(RevisionMarks::afterEditMs - 1);
    EXPECT_EQ(runner.pending(), 0);
    Clock::advance(1);
    runner.finishAll();
    EXPECT_EQ(host.revision,
              RevisionMarks::fromHunks(TextDiff::hunks(QStringLiteral("Ráno bylo chladno."), host.content)));
    EXPECT_EQ(host.revision.inserts.size(), 1);

    // Edits of a sheet outside revision mode ask for no marks; showing it clears them.
    show(other);
    EXPECT_TRUE(host.revision.isEmpty());
    // The count, not the marks, is compared below: an empty set shown once more would look the
    // same.
    const int shown = host.revisionShown;
    edit(other, QStringLiteral(" Další."));
    Clock::advance(1000);
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(host.revisionShown, shown);
}

TEST_F(EditCycleTest, AuthorshipIsAnchoredOnLoadAndItsDeletionSavedASecondLater)
{
    const QString text = QStringLiteral("Moje věta. Věta od asistenta. Vložené.");
    writeFile(QStringLiteral("Doručené/List.md"), text.toUtf8());
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), text);
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 11, QStringLiteral("Věta od asistenta.")},
                                 {QStringLiteral("paste"), 0, QStringLiteral("Vložené.")}});

    show(sheet);
    // "Věta od asistenta." is still at 11 and has 18 characters. "Vložené." was saved at 0, where
    // it is not, and is found behind the first span at 30.
    EXPECT_EQ(host.marks, (QList<AuthorshipMarks::Mark>{{{11, 18}, QStringLiteral("ai")},
                                                        {{30, 8}, QStringLiteral("paste")}}));

    // The writer deletes all the assistant's text.
    host.content = QStringLiteral("Moje věta. Vložené.");
    // The fake host does not move marks with the text, so the mark is set by hand to where
    // "Vložené." now stands.
    host.marks = {{{11, 8}, QStringLiteral("paste")}};
    sheet->setContent(host.content);
    cycle->textEdited();
    Clock::advance(999);
    // Still the two spans stored at the start: the edit is not saved until its full second is
    // over.
    EXPECT_EQ(store->authorship(sheet).size(), 2);
    Clock::advance(1);
    EXPECT_EQ(store->authorship(sheet),
              (QList<AuthorSpan>{{QStringLiteral("paste"), 11, QStringLiteral("Vložené.")}}));

    // Then the pasted text too: an empty list removes the record.
    host.content = QStringLiteral("Moje věta.");
    host.marks.clear();
    cycle->textEdited();
    Clock::advance(1000);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());

    // In a group edited as one text nothing is saved.
    cycle->setComposite(true);
    host.marks = {{{0, 4}, QStringLiteral("ai")}};
    cycle->authorshipChanged();
    Clock::advance(2000);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
}

TEST_F(EditCycleTest, CompletionOpensAfterAPauseInAPartialLinkTitle)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), QString());
    show(sheet);
    edit(sheet, QStringLiteral("[["));
    host.partial = TextRange{2, 0};
    Clock::advance(1000);
    EXPECT_EQ(host.completions, 0); // an empty partial title waits for a letter

    host.partial = TextRange{2, 1};
    edit(sheet, QStringLiteral("N"));
    Clock::advance(300);
    host.partial = TextRange{2, 2};
    // Each letter starts the wait anew. The "o" comes 300 ms after the "N", and completion opens
    // 350 ms after the "o", not after the "N".
    edit(sheet, QStringLiteral("o"));
    Clock::advance(349);
    EXPECT_EQ(host.completions, 0);
    Clock::advance(1);
    EXPECT_EQ(host.completions, 1);

    // Inserting a completion schedules none; a partial title gone by then opens none.
    host.insertingCompletion = true;
    edit(sheet, QStringLiteral("c"));
    EXPECT_FALSE(cycle->completionPending());
    host.insertingCompletion = false;
    // This edit may schedule a completion; the partial title is taken away before its delay ends,
    // so what counts is the state at that moment.
    edit(sheet, QStringLiteral("]"));
    host.partial.reset();
    Clock::advance(1000);
    EXPECT_EQ(host.completions, 1);
}

TEST_F(EditCycleTest, EditsStopReadAloudOfThisViewAndTellTheBus)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Text."));
    show(sheet);
    FakeReadAloud readAloud;
    ReadAloudControl::install(&readAloud);
    QSignalSpy bus(&EditorBus::instance(), &EditorBus::notified);

    QObject otherView;
    // Reading aloud in another view goes on while this one is edited.
    readAloud.reading = &otherView;
    edit(sheet, QStringLiteral("a"));
    EXPECT_EQ(readAloud.stops, 0);
    readAloud.reading = host.view();
    edit(sheet, QStringLiteral("b"));
    EXPECT_EQ(readAloud.stops, 1);

    // "textEdited" only while suggestions are shown.
    const auto names = [&bus] {
        QStringList result;
        for (const QList<QVariant>& args : bus)
            result.append(args.at(0).toString());
        return result;
    };
    EXPECT_FALSE(names().contains(EditorBus::textEdited));
    host.suggestions = true;
    edit(sheet, QStringLiteral("c"));
    // The edits "a" and "b" came before suggestions were shown, so only "c" is counted.
    EXPECT_EQ(names().count(EditorBus::textEdited), 1);
    EXPECT_EQ(EditorBus::sheetID(bus.last().at(1).toMap()), sheet->id());

    host.selected = {2, 0};
    cycle->selectionChanged();
    EXPECT_EQ(bus.last().at(0).toString(), EditorBus::caretMoved);
    EXPECT_EQ(bus.last().at(1).toMap().value(QStringLiteral("location")).toInt(), 2);
}

TEST_F(EditCycleTest, FocusDimmingAndMarkupRevealFollowTheCaret)
{
    EditorStyle style;
    style.hideMarkup = true;
    style.focusUnit = QStringLiteral("sentence");
    cycle->setStyle(style);
    LibrarySheet* sheet =
        addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("# Nadpis\n\nJedna. **Dvě.**\n"));
    show(sheet);
    EXPECT_TRUE(host.dimmed.isEmpty());
    // Loading may have asked for layout already; from here on the entries belong to the caret
    // moves.
    host.relaidOut.clear();

    cycle->setFocusMode(true);
    host.selected = {16, 0}; // right after "Jedna."
    cycle->selectionChanged();
    // The sentence "Jedna." at 10 to 15 stays bright; the heading with its blank line (0 to 9) and
    // the rest from 16 to 25 are dimmed.
    EXPECT_EQ(host.dimmed, (QList<TextRange>{{0, 10}, {16, 10}}));
    EXPECT_EQ(cycle->revealRange(), (TextRange{10, 16}));
    ASSERT_EQ(host.relaidOut.size(), 1);
    // The caret left the heading, so its markup is hidden again (0, 9), and the paragraph it
    // entered shows its own (10, 16).
    EXPECT_EQ(host.relaidOut.last(), (QList<TextRange>{{0, 9}, {10, 16}}));

    // Within the same paragraph nothing is laid out again.
    host.selected = {12, 0};
    cycle->selectionChanged();
    EXPECT_EQ(host.relaidOut.size(), 1);
    EXPECT_EQ(host.dimmed, (QList<TextRange>{{0, 10}, {16, 10}}));

    cycle->setFocusMode(false);
    EXPECT_TRUE(host.dimmed.isEmpty());

    // Without hidden markup the reveal moves silently.
    style.hideMarkup = false;
    cycle->setStyle(style);
    host.selected = {2, 0};
    cycle->selectionChanged();
    EXPECT_EQ(cycle->revealRange(), (TextRange{0, 9}));
    EXPECT_EQ(host.relaidOut.size(), 1);
}

TEST_F(EditCycleTest, FixChosenAfterTypingIsRefused)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/List.md"), QStringLiteral("Je velmi pozdě."));
    show(sheet);
    // "velmi" stands at 3 and has 5 characters. The fix carries that word along, so it can be
    // checked against the text when it is chosen.
    const StyleFix fix{{3, 5}, QStringLiteral("dost"), QStringLiteral("velmi")};
    EXPECT_EQ(cycle->acceptFix(fix.toVariant()), fix);

    // The text moves by 3, so the range 3 to 7 now covers "Je ve" and no longer "velmi".
    host.content.prepend(QStringLiteral("Už "));
    EXPECT_EQ(cycle->acceptFix(fix.toVariant()), std::nullopt);
    EXPECT_EQ(cycle->acceptFix(QVariantList{3, 5, QStringLiteral("dost")}), std::nullopt);
    host.hasView = false;
    EXPECT_EQ(cycle->acceptFix(fix.toVariant()), std::nullopt);
}

} // namespace
