#include "platform/LocalizedOrder.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The process runs under a plain C locale, as a program started with LANG=C.UTF-8 does.
class LocalizedOrderTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { LocalizedOrder::useLanguage(QStringLiteral("cs")); }

    static QStringList sorted(QStringList names)
    {
        LocalizedOrder::sort(names);
        return names;
    }
};

TEST_F(LocalizedOrderTest, NamesSortByTheInterfaceLanguageWhateverTheProcessLocale)
{
    const QStringList names{"Kapitola 10", "Hrad", "chata", "Kapitola 2", "Chata", "Čaj", "Cesta"};
    struct Case {
        const char* language;
        QStringList expected;
    };
    const Case cases[] = {
        // "ch" is a letter of its own after "h"; "č" follows "c".
        {"cs", {"Cesta", "Čaj", "Hrad", "Chata", "chata", "Kapitola 2", "Kapitola 10"}},
        {"sk", {"Cesta", "Čaj", "Hrad", "Chata", "chata", "Kapitola 2", "Kapitola 10"}},
        {"en", {"Čaj", "Cesta", "Chata", "chata", "Hrad", "Kapitola 2", "Kapitola 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizedOrder::useLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(sorted(names), c.expected);
    }
}

TEST_F(LocalizedOrderTest, CzechIsTheOrderUntilTheProgramChoosesALanguage)
{
    EXPECT_TRUE(LocalizedOrder::less(QStringLiteral("Kapitola 2"), QStringLiteral("Kapitola 10")));
    EXPECT_TRUE(LocalizedOrder::less(QStringLiteral("Hrad"), QStringLiteral("Chata")));
}

} // namespace
