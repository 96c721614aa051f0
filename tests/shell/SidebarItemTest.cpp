#include "ShellFixture.h"

#include "shell/SidebarItem.h"

#include <QSet>

namespace {

class SidebarItemTest : public ShellFixture {};

TEST_F(SidebarItemTest, MembershipOfEachKind)
{
    LibrarySheet* exactlyWeek = addSheet(QStringLiteral("Doručené/týden.md"), 7 * 24 * 3600);
    LibrarySheet* almostWeek = addSheet(QStringLiteral("Doručené/skoro.md"), 7 * 24 * 3600 - 1);
    LibrarySheet* chapter = addSheet(QStringLiteral("Román/Kapitoly/x.md"));
    LibrarySheet* roman = addSheet(QStringLiteral("Román/úvod.md"));
    LibrarySheet* romanek = addSheet(QStringLiteral("Románek/x.md"));
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/pryč.md"), 10);
    LibrarySheet* favourite = addSheet(QStringLiteral("oblíbený.md"), 30 * 24 * 3600);
    favourite->setFavorite(true);
    favourite->setTags({QStringLiteral("Tag")});
    favourite->setEntityKind(EntityKind::character);
    trashed->setFavorite(true);
    trashed->setTags({QStringLiteral("Tag")});
    trashed->setEntityKind(EntityKind::character);
    chapter->setTags({QStringLiteral("tag")});

    struct Case {
        SidebarItem item;
        QList<LibrarySheet*> members;
    };
    const QList<Case> cases = {
        {SidebarItem::all(), {exactlyWeek, almostWeek, chapter, roman, romanek, favourite}},
        {SidebarItem::favorites(), {favourite}},
        {SidebarItem::recent(), {almostWeek, chapter, roman, romanek}},
        {SidebarItem::trash(), {trashed}},
        {SidebarItem::group(QStringLiteral("Román")), {chapter, roman}},
        {SidebarItem::group(QStringLiteral("Román/Kapitoly")), {chapter}},
        {SidebarItem::group(QStringLiteral("Románek")), {romanek}},
        {SidebarItem::tag(QStringLiteral("Tag")), {favourite}},
        {SidebarItem::tag(QStringLiteral("tag")), {chapter}},
        {SidebarItem::entity(EntityKind::character), {favourite}},
        {SidebarItem::entity(EntityKind::place), {}},
        {SidebarItem::smart(QUuid::createUuid()), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.sheets(library()), c.members) << int(c.item.kind()) << c.item.text().toStdString();
}

TEST_F(SidebarItemTest, DeletedSmartGroupStandsForNoSheets)
{
    library().start();
    LibrarySheet* favourite =
        library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# Oblíbený\n"), true);
    library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# Jiný\n"));
    LibraryStore::SmartGroup group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Oblíbené");
    group.favoritesOnly = true;
    library().saveSmartGroup(group);
    const SidebarItem item = SidebarItem::smart(group.id);
    EXPECT_EQ(item.sheets(library()), QList<LibrarySheet*>{favourite});

    library().deleteSmartGroup(group.id);
    EXPECT_TRUE(item.sheets(library()).isEmpty());
}

TEST_F(SidebarItemTest, EqualityAndHash)
{
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(SidebarItem::tag(QStringLiteral("A")), SidebarItem::tag(QStringLiteral("A")));
    EXPECT_EQ(qHash(SidebarItem::tag(QStringLiteral("A"))), qHash(SidebarItem::tag(QStringLiteral("A"))));
    EXPECT_NE(SidebarItem::tag(QStringLiteral("A")), SidebarItem::tag(QStringLiteral("a")));
    EXPECT_NE(SidebarItem::tag(QStringLiteral("A")), SidebarItem::group(QStringLiteral("A")));
    EXPECT_EQ(SidebarItem::smart(id), SidebarItem::smart(id));
    EXPECT_NE(SidebarItem::entity(EntityKind::character), SidebarItem::entity(EntityKind::place));
    const QSet<SidebarItem> items = {SidebarItem::all(),          SidebarItem::recent(),
                                     SidebarItem::group("Román"), SidebarItem::tag("Román"),
                                     SidebarItem::smart(id),      SidebarItem::smart(id)};
    EXPECT_EQ(items.size(), 5);
}

} // namespace
