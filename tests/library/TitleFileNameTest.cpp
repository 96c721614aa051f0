#include "library/TitleFileName.h"

#include <gtest/gtest.h>

TEST(TitleFileName, FollowsTheTitleKeepingPrefixesAndCollisionNumbers)
{
    struct Case {
        const char* title;
        const char* base;
        const char* target; // nullptr: the file keeps its name
    };
    const Case cases[] = {
        {"Začátek", "01 Úvod", "01 Začátek"},
        {"01 Začátek", "01 Úvod", "01 Začátek"},
        {"Začátek", "01 Začátek", nullptr},
        {"Druhá", "2. První", "2. Druhá"},
        {"Druhá", "10_První", "10_Druhá"},
        {"Nová", "12345 Stará", "Nová"},
        {"Kapitola", "Kapitola 2", nullptr},
        {"Kapitola", "Kapitola -3", nullptr},
        {"Kapitola", "Kapitola 2x", "Kapitola"},
        {"Kapitola", "Kapitola ", "Kapitola"},
        {"Kapitola", "kapitola", "Kapitola"},
        {"Kapitola", "Kapitola", nullptr},
        {"Příběh", "Pr\u030Ci\u0301be\u030Ch", nullptr},
        {"Co/když?", "Stará", "Cokdyž"},
        {"", "Stará", "Bez názvu"},
        {"Bez názvu", "Bez názvu 3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const auto target = TitleFileName::renamedBase(QString::fromUtf8(c.title), QString::fromUtf8(c.base));
        if (c.target)
            EXPECT_EQ(target, QString::fromUtf8(c.target));
        else
            EXPECT_EQ(target, std::nullopt);
    }
}
