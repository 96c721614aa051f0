#include "review/DocxReview.h"

#include <gtest/gtest.h>

namespace {

DocxReview review(const QString& original, const QString& accepted,
                  const QList<DocxReview::Comment>& comments = {})
{
    DocxReview r;
    r.original = original;
    r.accepted = accepted;
    r.comments = comments;
    return r;
}

} // namespace

TEST(DocxReviewApply, ChangesAndCommentsLandOnTheMarkdown)
{
    struct Case {
        const char* name;
        QString markdown;
        DocxReview review;
        QString expected;
    };
    const QString marked =
        QStringLiteral("# Nadpis\n\nText s **tučným** a *kurzívou* a [odkazem](https://a.cz) zde.\n");
    const QString plain = QStringLiteral("Nadpis\n\nText s tučným a kurzívou a odkazem zde.");
    const QList<Case> cases = {
        {"untouched words keep their heading, bold, italic and link", marked,
         review(plain, QStringLiteral("Nadpis\n\nText s silným a kurzívou a odkazem tady.")),
         "# Nadpis\n\nText s **silným** a *kurzívou* a [odkazem](https://a.cz) tady.\n"},
        {"a comment lands right after the commented words", "Jedna **dva** tři.",
         review("Jedna dva tři.", "Jedna dva tři.", {{"Eva", "pozor", 9}}),
         "Jedna **dva{>>Eva: pozor<<}** tři."},
        // The comment's end falls in text the sheet does not have: it goes to the end of the
        // matching text before it.
        {"a comment between matching stretches", "Alfa X beta",
         review("Alfa YYY beta", "Alfa YYY beta", {{"", "proč", 7}}), "Alfa {>>proč<<}X beta"},
        {"comments at one place keep the review's order", "Konec.",
         review("Konec.", "Konec.", {{"B", "druhý", 6}, {"A", "první", 6}}),
         "Konec.{>>B: druhý<<}{>>A: první<<}"},
        {"a change starting where a comment ends comes after the whole comment", "Jedna dva tři",
         review("Jedna dva tři", "Jedna dva čtyři", {{"Eva", "číslo", 10}}),
         "Jedna dva {>>Eva: číslo<<}čtyři"},
        {"a comment on words the reviewer changed follows the change", "aaa bbb ccc",
         review("aaa bbb ccc", "aaa XXX ccc", {{"", "lepší", 5}}), "aaa XXX{>>lepší<<} ccc"},
        // Brackets in a reviewer's words must not end the inline comment early or open one.
        {"comment brackets are neutralised", "Věta.",
         review("Věta.", "Věta.", {{"A {>> B", "x <<} y {>> z", 5}}), "Věta.{>>A { >> B: x << } y { >> z<<}"},
        // The Word copy turned the sheet's own comment into a Word comment; it is there already.
        {"the sheet's own comment comes back once", "Text{>>Eva: pozn<<} dál{>>bez jména<<}.",
         review("Text dál.", "Text dál.", {{"Eva", "pozn", 4}, {"Jan Kos", "bez jména", 8}}),
         "Text{>>Eva: pozn<<} dál{>>bez jména<<}."},
        // The Word copy of a sheet in revision mode carries the sheet's own pending changes
        // ("Starý" → "Nový", "velké" added): the sheet has them already.
        {"the sheet's own pending changes are not applied twice",
         "Tam byl nový dům u [velké řeky](https://r.cz).",
         review("Tam byl starý dům u řeky.", "Tam byl nový domek u velké řeky."),
         "Tam byl nový domek u [velké řeky](https://r.cz)."},
        // The Word copy's typography binds "v" to the next word; the sheet has a plain space.
        {"a deletion across a no-break space of the Word copy", "Šel v lese domů.",
         review(QStringLiteral("Šel v\u00A0lese domů."), "Šel domů."), "Šel domů."},
        {"a review of an empty document adds its text at the end", "Můj text.", review("", "Nový odstavec."),
         "Můj text.Nový odstavec."},
        {"insertion into an empty sheet", "", review("", "Ahoj"), "Ahoj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.review.apply(c.markdown), c.expected);
    }
}

// Where the Word text differs from the sheet beyond its tracked changes, two changes can map
// onto one Markdown range: it is replaced once, by both new texts in order.
TEST(DocxReviewApply, OverlappingChangesReplaceTheirUnionOnce)
{
    // "B mm C" stands where the sheet now has "AAA"; both changes map onto it.
    EXPECT_EQ(review("x B mm C y", "x B2 mm C2 y").apply("x AAA y"), "x B2C2 y");
}

TEST(DocxReviewApply, MatchedShareTellsAReviewOfAnotherSheet)
{
    const DocxReview r = review("Příliš žluťoučký kůň úpěl ďábelské ódy.", "x");
    EXPECT_DOUBLE_EQ(r.matchedShare("Příliš **žluťoučký** kůň úpěl ďábelské ódy."), 1.0);
    EXPECT_LT(r.matchedShare("Úplně jiný list o něčem dalším."), 0.3);
    EXPECT_DOUBLE_EQ(review("", "").matchedShare("cokoli"), 1.0);
}
