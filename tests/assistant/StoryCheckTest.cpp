/*
 * Checks the text side of the story assistant: building the prompt context from chapters and
 * cards, reading JSON answers, finding a quote in a text, and turning a task into an id and back.
 * The cases work on literals and compare whole strings, so neither a library nor a server takes
 * part. The expected strings fix tags, escapes and line breaks to the character, so a change of
 * the prompt format has to be made here as well.
 */
#include <QJsonArray>
#include <gtest/gtest.h>

#include "assistant/StoryCheck.h"
#include "assistant/StoryTask.h"

using namespace StoryCheck;

TEST(StoryCheck, TheBookContextEscapesAttributesAndStripsChapterCommentsOnly)
{
    // The second chapter is front matter only. It keeps its element with an empty body, so its
    // name still appears in the book.
    const QList<Chapter> chapters = {
        {QStringLiteral("Kapitola \"A\" & <B>"), QStringLiteral("Text {>>pozn.<<} dál.\n")},
        {QStringLiteral("Jen záhlaví"), QStringLiteral("---\ntitle: x\n---\n")},
    };
    // The same comment markers that are cut from a chapter stay in a card. The `tvary` attribute
    // is written only for a card with a non-empty list, joined with a comma and a space.
    const QList<Card> cards = {
        {QStringLiteral("Marta & spol."),
         QStringLiteral("postava"),
         {},
         QStringLiteral("Oči {>>modré?<<}\n")},
        {QStringLiteral("Brno"),
         QStringLiteral("misto"),
         {QStringLiteral("Brna"), QStringLiteral("\"Brnem\"")},
         QStringLiteral("Město.")},
    };
    // In attributes `&` and `"` are escaped while `<` and `>` stay. Removing `{>>pozn.<<}` also
    // removes one of the two spaces around it, and a text gets one line break before its closing
    // tag whether it ended with one or not.
    EXPECT_EQ(
        bookContext(chapters, cards),
        QStringLiteral(
            "<kniha>\n<kapitola nazev=\"Kapitola &quot;A&quot; &amp; <B>\">\nText dál.\n</kapitola>\n"
            "<kapitola nazev=\"Jen záhlaví\">\n\n</kapitola>\n</kniha>\n<kartoteka>\n"
            "<karta jmeno=\"Marta &amp; spol.\" druh=\"postava\">\nOči {>>modré?<<}\n</karta>\n"
            "<karta jmeno=\"Brno\" druh=\"misto\" tvary=\"Brna, &quot;Brnem&quot;\">\nMěsto.\n</karta>\n"
            "</kartoteka>\n"));
    EXPECT_EQ(bookContext({}, {}), QStringLiteral("<kniha>\n</kniha>\n"));
}

TEST(StoryCheck, ExcerptsAreWholeParagraphsOnceEachCutAndLimited)
{
    // 6 + 994 makes 1000 characters, past the 900 after which an excerpt is cut and given an
    // ellipsis.
    const QString longParagraph = QStringLiteral("Marta ") + QString(994, QLatin1Char('x'));
    const QList<Chapter> chapters = {
        {QStringLiteral("Jedna"),
         QStringLiteral("Marta a Martou.\nNic.\n\n") + longParagraph + QStringLiteral("\n")},
        {QStringLiteral("Dvě \"2\""), QStringLiteral("Potkal Martu {>>Marta<<} u vody.\nNikdo jiný.")},
    };
    // The first paragraph holds the name in two forms and still gives one excerpt. "Martu" matches
    // as an inflected form, and the three excerpts stay below the limit of 120.
    const QString context = mentions(QStringLiteral("Marta"), {}, chapters, 120);
    EXPECT_EQ(context,
              QStringLiteral("<uryvky>\n<uryvek kapitola=\"Jedna\">Marta a Martou.</uryvek>\n"
                             "<uryvek kapitola=\"Jedna\">") +
                  longParagraph.left(900) +
                  QStringLiteral("…</uryvek>\n<uryvek kapitola=\"Dvě &quot;2&quot;\">Potkal Martu u vody."
                                 "</uryvek>\n</uryvky>\n"));
    // The limit counts excerpts across chapters: with 2, both come from the first chapter and the
    // second gives none.
    EXPECT_EQ(
        mentions(QStringLiteral("Marta"), {}, chapters, 2),
        QStringLiteral(
            "<uryvky>\n<uryvek kapitola=\"Jedna\">Marta a Martou.</uryvek>\n<uryvek kapitola=\"Jedna\">") +
            longParagraph.left(900) + QStringLiteral("…</uryvek>\n</uryvky>\n"));
    // A one-letter name is refused with an empty string, although words here begin with it. A
    // usable name found nowhere gives the empty wrapper instead.
    EXPECT_EQ(mentions(QStringLiteral("M"), {}, chapters, 120), QString());
    EXPECT_EQ(mentions(QStringLiteral("Zdeněk"), {}, chapters, 120), QStringLiteral("<uryvky>\n</uryvky>\n"));
}

TEST(StoryCheck, AnswersParseOnlyAsTheSchemasJson)
{
    // The second issue lacks a category and falls back to "fakta", with missing quotes read as
    // empty. The third has an empty problem and is dropped on its own.
    const QString issues = QStringLiteral(
        "{\"issues\":[{\"category\":\"cas\",\"chapter\":\"A\",\"quote\":\"q\",\"problem\":\"Středa po "
        "pondělí\"},"
        "{\"chapter\":\"B\",\"problem\":\"Jiné oči\"},{\"category\":\"postava\",\"problem\":\"\"}]}");
    const std::optional<QList<Issue>> parsed = parseIssues(issues);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2);
    EXPECT_EQ(parsed->at(0).categoryLabel(), QStringLiteral("Čas"));
    EXPECT_EQ(parsed->at(1).category, QStringLiteral("fakta"));
    EXPECT_EQ(parsed->at(1).categoryLabel(), QStringLiteral("Fakta a předměty"));
    EXPECT_EQ(parsed->at(1).otherQuote, QString());
    // A code fence or a cut answer gives no value, while surrounding white space is accepted. An
    // empty list is a value, which keeps "nothing found" apart from "not readable".
    EXPECT_FALSE(parseIssues(QStringLiteral("```json\n") + issues + QStringLiteral("\n```")));
    EXPECT_FALSE(parseIssues(issues.left(40)));
    EXPECT_TRUE(parseIssues(QStringLiteral(" {\"issues\":[]}\n")));

    EXPECT_EQ(parseSynopses(QStringLiteral("{\"synopses\":[{\"chapter\":\"A\",\"synopsis\":\"S\"}]}")),
              (QList<Synopsis>{{"A", "S"}}));
    // Stricter than for issues: one entry without a synopsis empties the whole list.
    EXPECT_TRUE(
        parseSynopses(
            QStringLiteral("{\"synopses\":[{\"chapter\":\"A\",\"synopsis\":\"S\"},{\"chapter\":\"B\"}]}"))
            .isEmpty());

    const std::optional<CardDraft> card = parseCard(QStringLiteral(
        "{\"summary\":\"Kovář.\",\"appearance\":\"\",\"traits\":\"Tichý\",\"relationships\":[\"Otec Marty\"],"
        "\"facts\":[],\"contradictions\":[\"Věk (kap. 2)\"]}"));
    // Empty texts and lists leave out their headings.
    ASSERT_TRUE(card);
    EXPECT_EQ(card->markdown(QStringLiteral("postava")),
              QStringLiteral("## Z textu\n\nKovář.\n\n**Povaha:** Tichý\n\n**Vztahy**\n\n- Otec Marty\n\n"
                             "**Možné rozpory**\n\n- Věk (kap. 2)\n"));
    EXPECT_EQ(CardDraft{QStringLiteral("Jen shrnutí.")}.markdown(QStringLiteral("misto")),
              QStringLiteral("## Z textu\n\nJen shrnutí.\n"));
    // A key may hold an empty value but may not be absent.
    EXPECT_FALSE(parseCard(QStringLiteral("{\"summary\":\"x\"}")));
}

TEST(StoryCheck, AQuoteIsFoundLiterallyWithoutCaseAndAccentsAcrossBreaksOrByItsBeginning)
{
    const QString text =
        QStringLiteral("Ráno odešel.\nMarta měla Modré oči –\nzelené jako tráva. Pak šla domů přes most.");
    struct Row {
        const char* name;
        QString quote;
        std::optional<TextRange> range;
    };
    // Ranges are offset and length in the original text, so the match from "oči" to "jako" counts
    // the dash and line break: 30 + 17 ends at 47. "Rá" does stand at offset 0 but is too short to
    // be accepted.
    const Row rows[] = {
        {"literal", QStringLiteral("Modré oči"), TextRange{24, 9}},
        {"case and diacritics", QStringLiteral("  MARTA MELA  "), TextRange{13, 10}},
        {"a line break and a dash between words", QStringLiteral("oči zelené jako"), TextRange{30, 17}},
        {"a paraphrased end", QStringLiteral("Pak šla domů přes most a pak spát."), TextRange{55, 22}},
        {"two characters", QStringLiteral("Rá"), std::nullopt},
        {"nowhere", QStringLiteral("Petr nepřišel"), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(locate(row.quote, text), row.range);
    }
}

TEST(StoryCheck, ATaskIdGivesBackTheTask)
{
    const QUuid id = QUuid::createUuid();
    for (const StoryTask& task : {StoryTask::continuity(QStringLiteral("Kniha/Díl 1")),
                                  StoryTask::synopses(QStringLiteral("Kniha")), StoryTask::card(id)})
        EXPECT_EQ(StoryTask::fromId(task.id()), task);
    // An empty group path is still a valid task, whereas a card id must parse as a UUID and an
    // unknown prefix is refused.
    EXPECT_EQ(StoryTask::fromId(QStringLiteral("c:")), StoryTask::continuity(QString()));
    EXPECT_EQ(StoryTask::fromId(QStringLiteral("k:nic")), std::nullopt);
    EXPECT_EQ(StoryTask::fromId(QStringLiteral("x:Kniha")), std::nullopt);
    EXPECT_TRUE(StoryTask::card(id).id().startsWith(QStringLiteral("k:") +
                                                    id.toString(QUuid::WithoutBraces).toUpper()));
}
