/*
 * Styles short Markdown samples with MarkdownHighlighter and checks the resulting character and
 * paragraph formats at chosen places. Most tests set `style` or `services` first, call the
 * fixture's highlight(), which builds a new highlighter and stores the text and result, and then
 * look formats up by a piece of the text. Colour and the markup property are checked separately,
 * because syntax may be coloured without being marked for hiding. The last tests work on
 * highlighters they keep themselves, to compare reused formats with fresh ones and a partial
 * restyle with a full one.
 */
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "editor/CustomTheme.h"
#include "editor/EditorColors.h"
#include "editor/MarkdownHighlighter.h"
#include "editor/Theme.h"
#include "platform/Settings.h"
#include "text/WikiLinks.h"

namespace {

using Highlighter = MarkdownHighlighter;

// "sepia" has fixed colours, so every expected colour is a plain constant.
const QColor sepiaText(0x3E3121), sepiaSecondary(0x6E5D46), sepiaMarkup(0xC0956B);
// Sepia draws the dynamic colours in their light variant; ThemesFollowTheAppearance expects the
// dark one under "night".
const QColor accent = Theme::accent().light;
const QColor code = Theme::code().light;

struct HighlighterTest : ::testing::Test {
    // A size of 20 keeps the derived sizes easy to check: the code font at 0.9 is 18, a
    // first-level heading at 1.55 is 31.
    EditorStyle style = [] {
        EditorStyle s;
        s.theme = "sepia";
        s.fontSize = 20;
        return s;
    }();
    Highlighter::Services services;
    QString text;
    Highlighter::Result result;

    // Passing no edit asks for a restyle of the whole text. Changes to `style` or `services` show
    // up only after another call, since each call builds its highlighter from them.
    void highlight(const QString& t, const QList<Highlighter::AuthorRun>& authors = {})
    {
        text = t;
        result = Highlighter(style, services).highlight(text, std::nullopt, authors);
    }
    // The format of the unit `offset` places into the first occurrence of `needle`.
    QTextCharFormat at(const QString& needle, int offset = 0) const
    {
        // Because the first occurrence counts, needles often carry a neighbouring character to
        // pick the right one, such as "| Eva" for the pipe before that cell. GoogleTest allows
        // ASSERT only in functions returning void, hence EXPECT here.
        const qsizetype found = text.indexOf(needle);
        EXPECT_GE(found, 0) << needle.toStdString();
        return result.formatAt(int(found) + offset);
    }
    // Tests for the property that tells syntax to be hidden, whatever its colour. The offset
    // counts from the needle's start and may point past its end.
    bool marked(const QString& needle, int offset = 0) const
    {
        return at(needle, offset).boolProperty(Highlighter::MarkupProperty);
    }
    QTextBlockFormat paragraph(const QString& needle) const
    {
        return result.paragraphAt(int(text.indexOf(needle)));
    }
};

TEST_F(HighlighterTest, EmptyTextOnlyResets)
{
    highlight("");
    EXPECT_EQ(result.range, (TextRange{0, 0}));
    EXPECT_TRUE(result.runs.isEmpty());
    EXPECT_TRUE(result.paragraphs.isEmpty());
}

TEST_F(HighlighterTest, PlainTextHasTheBaseLookAndRunsCoverTheText)
{
    highlight("Jen prostý text.\nA druhý řádek.");
    // Neighbouring units with equal formats share one run, and the line break belongs to it too,
    // so two plain lines give a single run.
    ASSERT_EQ(result.runs.size(), 1);
    EXPECT_EQ(result.runs[0].length, text.size());
    const QTextCharFormat f = result.runs[0].format;
    EXPECT_EQ(f.foreground().color(), sepiaText);
    EXPECT_EQ(f.font().pixelSize(), 20);
    EXPECT_EQ(f.fontWeight(), QFont::Normal);
    ASSERT_EQ(result.paragraphs.size(), 2);
    const QTextBlockFormat p = result.paragraphs[1].format;
    // The first line has 16 units and its break is unit 16, so the second starts at 17.
    EXPECT_EQ(result.paragraphs[1].location, 17);
    EXPECT_DOUBLE_EQ(p.lineHeight(), 132);
    EXPECT_EQ(p.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // The gap below a paragraph is 0.45 of the font size: 0.45 × 20 = 9.
    EXPECT_DOUBLE_EQ(p.bottomMargin(), 9);
    EXPECT_DOUBLE_EQ(p.textIndent(), 0);
}

TEST_F(HighlighterTest, Headings)
{
    struct Case {
        const char* line;
        double size; // 0: no heading
        int marked;  // units of syntax from the start
    };
    // One to six hash signs followed by white space make a heading, and all that white space
    // counts as syntax: one sign, a tab, a space and a tab give 4 marked units. A sign followed
    // directly by a letter, seven signs, or a sign alone leave the line plain.
    const Case cases[] = {
        {"# Titul", 1.55 * 20, 2},
        {"## Dva", 1.3 * 20, 3},
        {"###### Šest", 1.12 * 20, 7},
        {"#\t \tTaby", 1.55 * 20, 4},
        {"#x nadpis", 0, 0},
        {"####### sedm", 0, 0},
        {"#", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        highlight(QString("Úvod\n%1\nKonec").arg(c.line));
        // "Úvod" takes four units and its line break the fifth, so the tested line starts at 5.
        const int start = 5;
        // The last unit lies in the heading's words, beyond the hash signs, so it shows the size
        // and weight without the syntax marking.
        const QTextCharFormat last = result.formatAt(start + int(QString(c.line).size()) - 1);
        if (c.size == 0) {
            EXPECT_EQ(last.font().pixelSize(), 20);
            EXPECT_FALSE(result.formatAt(start).boolProperty(Highlighter::MarkupProperty));
            continue;
        }
        // The third heading shows the rounding: 1.12 × 20 = 22.4 becomes 22.
        EXPECT_EQ(last.font().pixelSize(), std::lround(c.size)) << "sizes are whole pixels";
        EXPECT_EQ(last.fontWeight(), QFont::DemiBold);
        EXPECT_FALSE(last.boolProperty(Highlighter::MarkupProperty));
        for (int i = 0; i < c.marked; ++i)
            EXPECT_TRUE(result.formatAt(start + i).boolProperty(Highlighter::MarkupProperty)) << i;
        EXPECT_FALSE(result.formatAt(start + c.marked).boolProperty(Highlighter::MarkupProperty));
        EXPECT_EQ(result.formatAt(start).foreground().color(), sepiaMarkup);
        EXPECT_DOUBLE_EQ(result.paragraphAt(start).topMargin(), 10);
        EXPECT_DOUBLE_EQ(result.paragraphAt(start).lineHeight(), 115);
    }
}

TEST_F(HighlighterTest, EmphasisAndStrikeThrough)
{
    struct Case {
        const char* text;
        const char* inner; // a unit of the emphasised word
        bool bold, italic, strike;
        int delimiter; // length of the marked delimiter, 0 when none
    };
    // The rows without a delimiter hold marks that must not open emphasis: a space right after the
    // opening stars, and underscores or stars between letters of one word.
    const Case cases[] = {
        {"a **tučně** b", "učn", true, false, false, 2},
        {"a __tučně__ b", "učn", true, false, false, 2}, // bold only, not also italic
        {"a ** tučně** b", "učn", false, false, false, 0},
        {"a *kurzíva* b", "urz", false, true, false, 1},
        {"a _kurzíva_ b", "urz", false, true, false, 1},
        {"jméno_s_podtržítky_zde", "s_p", false, false, false, 0},
        {"slovo*uvnitř*slova", "uvn", false, false, false, 0},
        {"a ~~škrtnuto~~ b", "krt", false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        highlight(c.text);
        const QTextCharFormat inner = at(c.inner);
        EXPECT_EQ(inner.fontWeight() >= QFont::Bold, c.bold);
        EXPECT_EQ(inner.fontItalic(), c.italic);
        EXPECT_EQ(inner.fontStrikeOut(), c.strike);
        EXPECT_FALSE(inner.boolProperty(Highlighter::MarkupProperty));
        if (c.delimiter > 0) {
            // Skipping two bytes skips "a ", which is plain ASCII, so the needle starts exactly at
            // the opening delimiter.
            EXPECT_TRUE(marked(c.text + 2, 0));
            EXPECT_TRUE(marked(c.text + 2, c.delimiter - 1));
            EXPECT_EQ(result.formatAt(2).foreground().color(), sepiaMarkup);
            // The emphasised samples end in " b", which puts the last unit of the closing
            // delimiter three from the end.
            EXPECT_TRUE(result.formatAt(int(text.size()) - 3).boolProperty(Highlighter::MarkupProperty));
        } else {
            // Where no emphasis is formed, the stray stars and underscores have to stay visible as
            // well, so the whole text is checked.
            for (int i = 0; i < text.size(); ++i)
                EXPECT_FALSE(result.formatAt(i).boolProperty(Highlighter::MarkupProperty)) << i;
        }
    }
}

TEST_F(HighlighterTest, LinksHideTheirSyntaxButImagesDoNot)
{
    highlight("Viz [web](https://a.cz) a ![obrázek](img.png).");
    EXPECT_EQ(at("web").foreground().color(), accent);
    EXPECT_EQ(at("web").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(marked("[web"));
    EXPECT_TRUE(marked("](https", 0));
    // Offset 4 is the closing bracket after the address, the last piece of the link's syntax.
    EXPECT_TRUE(marked("a.cz)", 4));
    EXPECT_FALSE(marked("web"));

    EXPECT_EQ(at("obrázek").foreground().color(), accent);
    EXPECT_EQ(at("![").foreground().color(), sepiaMarkup);
    // An image's brackets get the markup colour but not the property, so they stay in view where
    // those of a link are hidden.
    EXPECT_FALSE(marked("!["));
    EXPECT_FALSE(marked("](img"));
}

TEST_F(HighlighterTest, WikiLinksToExistingAndMissingSheets)
{
    QStringList asked;
    // Records the targets asked for, which shows that each link is looked up once, in text order,
    // and by its target: "Nový list", not "alias".
    services.linkExists = [&](const QString& target) {
        asked.append(target);
        return target == "Kapitola 1";
    };
    highlight("Jdi na [[Kapitola 1]] a [[Nový list|alias]] dál.");
    EXPECT_EQ(asked, (QStringList{"Kapitola 1", "Nový list"}));

    const QTextCharFormat existing = at("apitola");
    EXPECT_EQ(existing.foreground().color(), accent);
    EXPECT_EQ(existing.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(existing.toolTip(), "Otevřít list „Kapitola 1“");
    EXPECT_TRUE(existing.isAnchor());
    const QUrl url(existing.anchorHref());
    EXPECT_EQ(url.scheme(), "vellora-list");
    EXPECT_EQ(WikiLinks::title(url), "Kapitola 1");
    EXPECT_TRUE(marked("[[Kap", 0));
    EXPECT_TRUE(marked("[[Kap", 1));
    // Two brackets are marked; offset 2 is already the first letter of the title, which stays
    // visible.
    EXPECT_FALSE(marked("[[Kap", 2));
    EXPECT_TRUE(marked("]] a"));

    const QTextCharFormat missing = at("alias");
    // A missing target keeps the accent hue at 0.55 opacity, and its dashed line sets it apart
    // from an existing one.
    QColor pale = accent;
    pale.setAlphaF(0.55f);
    EXPECT_EQ(missing.foreground().color(), pale);
    EXPECT_EQ(missing.underlineStyle(), QTextCharFormat::DashUnderline);
    EXPECT_EQ(missing.toolTip(), "List „Nový list“ zatím neexistuje – kliknutím ho vytvoříte");
    // path() returns the decoded form, so the space and the accented letter compare directly,
    // however the link encodes them.
    EXPECT_EQ(QUrl(missing.anchorHref()).path(), "Nový list");
    // An aliased link shows only its display text once the marks are hidden.
    for (int i = 0; i < int(QString("[[Nový list|").size()); ++i)
        EXPECT_TRUE(marked("[[Nový", i)) << i;
    EXPECT_FALSE(marked("alias"));
    // The first "Nový" is the target before the bar, which will be hidden; the anchor sits on the
    // alias.
    EXPECT_FALSE(at("Nový").isAnchor());

    services.linkExists = nullptr;
    highlight("[[Cokoli]]");
    EXPECT_EQ(at("Cokoli").underlineStyle(), QTextCharFormat::SingleUnderline)
        << "no check: every target exists";
}

TEST_F(HighlighterTest, EntityNamesOutsideWikiLinks)
{
    int calls = 0;
    services.entities = [&] {
        ++calls;
        // Without Unicode properties, "ě" would not count as a word character, so the closing \b
        // would fail between "Brně" and the full stop.
        return QList<Highlighter::EntityPattern>{
            {QRegularExpression(R"(\bKarl(a|em|ovi)?\b)", QRegularExpression::UseUnicodePropertiesOption),
             EntityKind::character, "Postava: Karel"},
            {QRegularExpression(R"(\bBrn(o|ě)\b)", QRegularExpression::UseUnicodePropertiesOption),
             EntityKind::place, "Místo: Brno"}};
    };
    highlight("Viděl Karla v Brně. [[Karla]] ne.");
    // The patterns are fetched once for the restyle, not once for each name or paragraph.
    EXPECT_EQ(calls, 1);
    const QTextCharFormat person = at("Karla");
    EXPECT_EQ(person.underlineStyle(), QTextCharFormat::DotLine);
    QColor teal = EditorColors::teal().light;
    teal.setAlphaF(0.8f);
    EXPECT_EQ(person.underlineColor(), teal);
    EXPECT_EQ(person.toolTip(), "Postava: Karel");
    QColor green = EditorColors::green().light;
    green.setAlphaF(0.8f);
    EXPECT_EQ(at("Brně").underlineColor(), green);

    // The name in the brackets fits the character pattern too, yet the link's underline and
    // tooltip win.
    const QTextCharFormat inLink = at("[[Karla", 2);
    EXPECT_EQ(inLink.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(inLink.toolTip(), "Otevřít list „Karla“");
}

TEST_F(HighlighterTest, FencesRemoveEmphasisButKeepAuthorRuns)
{
    style.showAuthorship = true;
    const QString t = "Před\n```\nkód **ne tučně** [[Ne]]\n```\nPo **ano**";
    // The author run covers a word inside the fenced block, so the block's look and the author's
    // meet on the same units.
    const int ai = int(t.indexOf("tučně"));
    highlight(t, {{ai, 5, "ai"}});
    const QTextCharFormat inFence = at("ne tučně", 3);
    EXPECT_EQ(inFence.fontWeight(), QFont::Normal);
    EXPECT_FALSE(inFence.boolProperty(Highlighter::MarkupProperty));
    EXPECT_FALSE(marked("**ne"));
    EXPECT_FALSE(at("Ne]]").isAnchor());
    // Any one sign of the code font is enough: fixed pitch, the typewriter hint, or the size of 18
    // that 0.9 × 20 gives.
    EXPECT_TRUE(at("kód").fontFixedPitch() || at("kód").fontStyleHint() == QFont::TypeWriter ||
                at("kód").font().pixelSize() == 18);
    EXPECT_EQ(at("kód").foreground().color(), code);
    EXPECT_EQ(at("```").foreground().color(), code);

    const QTextCharFormat authored = at("tučně");
    EXPECT_EQ(authored.stringProperty(Highlighter::AuthorProperty), "ai");
    QColor purple = EditorColors::purple().light;
    purple.setAlphaF(0.09f);
    EXPECT_EQ(authored.background().color(), purple);
    // On AI text the author's secondary colour replaces the code colour of the block, while the
    // rest of the block keeps it.
    EXPECT_EQ(authored.foreground().color(), sepiaSecondary);

    EXPECT_GE(at("ano").fontWeight(), QFont::Bold) << "after the block emphasis works again";
}

TEST_F(HighlighterTest, TableHeaderSeparatorAndPipes)
{
    highlight("| Jméno | Věk |\n|:---|---:|\n| Eva | 30 |\nText");
    // The header is bold because a separator line follows it; the second sample below has a letter
    // in that line and stays plain.
    EXPECT_GE(at("Jméno").fontWeight(), QFont::Bold);
    EXPECT_EQ(at("| Jméno").foreground().color(), sepiaMarkup);
    EXPECT_EQ(at("Jméno").foreground().color(), sepiaText);
    EXPECT_EQ(at(":---").foreground().color(), sepiaMarkup);
    EXPECT_EQ(at("---:").foreground().color(), sepiaMarkup);
    EXPECT_EQ(at("Eva").fontWeight(), QFont::Normal);
    EXPECT_EQ(at("| Eva").foreground().color(), sepiaMarkup);
    // Offset 5 is the pipe that closes the row, so the outer pipes are coloured on both sides.
    EXPECT_EQ(at("| 30 |", 5).foreground().color(), sepiaMarkup);
    EXPECT_EQ(at("Eva").font().pixelSize(), 18) << "the code font at 0.9 of the size";
    EXPECT_DOUBLE_EQ(paragraph("| Eva").bottomMargin(), 1);
    EXPECT_EQ(at("Text").font().pixelSize(), 20);

    highlight("| a | b |\n| - | x |");
    EXPECT_EQ(at("a").fontWeight(), QFont::Normal) << "no separator below";
    EXPECT_EQ(at("x").foreground().color(), sepiaText);
}

TEST_F(HighlighterTest, FrontMatterOnlyAtTheStart)
{
    const QString block = "---\ntitle: Kniha\ndraft: false\n---\n";
    highlight(block + "Text");
    EXPECT_EQ(at("title:").foreground().color(), accent);
    EXPECT_EQ(at("Kniha").foreground().color(), sepiaSecondary);
    // The code font's factor is reduced once more: 0.9 × 0.85 × 20 = 15.3, rounded to 15.
    EXPECT_EQ(at("Kniha").font().pixelSize(), std::lround(0.9 * 0.85 * 20));
    // Offset 5 is the colon, which takes the key's colour and not the value's.
    EXPECT_EQ(at("draft:", 5).foreground().color(), accent);
    EXPECT_EQ(at("---").foreground().color(), sepiaSecondary);
    EXPECT_EQ(at("Text").foreground().color(), sepiaText);

    // One line of prose in front is enough to turn the same block back into ordinary text, at the
    // ordinary size.
    highlight("Úvod\n" + block + "Text");
    EXPECT_EQ(at("title:").foreground().color(), sepiaText);
    EXPECT_EQ(at("Kniha").font().pixelSize(), 20);
}

TEST_F(HighlighterTest, BookLayoutIndents)
{
    style.bookLayout = true;
    style.fontSize = 17;
    // Each line tests a different rule: the first paragraph after a heading, one following
    // another, a list item, a quote, and a paragraph after a quote, which is indented again.
    highlight("# Kapitola\n\nPrvní odstavec.\nDruhý odstavec.\n\n- položka\n> citát\nTřetí.");
    const double indent = 27; // 1.6 × 17 = 27.2
    EXPECT_DOUBLE_EQ(paragraph("Druhý").textIndent(), indent);
    EXPECT_DOUBLE_EQ(paragraph("Třetí").textIndent(), indent);
    // Paragraphs move closer together here: the gap is 1.7 at size 17, against 7.65 in the normal
    // layout checked at the end.
    EXPECT_DOUBLE_EQ(paragraph("Druhý").bottomMargin(), 1.7);
    EXPECT_DOUBLE_EQ(paragraph("První").textIndent(), 0) << "first paragraph after a heading";
    EXPECT_DOUBLE_EQ(paragraph("- polo").textIndent(), 0);
    EXPECT_DOUBLE_EQ(paragraph("> cit").textIndent(), 0);
    EXPECT_DOUBLE_EQ(paragraph("# Kap").textIndent(), 0);
    // The first of the two breaks ends the heading; the second one is the whole content of the
    // blank line, so the position after the match is needed.
    const QTextBlockFormat blank = result.paragraphAt(int(text.indexOf("\n\n")) + 1);
    EXPECT_EQ(blank.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_DOUBLE_EQ(blank.lineHeight(), 8); // 0.45 × 17 = 7.65
    // 0.4 × 17 = 6.8, so the blank line's font becomes 7 pixels.
    EXPECT_EQ(result.formatAt(int(text.indexOf("\n\n")) + 1).font().pixelSize(), std::lround(0.4 * 17));
    style.bookLayout = false;
    // Passes the stored sample back in, so only the layout switch differs between the two results.
    highlight(text);
    EXPECT_DOUBLE_EQ(paragraph("Druhý").textIndent(), 0);
    // Unlike font sizes, this margin is not rounded and stays at 7.65.
    EXPECT_DOUBLE_EQ(paragraph("Druhý").bottomMargin(), 0.45 * 17);
}

TEST_F(HighlighterTest, JustificationHyphenationAndLanguage)
{
    style.justify = true;
    style.hyphenate = true;
    style.spellLanguage = "auto";
    highlight("Text");
    // With the language on "auto", the hyphenation language falls back to Czech.
    EXPECT_EQ(result.formatAt(0).stringProperty(Highlighter::LanguageProperty), "cs");
    EXPECT_EQ(result.paragraphAt(0).alignment(), Qt::AlignJustify);
    EXPECT_DOUBLE_EQ(result.paragraphAt(0).doubleProperty(Highlighter::HyphenationProperty), 0.9);
    style.spellLanguage = "sk";
    highlight("Text");
    EXPECT_EQ(result.formatAt(0).stringProperty(Highlighter::LanguageProperty), "sk");
    style.hyphenate = false;
    highlight("Text");
    // The language is written only while hyphenation is on: "sk" is still set here, but the
    // property is absent altogether.
    EXPECT_FALSE(result.formatAt(0).hasProperty(Highlighter::LanguageProperty));
}

TEST_F(HighlighterTest, QuotesListsRulesCodeFootnotesAndComments)
{
    // The "---" is a rule here because it does not open the text; on the first line it could begin
    // front matter. The two footnote marks differ in the next character: "[^1]." is the reference,
    // "[^1]:" the definition.
    highlight("> citát\n- bod\n---\nA `kód` tu[^1].\n[^1]: Poznámka\nText {>> komentář <<} dál");
    EXPECT_EQ(at("> c").foreground().color(), accent);
    EXPECT_EQ(at("citát").foreground().color(), sepiaSecondary);
    EXPECT_TRUE(at("citát").fontItalic());
    EXPECT_EQ(at("- bod").foreground().color(), accent);
    EXPECT_EQ(at("bod").foreground().color(), sepiaText);
    EXPECT_EQ(at("---").foreground().color(), sepiaMarkup);
    EXPECT_EQ(at("kód").foreground().color(), code);
    EXPECT_TRUE(marked("`kód"));
    EXPECT_EQ(at("kód").font().pixelSize(), 18);
    EXPECT_EQ(at("[^1].").foreground().color(), accent);
    // A reference is smaller than the text's 20 pixels and raised above the baseline, while the
    // definition's text keeps the full size.
    EXPECT_EQ(at("[^1].").font().pixelSize(), 15);
    EXPECT_GT(at("[^1].").baselineOffset(), 0);
    EXPECT_EQ(at("[^1]:").foreground().color(), accent);
    EXPECT_EQ(at("Poznámka").foreground().color(), sepiaSecondary);
    EXPECT_EQ(at("Poznámka").font().pixelSize(), 20) << "a definition is no reference";
    QColor yellow = EditorColors::yellow().light;
    yellow.setAlphaF(0.22f);
    EXPECT_EQ(at("komentář").background().color(), yellow);
    EXPECT_EQ(at("komentář").foreground().color(), sepiaSecondary);
    EXPECT_TRUE(marked("{>>", 2));
    // Offset 3 is the space after the opener, so the marking covers exactly the three units of
    // syntax.
    EXPECT_FALSE(marked("{>>", 3));
    EXPECT_TRUE(marked("<<}"));
}

TEST_F(HighlighterTest, AuthorRunsSurviveAndTintOnlyWhenShown)
{
    const QString t = "Vložený text uprostřed.";
    highlight(t, {{8, 4, "paste"}});
    // The run {8, 4} covers "text", units 8 to 11. The author is recorded even with the display
    // off; only the tint depends on showAuthorship.
    EXPECT_EQ(result.formatAt(8).stringProperty(Highlighter::AuthorProperty), "paste");
    EXPECT_EQ(result.formatAt(7).stringProperty(Highlighter::AuthorProperty), "");
    EXPECT_EQ(result.formatAt(8).background().style(), Qt::NoBrush);
    style.showAuthorship = true;
    highlight(t, {{8, 4, "paste"}});
    QColor blue = EditorColors::blue().light;
    blue.setAlphaF(0.08f);
    EXPECT_EQ(result.formatAt(8).background().color(), blue);
    // Pasted text gets a background but keeps its text colour, unlike AI text, which also turns
    // secondary.
    EXPECT_EQ(result.formatAt(8).foreground().color(), sepiaText);
}

TEST_F(HighlighterTest, CompositePartSeparators)
{
    const QString sep(QChar(0xE000));
    highlight("Konec části.\n" + sep + "\nDalší část.");
    // "Konec části." has 12 units and a break, so the separator character is unit 13. It is drawn
    // fully transparent, and its paragraph's fixed height and top margin form the gap between the
    // parts.
    const QTextCharFormat f = result.formatAt(13);
    EXPECT_EQ(f.foreground().color().alpha(), 0);
    EXPECT_EQ(f.font().pixelSize(), 12);
    EXPECT_EQ(result.paragraphAt(13).lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_DOUBLE_EQ(result.paragraphAt(13).lineHeight(), 32);
    EXPECT_DOUBLE_EQ(result.paragraphAt(13).topMargin(), 28);
}

TEST_F(HighlighterTest, ThemesFollowTheAppearance)
{
    style.theme = "auto";
    Highlighter h(style);
    h.setSystemAppearance(Appearance::Dark);
    EXPECT_EQ(h.highlight("x").formatAt(0).foreground().color(), QColor(Qt::white));
    h.setSystemAppearance(Appearance::Light);
    EXPECT_EQ(h.highlight("x").formatAt(0).foreground().color(), QColor(Qt::black));
    style.theme = "night";
    h.setStyle(style);
    // The appearance was last set to light, so a dark result proves that a named theme does not
    // follow the system.
    EXPECT_EQ(h.highlight("x").formatAt(0).foreground().color(), QColor(0xC9D1D9));
    EXPECT_EQ(h.highlight("`k`").formatAt(1).foreground().color(), Theme::code().dark)
        << "a dark theme draws dynamic colours dark";
}

// A highlighter keeps formats and colours between restyles: after each change of the style,
// the appearance or a custom theme's colours, it styles as one made afresh for them does.
TEST_F(HighlighterTest, KeptFormatsFollowEveryChangeOfLook)
{
    QTemporaryDir dir;
    // Points the settings at a temporary file before the themes are reloaded, so the theme saved
    // below goes there and not into the user's own settings.
    Settings::useFile(dir.filePath("settings.ini"));
    CustomTheme::reload();
    CustomTheme custom{
        CustomTheme::newId(), "Moje", "#000", "#FFFFFF", "#808080", "#102030", "#C0FFEE", true};
    CustomTheme::save({custom});

    // Holds front matter, a heading, emphasis, code, links, a quote, a list, a table, a footnote,
    // a comment, a fenced block and a part separator, so a stale format of any of these shows up
    // as a difference.
    const QString sample =
        "---\ntitle: x\n---\n# Nadpis\n\nText s **tučným**, *kurzívou*, ~~škrtem~~, `kódem`, "
        "[odkazem](u) a [[Listem]].\n\n> citát\n- položka\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
        "Poznámka[^1] a {>>komentář<<}.\n\n[^1]: text\n\n```\nkód\n```\n\uE000\nKonec.";
    // The first run reaches from the front matter's key into the heading; the second covers the
    // struck-through word, its closing marks and the text after them. Author formats thus combine
    // with several others.
    const QList<Highlighter::AuthorRun> authors{{4, 20, "ai"}, {60, 10, "paste"}};
    Appearance system = Appearance::Light;
    Highlighter kept(style);
    const auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        kept.setSystemAppearance(system);
        Highlighter fresh(style);
        fresh.setSystemAppearance(system);
        // The second pass repeats the same text, so formats stored during the first one are used
        // again and must still give equal runs and paragraphs.
        for (int pass = 0; pass < 2; ++pass) {
            const Highlighter::Result got = kept.highlight(sample, std::nullopt, authors);
            const Highlighter::Result want = fresh.highlight(sample, std::nullopt, authors);
            EXPECT_EQ(got.runs, want.runs);
            EXPECT_EQ(got.paragraphs, want.paragraphs);
        }
    };
    // Changes add up: a later step runs with everything set before it, so each comparison tests
    // one change on top of a fuller style.
    const auto restyle = [&](const char* step, const std::function<void()>& change) {
        change();
        kept.setStyle(style);
        expectFresh(step);
    };

    expectFresh("first restyle");
    restyle("theme", [&] { style.theme = "auto"; });
    // The appearance matters here because the step before chose the "auto" theme. No setStyle()
    // call follows; the appearance alone must renew the kept colours.
    system = Appearance::Dark;
    expectFresh("system appearance");
    restyle("font size", [&] { style.fontSize = 24; });
    restyle("hyphenation", [&] {
        style.hyphenate = true;
        style.spellLanguage = "auto";
    });
    // Only the language changes while hyphenation stays on, so formats carrying the old language
    // must not be used again.
    restyle("hyphenation language", [&] { style.spellLanguage = "en"; });
    restyle("book layout", [&] {
        style.bookLayout = true;
        style.justify = true;
        style.showAuthorship = true;
    });
    restyle("font", [&] { style.font = "mono"; });
    restyle("custom theme", [&] { style.theme = custom.id; });
    // The theme keeps its id and setStyle() is not called, so the highlighter has to notice
    // changed colours behind an unchanged style. The switch from dark to light also swaps the
    // dynamic colours.
    custom.text = "#FF0000";
    custom.dark = false;
    CustomTheme::save({custom});
    expectFresh("custom theme's colours edited");

    // Thousands of tooltips and link targets: what was kept is dropped, never misnumbered.
    QString links;
    // Each link has its own target, so every one needs a separate tooltip and address among the
    // kept formats.
    for (int i = 0; i < 2500; ++i)
        links += QString("[[List %1]] ").arg(i);
    Highlighter fresh(style);
    fresh.setSystemAppearance(system);
    EXPECT_EQ(kept.highlight(links).runs, fresh.highlight(links).runs);
    // Goes back to the mixed sample to show that ordinary formats are still right after so many
    // links.
    expectFresh("after many links");
    CustomTheme::reload();
}

TEST_F(HighlighterTest, LongTextRestylesOnlyAroundTheEdit)
{
    QStringList lines;
    for (int i = 0; i < 800; ++i)
        lines.append(QString("Řádek %1 s **tučným** slovem a [[Odkazem]].").arg(i));
    // Real front matter at the top, far from the edit, must not widen the restyled range.
    lines[0] = "---";
    lines[1] = "title: x";
    lines[2] = "---";
    const QString t = lines.join('\n');
    // A text of up to 20000 units is restyled whole, which would make the partial range below
    // meaningless.
    ASSERT_GT(t.size(), 20000);
    // The trailing space ends the number, and three units further the edit falls inside the word
    // "Řádek" of that line.
    const int edit = int(t.indexOf("Řádek 400 ")) + 3;
    const Highlighter h(style);
    const Highlighter::Result part = h.highlight(t, TextEdit{edit, 1, {}});
    EXPECT_EQ(part.range.location, t.indexOf("Řádek 399 "));
    EXPECT_EQ(part.range.end(), t.indexOf("Řádek 402 "));
    EXPECT_EQ(part.paragraphs.size(), 3);
    EXPECT_EQ(part.runs.front().location, part.range.location);
    int covered = 0;
    for (const auto& run : part.runs)
        covered += run.length;
    // Together the run lengths must equal the range, so a gap or an overlap between runs would
    // change the sum.
    EXPECT_EQ(covered, part.range.length);
    const Highlighter::Result full = h.highlight(t);
    // Compares unit by unit, since a full restyle may split its runs at other places than a
    // partial one.
    for (int i = part.range.location; i < part.range.end(); ++i)
        ASSERT_EQ(part.formatAt(i), full.formatAt(i)) << i;
    EXPECT_EQ(full.formatAt(5).foreground().color(), accent) << "front matter in a full restyle";
}

} // namespace
