/*
 * Checks the TextTools functions that turn raw Markdown into short display text: a sheet's title,
 * its preview, a file name and text stripped of invisible characters. Most tests walk a table of
 * input and expected output and print the input when a row fails. Title and preview share two
 * rules seen from both sides here: front matter is read before the body, and the line used as the
 * title is left out of the preview. One test goes through a real file, so that decoding,
 * line-ending normalization and title reading are checked in that order.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "text/TextTools.h"

TEST(Title, FirstNonBlankLineWithoutMarkup)
{
    // An opening "---" counts as front matter only if a second "---" closes it; otherwise the
    // first line itself is the title. An absent or empty title field falls through to the body,
    // and text that holds nothing but blanks or a comment gives "Bez názvu".
    const struct {
        const char* text;
        const char* title;
    } cases[] = {
        {"## Kapitola *první* {>> doplnit <<}", "Kapitola první"},
        {"\n \t\n  Začátek  \nDalší", "Začátek"},
        {"# [[Kapitola první|Návrat]][^1]", "Návrat"},
        {"`kód` a __tučně__", "kód a tučně"},
        {"---\ntitle: Román\n---\n# Něco jiného", "Román"},
        {"---\nautor: Já\n---\n\n# Z těla", "Z těla"},
        {"---\nnení to front matter", "---"},
        {"---\ntitle:\n---\nZ těla", "Z těla"},
        {"---\ntitle: \"Řekl: \\\"Ne\\\"\"\n---\n", "Řekl: \"Ne\""},
        {"", "Bez názvu"},
        {"\n  \n\t\n", "Bez názvu"},
        {"{>> jen komentář <<}", "Bez názvu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::title(QString::fromUtf8(c.text)), QString::fromUtf8(c.title)) << c.text;
}

TEST(Title, LooksOnlyAtTheFirst4000Characters)
{
    // The spaces fill indexes 0 to 3999, so the word starts just past the limit and the title
    // falls back.
    EXPECT_EQ(TextTools::title(QString(4000, QLatin1Char(' ')) + QStringLiteral("slovo")),
              QStringLiteral("Bez názvu"));
    // One space fewer puts the "s" at index 3999, the last one read; the word is cut there, not
    // dropped.
    EXPECT_EQ(TextTools::title(QString(3999, QLatin1Char(' ')) + QStringLiteral("slovo")),
              QStringLiteral("s"));
}

TEST(Title, CrlfFileHasNoCarriageReturnOnceLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("kapitola.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is opened without the Text flag, so the CRLF pairs reach the disk unchanged on
    // every platform. The two escaped bytes are the UTF-8 form of "č".
    file.write("---\r\ntitle: Z hlavi\xC4\x8Dky\r\n---\r\n\r\nText\r\n");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString raw = QString::fromUtf8(file.readAll());
    const QString text = TextTools::normalizeLineEndings(raw);

    EXPECT_EQ(TextTools::title(text), QStringLiteral("Z hlavičky"));
    // Only "Text" counts; the words of the front matter do not.
    EXPECT_EQ(TextTools::wordCount(text), 1);
    EXPECT_EQ(TextTools::title(TextTools::normalizeLineEndings(QStringLiteral("Nadpis\r\nText\r\n"))),
              QStringLiteral("Nadpis"));
    // A lone carriage return also ends a line, so "Text" stays out of the title.
    EXPECT_EQ(TextTools::title(TextTools::normalizeLineEndings(QStringLiteral("Starý Mac\rText"))),
              QStringLiteral("Starý Mac"));
}

TEST(Preview, SkipsTheTitleLineAndCollapsesMarkup)
{
    // When front matter names the title, the first body line belongs to the preview; when it holds
    // only a date, that line is the title and is skipped. A description or summary wins over the
    // body and keeps its asterisks. An image leaves nothing behind, not even a double space.
    const struct {
        const char* text;
        const char* preview;
    } cases[] = {
        {"# Nadpis\n\nPrvní *odstavec* s [odkazem](http://x) a ![obr](a.png) obrázkem.\n> citace",
         "První odstavec s odkazem a obrázkem. citace"},
        {"Jediný řádek", ""},
        {"Nadpis\nText {>> pryč <<} a [[Cíl|ukázka]]", "Text a ukázka"},
        {"---\ntitle: Titulek\n---\nPrvní řádek těla\nDruhý", "První řádek těla Druhý"},
        {"---\ndate: 2024-01-01\n---\nNadpis těla\nText", "Text"},
        {"---\ntitle: T\ndescription: Popis *s* hvězdou\n---\nTělo", "Popis *s* hvězdou"},
        {"---\ntitle: T\nsummary: Shrnutí\n---\nTělo", "Shrnutí"},
        // The template's empty description reads as "[]", which is no preview.
        {"---\ntitle: T\ndescription: \ndraft: false\n---\n\nPrvní věta", "První věta"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::preview(QString::fromUtf8(c.text)), QString::fromUtf8(c.preview)) << c.text;
}

TEST(Preview, UsesTwelveLinesAnd160Characters)
{
    QStringList lines{QStringLiteral("Nadpis")};
    // Fourteen lines follow the title, two more than the preview takes.
    for (int i = 1; i <= 14; ++i)
        lines << QString::number(i);
    EXPECT_EQ(TextTools::preview(lines.join(QLatin1Char('\n'))),
              QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));

    const QString description(200, QLatin1Char('d'));
    // The limit applies to a description as well as to body text, and the cut adds no ellipsis.
    EXPECT_EQ(
        TextTools::preview(QStringLiteral("---\ndescription: ") + description + QStringLiteral("\n---\n")),
        QString(160, QLatin1Char('d')));
    EXPECT_EQ(
        TextTools::characterCount(TextTools::preview(QStringLiteral("N\n") + QString(300, QLatin1Char('x')))),
        160);
}

TEST(SafeFilename, Cases)
{
    // Slashes and dots go separately: "../../etc" loses its slashes to become "....etc", then its
    // leading dots. The cut to 80 characters comes before the dots are trimmed, which is why ".."
    // and 100 letters leave 78. Line breaks and tabs vanish without a space in their place, while
    // a no-break space becomes a plain one.
    const struct {
        QString name;
        QString filename;
    } cases[] = {
        {QStringLiteral("a/b:c?"), QStringLiteral("abc")},
        {QStringLiteral("  ..Kapitola.  "), QStringLiteral("Kapitola")},
        {QStringLiteral("..."), QStringLiteral("Bez názvu")},
        {QString(), QStringLiteral("Bez názvu")},
        {QStringLiteral("\\*\"<>|"), QStringLiteral("Bez názvu")},
        {QStringLiteral("Řádek\nsložený\tz\u200bčástí"), QStringLiteral("Řádeksloženýzčástí")},
        {QStringLiteral("V\u00a0lese"), QStringLiteral("V lese")},
        {QStringLiteral("../../etc"), QStringLiteral("etc")},
        {QString(100, QLatin1Char('a')), QString(80, QLatin1Char('a'))},
        {QStringLiteral("..") + QString(100, QLatin1Char('a')), QString(78, QLatin1Char('a'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::safeFilename(c.name), c.filename) << c.name.toStdString();
}

TEST(WithoutFormatCharacters, DropsWhatCouldShowTextOtherThanItReads)
{
    // The tag character lies outside the basic plane and takes two UTF-16 units, so both must go
    // together. The last row guards the other side: line breaks, tabs, an emoji's surrogate pair
    // and right-to-left letters must come through unchanged.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("\u202Elive\u202C"), QStringLiteral("live")},
        {QStringLiteral("a\u2066b\u2067c\u2068d\u2069e\u200Ef\u200Fg\u061Ch"), QStringLiteral("abcdefgh")},
        {QStringLiteral("zero\u200Bwidth\u200D\uFEFF soft\u00ADhyphen"),
         QStringLiteral("zerowidth softhyphen")},
        {QStringLiteral("tag") + QString::fromUcs4(U"\U000E0041") + QStringLiteral("s"),
         QStringLiteral("tags")},
        {QStringLiteral("bell\u0007 esc\u001B del\u007F"), QStringLiteral("bell esc del")},
        {QStringLiteral("řádek\n\tdalší 😀 عربي"), QStringLiteral("řádek\n\tdalší 😀 عربي")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::withoutFormatCharacters(c.text), c.shown) << c.text.toStdString();
}
