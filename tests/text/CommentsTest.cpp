/*
 * Follows a {>> ... <<} comment through TextTools: comments() finds the marked stretches and gives
 * their text without its outer white space, and Comment::split() divides such a text into an
 * optional author and the message. The signature test derives a name from the settings, with the
 * account's full name as the fallback. It writes to the Settings instance the whole process
 * shares, so it has to remove its keys again.
 */
#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "text/TextTools.h"

TEST(Comments, FindsEveryCommentWithItsRange)
{
    const QString text =
        QStringLiteral("Věta {>>první<<} a {>> druhá <<}.\n{>>\n  řádek\n  další\n<<} {>> bez konce");
    const QList<TextTools::Comment> found = TextTools::comments(text);
    // Four openings but three closings: the unclosed one at the end yields nothing. A wrong count
    // has to end the test here, since the lines below index up to found[2].
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].text, QStringLiteral("první"));
    EXPECT_EQ(found[1].text, QStringLiteral("druhá"));
    // The line breaks next to the markers go, the one inside stays together with its indent.
    EXPECT_EQ(found[2].text, QStringLiteral("řádek\n  další"));
    EXPECT_NE(found[0].id, found[1].id);

    // Removing a comment's range removes the whole comment.
    EXPECT_EQ(QString(text).remove(found[0].range.location, found[0].range.length),
              QStringLiteral("Věta  a {>> druhá <<}.\n{>>\n  řádek\n  další\n<<} {>> bez konce"));
    EXPECT_TRUE(TextTools::comments(QStringLiteral("Nic tu není <<}")).isEmpty());
    EXPECT_TRUE(TextTools::comments(QStringLiteral("{>> nedopsaný")).isEmpty());
}

TEST(Comments, AuthorBeforeTheColon)
{
    using Parts = TextTools::Comment::Parts;
    // The two lengths sit on either side of the limit: 40 characters still pass as an author, 41
    // leave the whole text as the message.
    const QString fortyOne = QStringLiteral("A") + QString(40, QLatin1Char('b'));
    const QString forty = QStringLiteral("A") + QString(39, QLatin1Char('b'));
    // The first colon decides, so "čas: 12:30" survives in the message. A small first letter, a
    // digit, five words or nothing before the colon mean no author, and the text then stays whole,
    // colon included.
    const struct {
        QString text;
        Parts parts;
    } cases[] = {
        {QStringLiteral("Redakce: zkrátit"), {QStringLiteral("Redakce"), QStringLiteral("zkrátit")}},
        {QStringLiteral("  Korektor A. B. :\tvíce čárek "),
         {QStringLiteral("Korektor A. B."), QStringLiteral("více čárek")}},
        {QStringLiteral("Redakce-Sever: ano"), {QStringLiteral("Redakce-Sever"), QStringLiteral("ano")}},
        {QStringLiteral("Šárka Nováková: dobré"),
         {QStringLiteral("Šárka Nováková"), QStringLiteral("dobré")}},
        {QStringLiteral("Jan Novák: čas: 12:30"),
         {QStringLiteral("Jan Novák"), QStringLiteral("čas: 12:30")}},
        {forty + QStringLiteral(": x"), {forty, QStringLiteral("x")}},
        {QStringLiteral("viz: kapitola 2"), {std::nullopt, QStringLiteral("viz: kapitola 2")}},
        {QStringLiteral("12:30 sraz"), {std::nullopt, QStringLiteral("12:30 sraz")}},
        {QStringLiteral("Jedna Dvě Tři Čtyři Pět: ne"),
         {std::nullopt, QStringLiteral("Jedna Dvě Tři Čtyři Pět: ne")}},
        {fortyOne + QStringLiteral(": x"), {std::nullopt, fortyOne + QStringLiteral(": x")}},
        {QStringLiteral("Eva2: ne"), {std::nullopt, QStringLiteral("Eva2: ne")}},
        {QStringLiteral(": prázdný"), {std::nullopt, QStringLiteral(": prázdný")}},
        {QStringLiteral("bez dvojtečky"), {std::nullopt, QStringLiteral("bez dvojtečky")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::Comment::split(c.text), c.parts) << c.text.toStdString();
}

TEST(Comments, TheSplitOfAFoundComment)
{
    const auto found = TextTools::comments(QStringLiteral("x {>>  Redakce: zkrátit  <<}"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].text, QStringLiteral("Redakce: zkrátit"));
    EXPECT_EQ(TextTools::Comment::split(found[0].text).author, QStringLiteral("Redakce"));
}

TEST(Comments, Signature)
{
    Settings& settings = Settings::instance();
    settings.setValue(QStringLiteral("commentAuthor"), QStringLiteral("  Eva Nová "));
    EXPECT_EQ(TextTools::commentSignature(), QStringLiteral("Eva Nová"));

    settings.setValue(QStringLiteral("signComments"), false);
    EXPECT_EQ(TextTools::commentSignature(), std::nullopt);
    // Back to the default, or the checks below would get no signature because of this switch and
    // not because of the name.
    settings.remove(QStringLiteral("signComments"));

    // A name of only spaces counts as empty: the account's full name stands in.
    settings.setValue(QStringLiteral("commentAuthor"), QStringLiteral("   "));
    // The account name depends on the machine, so the test accepts either outcome.
    const QString account = TextTools::accountFullName();
    if (account.isEmpty())
        EXPECT_EQ(TextTools::commentSignature(), std::nullopt);
    else
        EXPECT_EQ(TextTools::commentSignature(), account);
    settings.remove(QStringLiteral("commentAuthor"));
}
