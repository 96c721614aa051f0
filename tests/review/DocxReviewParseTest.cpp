/*
 * Checks DocxReview::parse on XML built in memory, with no package around it. Small helpers make
 * runs, paragraphs, changes and comments; the tests join them into a body, wrap it with
 * ReviewFiles and compare the texts, counts, authors and comment positions. The main document and
 * the comments part are separate arguments, tied together by comment ids alone. Unlike read, parse
 * gives back a review and no error, so broken input shows up as missing content.
 */
#include "ReviewFiles.h"

#include "review/DocxReview.h"

using ReviewFiles::comments;
using ReviewFiles::document;

namespace {

// The text goes into the XML as it is, so it must not hold characters such as "&" or "<" unless
// markup is meant.
QString run(const QString& text)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text);
}

QString p(const QString& inner)
{
    return QStringLiteral("<w:p>") + inner + QStringLiteral("</w:p>");
}

// Takes finished XML, so that runs or further changes can be nested inside. Both values go in
// through one arg call, which leaves a "%1" within them alone.
QString ins(const QString& author, const QString& inner)
{
    return QStringLiteral("<w:ins w:id=\"1\" w:author=\"%1\">%2</w:ins>").arg(author, inner);
}

// Takes plain text, unlike the insertion, because deleted text stands in an element of its own,
// "w:delText".
QString del(const QString& author, const QString& text)
{
    return QStringLiteral("<w:del w:id=\"2\" w:author=\"%1\"><w:r><w:delText xml:space=\"preserve\">%2"
                          "</w:delText></w:r></w:del>")
        .arg(author, text);
}

QString comment(const QString& id, const QString& author, const QString& paragraphs)
{
    return QStringLiteral("<w:comment w:id=\"%1\" w:author=\"%2\">%3</w:comment>")
        .arg(id, author, paragraphs);
}

} // namespace

TEST(DocxReviewParse, TheTwoTextsCountsAndAuthorsOfTrackedChanges)
{
    struct Case {
        const char* name;
        QString body;
        QString original;
        QString accepted;
        int insertions;
        int deletions;
        QStringList authors;
    };
    // Each body is read into two texts at once: unchanged runs go to both, deletions to the
    // original and insertions to the accepted text. The first case thus gives "Ahoj " + "starý " +
    // "světe" and "Ahoj " + "nový " + "světe". The nested case has two insertion elements around a
    // single "B", so it counts two but adds the letter once; its deletion holds an ordinary "w:t",
    // which is still deleted text.
    const QList<Case> cases = {
        {"an insertion and a deletion",
         p(run("Ahoj ") + ins("Eva Malá", run("nový ")) + del("Eva Malá", "starý ") + run("světe")),
         "Ahoj starý světe",
         "Ahoj nový světe",
         1,
         1,
         {"Eva Malá"}},
        // A move is a deletion where the text was and an insertion where it went.
        {"a tracked move",
         p("<w:moveFrom w:id=\"3\" w:author=\"Jan\">" + run("první ") + "</w:moveFrom>" + run("druhá") +
           "<w:moveTo w:id=\"4\" w:author=\"Jan\">" + run(" první") + "</w:moveTo>"),
         "první druhá",
         "druhá první",
         1,
         1,
         {"Jan"}},
        {"nested insertions count one each; a missing or empty author adds none",
         p(run("A") + ins("Ota", "<w:ins w:id=\"5\" w:author=\"\">" + run("B") + "</w:ins>") +
           "<w:del w:id=\"6\">" + run("C") + "</w:del>"),
         "AC",
         "AB",
         2,
         1,
         {"Ota"}},
        // Leading paragraphs of spaces, tabs and breaks are trimmed; an empty paragraph adds
        // nothing; a paragraph of deleted text still ends with a blank line in both texts.
        {"paragraphs, tabs and breaks",
         p(run("  ")) + p("<w:r><w:tab/><w:t>A</w:t><w:br/><w:t>B</w:t></w:r>") + p("") + p(del("", "pryč")) +
             p(run("C")),
         "A\nB\n\npryč\n\nC",
         "A\nB\n\n\n\nC",
         0,
         1,
         {}},
        {"table cells are paragraphs",
         "<w:tbl><w:tr><w:tc>" + p(run("Chléb")) + "</w:tc><w:tc>" +
             p(del("Eva", "35") + ins("Eva", run("40"))) + "</w:tc></w:tr></w:tbl>",
         "Chléb\n\n35",
         "Chléb\n\n40",
         1,
         1,
         {"Eva"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No comments part at all is a normal input and gives an empty list.
        const DocxReview review = DocxReview::parse(document(c.body), std::nullopt);
        EXPECT_EQ(review.original, c.original);
        EXPECT_EQ(review.accepted, c.accepted);
        EXPECT_EQ(review.insertions, c.insertions);
        EXPECT_EQ(review.deletions, c.deletions);
        EXPECT_EQ(review.authors, c.authors);
        EXPECT_TRUE(review.comments.isEmpty());
    }
}

TEST(DocxReviewParse, CommentsAreAnchoredWhereTheirRangeEndsInTheOriginalText)
{
    // In the original "Jedna" ends at 5, " dva" at 9 and " tři" at 13, deleted text included.
    // Comment 7 has its range end at 5 and its reference at 13; comment 8 has a reference alone,
    // which anchors it at 13.
    const QString body =
        p(run(" ")) + // trimmed: every position moves back by one
        p(run("Jedna") + "<w:commentRangeEnd w:id=\"7\"/>" + del("Eva", " dva") + run(" tři") +
          "<w:r><w:commentReference w:id=\"7\"/></w:r><w:r><w:commentReference w:id=\"8\"/></w:r>" +
          "<w:commentRangeEnd w:id=\"9\"/><w:commentRangeEnd w:id=\"10\"/>") +
        // After white space that the trimming takes off: it ends where the text ends.
        p(run("  \t") + "<w:commentRangeEnd w:id=\"12\"/>");
    // Ids are matched with the anchors in the body. Comment 13 has none there, so it drops out
    // just as 11 does.
    const QByteArray part = comments(
        // Reference after the range end: the first anchor wins.
        comment("7", "Petr Novák", p(run("Zkrátit.")) + p(run("A ještě."))) +
        comment("8", "", p(run("Bez autora"))) +
        comment("9", "Tichá", p(run("   "))) + // blank: dropped, its author still listed
        comment("10", "Jana", p(run("Pozor"))) +
        comment("11", "Nikdo", p(run("Nic nekotví"))) + // not anchored: dropped, author listed
        comment("12", "Jana", p(run("Stejné místo"))) + comment("13", "Jana", p(run("Na konci"))));
    const DocxReview review = DocxReview::parse(document(body), part);
    EXPECT_EQ(review.original, "Jedna dva tři");
    EXPECT_EQ(review.accepted, "Jedna tři");
    // Positions may lie past the end of the accepted text, which has 9 characters here, because
    // they count in the original. Comments at the same place keep their order.
    const QList<DocxReview::Comment> expected = {
        {"Petr Novák", "Zkrátit. A ještě.", 5},
        {"", "Bez autora", 13},
        {"Jana", "Pozor", 13},
        {"Jana", "Stejné místo", 13},
    };
    EXPECT_EQ(review.comments, expected);
    // The authors of changes and of comments form one sorted list without repeats or empty names.
    EXPECT_EQ(review.authors, (QStringList{"Eva", "Jana", "Nikdo", "Petr Novák", "Tichá"}));
}

TEST(DocxReviewParse, BrokenXmlKeepsWhatWasReadAndADtdEndsTheReading)
{
    // The last 60 bytes reach back into the start tag of the text "konec". The insertion around it
    // has been opened by then and is counted, but its word is lost. The comments part breaks off
    // inside its first tag and yields nothing.
    QByteArray truncated = document(p(run("Začátek")) + p(ins("Eva", run("konec"))));
    truncated.chop(60);
    const DocxReview cut = DocxReview::parse(truncated, comments("<w:comment w:id=\"1\""));
    EXPECT_TRUE(cut.original.startsWith("Začátek"));
    EXPECT_EQ(cut.insertions, 1);
    EXPECT_TRUE(cut.comments.isEmpty());

    // Entities declared in a DTD are how an XML file is made to swell; Word never writes one.
    const QByteArray withDtd =
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaaaaaa\">]>"
        "<w:document><w:body><w:p><w:r><w:t>&a;</w:t></w:r></w:p></w:body></w:document>";
    // The reading stops at the declaration, so the entity is never expanded and no text follows.
    const DocxReview refused = DocxReview::parse(withDtd, std::nullopt);
    EXPECT_EQ(refused.original, "");
}
