#include <gtest/gtest.h>

#include "LiveScriptCheck.h"
#include "export/ExportStyle.h"
#include "platform/Settings.h"
#include "text/MarkdownHtml.h"

using TextTools::FootnoteStyle;

namespace {

const QString kNbsp(QChar(0x00A0));

// Most cases pin the no-break space pass off so that the grammar alone decides the output.
class MarkdownHtml : public ::testing::Test {
protected:
    void SetUp() override { Settings::instance().setValue("exportNBSP", false); }
    void TearDown() override
    {
        Settings::instance().remove("exportNBSP");
        Settings::instance().remove("exportStyle");
    }
};

struct Case {
    const char* markdown;
    const char* html;
};

void expectCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(TextTools::html(QString::fromUtf8(c.markdown)), QString::fromUtf8(c.html))
            << "markdown: " << c.markdown;
    }
}

} // namespace

TEST_F(MarkdownHtml, BlockGrammar)
{
    expectCases({
        {"# T\n\npara\n- x", "<h1>T</h1>\n<p>para</p>\n<ul>\n<li>x</li>\n</ul>"},
        {"", ""},
        {"\n\n  \n", ""},
        {"#Title", "<p>#Title</p>"},
        {"####### x", "<p>####### x</p>"},
        {"# Title #", "<h1>Title #</h1>"},
        {"###### šest", "<h6>šest</h6>"},
        {"***", "<hr>"},
        {"___", "<hr>"},
        {"---", "<hr>"},
        {"* * *", "<ul>\n<li>* *</li>\n</ul>"},
        {"para\n---", "<p>para</p>\n<hr>"},
        {"a\nb", "<p>a b</p>"},
        {"  ```\nx", "<p>``` x</p>"},
        {"```swift\nlet a = 1\n```", "<pre><code>let a = 1</code></pre>"},
        {"```\n  <b> & \"q\"\nnever closed",
         "<pre><code>  &lt;b&gt; &amp; &quot;q&quot;\nnever closed</code></pre>"},
        {"```\n```", "<pre><code></code></pre>"},
        {"- a\n- b\n1. c", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n<ol>\n<li>c</li>\n</ol>"},
        {"- a\n\n- b", "<ul>\n<li>a</li>\n</ul>\n<ul>\n<li>b</li>\n</ul>"},
        {"- a\n - b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>"},
        {"12. dvanáct", "<ol>\n<li>dvanáct</li>\n</ol>"},
        {"- a\ntext", "<ul>\n<li>a</li>\n</ul>\n<p>text</p>"},
        {"> a\n> b", "<blockquote><p>a b</p></blockquote>"},
        {"> a\n>\n> b", "<blockquote><p>a</p>\n<p>b</p></blockquote>"},
        {"> a\n\n> b", "<blockquote><p>a</p></blockquote>\n<blockquote><p>b</p></blockquote>"},
        {"> > hluboko", "<blockquote><blockquote><p>hluboko</p></blockquote></blockquote>"},
        {"> # H\n> - i", "<blockquote><h1>H</h1>\n<ul>\n<li>i</li>\n</ul></blockquote>"},
        {"text\n> q", "<p>text</p>\n<blockquote><p>q</p></blockquote>"},
        {"<script>alert(1)</script>", "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>"},
    });
}

// Lists nest by indentation; the expected pages are cmark's, byte for byte, where the two
// dialects agree (cmark writes a line feed inside a quote and keeps an ordered list's start).
TEST_F(MarkdownHtml, ListsNestByIndentation)
{
    expectCases({
        {"- bod\n  - vnořený bod", "<ul>\n<li>bod\n<ul>\n<li>vnořený bod</li>\n</ul>\n</li>\n</ul>"},
        // Ordered inside bullet and back, and a sibling after the nested list.
        {"- a\n   1. b\n   2. c\n      - d\n- e",
         "<ul>\n<li>a\n<ol>\n<li>b</li>\n<li>c\n<ul>\n<li>d</li>\n</ul>\n</li>\n</ol>\n</li>\n<li>e</li>\n</ul>"},
        {"1. a\n   - b\n2. c", "<ol>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n</li>\n<li>c</li>\n</ol>"},
        // Three levels, then straight back to the first.
        {"- a\n  - b\n    - c\n- d",
         "<ul>\n<li>a\n<ul>\n<li>b\n<ul>\n<li>c</li>\n</ul>\n</li>\n</ul>\n</li>\n<li>d</li>\n</ul>"},
        // Short of the item's text, an indented item stays a sibling.
        {" - a\n- b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>"},
        {"1. a\n  - b", "<ol>\n<li>a</li>\n</ol>\n<ul>\n<li>b</li>\n</ul>"},
        {"- a\n\t- b", "<ul>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n</li>\n</ul>"},
        // Another marker kind at the nested level starts a list of its own inside the same item.
        {"- a\n  - b\n  1. c", "<ul>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n<ol>\n<li>c</li>\n</ol>\n</li>\n</ul>"},
        {"> - a\n>   - b", "<blockquote><ul>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n</li>\n</ul></blockquote>"},
        // What ends a flat list ends every level of a nested one.
        {"- a\n  - b\n\n- c",
         "<ul>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n</li>\n</ul>\n<ul>\n<li>c</li>\n</ul>"},
        {"- a\n  - b\ntext", "<ul>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n</li>\n</ul>\n<p>text</p>"},
        {"- a\n  - b\n# H", "<ul>\n<li>a\n<ul>\n<li>b</li>\n</ul>\n</li>\n</ul>\n<h1>H</h1>"},
    });
    // A note referenced from a nested item is linked like any other.
    expectCases({{"- a\n  - b[^n]\n\n[^n]: pozn",
                  "<ul>\n<li>a\n<ul>\n<li>b<sup class=\"fnref\"><a href=\"#fn-1\" id=\"fnref-1\">1</a></sup></li>\n"
                  "</ul>\n</li>\n</ul>\n<section class=\"footnotes\"><hr><ol>\n"
                  "<li id=\"fn-1\">pozn <a href=\"#fnref-1\">↩</a></li>\n</ol></section>"}});
}

TEST_F(MarkdownHtml, ListsNestNoDeeperThanQuotes)
{
    QString markdown;
    for (int level = 0; level < 100; ++level)
        markdown += QString(level * 2, QLatin1Char(' ')) + QStringLiteral("- x\n");
    const QString html = TextTools::html(markdown);
    EXPECT_EQ(html.count(QStringLiteral("<ul>")), 32);
    EXPECT_EQ(html.count(QStringLiteral("</ul>")), 32);
    EXPECT_EQ(html.count(QStringLiteral("<li>")), 100);
    EXPECT_EQ(html.count(QStringLiteral("</li>")), 100);
}

TEST_F(MarkdownHtml, DeeplyNestedQuotesStopAtALimit)
{
    // A line of many ">" once overflowed the stack; beyond 32 levels the marks stay as text.
    const QString html = TextTools::html(QString(100000, QLatin1Char('>')) + QStringLiteral(" x"));
    EXPECT_EQ(html.count(QStringLiteral("<blockquote>")), 32);
    EXPECT_TRUE(html.contains(QStringLiteral("<p>") + QString("&gt;").repeated(100000 - 32) +
                              QStringLiteral(" x</p>")));
}

TEST_F(MarkdownHtml, Tables)
{
    expectCases({
        {"| A | B |\n|:-|-:|\n| 1 | 2 |\nza",
         "<table>\n<thead>\n<tr><th>A</th><th style=\"text-align:right\">B</th></tr>\n</thead>\n<tbody>\n"
         "<tr><td>1</td><td style=\"text-align:right\">2</td></tr>\n</tbody>\n</table>\n<p>za</p>"},
        {"| a |\n---|---", "<table>\n<thead>\n<tr><th>a</th></tr>\n</thead>\n</table>"},
        {"| a |\ntext", "<p>| a | text</p>"},
        {"| a |", "<p>| a |</p>"},
        {"para\n| **x** |\n|---|", "<p>para</p>\n<table>\n<thead>\n<tr><th><strong>x</strong></th></tr>\n"
                                   "</thead>\n</table>"},
    });
}

TEST_F(MarkdownHtml, InlineSpans)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a & b < c", "a &amp; b &lt; c"},
        {"\"q\"", "&quot;q&quot;"},
        {"**tučně** a *kurzíva*", "<strong>tučně</strong> a <em>kurzíva</em>"},
        {"__a__", "<strong>a</strong>"},
        {"~~pryč~~", "<del>pryč</del>"},
        {"** a**", "** a**"},
        {"**a", "**a"},
        {"~~a", "~~a"},
        {"[a](b", "[a](b"},
        {"snake_case_name", "snake_case_name"},
        {"2*3*4", "2*3*4"},
        {"_slovo_", "<em>slovo</em>"},
        {"` *x* `", "<code> <em>x</em> </code>"},
        {"![Obálka](obr/a.png)", "<img alt=\"Obálka\" src=\"obr/a.png\">"},
        {"[web](stranka.html?a=1&b=2)", "<a href=\"stranka.html?a=1&amp;b=2\">web</a>"},
        {"[![a](x.png)](y)", "<a href=\"y\"><img alt=\"a\" src=\"x.png\"></a>"},
        {"[**tučný** odkaz](u)", "<a href=\"u\"><strong>tučný</strong> odkaz</a>"},
        {"[[Kapitola první|první kapitola]]", "první kapitola"},
        {"[[Kapitola]]", "Kapitola"},
        // A link dropped for its text brings the marks around it together.
        {"*[*x*](javascript:a)*", "<strong>x</strong>"},
        {"~[~x~](javascript:a)~", "<del>x</del>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::inlineHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// A paragraph's marks are looked for sixteen units a step, the last step reaching back over
// units already read: every mark must be found wherever it stands, the last unit of the text
// included, so each span is put behind plain words of every length.
TEST_F(MarkdownHtml, InlineMarksAreFoundAtEveryOffset)
{
    const char* spans[] = {"**a**", "__a__", "*a*",       "_a_",  "~~a~~", "`a`",     "[a](b)", "![a](b)",
                           "[[a]]", "a & b", "\"", "<", "x\ue000", "a\nb", "**a**b*", "a*"};
    for (const char* span : spans) {
        const QString text = QString::fromUtf8(span);
        const QString alone = TextTools::inlineHtml(text);
        for (int length = 0; length <= 40; ++length) {
            const QString words = QString(length, QLatin1Char('x')) + QLatin1Char(' ');
            EXPECT_EQ(TextTools::inlineHtml(words + text), words + alone) << span << " after " << length;
            EXPECT_EQ(TextTools::inlineHtml(words + text + QStringLiteral(" yy")), words + alone + QStringLiteral(" yy"))
                << span << " after " << length;
        }
    }
}

TEST_F(MarkdownHtml, LinkedFootnotes)
{
    EXPECT_EQ(TextTools::html(QStringLiteral("Věta.[^1]\n\n[^1]: Pozn.")),
              QStringLiteral("<p>Věta.<sup class=\"fnref\"><a href=\"#fn-1\" id=\"fnref-1\">1</a></sup></p>\n"
                             "<section class=\"footnotes\"><hr><ol>\n"
                             "<li id=\"fn-1\">Pozn. <a href=\"#fnref-1\">↩</a></li>\n"
                             "</ol></section>"));

    // A prefix keeps the anchors of several chapters apart; a missing definition gives an
    // empty note.
    const QString withPrefix = TextTools::html(QStringLiteral("A[^x]"), FootnoteStyle::linked, "c2-");
    EXPECT_EQ(withPrefix,
              QStringLiteral("<p>A<sup class=\"fnref\"><a href=\"#c2-fn-1\" id=\"c2-fnref-1\">1</a>"
                             "</sup></p>\n<section class=\"footnotes\"><hr><ol>\n"
                             "<li id=\"c2-fn-1\"> <a href=\"#c2-fnref-1\">↩</a></li>\n"
                             "</ol></section>"));

    const QString note = TextTools::html(QStringLiteral("x[^1]\n\n[^1]: Viz *Slovník*."));
    EXPECT_TRUE(note.contains(
        QStringLiteral("<li id=\"fn-1\">Viz <em>Slovník</em>. <a href=\"#fnref-1\">↩</a></li>\n")));

    EXPECT_FALSE(TextTools::html(QStringLiteral("Bez poznámek.")).contains(QStringLiteral("footnotes")));
}

TEST_F(MarkdownHtml, MarkerFootnotes)
{
    EXPECT_EQ(TextTools::html(QStringLiteral("Věta.[^1]\n\n[^1]: Pozn."), FootnoteStyle::markers, "p-"),
              QStringLiteral("<p>Věta.⟦FN1⟧</p>"));
    EXPECT_EQ(TextTools::html(QStringLiteral("[^a][^b][^a]"), FootnoteStyle::markers),
              QStringLiteral("<p>⟦FN1⟧⟦FN2⟧⟦FN1⟧</p>"));
}

TEST_F(MarkdownHtml, FootnoteExtraction)
{
    const auto extracted = TextTools::extractFootnotes(QStringLiteral(
        "a[^a] b[^b] c[^a]\n[^b]: Druhá\n[^a]: První\n[^a]: Opravená\n[^y]: nikdy\n [^b]: odsazená"));
    EXPECT_EQ(extracted.notes, QStringList({"Opravená", "Druhá"}));
    EXPECT_EQ(extracted.text, QStringLiteral("a⁅FN1⁆ b⁅FN2⁆ c⁅FN1⁆\n ⁅FN2⁆: odsazená"));

    // A reference inside code still becomes a link, as the pipeline runs over finished HTML.
    EXPECT_EQ(TextTools::html(QStringLiteral("```\n[^1]\n```"), FootnoteStyle::markers),
              QStringLiteral("<pre><code>⟦FN1⟧</code></pre>"));
}

TEST_F(MarkdownHtml, LiteralMarkersInTheSheetStayText)
{
    // Written by hand, these look like the renderer's own markers but are not footnotes.
    EXPECT_EQ(TextTools::html(QStringLiteral("Text ⁅FN3⁆ a ⁅FN1⁆."), FootnoteStyle::markers),
              QStringLiteral("<p>Text ⁅FN3⁆ a ⁅FN1⁆.</p>"));
    EXPECT_EQ(
        TextTools::html(QStringLiteral("⁅FN1⁆ a ⁅[^n]⁅\n[^n]: ⁅FN1⁆ pozn."), FootnoteStyle::linked),
        QStringLiteral("<p>⁅FN1⁆ a ⁅<sup class=\"fnref\"><a href=\"#fn-1\" id=\"fnref-1\">1</a></sup>⁅</p>\n"
                       "<section class=\"footnotes\"><hr><ol>\n"
                       "<li id=\"fn-1\">⁅FN1⁆ pozn. <a href=\"#fnref-1\">↩</a></li>\n"
                       "</ol></section>"));
}

TEST_F(MarkdownHtml, PipelineOrder)
{
    // Front matter and comments go first; a comment takes one space before it along.
    EXPECT_EQ(
        TextTools::html(QStringLiteral("---\ntitle: X\n---\n\nText {>>pozn.\nřádek<<} dál[^1]\n[^1]: n")),
        QStringLiteral("<p>Text dál<sup class=\"fnref\"><a href=\"#fn-1\" id=\"fnref-1\">1</a></sup></p>\n"
                       "<section class=\"footnotes\"><hr><ol>\n<li id=\"fn-1\">n <a href=\"#fnref-1\">↩</a>"
                       "</li>\n</ol></section>"));
    // With the setting on, no-break spaces are put in before rendering.
    Settings::instance().setValue("exportNBSP", true);
    EXPECT_EQ(TextTools::html(QStringLiteral("Šel k lesu")), QStringLiteral("<p>Šel k") + kNbsp + "lesu</p>");
}

TEST_F(MarkdownHtml, ARenderingLeavesNothingOfTheOneBefore)
{
    // The renderer fills the same working buffers every time: a short sheet after a long one
    // must come out as if it were the first, and the long one's result must stay whole.
    Settings::instance().setValue("exportNBSP", true);
    QString longSheet;
    for (int i = 0; i < 200; ++i)
        longSheet += QStringLiteral("Odstavec %1 a v lese.[^%1]\n\n[^%1]: Poznámka k %1.\n\n").arg(i);
    const QString first = TextTools::html(longSheet);
    const QString shortResult = TextTools::html(QStringLiteral("Šel k lesu.[^1]\n\n[^1]: Pozn."));
    EXPECT_EQ(shortResult, QStringLiteral("<p>Šel k") + kNbsp +
                               "lesu.<sup class=\"fnref\"><a href=\"#fn-1\" id=\"fnref-1\">1</a></sup></p>\n"
                               "<section class=\"footnotes\"><hr><ol>\n"
                               "<li id=\"fn-1\">Pozn. <a href=\"#fnref-1\">↩</a></li>\n</ol></section>");
    EXPECT_EQ(TextTools::html(QStringLiteral("Bez poznámek a v lese.")),
              QStringLiteral("<p>Bez poznámek a") + kNbsp + "v" + kNbsp + "lese.</p>");
    EXPECT_EQ(TextTools::html(longSheet), first);
    EXPECT_TRUE(first.startsWith(QStringLiteral("<p>Odstavec 0 a") + kNbsp + "v" + kNbsp + "lese."));
    EXPECT_TRUE(first.contains(QStringLiteral("<li id=\"fn-200\">Poznámka k") + kNbsp + "199."));
}

TEST_F(MarkdownHtml, DocumentFrame)
{
    Settings::instance().setValue("exportStyle", "moderni");
    const QString page = TextTools::htmlDocument(QStringLiteral("A < B & \"C\""), QStringLiteral("<p>x</p>"));
    EXPECT_EQ(page, QStringLiteral("<!doctype html>\n<html lang=\"cs\"><head><meta charset=\"utf-8\">"
                                   "<title>A &lt; B &amp; &quot;C&quot;</title>\n<style>\n") +
                        ExportStyle::builtins()[3].css() +
                        QStringLiteral("\n</style></head><body>\n<p>x</p>\n</body></html>"));
    EXPECT_EQ(page.count(QStringLiteral("</style>")), 1);
}

TEST_F(MarkdownHtml, HostileTargetsNeverBecomeLive)
{
    const struct {
        const char* markdown;
        // Text the output must still show; empty when none is asked for.
        const char* shown;
    } cases[] = {
        {"[klik](javascript:alert(1))", "klik"},
        {"[klik](JaVaScRiPt:alert(1))", "klik"},
        {"[klik](  javascript:alert(1))", "klik"},
        {"[klik](java\tscript:alert(1))", "klik"},
        {"[klik](\x01javascript:alert(1))", "klik"},
        {"[klik](java\u200Bscript:alert(1))", "klik"},
        {"[klik](java&#x09;script:alert(1))", "klik"},
        {"[klik](&#106;avascript:alert(1))", "klik"},
        {"[klik](&#x6A;avascript&colon;alert(1))", "klik"},
        {"[klik](javascript&#58alert(1))", "klik"},
        {"[klik](&amp;#106;avascript:alert(1))", "klik"},
        {"[klik](vbscript:msgbox(1))", "klik"},
        {"[klik](data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==)", "klik"},
        {"[klik](DATA:image/svg+xml,x)", "klik"},
        {"![obr](javascript:alert(1))", "obr"},
        {"![obr](data:text/html,<script>alert(1)</script>)", "obr"},
        {"![a[](x]( src=x onerror=alert(1) ) more)", ""},
        {"[![a[](x]( src=x onerror=alert(1) )](y)", ""},
        {"[x](a\" onmouseover=\"alert(1))", "x"},
        {"[x](a' onmouseover='alert(1))", "x"},
        {"[x](y \"t\" onclick=alert(1))", "x"},
        {"[<img src=x onerror=alert(1)>](y)", ""},
        {"![\" onerror=\"alert(1)](x.png)", ""},
        {"[`x\" onclick=\"a`](y)", ""},
        {"[x](a*b* _c_ `d`)", "x"},
        {"[x](http://a[^1])\n\n[^1]: pozn.", "x"},
        {"\uE000\uE100\uE100 [x](y)", "x"},
    };
    for (const auto& c : cases) {
        const QString markdown = QString::fromUtf8(c.markdown);
        for (const auto style : {FootnoteStyle::linked, FootnoteStyle::markers}) {
            const QString html = TextTools::html(markdown, style);
            SCOPED_TRACE(html.toStdString());
            EXPECT_EQ(LiveScriptCheck::firstLiveScript(html), QString()) << c.markdown;
            EXPECT_TRUE(html.contains(QString::fromUtf8(c.shown))) << c.markdown;
        }
    }
}

TEST_F(MarkdownHtml, OrdinaryLinksAndImagesStayLive)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"[Praha](https://cs.wikipedia.org/wiki/Praha_(město))",
         "<a href=\"https://cs.wikipedia.org/wiki/Praha_(město)\">Praha</a>"},
        {"[a](x((y))z) dál)", "<a href=\"x((y))z\">a</a> dál)"},
        // An unbalanced target ends at its first closing parenthesis, as it always did.
        {"[a](b(c)", "<a href=\"b(c\">a</a>"},
        {"[x](https://a.cz/_x_/y*z*)", "<a href=\"https://a.cz/_x_/y*z*\">x</a>"},
        {"[x](mailto:a@b.cz) a [y](#kotva)", "<a href=\"mailto:a@b.cz\">x</a> a <a href=\"#kotva\">y</a>"},
        {"[javascript](https://js.cz/)", "<a href=\"https://js.cz/\">javascript</a>"},
        {"[x](obr/javascript:a)", "<a href=\"obr/javascript:a\">x</a>"},
        {"![tečka](data:image/png;base64,iVBORw0K)",
         "<img alt=\"tečka\" src=\"data:image/png;base64,iVBORw0K\">"},
        {"[*a* `b`](u)", "<a href=\"u\"><em>a</em> <code>b</code></a>"},
        {"`[a](b)`", "<code><a href=\"b\">a</a></code>"},
        {"znak \uE000 zůstává", "znak \uE000 zůstává"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::inlineHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // A footnote reference written into a target stays text there and breaks nothing.
    const QString html = TextTools::html(QStringLiteral("[x](a[^1]) b[^1]\n\n[^1]: n"));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<p><a href=\"a⁅FN1⁆\">x</a> b<sup class=\"fnref\">")));
}
