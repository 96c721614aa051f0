/*
 * Checks the journal's rules apart from any widget: how a date is read from a title, how a title
 * is written for a date, and how dated sheets become entries, streaks and memories. Titles and
 * dates form a round trip, because an entry is found again by the date in its title and not by a
 * stored field. Creating an entry therefore first looks for one of that day and writes a new sheet
 * only if there is none. Language and prompt settings live in a process-wide object, so tests that
 * change them affect later ones unless they are put back.
 */
#include "GoalsFixture.h"

#include "goals/Journal.h"
#include "platform/FileDates.h"

namespace {

class JournalTest : public GoalsFixture {
protected:
    void TearDown() override
    {
        // One test turns prompts off. Left in place, that setting would make later tests create
        // entries without the prompt line.
        Settings::instance().remove(QStringLiteral("journalPrompts"));
        GoalsFixture::TearDown();
    }
    void language(const QString& code)
    {
        Settings::instance().setValue(QStringLiteral("AppleLanguages"), QStringList{code});
    }
    LibrarySheet* dated(const QString& relPath, const QString& title)
    {
        return addSheet(relPath, QStringLiteral("# ") + title + QStringLiteral("\n\ntext"));
    }
};

TEST_F(JournalTest, DatesAreReadFromTitlesInEveryForm)
{
    // QDate() stands for no date. An ISO date is tried before a written one, an English date
    // counts only at the start of the title, and Czech and Slovak dates may stand anywhere, in
    // either case and without a space after the day's dot. A file name such as 2026-01-05.md is
    // read too.
    const QList<std::pair<QString, QDate>> cases = {
        {"Výlet 3. května 2025 do hor", QDate(2025, 5, 3)},
        {"Schůzka 2025-03-01, 3. května 2025", QDate(2025, 3, 1)},
        {"2026-13-40", QDate()},
        {"2026-13-40 a 3. května 2025", QDate()}, // a malformed ISO date ends the search
        {"Monday, January 5, 2026", QDate(2026, 1, 5)},
        {"Poznámky: Monday, January 5, 2026", QDate()},
        {"Pondelok 5. januára 2026", QDate(2026, 1, 5)},
        {"Pondělí 5. ledna 2026", QDate(2026, 1, 5)},
        {"5.ledna 2026", QDate(2026, 1, 5)},
        {"Sobota 31. února 2025", QDate()}, // no such day: no entry, not 3 March
        {"0. ledna 2025", QDate()},
        {"Porada 12. Května 2024", QDate(2024, 5, 12)},
        {"Nákupní seznam", QDate()},
        {"2026-01-05.md", QDate(2026, 1, 5)},
    };
    for (const auto& [title, expected] : cases) {
        SCOPED_TRACE(title.toStdString());
        const std::optional<QDate> read = Journal::date(title);
        // A missing date becomes QDate(), so both outcomes compare with one table column.
        EXPECT_EQ(read.value_or(QDate()), expected);
    }
}

TEST_F(JournalTest, TitlesOfEveryDayReadBackInEachLanguage)
{
    EXPECT_EQ(Journal::title(QDate(2026, 1, 5), "cs"), QStringLiteral("Pondělí 5. ledna 2026"));
    EXPECT_EQ(Journal::title(QDate(2026, 1, 5), "sk"), QStringLiteral("Pondelok 5. januára 2026"));
    EXPECT_EQ(Journal::title(QDate(2026, 1, 5), "en"), QStringLiteral("Monday, January 5, 2026"));
    for (const char* code : {"cs", "sk", "en"}) {
        // The range has 366 + 365 + 365 = 1096 days with a leap day among them, so every weekday
        // and month name is read back in each language.
        for (QDate day(2024, 1, 1); day <= QDate(2026, 12, 31); day = day.addDays(1)) {
            const QString title = Journal::title(day, QString::fromLatin1(code));
            // Stops at the first mismatch; a wrong month name would otherwise fail on every day of
            // that month.
            ASSERT_EQ(Journal::date(title).value_or(QDate()), day) << code << " " << title.toStdString();
        }
    }
}

TEST_F(JournalTest, PromptsFollowTheDayOfTheYear)
{
    EXPECT_EQ(Journal::prompt(QDate(2025, 1, 1)), QStringLiteral("Za co jste dnes vděční?"));
    EXPECT_EQ(Journal::prompt(QDate(2025, 1, 15)), QStringLiteral("Co vás dnes překvapilo?"));
    // 31 December is day 365 in 2025 but day 366 in the leap year 2024, so the same date brings
    // different prompts.
    EXPECT_EQ(Journal::prompt(QDate(2025, 12, 31)), QStringLiteral("Jaká věta vám dnes utkvěla v hlavě?"));
    EXPECT_EQ(Journal::prompt(QDate(2024, 12, 31)), QStringLiteral("Co vás dnes rozesmálo?"));
}

TEST_F(JournalTest, EntriesAreDatedSheetsOfTheJournalOnePerDay)
{
    // A sub-group of the journal counts, and the date may stand in the middle of a title.
    LibrarySheet* trip = dated("Deník/Cestování/Výlet.md", "Výlet 3. května 2025 do hor");
    LibrarySheet* first = dated("Deník/a.md", "Pondělí 5. ledna 2026");
    // A second sheet for 5 January. The day keeps the first one.
    dated("Deník/b.md", "Další 2026-01-05");
    // This group's name begins with the journal's name but is a different group, so a bare prefix
    // comparison would wrongly let it in.
    dated("Deníky/c.md", "Úterý 6. ledna 2026");
    LibrarySheet* trashed = dated(".Koš/d.md", "Středa 7. ledna 2026");
    trashed->setTrashed(true);
    // The title has no date, so the one in the file name is used.
    LibrarySheet* byName = dated("Deník/2026-01-08.md", "Bez data");
    dated("Deník/poznámky.md", "Nákupy");

    const QMap<QString, LibrarySheet*> entries = Journal::entries(library());
    EXPECT_EQ(entries.keys(), (QStringList{"2025-05-03", "2026-01-05", "2026-01-08"}));
    EXPECT_EQ(entries.value("2025-05-03"), trip);
    EXPECT_EQ(entries.value("2026-01-05"), first);
    EXPECT_EQ(entries.value("2026-01-08"), byName);
    EXPECT_EQ(Journal::entry(library(), QDate(2026, 1, 5)), first);
    EXPECT_FALSE(Journal::entry(library(), QDate(2026, 1, 6)));
}

TEST_F(JournalTest, StreaksAndEarlierYears)
{
    at(QDate(2028, 2, 29), QTime(12, 0));
    const QDate today = local.date();
    struct Case {
        QList<int> daysAgo;
        qint64 streak;
    };
    // An empty today leaves the streak of the days before it intact, so {1, 2} gives 2. A missing
    // yesterday ends it: {2} gives 0 and {0, 2} gives 1.
    for (const Case& c : QList<Case>{{{0, 1, 2}, 3}, {{1, 2}, 2}, {{2}, 0}, {{}, 0}, {{0, 2}, 1}}) {
        QList<LibrarySheet*> sheets;
        for (int ago : c.daysAgo)
            sheets << dated("Deník/" + QString::number(ago) + ".md",
                            WritingStats::dayKey(today.addDays(-ago)));
        EXPECT_EQ(Journal::streak(library(), today), c.streak) << c.daysAgo.size();
        // Trashed sheets are not entries, so each case starts from an empty journal.
        for (LibrarySheet* sheet : sheets)
            sheet->setTrashed(true);
    }

    LibrarySheet* leap = dated("Deník/2024.md", "2024-02-29");
    LibrarySheet* older = dated("Deník/2020.md", "2020-02-29");
    // Matching needs the same day and month, so 28 February is not taken for the 29th in a common
    // year. Today's own entry and the one from 2032 are left out as not earlier.
    dated("Deník/2027.md", "2027-02-28");
    dated("Deník/next.md", "2032-02-29");
    dated("Deník/today.md", "2028-02-29");
    const QList<Journal::Earlier> earlier = Journal::onThisDay(library(), today);
    ASSERT_EQ(earlier.size(), 2);
    // The nearest year comes first: 2028 - 2024 = 4, then 8.
    EXPECT_EQ(earlier[0].years, 4);
    EXPECT_EQ(earlier[0].sheet, leap);
    EXPECT_EQ(earlier[1].years, 8);
    EXPECT_EQ(earlier[1].sheet, older);
}

TEST_F(JournalTest, CreatingWritesTheTitleAndPromptOnceAndDatesPastEntries)
{
    at(QDate(2025, 1, 15), QTime(9, 30));
    LibrarySheet* today = Journal::entryOrCreate(library(), local);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->content(),
              QStringLiteral("# Středa 15. ledna 2025\n\n{>>Co vás dnes překvapilo?<<}\n\n"));
    EXPECT_EQ(today->relPath(), QStringLiteral("Deník/Středa 15. ledna 2025.md"));
    EXPECT_EQ(today->createdAt(), local);
    // An hour later it is still the same day, so the existing sheet comes back and no second one
    // is written.
    EXPECT_EQ(Journal::entryOrCreate(library(), local.addSecs(3600)), today);

    Settings::instance().setValue(QStringLiteral("journalPrompts"), false);
    const QDateTime past(QDate(2025, 1, 10), QTime(0, 0));
    LibrarySheet* earlier = Journal::entryOrCreate(library(), past);
    ASSERT_TRUE(earlier);
    // With prompts off, the title and one blank line remain.
    EXPECT_EQ(earlier->content(), QStringLiteral("# Pátek 10. ledna 2025\n\n"));
    EXPECT_EQ(earlier->createdAt(), past);
    // The past date is set on the file itself as well as on the sheet.
    EXPECT_EQ(FileDates::created(library().url(earlier->relPath())), past);
}

TEST_F(JournalTest, ALockedJournalWithoutTheKeyCreatesNothingAndSaysWhy)
{
    // The group is marked locked but no lock was ever set up, so there is no key to encrypt a new
    // entry with.
    library().changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Deník")}; });
    EXPECT_FALSE(Journal::entryOrCreate(library(), local));
    EXPECT_EQ(library().errorMessage(),
              QStringLiteral("Skupina „Deník“ je zamčená. Nejdřív odemkněte zamčené listy."));
}

TEST_F(JournalTest, TheEntryCountWordAgreesInEachLanguage)
{
    // Czech and Slovak use one form for 1, another for 2 to 4, and a third for 0 and for 5
    // upwards. English has just two, and 0 takes the plural.
    const QList<std::tuple<const char*, qint64, const char*>> cases = {
        {"cs", 0, "zápisů"},  {"cs", 1, "zápis"},  {"cs", 3, "zápisy"},  {"cs", 5, "zápisů"},
        {"sk", 0, "zápisov"}, {"sk", 2, "zápisy"}, {"en", 0, "entries"}, {"en", 1, "entry"},
    };
    for (const auto& [code, count, word] : cases) {
        language(QString::fromLatin1(code));
        EXPECT_EQ(Journal::entriesWord(count), QString::fromUtf8(word)) << code << count;
    }
}

} // namespace
