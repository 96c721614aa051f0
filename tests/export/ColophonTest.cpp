/*
 * Checks the imprint page of a book: the lines built from its fields, their wording in Czech,
 * Slovak and English, the ISBN check digits, and the way the record is stored and read as JSON.
 * Lines are compared as whole lists, so a missing, extra or reordered line fails. The storage test
 * sets the shared clock for a moment and hands it back before going on, and it removes what it
 * saved under the group's path.
 */
#include "export/Colophon.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

TEST(Colophon, LinesInTheirOrderAndWording)
{
    // The year is fixed at 2024 and the edition is left at its default, which the expected lines
    // show as the first.
    const auto colophon = [](const char* holder, const char* note, const char* publisher, const char* place,
                             const char* isbn) {
        Colophon c;
        c.holder = QString::fromUtf8(holder);
        c.year = 2024;
        c.note = QString::fromUtf8(note);
        c.publisher = QString::fromUtf8(publisher);
        c.place = QString::fromUtf8(place);
        c.isbn = QString::fromUtf8(isbn);
        return c;
    };
    const struct {
        const char* name;
        Colophon colophon;
        const char* author;
        QStringList lines;
    } cases[] = {
        {"everything",
         colophon("Jana Nová", "Obálka: Petr\n\n  \nSazba: Eva", " Argo ", " Praha ", " 978-80 "),
         "Autor",
         {"© Jana Nová, 2024", "Obálka: Petr", "Sazba: Eva", "Vydal(o) Argo, Praha 2024", "1. vydání",
          "ISBN 978-80"}},
        {"blank holder takes the author",
         colophon("   ", "", "", "", ""),
         "Božena",
         {"© Božena, 2024", "1. vydání"}},
        {"no name, no copyright line", colophon("", "", "", "", ""), "", {"1. vydání"}},
        {"publisher with a blank place",
         colophon("", "", "Host", "  ", ""),
         "",
         {"Vydal(o) Host 2024", "1. vydání"}},
        {"note first without a name", colophon("", "Poznámka", "", "", ""), "", {"Poznámka", "1. vydání"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.colophon.lines(QString::fromUtf8(c.author), "cs"), c.lines);
    }
    Colophon third = colophon("", "", "", "", "");
    third.edition = 3;
    EXPECT_EQ(third.lines("", "cs"), QStringList{"3. vydání"});
    EXPECT_EQ(
        Exporter::colophonHTML(colophon("A & <B>", "", "", "", ""), "", "cs"),
        "<section class=\"colophon newpage\"><p>© A &amp; &lt;B&gt;, 2024</p><p>1. vydání</p></section>");
}

TEST(Colophon, WordsAreTheBooksLanguage)
{
    Colophon colophon;
    colophon.year = 2026;
    colophon.publisher = QStringLiteral("Harbour Press");
    colophon.place = QStringLiteral("Bristol");
    // English ordinals turn on the last digit except in the teens: 2 gives 2nd, but 12 gives 12th,
    // and 21 goes back to 21st.
    const struct {
        const char* language;
        int edition;
        QStringList lines;
    } cases[] = {
        {"cs", 1, {"© Ann Lee, 2026", "Vydal(o) Harbour Press, Bristol 2026", "1. vydání"}},
        {"sk", 1, {"© Ann Lee, 2026", "Vydal(o) Harbour Press, Bristol 2026", "1. vydanie"}},
        {"en", 1, {"© Ann Lee, 2026", "Published by Harbour Press, Bristol 2026", "1st edition"}},
        {"en", 2, {"© Ann Lee, 2026", "Published by Harbour Press, Bristol 2026", "2nd edition"}},
        {"en", 3, {"© Ann Lee, 2026", "Published by Harbour Press, Bristol 2026", "3rd edition"}},
        {"en", 12, {"© Ann Lee, 2026", "Published by Harbour Press, Bristol 2026", "12th edition"}},
        {"en", 21, {"© Ann Lee, 2026", "Published by Harbour Press, Bristol 2026", "21st edition"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.edition));
        colophon.edition = c.edition;
        EXPECT_EQ(colophon.lines(QStringLiteral("Ann Lee"), QString::fromLatin1(c.language)), c.lines);
    }
}

TEST(Colophon, IsbnCheckDigits)
{
    // An ISBN-13 weighs its digits 1 and 3 in turn and must sum to a multiple of 10:
    // 978-80-7203-717 gives 131, so 9 completes 140 and 8 does not. An ISBN-10 weighs them 10 down
    // to 1 and needs a multiple of 11: 80-7203-717 gives 210, so X, worth ten, completes 220.
    const struct {
        const char* isbn;
        bool valid;
    } cases[] = {
        {"978-80-7203-717-9", true},
        {"978-80-7203-717-8", false},
        {"ISBN 978-80-7203-717-9", true},
        {"80-7203-717-X", true},
        {"80-7203-717-5", false},
        {"0-8044-2957-X", true},
        {"0-8044-2957-x", true},
        {"0-306-40615-2", true},
        {"0-306-40615-3", false},
        {"X-306-40615-2", false},
        {"978-80-7203-71X-9", false},
        {"12345", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Colophon::isValidISBN(QString::fromUtf8(c.isbn)), c.valid) << c.isbn;
}

TEST(Colophon, StoredPerGroupAsJsonWithEveryKey)
{
    // make() takes the year from the clock, so a date in 2031 tells it apart from a year fixed in
    // code.
    Clock::setNow(QDateTime(QDate(2031, 6, 1), QTime(12, 0)));
    Colophon colophon = Colophon::make();
    Clock::useSystemTime();
    EXPECT_EQ(colophon.year, 2031);
    EXPECT_EQ(colophon.edition, 1);
    colophon.isbn = "978-80-7203-717-9";
    Colophon::save(colophon, "Román/Díl 1");
    EXPECT_EQ(Colophon::load("Román/Díl 1"), colophon);
    // The parent group does not pick up the colophon stored for the group below it.
    EXPECT_FALSE(Colophon::load("Román"));
    Colophon::save(std::nullopt, "Román/Díl 1");
    EXPECT_FALSE(Colophon::load("Román/Díl 1"));

    EXPECT_FALSE(
        Colophon::fromJson(R"({"holder":"","year":2024,"publisher":"","place":"","edition":1,"isbn":""})"));
    // Empty values and an unknown key are accepted; the JSON above fails because its note key is
    // absent.
    EXPECT_TRUE(Colophon::fromJson(
        R"({"holder":"","year":2024,"publisher":"","place":"","edition":1,"isbn":"","note":"","extra":1})"));

    // A cover path may be missing or null with the same result, while a missing subjects key
    // rejects the whole record.
    EXPECT_EQ(EbookMeta::fromJson(R"({"description":"D","subjects":"a"})")->coverPath, std::nullopt);
    EXPECT_EQ(EbookMeta::fromJson(R"({"coverPath":null,"description":"D","subjects":"a"})")->coverPath,
              std::nullopt);
    EXPECT_FALSE(EbookMeta::fromJson(R"({"description":"D"})"));
    // The JSON round trip keeps the subjects string as typed; splitting at commas, trimming and
    // dropping empty entries happen in subjectList().
    const EbookMeta meta{QString("/a/b.jpg"), "D", " román ,, historie,  , Praha "};
    EXPECT_EQ(EbookMeta::fromJson(meta.toJson()), meta);
    EXPECT_EQ(meta.subjectList(), (QStringList{"román", "historie", "Praha"}));
    EXPECT_TRUE(EbookMeta{}.subjectList().isEmpty());
}
