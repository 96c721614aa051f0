/*
 * Checks which interface language and locale TextTools picks, and what numbers, nouns, phrases and
 * dates look like in Czech, Slovak and English. The LanguageChoice tests pass the preferences or
 * the language and region as arguments. The Language tests go through the stored setting and the
 * replaced clock instead, both shared by the whole process, so the fixture sets them before each
 * test and puts them back after it. Within a test use() switches the language, and the next call
 * has to follow it at once.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

namespace {

// Pins the interface language through the user's choice in the settings and the clock to a
// Wednesday afternoon.
class Language : public ::testing::Test {
protected:
    void SetUp() override
    {
        use("cs");
        Clock::setNow(now);
    }
    void TearDown() override
    {
        // GoogleTest calls this even after a failed assertion, so neither the language nor the
        // stopped clock leaks into other tests.
        Settings::instance().remove(InterfaceLanguage::settingsKey());
        Clock::useSystemTime();
    }
    static void use(const char* language)
    {
        // The setting holds a list in order of preference, so even a single language is stored as
        // a list.
        Settings::instance().setValue(InterfaceLanguage::settingsKey(),
                                      QStringList{QString::fromLatin1(language)});
    }

    const QDateTime now{QDate(2026, 12, 16), QTime(15, 30)};
};

} // namespace

TEST(LanguageChoice, FirstPreferredLocalizationElseCzech)
{
    // The first preference in a supported language wins, not the first entry: German is passed
    // over and "en_US.UTF-8" gives English, its region and encoding ignored. Czech stands in when
    // nothing matches or the list is empty.
    const struct {
        QStringList preferred;
        const char* language;
    } cases[] = {
        {{QStringLiteral("sk-SK")}, "sk"},
        {{QStringLiteral("en-GB")}, "en"},
        {{QStringLiteral("de")}, "cs"},
        {{}, "cs"},
        {{QStringLiteral("de-DE"), QStringLiteral("en_US.UTF-8"), QStringLiteral("sk")}, "en"},
        {{QStringLiteral("cs-CZ"), QStringLiteral("en")}, "cs"},
        {{QStringLiteral("csb")}, "cs"},
        {{QStringLiteral("skr"), QStringLiteral("sk")}, "sk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::uiLanguage(c.preferred), QLatin1String(c.language))
            << c.preferred.join(',').toStdString();
}

TEST(LanguageChoice, LocaleFollowsLanguageAndRegion)
{
    // The region matters for English, where a missing one means the United States. Slovak and
    // Czech keep their own country: "cs" with the United Kingdom is still cs_CZ.
    EXPECT_EQ(TextTools::uiLocale(QStringLiteral("en"), QLocale::UnitedKingdom).name(),
              QStringLiteral("en_GB"));
    EXPECT_EQ(TextTools::uiLocale(QStringLiteral("en"), QLocale::UnitedStates).name(),
              QStringLiteral("en_US"));
    EXPECT_EQ(TextTools::uiLocale(QStringLiteral("en"), QLocale::AnyTerritory).name(),
              QStringLiteral("en_US"));
    EXPECT_EQ(TextTools::uiLocale(QStringLiteral("sk"), QLocale::Czechia).name(), QStringLiteral("sk_SK"));
    EXPECT_EQ(TextTools::uiLocale(QStringLiteral("cs"), QLocale::UnitedKingdom).name(),
              QStringLiteral("cs_CZ"));
    EXPECT_EQ(TextTools::cz().name(), QStringLiteral("cs_CZ"));
}

TEST_F(Language, TheInstalledLanguageDecidesTheLocale)
{
    use("sk");
    EXPECT_EQ(TextTools::uiLocale().name(), QStringLiteral("sk_SK"));
}

TEST_F(Language, NumbersAreGrouped)
{
    const QString separator = TextTools::cz().groupSeparator();
    // Checked on its own first, so that a change in Qt's locale data shows up here and not as a
    // puzzling failure of num() below.
    EXPECT_EQ(separator, QString(QChar(0x00A0)));
    EXPECT_EQ(TextTools::num(999), QStringLiteral("999"));
    EXPECT_EQ(TextTools::num(1234567),
              QStringLiteral("1") + separator + QStringLiteral("234") + separator + QStringLiteral("567"));
    use("en");
    EXPECT_EQ(TextTools::num(1234567), QStringLiteral("1,234,567"));
}

TEST_F(Language, PluralForms)
{
    // The counts stand for the plural classes: 1 is singular, 4 takes the Czech and Slovak form
    // for a few, 0 and 5 the one for many. 22 shows that the whole number decides and not its last
    // digit, and -1 is not a singular.
    const qint64 counts[] = {0, 1, 4, 5, 22, -1};
    const struct {
        const char* language;
        QString (*noun)(qint64);
        // One form for each of the counts above, in the same order; the loop reads both arrays by
        // one index, so they have to grow together.
        const char* forms[6];
    } cases[] = {
        {"cs", TextTools::words, {"slov", "slovo", "slova", "slov", "slov", "slov"}},
        {"sk", TextTools::words, {"slov", "slovo", "slová", "slov", "slov", "slov"}},
        {"en", TextTools::words, {"words", "word", "words", "words", "words", "words"}},
        {"cs", TextTools::sheets, {"listů", "list", "listy", "listů", "listů", "listů"}},
        {"sk", TextTools::sheets, {"listov", "list", "listy", "listov", "listov", "listov"}},
        {"cs", TextTools::days, {"dní", "den", "dny", "dní", "dní", "dní"}},
        {"sk", TextTools::days, {"dní", "deň", "dni", "dní", "dní", "dní"}},
        {"en", TextTools::days, {"days", "day", "days", "days", "days", "days"}},
        {"cs", TextTools::occurrences, {"výskytů", "výskyt", "výskyty", "výskytů", "výskytů", "výskytů"}},
        {"sk", TextTools::occurrences, {"výskytov", "výskyt", "výskyty", "výskytov", "výskytov", "výskytov"}},
        {"en",
         TextTools::occurrences,
         {"occurrences", "occurrence", "occurrences", "occurrences", "occurrences", "occurrences"}},
    };
    for (const auto& c : cases) {
        use(c.language);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.noun(counts[i]), QString::fromUtf8(c.forms[i])) << c.language << " " << counts[i];
    }
}

TEST_F(Language, InSheets)
{
    // Czech says "ve" before 3 but "v" before 1 and 5, while Slovak keeps "v" before 3. The noun's
    // case differs from the one in the plural table, so those forms cannot be reused.
    EXPECT_EQ(TextTools::inSheets(3), QStringLiteral("ve 3 listech"));
    EXPECT_EQ(TextTools::inSheets(1), QStringLiteral("v 1 listu"));
    EXPECT_EQ(TextTools::inSheets(5), QStringLiteral("v 5 listech"));
    use("sk");
    EXPECT_EQ(TextTools::inSheets(1), QStringLiteral("v 1 liste"));
    EXPECT_EQ(TextTools::inSheets(3), QStringLiteral("v 3 listoch"));
    use("en");
    EXPECT_EQ(TextTools::inSheets(1), QStringLiteral("in 1 sheet"));
    // The number inside the phrase is grouped too.
    EXPECT_EQ(TextTools::inSheets(2000), QStringLiteral("in 2,000 sheets"));
}

TEST_F(Language, RelativeDates)
{
    // Calendar days count, not hours: 23:59 is still today although the clock stands at 15:30.
    // Three days before Wednesday the 16th gives Sunday and six give Thursday, while eight days
    // back needs the full date. Tomorrow gets a bare weekday as well, the same word as six days
    // ago.
    const QDate today = now.date();
    const struct {
        QDateTime date;
        const char* text;
    } cases[] = {
        {QDateTime(today, QTime(14, 5)), "Dnes 14:05"},
        {QDateTime(today, QTime(23, 59)), "Dnes 23:59"},
        {QDateTime(today.addDays(-1), QTime(9, 30)), "Včera 9:30"},
        {QDateTime(today.addDays(-3), QTime(12, 0)), "neděle"},
        {QDateTime(today.addDays(-6), QTime(12, 0)), "čtvrtek"},
        {QDateTime(today.addDays(-8), QTime(12, 0)), "8. 12. 2026"},
        {QDateTime(today.addDays(1), QTime(8, 0)), "čtvrtek"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTools::relativeDate(c.date), QString::fromUtf8(c.text)) << c.text;

    use("en");
    EXPECT_EQ(TextTools::relativeDate(QDateTime(today.addDays(-3), QTime(12, 0))), QStringLiteral("Sunday"));
    EXPECT_EQ(TextTools::relativeDate(QDateTime(today.addDays(-30), QTime(12, 0))),
              QStringLiteral("11/16/2026"));
}

TEST_F(Language, WeekdayHeadsStartOnMonday)
{
    EXPECT_EQ(
        TextTools::weekdaysFromMonday(),
        (QStringList{QStringLiteral("Po"), QStringLiteral("Út"), QStringLiteral("St"), QStringLiteral("Čt"),
                     QStringLiteral("Pá"), QStringLiteral("So"), QStringLiteral("Ne")}));
    // English keeps Monday first as well, although the week of the en_US locale starts on Sunday.
    use("en");
    EXPECT_EQ(
        TextTools::weekdaysFromMonday(),
        (QStringList{QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"), QStringLiteral("Th"),
                     QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("Su")}));
}
