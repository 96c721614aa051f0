/*
 * Holds the highlighter to one promise: restyling after an edit from a few stretches of the text
 * gives the same result as restyling from all of it. A table of edits, most of them deep inside
 * long filler prose, is run both ways and the ranges, runs, paragraphs and kept markers are
 * compared. A last test measures how much text one keystroke reads. In both, the markers are built
 * from the text before the edit and the highlighter gets the text after it, together with the edit
 * that links the two.
 */
#include "editor/HighlightRange.h"
#include "editor/MarkdownHighlighter.h"
#include "text/TextSource.h"

#include <gtest/gtest.h>

namespace {

// A text read only a stretch at a time, as the editor's view gives it; it counts what it gave.
class StretchSource final : public TextSource {
public:
    explicit StretchSource(const QString& text) : m_text(text) {}
    int size() const override { return int(m_text.size()); }
    QString mid(int from, int length) const override
    {
        // QString::mid cuts a request that runs past the end, so the count grows by what was
        // handed out and not by what was asked for. A stretch read twice counts twice.
        const QString part = m_text.mid(from, length);
        read += part.size();
        return part;
    }
    // Mutable because mid() is const in the interface but has to count.
    mutable qsizetype read = 0;

private:
    const QString m_text;
};

// Paragraphs of plain prose, about `units` long.
QString prose(int units)
{
    // One paragraph is 57 units with its blank line, and whole paragraphs are appended, so
    // prose(30000) stops at 527 of them, 30039 units. Ending on a blank line keeps what follows
    // from joining the last paragraph.
    const QString paragraph = QStringLiteral("Cesta k lesu byla mokrá a babička šla napřed s košíkem.\n\n");
    QString text;
    while (text.size() < units)
        text += paragraph;
    return text;
}

struct WindowCase {
    const char* name;
    QString before;
    QString find; // the edit is made at the first occurrence of this text, after `skip` units
    // Counted from the start of the found text, and may go past its end: 5 after "druhá" is the
    // end of that line.
    int skip;
    int removed;
    QString inserted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase. Without it a failure would print the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

QList<WindowCase> windowCases()
{
    const QString filler = prose(30000);
    // The same long filler on both sides keeps the edit far from either end, so a windowed restyle
    // that depends on something outside its stretch shows up as a difference.
    auto middle = [&](const QString& part) { return filler + part + filler; };
    const QString frontMatter = QStringLiteral("---\ntitle: Podzim\nauthor: B\n---\n\n");
    return {
        {"typing in prose", middle(QStringLiteral("Věta uprostřed textu.\n\n")), QStringLiteral("uprostřed"),
         3, 0, QStringLiteral("x")},
        {"deleting a word",
         middle(QStringLiteral("Věta uprostřed textu.\n\n")),
         QStringLiteral("uprostřed"),
         0,
         10,
         {}},
        {"typing in a heading", middle(QStringLiteral("# Nadpis\n\nPrvní řádek.\n\n")),
         QStringLiteral("Nadpis"), 2, 0, QStringLiteral("y")},
        {"a heading becomes text",
         middle(QStringLiteral("# Nadpis\n\n\n\nPrvní řádek.\n\n")),
         QStringLiteral("# Nadpis"),
         0,
         2,
         {}},
        {"text becomes a heading", middle(QStringLiteral("Nadpis\n\n\n\nPrvní řádek.\n\n")),
         QStringLiteral("Nadpis"), 0, 0, QStringLiteral("## ")},
        {"blank lines under headings",
         middle(QStringLiteral("# Jedna\n\n## Dvě\n\n\n\nPrvní řádek.\n\nDalší.\n\n")),
         QStringLiteral("Dvě"),
         5,
         1,
         {}},
        {"typing after headings", middle(QStringLiteral("# Jedna\n\n## Dvě\n\nPrvní řádek.\n\n")),
         QStringLiteral("První"), 2, 0, QStringLiteral("z")},
        {"a list item", middle(QStringLiteral("- položka\n- druhá\n\n")), QStringLiteral("druhá"), 2, 0,
         QStringLiteral("ch")},
        {"a new list line", middle(QStringLiteral("- položka\n- druhá\n\n")), QStringLiteral("druhá"), 5, 0,
         QStringLiteral("\n- ")},
        {"a table header", middle(QStringLiteral("| a | b |\n|---|---|\n| c | d |\n\n")),
         QStringLiteral("| a"), 2, 0, QStringLiteral("x")},
        {"inside fenced code", middle(QStringLiteral("```\nkód\n```\n\n")), QStringLiteral("kód"), 1, 0,
         QStringLiteral("q")},
        {"below fenced code", middle(QStringLiteral("```\nkód\n```\n\nPod kódem.\n\n")),
         QStringLiteral("Pod"), 1, 0, QStringLiteral("w")},
        {"far below fenced code", QStringLiteral("```\nkód\n```\n\n") + middle(QStringLiteral("Věta.\n\n")),
         QStringLiteral("Věta"), 1, 0, QStringLiteral("w")},
        {"a fence loses a backtick",
         middle(QStringLiteral("```\nkód\n```\n\n")),
         QStringLiteral("```"),
         0,
         1,
         {}},
        {"inside a comment", middle(QStringLiteral("Text {>>poznámka<<} dál.\n\n")),
         QStringLiteral("poznámka"), 2, 0, QStringLiteral("e")},
        {"below an open comment", QStringLiteral("{>>otevřená\n\n") + middle(QStringLiteral("Věta.\n\n")),
         QStringLiteral("Věta"), 1, 0, QStringLiteral("e")},
        {"a comment loses its close",
         middle(QStringLiteral("Text {>>poznámka<<} dál.\n\n")),
         QStringLiteral("<<}"),
         2,
         1,
         {}},
        {"near front matter", frontMatter + filler + filler, QStringLiteral("Cesta"), 0, 0,
         QStringLiteral("a")},
        {"far below front matter", frontMatter + middle(QStringLiteral("Věta.\n\n")), QStringLiteral("Věta"),
         1, 0, QStringLiteral("a")},
        {"below unclosed front matter",
         QStringLiteral("---\ntitle: x\n\n") + middle(QStringLiteral("Věta.\n\n")), QStringLiteral("Věta"), 1,
         0, QStringLiteral("a")},
        {"a rule far below", middle(QStringLiteral("Věta.\n\n---\n\n")), QStringLiteral("Věta"), 1, 0,
         QStringLiteral("a")},
        {"typing at the start", filler + filler, QStringLiteral("Cesta"), 0, 0, QStringLiteral("# ")},
        {"typing at the end", filler + QStringLiteral("Konec"), QStringLiteral("Konec"), 5, 0,
         QStringLiteral("!")},
        {"deleting at the end", filler + QStringLiteral("Konec\n"), QStringLiteral("Konec\n"), 5, 1, {}},
        {"pasting paragraphs", middle(QStringLiteral("Věta.\n\n")), QStringLiteral("Věta"), 2, 0,
         QStringLiteral("\n\n# Nový\n\n- a\n- b\n\n")},
        {"a short text", QStringLiteral("# Krátký\n\nText.\n"), QStringLiteral("Text"), 2, 0,
         QStringLiteral("x")},
    };
}

class WindowedHighlight : public ::testing::TestWithParam<WindowCase> {};

} // namespace

// The editor restyles a keystroke from the paragraphs it reads around it; the result, the
// work range and the kept markers are those of a restyle given the whole text.
TEST_P(WindowedHighlight, MatchesTheRestyleOfTheWholeText)
{
    const WindowCase& c = GetParam();
    const int at = int(c.before.indexOf(c.find)) + c.skip;
    // A text that is not found gives -1, and so a position one below skip; this stops a mistyped
    // case before it edits the wrong place.
    ASSERT_GE(at, c.skip);
    QString after = c.before;
    after.replace(at, c.removed, c.inserted);
    // The edit carries its position, the length inserted and the text removed, so the removed part
    // has to be cut from the old text, where it still stands.
    const TextEdit edit{at, int(c.inserted.size()), c.before.mid(at, c.removed)};

    EditorStyle style;
    style.bookLayout = true;
    const MarkdownHighlighter highlighter(style);
    // Run once with markers built from the old text and once with a default-constructed set, so
    // that both a continued session and a first restyle are covered.
    for (const bool kept : {true, false}) {
        HighlightRange::Markers whole =
            kept ? HighlightRange::Markers::of(c.before) : HighlightRange::Markers();
        // Copied before the first call: both calls get their markers by pointer, and the second
        // must start from the same state as the first, not from its outcome.
        HighlightRange::Markers windowed = whole;
        const MarkdownHighlighter::Result expected = highlighter.highlight(after, edit, {}, &whole);
        const StretchSource source(after);
        const MarkdownHighlighter::Result result = highlighter.highlight(source, edit, {}, &windowed);
        EXPECT_EQ(result.range, expected.range) << "kept markers: " << kept;
        EXPECT_EQ(result.runs, expected.runs) << "kept markers: " << kept;
        EXPECT_EQ(result.paragraphs, expected.paragraphs) << "kept markers: " << kept;
        EXPECT_EQ(windowed.valid, whole.valid);
        // The lists are compared just when the markers are valid; otherwise it is enough that both
        // ways agree they are not.
        if (whole.valid) {
            EXPECT_EQ(windowed.fences, whole.fences);
            EXPECT_EQ(windowed.opens, whole.opens);
            EXPECT_EQ(windowed.closes, whole.closes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MarkdownHighlighter, WindowedHighlight, ::testing::ValuesIn(windowCases()));

// With the markers kept from keystroke to keystroke, a keystroke in prose reads its own
// paragraphs and the few around them, not the text.
TEST(MarkdownHighlighter, AKeystrokeReadsOnlyTheParagraphsAroundIt)
{
    // The fenced block at the top is far from the edit but could change how the text below it is
    // styled. The markers carry that knowledge, so the highlighter need not read back to it.
    const QString before = QStringLiteral("```\nkód\n```\n\n# Nadpis\n\n") + prose(200000);
    HighlightRange::Markers markers = HighlightRange::Markers::of(before);
    const int at = 100000;
    QString after = before;
    after.insert(at, u'x');
    const StretchSource source(after);
    const MarkdownHighlighter::Result result =
        MarkdownHighlighter().highlight(source, TextEdit{at, 1, {}}, {}, &markers);
    // The range restyled stays under about 17 paragraphs of 57 units. Reading may go further than
    // styling, but must stay below a tenth of the roughly 200,000 units.
    EXPECT_LT(result.range.length, 1000);
    EXPECT_LT(source.read, 20000) << "units read of " << after.size();
}
