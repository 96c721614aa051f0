/*
 * Pins down how plain Markdown text is turned into counts, and how those counts become a
 * readability index, a level in words and a list of frequent words. The first tests feed text
 * through the analysis, while the test of the levels fills the counts in directly to hit exact
 * boundaries. The last one fixes which counts take part in comparing two results.
 */
#include "style/Readability.h"

#include <gtest/gtest.h>

namespace {

// The numbers stand in the same order as the checks in the loop, so a row can be read against them
// from left to right.
struct CountCase {
    const char* name;
    const char* text;
    qint64 words, sentences, longWords, dialogLines, paragraphs, weakVerbs;
};

TEST(Readability, CountsOnlyProseLines)
{
    // Some counts worked out: "černo-bílý rock'n'roll 2024" splits into černo, bílý, rock, n and
    // roll, five words, the number being none. Of "Spisovatel psal dopisy rukopisu" two words have
    // seven or more letters, as "dopisy" has six. Among the six dialogue lines the last is not
    // dialogue: a plain hyphen counts only when a quote follows it. In the CR LF text the line
    // with just a carriage return adds a paragraph and a sentence but no word, hence 2 words and 3
    // of each.
    const CountCase cases[] = {
        {"empty", "", 0, 0, 0, 0, 0, 0},
        {"headings, tables, fences and blank lines", "# Nadpis\n\n| a | b |\n|---|---|\n```\n  \t\n## Další",
         0, 0, 0, 0, 0, 0},
        {"lines between fences are prose", "```\nkód tady\n```", 2, 1, 0, 0, 1, 0},
        {"a line without an end mark is one sentence", "Bez tečky na konci", 4, 1, 0, 0, 1, 0},
        {"three sentences on one line", "Jedna. Dvě! Tři?", 3, 3, 0, 0, 1, 0},
        {"an end mark before a digit or a letter ends nothing", "Stálo to 3.5 eura, viz str.12 dole", 6, 1, 0,
         0, 1, 0},
        {"an end mark before a quote ends a sentence", "Řekl „Ano.“ A šel.", 4, 2, 0, 0, 1, 1},
        {"front matter and comments are not read",
         "---\ntitle: Dlouhý název kapitoly\n---\nText {>>poznámka\nna dva řádky<<} konec.", 2, 1, 0, 0, 1,
         0},
        {"a hyphen or an apostrophe splits words, digits are none", "černo-bílý rock'n'roll 2024", 5, 1, 0, 0,
         1, 0},
        {"words of seven characters are long", "Spisovatel psal dopisy rukopisu", 4, 1, 2, 0, 1, 0},
        {"dialogue openers", "„Ahoj.\n– Ahoj.\n— Ahoj.\n\"Ahoj.\n- „Ahoj.\n- Ahoj.", 6, 6, 0, 5, 6, 0},
        {"weak verbs whatever their length", "Má to. Dělal jsem, šel jsem a udělala to.", 9, 2, 1, 0, 1, 4},
        // The carriage return stays on each line: a line of it alone is not blank.
        {"CR LF lines", "Věta.\r\n\r\nDruhá\r\n", 2, 3, 0, 0, 3, 0},
    };
    for (const CountCase& c : cases) {
        // Names the case in a failure message, since all cases fail on the same lines.
        SCOPED_TRACE(c.name);
        const Readability r = Readability::analyze(QString::fromUtf8(c.text));
        EXPECT_EQ(r.words, c.words);
        EXPECT_EQ(r.sentences, c.sentences);
        EXPECT_EQ(r.longWords, c.longWords);
        EXPECT_EQ(r.dialogLines, c.dialogLines);
        EXPECT_EQ(r.paragraphs, c.paragraphs);
        EXPECT_EQ(r.weakVerbs, c.weakVerbs);
    }
}

TEST(Readability, EmptyTextRatesAsVeryEasyWithoutTopWords)
{
    // Both texts hold no prose, so there is no index at all. The level still has an answer, the
    // easiest one, so callers can show it without checking for a missing index.
    for (const char* text : {"", "# Jen nadpis\n\n| tabulka |\n"}) {
        const Readability r = Readability::analyze(QString::fromUtf8(text));
        EXPECT_TRUE(r.topWords.isEmpty());
        EXPECT_EQ(r.lix(), std::nullopt);
        EXPECT_EQ(r.level(), QStringLiteral("velmi snadné"));
    }
}

// The words are joined by spaces into one line, so each call adds a single paragraph to the text.
QString repeated(const char* word, int times)
{
    QStringList words;
    for (int i = 0; i < times; ++i)
        words << QString::fromUtf8(word);
    return words.join(QLatin1Char(' '));
}

TEST(Readability, TopWordsAreFrequentContentWordsTiesByCodePoint)
{
    // Czech collation would put "čepice" right after "cesta"; code points put it after "éter".
    QString text;
    for (const auto& [word, times] : std::initializer_list<std::pair<const char*, int>>{{"žena", 3},
                                                                                        {"čepice", 3},
                                                                                        {"éter", 3},
                                                                                        {"hora", 3},
                                                                                        {"dveře", 3},
                                                                                        {"cesta", 3},
                                                                                        {"bota", 3},
                                                                                        {"auto", 4},
                                                                                        {"Zebra", 5},
                                                                                        {"mrak", 2},
                                                                                        {"má", 6},
                                                                                        {"kde", 4},
                                                                                        {"který", 4}})
        text += repeated(word, times) + QStringLiteral(".\n");
    const Readability r = Readability::analyze(text);
    QStringList words;
    for (const Readability::TopWord& top : r.topWords)
        words << QStringLiteral("%1 %2").arg(top.word).arg(top.count);
    // Nine content words occur at least three times, but eight are listed: "žena" drops out
    // because ž has the highest code point among the ties. "mrak" with 2 is too rare, and "má",
    // "kde" and "který" are left out despite being frequent. "Zebra" is counted in lower case.
    EXPECT_EQ(words, QStringList({"zebra 5", "auto 4", "bota 3", "cesta 3", "dveře 3", "hora 3", "éter 3",
                                  "čepice 3"}));
    // "má" is kept out of the frequent words but still counts as a weak verb, once for each of its
    // six uses.
    EXPECT_EQ(r.weakVerbs, 6);
}

TEST(Readability, SupplementaryLettersSortAfterTheBasicPlane)
{
    // UTF-16 order would put the surrogate pair (U+1D400) before U+FF71.
    const QString bold = QString::fromUtf8("𝐀𝐀𝐀𝐀");
    const QString katakana = QString::fromUtf8("ｱｱｱｱ");
    // Each word occurs three times, so the tie is decided by the code point alone. Comparing
    // UTF-16 units would set the surrogate 0xD835 against 0xFF71 and reverse the order.
    const Readability r =
        Readability::analyze(QStringList{bold, bold, bold, katakana, katakana, katakana}.join(' '));
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(r.topWords.size(), 2);
    EXPECT_EQ(r.topWords[0].word, katakana);
    EXPECT_EQ(r.topWords[1].word, bold.toLower());
    EXPECT_EQ(r.longWords, 0); // four characters each, whatever their UTF-16 length
}

TEST(Readability, BandBoundaries)
{
    // Levels change at 35, 45, 55 and 65, each value belonging to the upper level: 10 + 24 = 34 is
    // still very easy and 10 + 25 = 35 is easy. The row without sentences has no average, so its
    // 65 comes from the long words alone. 44.9 + 10 = 54.9 stays below 55, which shows that the
    // level uses the unrounded index.
    struct Band {
        qint64 words, sentences, longWords;
        const char* level;
    };
    // With 100 words in 10 sentences the index is 10 + the long words.
    const Band bands[] = {
        {0, 0, 0, "velmi snadné"},        {100, 10, 24, "velmi snadné"},
        {100, 10, 25, "snadné"},          {100, 10, 34, "snadné"},
        {100, 10, 35, "středně náročné"}, {100, 10, 45, "náročné"},
        {100, 10, 54, "náročné"},         {100, 10, 55, "velmi náročné"},
        {100, 0, 65, "velmi náročné"},    {1000, 100, 449, "středně náročné"}, // 54.9
    };
    for (const Band& band : bands) {
        Readability r;
        r.words = band.words;
        r.sentences = band.sentences;
        r.longWords = band.longWords;
        // The rows have no name, so the index identifies the one that failed.
        SCOPED_TRACE(r.lixOrZero());
        EXPECT_EQ(r.level(), QString::fromUtf8(band.level));
    }
}

TEST(Readability, EqualityLooksAtTheIndexCountsOnly)
{
    Readability a = Readability::analyze(QStringLiteral("Má dům. Dům je dům a dům."));
    Readability b = a;
    // Paragraphs, weak verbs and top words may differ between equal results. Code that compares
    // two results to notice a change will not see a change in these alone.
    b.paragraphs += 3;
    b.weakVerbs = 0;
    b.topWords.clear();
    EXPECT_EQ(a, b);
    // Dialogue lines do take part in the comparison, so a single one more makes the results
    // unequal.
    b.dialogLines += 1;
    EXPECT_NE(a, b);
}

} // namespace
