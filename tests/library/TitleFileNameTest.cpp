#include "library/TitleFileName.h"
#include "library/LibraryFixture.h"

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

// A title may take more bytes than a file name holds (255 in UTF-8): 80 emoji take 320, and
// letters with several combining marks more. The name is cut between characters.
TEST_F(LibraryFixture, TitlesLongerThanAFileNameInBytesStillMakeAndRenameSheets)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");           // 😀, four bytes
    // q with three overlay marks, seven bytes; no composed form exists, so NFC keeps it as is.
    const QString marked = QString::fromUtf8("q\xCC\xB4\xCC\xB5\xCC\xB6");
    struct Case {
        const char* name;
        QString title;
        QString unit; // one user-perceived character of the title
    };
    const Case cases[] = {
        {"80 emoji", emoji.repeated(80), emoji},
        {"80 letters with three marks each", marked.repeated(80), marked},
        {"a long Czech title", QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ").repeated(4),
         QStringLiteral("P")},
    };
    store->start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibrarySheet* sheet =
            store->newSheet(QString(), QStringLiteral("# ") + c.title + QStringLiteral("\n"));
        ASSERT_NE(sheet, nullptr) << store->errorMessage().value_or(QString()).toStdString();
        const QString fileName = QFileInfo(sheet->relPath()).fileName();
        EXPECT_LE(fileName.toUtf8().size(), 255);
        EXPECT_TRUE(QFileInfo::exists(path(sheet->relPath())));
        EXPECT_TRUE(fileName.endsWith(QStringLiteral(".md")));
        EXPECT_TRUE(c.title.startsWith(QFileInfo(fileName).completeBaseName()))
            << "cut between whole characters";
        EXPECT_EQ(QFileInfo(fileName).completeBaseName().size() % c.unit.size(), 0);

        // A second sheet of the same title takes a collision number within the limit too,
        // and a rename after the title keeps the name it has.
        LibrarySheet* twin =
            store->newSheet(QString(), QStringLiteral("# ") + c.title + QStringLiteral("\n"));
        ASSERT_NE(twin, nullptr);
        EXPECT_LE(QFileInfo(twin->relPath()).fileName().toUtf8().size(), 255);
        const QString before = twin->relPath();
        store->renameToTitle(twin);
        EXPECT_EQ(twin->relPath(), before);
    }
    EXPECT_FALSE(store->errorMessage().has_value());
}
