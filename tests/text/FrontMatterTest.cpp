/*
 * Covers the block of "key: value" lines between --- fences at the start of a text. parse() yields
 * the entries and the range of the block, string() and list() read values from it, and body()
 * returns what follows. In the other direction makeTemplate() writes a block from a title, tags
 * and a date, and the tests parse it again to prove that the two sides agree. slugify() stands
 * apart and turns a title into a plain hyphenated name.
 */
#include <gtest/gtest.h>

#include "text/FrontMatter.h"

TEST(FrontMatter, ParsesTheLeadingBlock)
{
    const QString text = QStringLiteral("---\ntitle: Babička\n---\nText");
    const auto block = FrontMatter::parse(text);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->entries,
              (QList<FrontMatter::Entry>{{QStringLiteral("title"), QStringLiteral("Babička")}}));
    // The range takes in the closing fence and its line break: 4 for the first fence, 15 for the
    // title line and 4 for the last fence make 23.
    EXPECT_EQ(block->range, (TextRange{0, 23}));
    EXPECT_EQ(FrontMatter::body(text), QStringLiteral("Text"));
}

TEST(FrontMatter, Fences)
{
    // A block needs at least one line between its fences, if only an empty one. That is why a ---
    // right after the first fence counts as content, and without a third fence there is no block.
    // Spaces after the closing fence are allowed; a fourth hyphen, a space before the opening
    // fence or CRLF line ends are not.
    const struct {
        const char* text;
        bool isBlock;
        int entries;
    } cases[] = {
        {"---\n---\nkey: a\n---\n", true, 1}, // the second fence is content
        {"---\n---\nkey: a\n", false, 0},       {"---\n\n---\n", true, 0},
        {"---\nkey: a\n---   \nText", true, 1}, {"---\nkey: a\n----\nText", false, 0},
        {"---\r\nkey: a\r\n---\r\n", false, 0}, {" ---\nkey: a\n---\n", false, 0},
        {"---\nkey: a\n---", true, 1},
    };
    for (const auto& c : cases) {
        const auto block = FrontMatter::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(bool(block), c.isBlock) << c.text;
        // For a text without a block the expected number of entries means nothing and is not
        // compared.
        if (block) {
            EXPECT_EQ(block->entries.size(), c.entries) << c.text;
        }
    }
}

TEST(FrontMatter, Values)
{
    // Keys are looked up in lower case, so "Title" answers to "title". Quotes come off as a pair,
    // which leaves the lone one in place. Of two equal keys the later wins, and a line that starts
    // with # is no entry even with a colon in it.
    const auto block = FrontMatter::parse(QStringLiteral("---\n"
                                                         "Title: Velká Písmena\n"
                                                         "quoted: \"Kapitola: první\"\n"
                                                         "single: 'jedna'\n"
                                                         "lone: \"\n"
                                                         "empty: \"\"\n"
                                                         "twice: první\n"
                                                         "# comment: no\n"
                                                         "no colon here\n"
                                                         "twice: druhá\n"
                                                         "---\n"));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->string(QStringLiteral("title")), QStringLiteral("Velká Písmena"));
    EXPECT_EQ(block->string(QStringLiteral("quoted")), QStringLiteral("Kapitola: první"));
    EXPECT_EQ(block->string(QStringLiteral("single")), QStringLiteral("jedna"));
    EXPECT_EQ(block->string(QStringLiteral("lone")), QStringLiteral("\""));
    // Nothing is left once the quotes are off, and an empty value reads as a missing one.
    EXPECT_EQ(block->string(QStringLiteral("empty")), std::nullopt);
    EXPECT_EQ(block->string(QStringLiteral("twice")), QStringLiteral("druhá"));
    EXPECT_EQ(block->string(QStringLiteral("comment")), std::nullopt);
    EXPECT_EQ(block->string(QStringLiteral("missing")), std::nullopt);
}

TEST(FrontMatter, Lists)
{
    const auto block = FrontMatter::parse(QStringLiteral("---\n"
                                                         "tags:\n"
                                                         "  - a\n"
                                                         "  # komentář\n"
                                                         "  - b\n"
                                                         "empty:\n"
                                                         "inline: [\"a\", 'b', , c]\n"
                                                         "plain: román, povídka\n"
                                                         "---\n"));
    ASSERT_TRUE(block);
    // Items on lines of their own are stored in the inline form, so list() reads one notation for
    // both. The comment line between the items does not end the list.
    EXPECT_EQ(block->entries[0], (FrontMatter::Entry{QStringLiteral("tags"), QStringLiteral("[a, b]")}));
    EXPECT_EQ(block->list(QStringLiteral("tags")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A key with neither a value nor items counts as an empty list, unlike the quoted empty value,
    // which string() reports as missing.
    EXPECT_EQ(block->string(QStringLiteral("empty")), QStringLiteral("[]"));
    EXPECT_TRUE(block->list(QStringLiteral("empty")).isEmpty());
    // The empty place between two commas is dropped and the quotes come off each item.
    EXPECT_EQ(block->list(QStringLiteral("inline")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // A value without brackets is split at its commas as well.
    EXPECT_EQ(block->list(QStringLiteral("plain")),
              (QStringList{QStringLiteral("román"), QStringLiteral("povídka")}));
    EXPECT_TRUE(block->list(QStringLiteral("missing")).isEmpty());
}

TEST(FrontMatter, BodySkipsEmptyLines)
{
    // The empty lines right after the block go, those between paragraphs stay. A text without a
    // block comes back whole, with its final line break.
    EXPECT_EQ(FrontMatter::body(QStringLiteral("---\na: b\n---\n\n\n\nPrvní\n\nDruhý")),
              QStringLiteral("První\n\nDruhý"));
    EXPECT_EQ(FrontMatter::body(QStringLiteral("Bez bloku\n")), QStringLiteral("Bez bloku\n"));
}

TEST(FrontMatter, Render)
{
    // The empty line between the fences matters: without it parse() would take the second fence
    // for content and find no block.
    EXPECT_EQ(FrontMatter::render({}), QStringLiteral("---\n\n---\n\n"));
    // Values are written as given. The quotes here are part of the value, so quoting is up to the
    // caller.
    EXPECT_EQ(FrontMatter::render({{QStringLiteral("title"), QStringLiteral("\"A: B\"")},
                                   {QStringLiteral("tags"), QStringLiteral("[x, y]")}}),
              QStringLiteral("---\ntitle: \"A: B\"\ntags: [x, y]\n---\n\n"));
}

TEST(FrontMatter, TemplateReadsBack)
{
    const QDateTime date(QDate(2026, 3, 7), QTime(10, 0));
    const QString text =
        FrontMatter::makeTemplate(QStringLiteral("Román"), {QStringLiteral("a"), QStringLiteral("b")}, date);
    EXPECT_EQ(text,
              QStringLiteral(
                  "---\ntitle: Román\ndate: 2026-03-07\ntags: [a, b]\ndescription: \ndraft: false\n---\n\n"));
    const auto block = FrontMatter::parse(text);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->list(QStringLiteral("tags")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The template leaves the description blank, which reads back as an empty list and not as a
    // missing key.
    EXPECT_EQ(block->string(QStringLiteral("description")), QStringLiteral("[]"));
    EXPECT_EQ(FrontMatter::body(text), QString());

    // A title with a colon or a hash is quoted, its quotes escaped, and reads back unchanged.
    const struct {
        const char* title;
        // A quote gains a backslash but a backslash itself is not doubled, so C:\"x" is written as
        // C:\\"x\" between the outer quotes. Quotes inside a title without a colon or a hash stay
        // bare, as they do not enclose the whole value.
        const char* written;
    } cases[] = {
        {"Řekl: \"Ne\"", "title: \"Řekl: \\\"Ne\\\"\""},
        {"Kapitola #2", "title: \"Kapitola #2\""},
        {"Cesta C:\\\"x\"", "title: \"Cesta C:\\\\\"x\\\"\""},
        {"Bez \"uvozovek\" navíc", "title: Bez \"uvozovek\" navíc"},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const QString written = FrontMatter::makeTemplate(title, {}, date);
        // The added line break makes sure that nothing follows the expected title on its line.
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.written) + QLatin1Char('\n')))
            << written.toStdString();
        EXPECT_EQ(FrontMatter::parse(written)->string(QStringLiteral("title")), title) << c.title;
    }
}

TEST(FrontMatter, Slugify)
{
    // Accents come off, and a run of other characters becomes one hyphen, with none left at the
    // ends: the emoji and its two spaces give "ahoj-svete". Ł has no accent to take off in
    // Unicode's decomposition and drops out, so "Łódź" gives "odz". A text with nothing usable
    // gets a fixed name, and a long one is cut at 80 characters.
    const struct {
        QString text;
        QString slug;
    } cases[] = {
        {QStringLiteral("Příliš žluťoučký kůň!"), QStringLiteral("prilis-zlutoucky-kun")},
        {QStringLiteral("---"), QStringLiteral("bez-nazvu")},
        {QString(), QStringLiteral("bez-nazvu")},
        {QStringLiteral("Ahoj 👍 světe"), QStringLiteral("ahoj-svete")},
        {QStringLiteral("Łódź"), QStringLiteral("odz")},
        {QString(200, QLatin1Char('a')), QString(80, QLatin1Char('a'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrontMatter::slugify(c.text), c.slug) << c.text.toStdString();
}
