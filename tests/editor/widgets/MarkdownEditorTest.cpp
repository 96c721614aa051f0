#include "editor/widgets/MarkdownEditor.h"
#include "editor/EditorStyle.h"
#include "editor/SpellChecker.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "platform/Settings.h"

#include "../TestNames.h"
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

std::unique_ptr<LibrarySheet> makeSheet(const QString& text)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return std::make_unique<LibrarySheet>(QStringLiteral("Doručené/List.md"), text, now, now);
}

struct HostedEditor {
    MarkdownEditor::Inputs inputs;
    std::unique_ptr<MarkdownEditor> editor;
    QList<LibrarySheet*> edits;

    explicit HostedEditor(LibrarySheet* sheet)
    {
        editor = std::make_unique<MarkdownEditor>(inputs.style);
        editor->resize(900, 600);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        inputs.sheet = sheet;
        inputs.onEdit = [this](LibrarySheet* s) { edits.append(s); };
        editor->apply(inputs);
    }

    VelloraTextView* view() const { return editor->textView(); }
    int caret() const { return view()->textCursor().position(); }
};

// Justified, hyphenated Czech in a narrow column, typed as it stands.
void hyphenatedNarrow(HostedEditor& hosted)
{
    hosted.inputs.style.justify = true;
    hosted.inputs.style.hyphenate = true;
    hosted.inputs.style.lineWidth = 14;
    hosted.inputs.style.spellLanguage = QStringLiteral("cs");
    hosted.inputs.style.autoNBSP = false;
    hosted.inputs.style.smartQuotes = false;
    hosted.editor->apply(hosted.inputs);
}

} // namespace

struct CaretCase {
    int length;
    int expectedCaret;
};

void PrintTo(const CaretCase& c, std::ostream* os)
{
    *os << c.length << " units";
}

class OpeningCaret : public ::testing::TestWithParam<CaretCase> {};

TEST_P(OpeningCaret, ShortTextsOpenAtTheirEndLongOnesAtTheirStart)
{
    auto sheet = makeSheet(QString(GetParam().length, u'x'));
    HostedEditor hosted(sheet.get());
    EXPECT_EQ(hosted.view()->text(), sheet->content());
    EXPECT_EQ(hosted.caret(), GetParam().expectedCaret);
    EXPECT_FALSE(hosted.view()->document()->isUndoAvailable());
    EXPECT_TRUE(hosted.edits.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MarkdownEditor, OpeningCaret,
                         ::testing::Values(CaretCase{0, 0}, CaretCase{399, 399}, CaretCase{400, 0},
                                           CaretCase{5000, 0}),
                         [](const ::testing::TestParamInfo<CaretCase>& info) {
                             return readableTestName(info.index,
                                                     QStringLiteral("%1 units").arg(info.param.length));
                         });

TEST(MarkdownEditor, TypingGoesIntoTheSheetAndIsReported)
{
    auto sheet = makeSheet(QStringLiteral("Ahoj"));
    HostedEditor hosted(sheet.get());
    QTest::keyClicks(hosted.view(), QStringLiteral("!"));
    EXPECT_EQ(sheet->content(), QStringLiteral("Ahoj!"));
    EXPECT_EQ(hosted.edits.size(), 1);
    EXPECT_EQ(hosted.edits.first(), sheet.get());
    EXPECT_TRUE(hosted.view()->document()->isUndoAvailable());
}

TEST(MarkdownEditor, AnOutsideChangeKeepsTheCaret)
{
    auto sheet = makeSheet(QString(500, u'a'));
    HostedEditor hosted(sheet.get());
    QTextCursor caret = hosted.view()->textCursor();
    caret.setPosition(120);
    hosted.view()->setTextCursor(caret);

    sheet->setContent(QString(600, u'b')); // the editor observes the sheet
    EXPECT_EQ(hosted.view()->text(), sheet->content());
    EXPECT_EQ(hosted.caret(), 120);
    EXPECT_TRUE(hosted.edits.isEmpty());

    sheet->setContent(QStringLiteral("short"));
    EXPECT_EQ(hosted.caret(), 5);
}

TEST(MarkdownEditor, SwitchingSheetsClearsUndo)
{
    auto first = makeSheet(QStringLiteral("první"));
    auto second = makeSheet(QStringLiteral("druhý"));
    HostedEditor hosted(first.get());
    QTest::keyClicks(hosted.view(), QStringLiteral("xyz"));
    ASSERT_TRUE(hosted.view()->document()->isUndoAvailable());

    hosted.inputs.sheet = second.get();
    hosted.editor->apply(hosted.inputs);
    EXPECT_EQ(hosted.view()->text(), QStringLiteral("druhý"));
    EXPECT_FALSE(hosted.view()->document()->isUndoAvailable());
    hosted.view()->undo();
    EXPECT_EQ(hosted.view()->text(), QStringLiteral("druhý"));
    EXPECT_EQ(first->content(), QStringLiteral("prvníxyz"));
}

TEST(MarkdownEditor, ATrashedSheetBecomesReadOnly)
{
    auto sheet = makeSheet(QStringLiteral("text"));
    HostedEditor hosted(sheet.get());
    EXPECT_FALSE(hosted.view()->isReadOnly());
    sheet->setTrashed(true);
    EXPECT_TRUE(hosted.view()->isReadOnly());
    QTest::keyClicks(hosted.view(), QStringLiteral("abc"));
    EXPECT_EQ(sheet->content(), QStringLiteral("text"));
    sheet->setTrashed(false);
    EXPECT_FALSE(hosted.view()->isReadOnly());
}

TEST(MarkdownEditor, OnlyAChangedStyleRestyles)
{
    auto sheet = makeSheet(QStringLiteral("text"));
    HostedEditor hosted(sheet.get());
    QSignalSpy restyled(hosted.editor.get(), &MarkdownEditor::restyled);
    InvisiblesLayoutManager* layout = hosted.view()->layoutManager();
    EXPECT_DOUBLE_EQ(layout->defaultParagraph().lineHeightMultiple, 1.32);

    // Something else set on the layout survives an update with the same settings.
    EditorGeometry::ParagraphMetrics other;
    other.lineHeightMultiple = 3;
    layout->setDefaultParagraph(other);
    hosted.editor->apply(hosted.inputs);
    EXPECT_EQ(restyled.count(), 0);
    EXPECT_DOUBLE_EQ(layout->defaultParagraph().lineHeightMultiple, 3);

    hosted.inputs.style.lineSpacing = 1.5;
    hosted.inputs.style.showInvisibles = false;
    hosted.editor->apply(hosted.inputs);
    EXPECT_EQ(restyled.count(), 1);
    EXPECT_DOUBLE_EQ(layout->defaultParagraph().lineHeightMultiple, 1.5);
    EXPECT_FALSE(layout->showNBSP());
    EXPECT_EQ(hosted.view()->text(), QStringLiteral("text"));
    EXPECT_FALSE(hosted.view()->document()->isUndoAvailable());
}

TEST(MarkdownEditor, TheDefaultColumnHoldsThirtyEightFontWidths)
{
    // The font and the column are measured in one unit: 38 widths of the 17-point body font
    // fill the 646-point column.
    auto sheet = makeSheet(QStringLiteral("text"));
    HostedEditor hosted(sheet.get());
    hosted.editor->resize(1400, 600);
    QCoreApplication::processEvents();
    const QFontMetricsF metrics(hosted.view()->font(), hosted.view()->viewport());
    const qreal fontWidth = metrics.horizontalAdvance(QChar(0x2003)); // an em
    EXPECT_NEAR(hosted.view()->layoutManager()->columnWidth() / fontWidth, 38, 0.5);
    EXPECT_DOUBLE_EQ(hosted.view()->layoutManager()->columnWidth(), 646);
}

TEST(MarkdownEditor, ColumnAndTypewriterFollowTheInputs)
{
    auto sheet = makeSheet(QStringLiteral("text"));
    HostedEditor hosted(sheet.get());
    hosted.inputs.style.fontSize = 20;
    hosted.inputs.style.lineWidth = 30;
    hosted.editor->apply(hosted.inputs);
    EXPECT_DOUBLE_EQ(hosted.view()->lineWidthPoints(), 600);
    EXPECT_EQ(hosted.view()->layoutManager()->insets().horizontal,
              (hosted.view()->viewport()->width() - 600) / 2);
    hosted.inputs.typewriter = true;
    hosted.editor->apply(hosted.inputs);
    EXPECT_EQ(hosted.view()->layoutManager()->insets().vertical,
              EditorGeometry::roundPoint(hosted.view()->viewport()->height() / 2.0));
}

TEST(MarkdownEditor, RevisionMarksFollowTheRevisionKey)
{
    auto sheet = makeSheet(QStringLiteral("text"));
    HostedEditor hosted(sheet.get());
    QSignalSpy requested(hosted.editor.get(), &MarkdownEditor::revisionMarksRequested);
    hosted.editor->apply(hosted.inputs);
    EXPECT_EQ(requested.count(), 0); // not in revision mode: nothing to mark
    sheet->setInRevision(true);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().toInt(), 50);
    sheet->setInRevision(false);
    EXPECT_EQ(requested.count(), 2);
}

TEST(MarkdownEditor, HighlightingStylesTheLayoutNotTheDocument)
{
    auto sheet = makeSheet(QStringLiteral("# Nadpis\n\nText **tučně**."));
    HostedEditor hosted(sheet.get());
    QTextDocument* document = hosted.view()->document();
    auto fontAt = [&](int position) {
        const QTextBlock block = document->findBlock(position);
        QTextCharFormat format;
        for (const auto& run : hosted.view()->layoutManager()->blockRuns(block)) {
            if (position - block.position() >= run.start &&
                position - block.position() < run.start + run.length)
                format.merge(run.format);
        }
        return format;
    };
    EXPECT_GT(fontAt(3).fontPointSize() + fontAt(3).font().pixelSize(),
              fontAt(11).fontPointSize() + fontAt(11).font().pixelSize());
    EXPECT_GE(fontAt(17).fontWeight(), QFont::DemiBold);
    EXPECT_LT(fontAt(11).fontWeight(), QFont::DemiBold);

    // Typing restyles the edited paragraph; none of it enters the undo history.
    QTextCursor caret(document);
    caret.setPosition(10);
    hosted.view()->setTextCursor(caret);
    QTest::keyClicks(hosted.view(), QStringLiteral("**Nove** "));
    EXPECT_GE(fontAt(12).fontWeight(), QFont::DemiBold);
    EXPECT_EQ(sheet->content(), QStringLiteral("# Nadpis\n\n**Nove** Text **tučně**."));
    for (int i = 0; i < 9; ++i)
        document->undo();
    EXPECT_EQ(hosted.view()->text(), QStringLiteral("# Nadpis\n\nText **tučně**."));
    EXPECT_FALSE(document->isUndoAvailable());
}

TEST(MarkdownEditor, RestylingLeavesEditsTheirOwnSize)
{
    // New formats must not make the next keystroke look like a change of every styled paragraph.
    QString text;
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("Odstavec **%1** s textem.\n\n").arg(i);
    auto sheet = makeSheet(text);
    HostedEditor hosted(sheet.get());
    QTextCursor caret(hosted.view()->document());
    caret.setPosition(300);
    hosted.view()->setTextCursor(caret);
    QSignalSpy changes(hosted.view()->document(), &QTextDocument::contentsChange);
    QTest::keyClicks(hosted.view(), QStringLiteral("x"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first(), (QList<QVariant>{300, 0, 1}));
}

TEST(MarkdownEditor, HyphenationBreaksWordsInTheLayoutAndNeverInTheText)
{
    const QString sentence = QStringLiteral(
        "Nejneobhospodařovávatelnějšími pozemky se zabývala zemědělská družstva, "
        "která připravovala rozsáhlé vyhodnocování nejrůznějších charakteristických "
        "vlastností půdy a pravděpodobnosti nepředvídatelných povětrnostních podmínek. ");
    const QString typed = (sentence + sentence + sentence + sentence).trimmed();
    auto sheet = makeSheet(QString());
    HostedEditor hosted(sheet.get());
    hosted.inputs.style.justify = true;
    hosted.inputs.style.lineWidth = 16;
    hosted.inputs.style.spellLanguage = QStringLiteral("cs");
    hosted.inputs.style.autoNBSP = false;
    hosted.editor->apply(hosted.inputs);
    for (const QChar c : typed) {
        // keyClicks takes ASCII only; Czech letters come as the keyboard sends them.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(hosted.view(), &key);
    }
    InvisiblesLayoutManager* layout = hosted.view()->layoutManager();
    const QTextBlock paragraph = hosted.view()->document()->firstBlock();
    auto linesWith = [&](bool hyphenate) {
        hosted.inputs.style.hyphenate = hyphenate;
        hosted.editor->apply(hosted.inputs);
        layout->ensureAllLaidOut();
        return paragraph.layout()->lineCount();
    };

    const int without = linesWith(false);
    EXPECT_TRUE(layout->hyphenatedLineEnds(paragraph).isEmpty());
    const int with = linesWith(true);
    EXPECT_LT(with, without);
    const QList<int> ends = layout->hyphenatedLineEnds(paragraph);
    ASSERT_FALSE(ends.isEmpty());
    for (int end : ends) {
        // The line stops inside a word, between two letters.
        const QTextLine line = paragraph.layout()->lineForTextPosition(end - 1);
        EXPECT_EQ(line.textStart() + line.textLength(), end);
        EXPECT_TRUE(typed.at(end - 1).isLetter() && typed.at(end).isLetter()) << end;
    }

    // The text, the copy and the saved sheet keep the words as typed.
    EXPECT_EQ(hosted.view()->text(), typed);
    EXPECT_EQ(sheet->content(), typed);
    EXPECT_FALSE(hosted.view()->document()->toRawText().contains(QChar(0x00AD)));
}

// Typing into a hyphenated paragraph breaks its words where a fresh layout of the same text
// would: in a word typed into, in the words around it, and never inside a code span.
TEST(MarkdownEditor, HyphenationWhileTypingMatchesAFreshLayout)
{
    const QString start = QStringLiteral(
        "Zemědělská družstva připravovala rozsáhlé vyhodnocování nejrůznějších "
        "charakteristických vlastností půdy `kód nejneobhospodařovávatelnějšími zůstává` "
        "a pravděpodobnosti nepředvídatelných povětrnostních podmínek v neděli.");
    struct Edit {
        const char* at; // the caret goes after the first occurrence of this text
        QString typed;  // "\b" presses Backspace
    };
    const Edit edits[] = {
        {"vyhodno", QStringLiteral("vanéhodno")},                // letters into a word
        {"nejrůzněj", QStringLiteral("\b\b\b")},               // letters taken out
        {"nejneobhospodařová", QStringLiteral("vávatelněj")},   // inside a code span
        {"pravděpodobnosti", QStringLiteral(" ne")},            // a new word
        {"podmín", QStringLiteral("\b\b\b\b\b\bstavů x")}, // a word replaced
    };
    auto sheet = makeSheet(start);
    HostedEditor hosted(sheet.get());
    hyphenatedNarrow(hosted);
    InvisiblesLayoutManager* layout = hosted.view()->layoutManager();
    layout->ensureAllLaidOut();
    for (const Edit& edit : edits) {
        QTextCursor caret(hosted.view()->document());
        const QString at = QString::fromUtf8(edit.at);
        caret.setPosition(int(hosted.view()->text().indexOf(at) + at.size()));
        hosted.view()->setTextCursor(caret);
        for (qsizetype i = 0; i < edit.typed.size(); ++i) {
            if (edit.typed.mid(i, 2) == QLatin1String("\\b")) {
                QTest::keyClick(hosted.view(), Qt::Key_Backspace);
                ++i;
                continue;
            }
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(edit.typed.at(i)));
            QCoreApplication::sendEvent(hosted.view(), &key);
            layout->ensureAllLaidOut();
        }
        const QString text = hosted.view()->text();
        auto fresh = makeSheet(text);
        HostedEditor other(fresh.get());
        hyphenatedNarrow(other);
        other.view()->layoutManager()->ensureAllLaidOut();
        const QTextBlock typedIn = hosted.view()->document()->firstBlock();
        const QList<int> ends = layout->hyphenatedLineEnds(typedIn);
        EXPECT_FALSE(ends.isEmpty()) << edit.at;
        EXPECT_EQ(ends, other.view()->layoutManager()->hyphenatedLineEnds(other.view()->document()->firstBlock()))
            << edit.at << " " << text.toStdString();
        const qsizetype code = text.indexOf(u'`');
        for (int end : ends)
            EXPECT_FALSE(end > code && end < text.indexOf(u'`', code + 1)) << text.mid(end - 5, 10).toStdString();
    }
}

// Letters typed into a word leave the paragraph's break points as they were, moved with the
// text, while the typing goes on; once it pauses, leaves the word or goes to another paragraph,
// the lines break where a fresh layout of the same text breaks them.
TEST(MarkdownEditor, TheWordBeingTypedIsHyphenatedOnceTypingLeavesItOrPauses)
{
    const QString sentence = QStringLiteral(
        "Zemědělská družstva připravovala rozsáhlé vyhodnocování nejrůznějších charakteristických "
        "vlastností půdy a pravděpodobnosti nepředvídatelných povětrnostních podmínek v neděli.");
    auto sheet = makeSheet(sentence + QStringLiteral("\n\n") + sentence);
    HostedEditor hosted(sheet.get());
    hyphenatedNarrow(hosted);
    InvisiblesLayoutManager* layout = hosted.view()->layoutManager();
    layout->ensureAllLaidOut();
    QTextDocument* document = hosted.view()->document();
    const auto freshEnds = [&](int paragraph) {
        auto copy = makeSheet(hosted.view()->text());
        HostedEditor other(copy.get());
        hyphenatedNarrow(other);
        other.view()->layoutManager()->ensureAllLaidOut();
        return other.view()->layoutManager()->hyphenatedLineEnds(
            other.view()->document()->findBlockByNumber(paragraph));
    };
    const auto ends = [&](int paragraph) {
        layout->ensureAllLaidOut();
        return layout->hyphenatedLineEnds(document->findBlockByNumber(paragraph));
    };
    const auto type = [&](int position, const QString& letters) {
        QTextCursor caret(document);
        caret.setPosition(position);
        hosted.view()->setTextCursor(caret);
        for (const QChar c : letters) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(hosted.view(), &key);
        }
    };

    // A word broken at a line end.
    const QList<int> before = ends(0);
    ASSERT_FALSE(before.isEmpty());
    const int broken = before.first();
    int wordStart = broken;
    while (wordStart > 0 && sentence.at(wordStart - 1).isLetter())
        --wordStart;
    // A letter typed at the break: the break stays before it until the typing pauses.
    type(broken, QStringLiteral("a"));
    QList<int> carried = before;
    for (int& end : carried)
        end += end > broken ? 1 : 0;
    EXPECT_EQ(ends(0), carried);
    ASSERT_NE(freshEnds(0), carried) << "a fixture where the word now breaks elsewhere";
    QSignalSpy updates(layout, &QAbstractTextDocumentLayout::update);
    // However late a busy machine ends the pause: the limit is for a test that fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends(0) == freshEnds(0); }, 60000))
        << "a pause breaks the word as it now stands";
    EXPECT_FALSE(updates.isEmpty());

    // A space leaves the word: the breaks are found at once.
    type(wordStart + 2, QStringLiteral("oo "));
    EXPECT_EQ(ends(0), freshEnds(0));

    // Typing goes on in the next paragraph: the one left is broken as it stands.
    type(wordStart + 2, QStringLiteral("oo"));
    ASSERT_NE(ends(0), freshEnds(0));
    type(document->findBlockByNumber(1).position() + 3, QStringLiteral("a"));
    EXPECT_EQ(ends(0), freshEnds(0));
}

// Each line of the paragraph typed in as the layout left it: where it starts, how long it is,
// whether it ends in a drawn hyphen, and the widths its justification reads.
struct LaidLine {
    int start;
    int length;
    bool hyphen;
    qreal width;
    qreal natural;
    bool operator==(const LaidLine&) const = default;
};

void PrintTo(const LaidLine& line, std::ostream* os)
{
    *os << "{" << line.start << "+" << line.length << (line.hyphen ? "-" : "") << " " << line.width << "/"
        << line.natural << "}";
}

std::vector<LaidLine> laidLines(VelloraTextView* view)
{
    InvisiblesLayoutManager* layout = view->layoutManager();
    layout->ensureAllLaidOut();
    const QTextBlock block = view->document()->firstBlock();
    const QList<int> hyphens = layout->hyphenatedLineEnds(block);
    std::vector<LaidLine> lines;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        const int end = line.textStart() + line.textLength();
        lines.push_back({line.textStart(), line.textLength(), hyphens.contains(end), line.width(),
                         line.naturalTextWidth()});
    }
    return lines;
}

// Edits in a narrow justified column, one after another in the same paragraph, each laid out
// after every key as the editor lays it out: the lines end, and draw their hyphens, where a
// fresh layout of the same text ends them, on the lines before the edit, at it and after it.
TEST(MarkdownEditor, HyphenatedLinesAfterEachEditEndWhereAFreshLayoutEndsThem)
{
    const QString start = QStringLiteral(
        "Zemědělská družstva připravovala rozsáhlé vyhodnocování nejrůznějších charakteristických "
        "vlastností půdy a pravděpodobnosti nepředvídatelných povětrnostních podmínek, které "
        "nejneobhospodařovávatelnějšími pozemky procházely v neděli i ve všední dny, "
        "a babička vyprávěla o letech, kdy se v údolí ještě mlelo obilí a po řece plavily vory.");
    struct Edit {
        const char* what;
        int line;      // the edit starts in this line of the current layout…
        int offset;    // …this many units from its start (negative: from its end)
        int removed;   // units selected from there and replaced
        QString typed; // typed over the selection; empty presses Delete
        bool pause = false; // lets the typing pause before the lines are compared
        const char* find = nullptr; // the edit starts here instead, at this text's last occurrence
        bool atOnce = false;        // the typed text comes in one event, as a paste or an input method gives it
    };
    const Edit edits[] = {
        {"a word in the first line", 0, 3, 0, QStringLiteral("xy ")},
        {"a word in a middle line", 2, 4, 0, QStringLiteral(", a ")},
        {"a deletion across a line end", 3, -3, 6, QString()},
        {"the first word of a line taken out", 2, 0, 0, QString()}, // `removed`: up to the next space
        {"bold opened in one line", 1, 0, 0, QStringLiteral("**")},
        {"and closed three lines further", 4, 0, 0, QStringLiteral("**")},
        {"and taken out where it closed: the lines before get narrower", 0, 0, 2, QString(), false, "**"},
        {"letters typed into a word, then a pause", 2, 2, 0, QStringLiteral("ová"), true},
        {"a long word at the end", -1, -1, 0, QStringLiteral(" nejneobhospodařovávatelnějšími")},
        {"a long word added at the end at once, after a dash", -1, -1, 0,
         QStringLiteral("\u2014nejpravděpodobnějšími"), false, nullptr, true},
        {"several lines replaced by one word", 1, 2, 120, QStringLiteral("vyhodnocování ")},
    };
    auto sheet = makeSheet(start);
    HostedEditor hosted(sheet.get());
    hyphenatedNarrow(hosted);
    VelloraTextView* view = hosted.view();
    for (const Edit& edit : edits) {
        const QTextBlock block = view->document()->firstBlock();
        const std::vector<LaidLine> before = laidLines(view);
        const QTextLine line = block.layout()->lineAt(edit.line < 0 ? block.layout()->lineCount() - 1 : edit.line);
        ASSERT_TRUE(line.isValid()) << edit.what;
        const int lineEnd = line.textStart() + line.textLength();
        int from = edit.offset < 0 ? lineEnd + edit.offset : line.textStart() + edit.offset;
        if (edit.line < 0)
            from = block.length() - 1;
        if (edit.find)
            from = int(view->text().lastIndexOf(QString::fromUtf8(edit.find)));
        int removed = edit.removed;
        if (std::string_view(edit.what).starts_with("the first word")) {
            const QString text = view->text();
            removed = int(text.indexOf(u' ', from)) + 1 - from;
        }
        QTextCursor caret(view->document());
        caret.setPosition(from);
        caret.setPosition(std::min(from + removed, block.length() - 1), QTextCursor::KeepAnchor);
        view->setTextCursor(caret);
        if (edit.typed.isEmpty())
            QTest::keyClick(view, Qt::Key_Delete);
        const QStringList keys = edit.atOnce ? QStringList{edit.typed} : edit.typed.split(QString());
        for (const QString& typed : keys) {
            if (typed.isEmpty())
                continue;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(view, &key);
            QCoreApplication::processEvents();
            laidLines(view);
        }
        auto copy = makeSheet(view->text());
        HostedEditor fresh(copy.get());
        hyphenatedNarrow(fresh);
        // However late a busy machine ends the pause: the limit is for a test that fails.
        if (edit.pause)
            QTest::qWaitFor([&] { return laidLines(view) == laidLines(fresh.view()); }, 60000);
        const std::vector<LaidLine> after = laidLines(view);
        EXPECT_EQ(after, laidLines(fresh.view())) << edit.what << ": " << view->text().toStdString();
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const LaidLine& l) { return l.hyphen; }))
            << edit.what;
        if (std::string_view(edit.what).starts_with("the first word")) {
            // A line before the edit ends elsewhere: it took the next word, or more of it.
            EXPECT_NE(after.at(size_t(edit.line - 1)).length, before.at(size_t(edit.line - 1)).length);
        }
    }
}

// With "Rozpoznat automaticky", each paragraph is checked in its own language.
TEST(MarkdownEditor, AutomaticSpellingChecksEachParagraphInItsLanguage)
{
    Settings::instance().setValue(QStringLiteral("spellLanguage"), QStringLiteral("auto"));
    const auto sheet = makeSheet(QStringLiteral("Ráno jsme vyšli z domu a cesta k lesu byla ještě mokrá.\n\n"
                                                "We said hello to the neighbours, then helo to the dog.\n"));
    HostedEditor hosted(sheet.get());
    // As the editor screen gives it its style: from the settings.
    hosted.inputs.style = EditorStyle::fromSettings();
    hosted.editor->apply(hosted.inputs);
    ASSERT_EQ(hosted.view()->spellLanguage(), QStringLiteral("auto"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return SpellChecker::shared().prepare(QStringLiteral("auto"), nullptr, {}); }, 20000));
    QCoreApplication::processEvents();
    InvisiblesLayoutManager* layout = hosted.view()->layoutManager();
    const QString text = hosted.view()->text();
    EXPECT_FALSE(layout->misspellingAt(int(text.indexOf(QStringLiteral("hello")))));
    const auto helo = layout->misspellingAt(int(text.indexOf(QStringLiteral("helo "))));
    ASSERT_TRUE(helo);
    EXPECT_EQ(text.mid(helo->start, helo->length), QStringLiteral("helo"));
    EXPECT_FALSE(layout->misspellingAt(int(text.indexOf(QStringLiteral("mokrá")))));
    Settings::instance().remove(QStringLiteral("spellLanguage"));
}

namespace {

// A paragraph's runs with neighbours of one look joined: a restyle in stretches may split a
// run where a restyle of the whole paragraph does not.
QList<QTextLayout::FormatRange> joinedRuns(const QList<QTextLayout::FormatRange>& runs)
{
    QList<QTextLayout::FormatRange> joined;
    for (const QTextLayout::FormatRange& run : runs) {
        if (run.length <= 0)
            continue;
        if (!joined.isEmpty() && joined.last().format == run.format &&
            joined.last().start + joined.last().length == run.start)
            joined.last().length += run.length;
        else
            joined.append(run);
    }
    return joined;
}

} // namespace

TEST(MarkdownEditor, TypingInAVeryLongParagraphStylesItAsAWholeRestyleWould)
{
    // One paragraph of 300 000 units, as a text synced in without line breaks arrives, between
    // a heading and a closing line. Keys restyle a stretch around them; the runs before and
    // after it move with the text.
    QString paragraph;
    while (paragraph.size() < 300000)
        paragraph += QStringLiteral("Babička šla napřed s **košíkem** a _vyprávěla_ o [[Mlýn]] a `kódu`. ");
    auto sheet = makeSheet(QStringLiteral("# Nadpis\n\n") + paragraph + QStringLiteral("\n\nKonec."));
    HostedEditor hosted(sheet.get());
    VelloraTextView* view = hosted.view();
    const auto typeAt = [&](int position, const QString& keys, int backspaces = 0) {
        QTextCursor caret(view->document());
        caret.setPosition(position);
        view->setTextCursor(caret);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(view, Qt::Key_Backspace);
        QTest::keyClicks(view, keys);
    };
    // Near the paragraph's start a key may make it a heading or a list item: all of it is
    // restyled then.
    typeAt(20, QStringLiteral("x"));
    typeAt(150000, QStringLiteral("slovo "));
    typeAt(100003, {}, 3);
    typeAt(200000, QStringLiteral("a **nove** "));
    typeAt(299990, QStringLiteral("y"));
    const QTextBlock typed = view->document()->findBlockByNumber(2);
    const QList<QTextLayout::FormatRange> runs = joinedRuns(view->layoutManager()->blockRuns(typed));

    // The same text opened afresh is restyled whole.
    auto fresh = makeSheet(view->text());
    HostedEditor reopened(fresh.get());
    const QTextBlock whole = reopened.view()->document()->findBlockByNumber(2);
    ASSERT_EQ(typed.text(), whole.text());
    const QList<QTextLayout::FormatRange> expected =
        joinedRuns(reopened.view()->layoutManager()->blockRuns(whole));
    ASSERT_EQ(runs.size(), expected.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].start, expected[i].start) << i;
        ASSERT_EQ(runs[i].length, expected[i].length) << i;
        ASSERT_TRUE(runs[i].format == expected[i].format) << i;
    }
}
