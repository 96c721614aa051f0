#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "text/TextTools.h"

namespace {

QString repeatedWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("slovo");
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(TextStats, EmptyTextIsAllZero)
{
    EXPECT_EQ(TextTools::stats(QString()), TextStats{});
    EXPECT_EQ(TextTools::stats(QString()).pages, 0.0);
}

TEST(TextStats, OneShortSentence)
{
    const TextStats s = TextTools::stats(QStringLiteral("Ahoj."));
    EXPECT_EQ(s.words, 1);
    EXPECT_EQ(s.chars, 5);
    EXPECT_EQ(s.charsNoSpaces, 5);
    EXPECT_EQ(s.sentences, 1);
    EXPECT_EQ(s.paragraphs, 1);
    EXPECT_EQ(s.readingMinutes, 1);
    EXPECT_EQ(s.pages, 0.0);
}

TEST(TextStats, WordRule)
{
    const struct {
        const char* text;
        int words;
    } cases[] = {
        {"e-mail rock'n'roll don’t 2024", 4},
        {" – ", 0},
        {"pre- -post", 2}, // a hyphen needs a run on both sides
        {"a--b", 2},       // two hyphens break the word
        {"Žluťoučký kůň", 2},
        {"3,14", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextTools::stats(QString::fromUtf8(c.text)).words, c.words) << c.text;
        EXPECT_EQ(TextTools::countWords(QString::fromUtf8(c.text)), c.words) << c.text;
    }
}

TEST(TextStats, Sentences)
{
    const struct {
        const char* text;
        int sentences;
    } cases[] = {
        {"Bez konce", 0},
        {"Co?!", 1},
        {"...", 0},
        {"Jedna. Dvě! Tři? Čtyři…", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::stats(QString::fromUtf8(c.text)).sentences, c.sentences) << c.text;
}

TEST(TextStats, ReadingMinutesRoundHalfUp)
{
    const struct {
        int words;
        int minutes;
    } cases[] = {{100, 1}, {300, 2}, {1000, 5}, {499, 2}, {500, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::stats(repeatedWords(c.words)).readingMinutes, c.minutes) << c.words;
}

TEST(TextStats, PagesOfEighteenHundredCharacters)
{
    const struct {
        int chars;
        double pages;
    } cases[] = {{89, 0.0}, {90, 0.1}, {2700, 1.5}, {1800, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::stats(QString(c.chars, QLatin1Char('x'))).pages, c.pages) << c.chars;
}

TEST(TextStats, CharactersAreGraphemes)
{
    const struct {
        const char* text;
        int chars;
        int noSpaces;
    } cases[] = {
        {"👍🏽", 1, 1},
        {"e\u0301", 1, 1},          // decomposed é
        {"🇨🇿🇸🇰", 2, 2},             // two flags
        {"a\u00a0b\tc", 5, 3},      // no-break space and tab are white space
        {"řádek\n\ndruhý", 10, 10}, // line feeds are not characters
        {"„Ano,“ řekl – a šel…", 20, 16},
    };
    for (const auto& c : cases) {
        const TextStats s = TextTools::stats(QString::fromUtf8(c.text));
        EXPECT_EQ(s.chars, c.chars) << c.text;
        EXPECT_EQ(s.charsNoSpaces, c.noSpaces) << c.text;
    }
}

TEST(TextStats, ParagraphsAreNonBlankBlocks)
{
    EXPECT_EQ(TextTools::stats(QStringLiteral("Jedna.\n\n \n\nDvě.\nPořád dvě.\n\n\n\nTři.")).paragraphs, 3);
}

TEST(TextStats, CountsTheRenderedWordsNotTheMarkup)
{
    const QString text = QStringLiteral("# Nadpis\n\nSlovo [odkaz](https://example.com/cesta) a "
                                        "```\nkód v bloku\n```\n");
    // Link targets and fenced code are gone from the plain text; wordCount sees the address.
    EXPECT_EQ(TextTools::stats(text).words, 4);
    EXPECT_GT(TextTools::wordCount(text), 4);
}

TEST(WordCount, IgnoresFrontMatterCommentsAndFootnotes)
{
    EXPECT_EQ(TextTools::wordCount(QStringLiteral("---\ntitle: X\n---\nAhoj[^1] {>> pozor <<}")), 1);
    EXPECT_EQ(TextTools::wordCount(QStringLiteral("[^1]: Poznámka pod čarou")), 3);
    EXPECT_EQ(TextTools::wordCount(QStringLiteral("Viz [[Kapitola první|tam]].")), 2);
    EXPECT_EQ(TextTools::wordCount(QStringLiteral("Viz [[Kapitola první]].")), 3);
    // An emphasis sign inside a word splits it here, not in the statistics.
    EXPECT_EQ(TextTools::wordCount(QStringLiteral("ne*ko*nečno")), 3);
    EXPECT_EQ(TextTools::stats(QStringLiteral("ne*ko*nečno")).words, 1);
}

TEST(Plain, StripsBlockMarks)
{
    EXPECT_EQ(TextTools::plain(QStringLiteral("# Nadpis\n- bod\n> citát\n**tučně**")),
              QStringLiteral("Nadpis\nbod\ncitát\ntučně"));
    EXPECT_EQ(TextTools::plain(QStringLiteral("1. první\n  * vnořený")), QStringLiteral("první\nvnořený"));
}

TEST(Plain, LinksImagesCodeAndComments)
{
    const struct {
        const char* markdown;
        const char* plain;
    } cases[] = {
        {"[text](adresa)", "text"},
        {"![popis](obr.png)", "popis"},
        {"před\n```\nkód\n```\npo", "před\n \npo"},
        {"Věta {>> poznámka <<}.", "Věta."},
        {"Cena $1 a [^2] `kód`", "Cena $1 a  kód"},
        {"~~škrt~~ _kurzíva_", "škrt kurzíva"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::plain(QString::fromUtf8(c.markdown)), QString::fromUtf8(c.plain)) << c.markdown;
}

TEST(Plain, TableKeepsCellsAndDropsSeparatorRow)
{
    const QString table = QStringLiteral("| Jméno | Věk |\n|:---|---:|\n| Eva | 30 |");
    const QStringList lines = TextTools::plain(table).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("Jméno Věk"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2].simplified(), QStringLiteral("Eva 30"));
}

TEST(Characters, LeftCharactersNeverSplitsAGrapheme)
{
    const QString emoji = QStringLiteral("👍🏽");
    EXPECT_EQ(TextTools::leftCharacters(emoji + emoji + emoji, 2), emoji + emoji);
    EXPECT_EQ(TextTools::leftCharacters(QStringLiteral("e\u0301e\u0301"), 1), QStringLiteral("e\u0301"));
    EXPECT_EQ(TextTools::leftCharacters(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(TextTools::leftCharacters(QStringLiteral("abc"), 0), QString());
    // The unit after the cut may still belong to the last character.
    EXPECT_EQ(TextTools::leftCharacters(QStringLiteral("abe\u0301"), 3), QStringLiteral("abe\u0301"));
    // Long texts of wide characters need more than one look.
    QString flags;
    for (int i = 0; i < 500; ++i)
        flags += QStringLiteral("🇨🇿");
    EXPECT_EQ(TextTools::leftCharacters(flags, 300).size(), 1200);
    EXPECT_EQ(TextTools::characterCount(flags), 500);
}

TEST(Characters, NormalizeLineEndings)
{
    EXPECT_EQ(TextTools::normalizeLineEndings(QStringLiteral("a\r\nb\rc\n\r\nd")),
              QStringLiteral("a\nb\nc\n\nd"));
    EXPECT_EQ(TextTools::normalizeLineEndings(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
}

TEST(TextStats, WordsAndSentencesFollowTheirPatterns)
{
    // The counts are walked by hand for speed; they must agree with the patterns that define
    // them on any mix of letters, digits, joiners, marks, sentence signs and wide characters.
    const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:[-'’][\\p{L}\\p{N}]+)*"),
                                  QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression sentence(QStringLiteral("[^.!?…]+[.!?…]+"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    auto matches = [](const QRegularExpression& re, const QString& text) {
        int count = 0;
        for (auto it = re.globalMatch(text); it.hasNext(); it.next())
            ++count;
        return count;
    };
    const QStringList pieces = {
        QStringLiteral("a"),      QStringLiteral("ž"), QStringLiteral("7"),  QStringLiteral("-"),
        QStringLiteral("'"),      QStringLiteral("’"), QStringLiteral(" "),  QStringLiteral("."),
        QStringLiteral("…"),      QStringLiteral("?"), QStringLiteral("𝔸"),  QStringLiteral("👍"),
        QStringLiteral("\u0301"), QStringLiteral("Ⅻ"), QStringLiteral("\n"), QStringLiteral("_")};
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = int(random.bounded(40));
        for (int i = 0; i < length; ++i)
            text += pieces[int(random.bounded(pieces.size()))];
        // Words are counted on the composed form, where a mark after a letter joins it.
        EXPECT_EQ(TextTools::countWords(text), matches(word, text.normalized(QString::NormalizationForm_C)))
            << text.toStdString();
        EXPECT_EQ(TextTools::stats(text).sentences, matches(sentence, TextTools::plain(text)))
            << text.toStdString();
    }
}

TEST(TextStats, DecomposedTextCountsAsComposed)
{
    const QString composed = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy.");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(decomposed, composed);
    EXPECT_EQ(TextTools::countWords(decomposed), 6);
    EXPECT_EQ(TextTools::wordCount(decomposed), 6);
    EXPECT_EQ(TextTools::stats(decomposed).words, 6);
    // Only composition: a compatibility form stays what it is ("ﬁ" is one letter either way,
    // "①" one number), and a mark with no letter to join still parts words.
    EXPECT_EQ(TextTools::countWords(QStringLiteral("ﬁle ①")), 2);
    EXPECT_EQ(TextTools::countWords(QStringLiteral("a \u0301 b")), 2);
}

// A text of several MB is counted a stretch at a time; the figures must be those of the whole
// text, also where a code fence or a comment runs across where a stretch would end.
TEST(TextStats, ALongTextCountsAsTheSumOfItsParts)
{
    const QString unit = QStringLiteral("# Kapitola\n\nRáno pršelo. Vlak měl *zpoždění*… Proč?\n\n"
                                        "- první [odkaz](https://example.org) a [[Postavy]]\n\n");
    const QString prose = unit.repeated(9000); // about 0.8 M units, under the length of a stretch
    const struct {
        const char* name;
        QString between; // nothing of it counts
    } cases[] = {
        {"a code fence", QStringLiteral("```\n") + QStringLiteral("kód a další kód\n\n").repeated(30000) +
                             QStringLiteral("```\n\n")},
        {"a comment", QStringLiteral("{>> ") + QStringLiteral("poznámka k textu\n\n").repeated(30000) +
                          QStringLiteral("<<}\n\n")},
        {"nothing", QString()},
    };
    const TextStats part = TextTools::stats(prose);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a stretch's length each, so each is counted whole.
        const TextStats middle = TextTools::stats(c.between);
        const TextStats whole = TextTools::stats(prose + c.between + prose + prose);
        EXPECT_EQ(whole.words, 3 * part.words + middle.words);
        EXPECT_EQ(whole.chars, 3 * part.chars + middle.chars);
        EXPECT_EQ(whole.charsNoSpaces, 3 * part.charsNoSpaces + middle.charsNoSpaces);
        EXPECT_EQ(whole.sentences, 3 * part.sentences + middle.sentences);
        EXPECT_EQ(whole.paragraphs, 3 * part.paragraphs + middle.paragraphs);
    }
}

// Where a long text would be cut, the plain-text passes of the whole text may read across the
// blank line: a list item's mark takes the blank line before it, a heading mark alone takes
// the one after it, a link's text or target may hold one. The figures stay those of the
// whole text.
TEST(TextStats, ALongTextCountsAlikeWhereAPassReadsOverTheCut)
{
    // One paragraph of just over a stretch's length: the first blank line after it is where
    // the text would be cut.
    const QString opening = QStringLiteral("Věta a slovo. ").repeated(76000);
    ASSERT_GT(opening.size(), 1 << 20);
    const struct {
        const char* name;
        QString before; // the line before the blank line
        QString after;  // the line after it
    } cases[] = {
        {"a plain paragraph on each side", QStringLiteral("Konec."), QStringLiteral("Další odstavec.")},
        {"a list item after it", QStringLiteral("Konec."), QStringLiteral("- položka")},
        {"a numbered item after it", QStringLiteral("Konec."), QStringLiteral("2. bod")},
        {"a bare heading mark before it", QStringLiteral("#"), QStringLiteral("Další odstavec.")},
        {"a bare item mark before it", QStringLiteral("-"), QStringLiteral("Další odstavec.")},
        {"a link's text across it", QStringLiteral("[odkaz"),
         QStringLiteral("dál](https://example.org) konec.")},
        {"a link's target across it", QStringLiteral("[odkaz](https://example.org/a"),
         QStringLiteral("b) konec.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = opening + QStringLiteral("\n") + c.before + QStringLiteral("\n\n") + c.after +
                             QStringLiteral("\n\nPoslední odstavec.\n");
        // The figures of the whole plain text, as the statistics define them.
        const QString plain = TextTools::plain(text);
        int paragraphs = 0;
        for (QStringView paragraph : QStringView(plain).split(u"\n\n"))
            paragraphs += paragraph.trimmed().isEmpty() ? 0 : 1;
        const TextStats stats = TextTools::stats(text);
        EXPECT_EQ(stats.paragraphs, paragraphs);
        EXPECT_EQ(stats.chars, TextTools::characterCount(QString(plain).remove(QLatin1Char('\n'))));
    }
}
