/*
 * Checks how [[target|shown text]] links are read from Markdown, turned into editor URLs and
 * matched to sheet titles. WikiLinks::plain and targets are run on the same inputs, so what counts
 * as a link must agree between them. The URL tests go from title to URL and back, and the key
 * tests fix which spellings name the same sheet.
 */
#include <gtest/gtest.h>

#include "text/WikiLinks.h"

TEST(WikiLinks, ShownTextAndTargets)
{
    // The first bar ends the target, so "[[a|b|c]]" shows "b|c". An empty half or a line break
    // inside means no link, and the brackets stay as text. Targets come in text order with repeats
    // kept.
    const struct {
        const char* text;
        const char* plain;
        QStringList targets;
    } cases[] = {
        {"[[Kapitola první|zde]]", "zde", {QStringLiteral("Kapitola první")}},
        {"[[ Kapitola první ]]", "Kapitola první", {QStringLiteral("Kapitola první")}},
        {"[[a|b|c]]", "b|c", {QStringLiteral("a")}},
        {"[[a|]]", "[[a|]]", {}},
        {"[[]]", "[[]]", {}},
        {"[[roz\ndělený]]", "[[roz\ndělený]]", {}},
        {"Viz [[A]] a [[B| tam ]], znovu [[A]].",
         "Viz A a tam, znovu A.",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}},
        {"[[[vnořený]]]", "[vnořený]", {QStringLiteral("vnořený")}},
        {"bez odkazů", "bez odkazů", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(WikiLinks::plain(text), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(WikiLinks::targets(text), c.targets) << c.text;
    }
}

TEST(WikiLinks, TitleFromEditorLink)
{
    EXPECT_EQ(WikiLinks::title(QUrl(QStringLiteral("vellora-list:Kapitola%20prvn%C3%AD"))),
              QStringLiteral("Kapitola první"));
    // Another scheme gives no title, whatever its path holds.
    EXPECT_EQ(WikiLinks::title(QUrl(QStringLiteral("https://example.com/Kapitola"))), std::nullopt);
    // These titles hold characters with a meaning of their own in a URL: slashes at the start, a
    // percent sign, "?" and "#". "%2F" must come back as those three characters, not as a slash.
    for (const char* title : {"Kapitola první", "100 % jistota", "Otázka? #1", "a/b", "//", "//x", "///a//b",
                              "// 50 % z #2?", "/a", "%2F"}) {
        const QString t = QString::fromUtf8(title);
        EXPECT_EQ(WikiLinks::title(WikiLinks::url(t)), t) << title;
        // The editor hands links on as their text and reads them back.
        EXPECT_EQ(WikiLinks::title(QUrl(WikiLinks::url(t).toString(QUrl::FullyEncoded))), t) << title;
    }
}

TEST(WikiLinks, TitleKeys)
{
    // The two forms differ in "í", one code point composed and two decomposed; the no-break space
    // survives both.
    const QString composed = QStringLiteral("Kapitola\u00a0první").normalized(QString::NormalizationForm_C);
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(composed, decomposed);
    EXPECT_EQ(WikiLinks::titleKey(composed), WikiLinks::titleKey(decomposed));
    EXPECT_EQ(WikiLinks::titleKey(decomposed), QStringLiteral("kapitola první"));
    EXPECT_EQ(WikiLinks::titleKey(QStringLiteral(" \tKAPITOLA PRVNÍ ")), QStringLiteral("kapitola první"));
    // Case and outer blanks are ignored, but accents still tell titles apart.
    EXPECT_NE(WikiLinks::titleKey(QStringLiteral("Kapitola prvni")), WikiLinks::titleKey(composed));
}
