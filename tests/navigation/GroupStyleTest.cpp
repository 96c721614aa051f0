/*
 * Checks how a group's icon, colour and menu come out of the library's stored data, and how the
 * picker's choices get into it. Choices go in through GroupStyle and are read back three ways:
 * from the library, from its revision counter and from the JSON file on disk. Locks are written
 * straight into the meta data, which is enough for both the icon and the menu to follow them. The
 * palette and menu text tests need no library and so run without the fixture.
 */
#include "NavigationFixture.h"

#include "navigation/GroupMenuItems.h"
#include "navigation/GroupPalette.h"
#include "navigation/GroupStyle.h"
#include "navigation/MenuText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

class GroupStyleTest : public NavigationFixture {
protected:
    QJsonObject metaJson() const
    {
        library().flushMeta(); // as the store's writes left it
        QFile file(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
        // A file that can't be opened gives an empty object, in which a key looks just as absent
        // as in a file without it.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }

    void lockGroups(const QStringList& paths)
    {
        // Replaces the whole list, so groups locked earlier are unlocked unless they are named
        // again.
        library().changeMeta([&](LibraryStore::Meta& meta) { meta.lockedGroups = paths; });
    }

    QStringList menuTitles(const QString& path) const
    {
        QStringList titles;
        // Entries with an empty title are kept, so their place in the menu is compared as well.
        for (const GroupMenuItems::Entry& entry : GroupMenuItems::entries(library(), path))
            titles << entry.title;
        return titles;
    }
};

TEST_F(GroupStyleTest, IconFollowsTheFirstRuleThatApplies)
{
    lockGroups({QStringLiteral("Tajné")});
    struct Case {
        QString path;
        QString icon;
    };
    // The tray belongs to the top-level inbox only; a nested group of the same name is a plain
    // folder. A lock reaches down the path, so Tajné/Dopisy shows it without being in the list
    // itself, while Tajnější is just another name.
    const QList<Case> cases = {
        {QStringLiteral("Doručené"), QStringLiteral("tray")},
        {QStringLiteral("Román/Doručené"), QStringLiteral("folder")},
        {QStringLiteral("Deník"), QStringLiteral("book.closed")},
        {QStringLiteral("Tajné"), QStringLiteral("lock.rectangle.stack")},
        {QStringLiteral("Tajné/Dopisy"), QStringLiteral("lock.rectangle.stack")},
        {QStringLiteral("Tajnější"), QStringLiteral("folder")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupStyle::groupIcon(library(), c.path), c.icon) << c.path.toStdString();

    // A chosen icon comes before the lock icon, although the group is still locked.
    GroupStyle::chooseIcon(library(), QStringLiteral("Tajné"), QStringLiteral("heart"));
    EXPECT_EQ(GroupStyle::groupIcon(library(), QStringLiteral("Tajné")), QStringLiteral("heart"));
}

TEST_F(GroupStyleTest, PickerChoicesAreStoredAtOnce)
{
    const QString path = QStringLiteral("Román");
    const qint64 revision = library().groupStyleRevision();
    GroupStyle::chooseColor(library(), path, QStringLiteral("modra"));
    GroupStyle::chooseIcon(library(), path, QStringLiteral("star"));
    // Each choice raises the revision by one, so two of them make 2.
    EXPECT_EQ(library().groupStyleRevision(), revision + 2);
    // The entry holds the names of the colour and the icon, not the colour's value, so a renamed
    // palette key would no longer match stored entries.
    EXPECT_EQ(metaJson().value("groupStyles").toObject().value(path).toObject(),
              (QJsonObject{{"color", "modra"}, {"icon", "star"}}));
    EXPECT_EQ(GroupStyle::groupColor(library(), path), GroupPalette::color(QStringLiteral("modra")));

    // A second click on the stored colour clears it and keeps the icon.
    GroupStyle::chooseColor(library(), path, QStringLiteral("modra"));
    EXPECT_EQ(library().groupAppearance(path), (LibraryStore::GroupAppearance{QStringLiteral("star"), {}}));
    // "folder" means the default: with no colour left, the entry and the map disappear.
    GroupStyle::chooseIcon(library(), path, QStringLiteral("folder"));
    EXPECT_FALSE(metaJson().contains("groupStyles"));
    // With nothing stored, the chosen symbol falls back to the default.
    EXPECT_EQ(GroupStyle::chosenSymbol(library(), path), QStringLiteral("folder"));

    // The inbox keeps its tray when "folder" is chosen.
    GroupStyle::chooseIcon(library(), QStringLiteral("Doručené"), QStringLiteral("folder"));
    EXPECT_EQ(GroupStyle::groupIcon(library(), QStringLiteral("Doručené")), QStringLiteral("tray"));

    // Storing the same appearance again still counts as a change.
    const qint64 before = library().groupStyleRevision();
    // The entry is already gone at this point, so the reset has nothing left to remove.
    GroupStyle::resetAppearance(library(), path);
    EXPECT_EQ(library().groupStyleRevision(), before + 1);
}

TEST_F(GroupStyleTest, CustomEmojiFieldKeepsOnlyTheEmoji)
{
    const QString path = QStringLiteral("Román");
    // The result is the text the field should show. Input without an emoji comes back as typed and
    // stores nothing.
    EXPECT_EQ(GroupStyle::typeCustomEmoji(library(), path, QStringLiteral("ab")), QStringLiteral("ab"));
    EXPECT_FALSE(library().groupAppearance(path).icon);

    // One emoji made of two code points, the heart and a variation selector. They have to stay
    // together, so cutting after the first character would not do.
    const QString heart = QString::fromUtf8("\u2764\uFE0F");
    EXPECT_EQ(GroupStyle::typeCustomEmoji(library(), path, heart + QStringLiteral("text")), heart);
    EXPECT_EQ(library().groupAppearance(path).icon, heart);
    EXPECT_EQ(GroupStyle::typeCustomEmoji(library(), path, QString()), QString());
}

TEST(GroupPaletteTest, ValuesAndEmojiRule)
{
    // The sizes are fixed here, so a change to the palette has to change these numbers too.
    EXPECT_EQ(GroupPalette::colors().size(), 11);
    EXPECT_EQ(GroupPalette::icons().size(), 36);
    EXPECT_EQ(GroupPalette::emoji().size(), 18);
    EXPECT_EQ(GroupPalette::emoji().at(1), QString::fromUtf8("\u270D\uFE0F"));
    EXPECT_EQ(GroupPalette::color(QStringLiteral("cervena"))->name(), QStringLiteral("#e3544f"));
    // An unknown key and a missing key both give no colour instead of a default one.
    EXPECT_FALSE(GroupPalette::color(QStringLiteral("neznama")));
    EXPECT_FALSE(GroupPalette::color(std::nullopt));
    // The rule is wider than emoji proper, as a letter outside ASCII passes too. It does keep out
    // symbol names such as book.closed and the empty text.
    EXPECT_TRUE(GroupPalette::isEmoji(QStringLiteral("é")));
    EXPECT_TRUE(GroupPalette::isEmoji(QString::fromUtf8("\U0001F4D6")));
    EXPECT_FALSE(GroupPalette::isEmoji(QStringLiteral("book.closed")));
    EXPECT_FALSE(GroupPalette::isEmoji(QString()));
}

TEST_F(GroupStyleTest, GroupMenusByKindAndLockState)
{
    lockGroups({QStringLiteral("Tajné")});
    const QStringList common = {"Nová podskupina",        "Ikona a barva…", "Cíl skupiny…",
                                "Exportovat jako knihu…", "Rozbor textu…",  "Claude"};
    // The inbox can be neither renamed nor deleted, so its menu lacks those two entries. A nested
    // group of the same name has both.
    const QStringList inbox = common + QStringList{"Zamknout skupinu…", "Zobrazit ve správci souborů"};
    EXPECT_EQ(menuTitles(QStringLiteral("Doručené")), inbox);
    const QStringList nested =
        QStringList{"Přejmenovat…"} + common +
        QStringList{"Zamknout skupinu…", "Zobrazit ve správci souborů", "", "Smazat skupinu"};
    EXPECT_EQ(menuTitles(QStringLiteral("Román/Doručené")), nested);
    EXPECT_TRUE(menuTitles(QStringLiteral("Tajné")).contains("Zrušit zámek skupiny…"));
    // The lock belongs to the group above, so a subgroup offers neither locking nor unlocking.
    const QStringList inside = menuTitles(QStringLiteral("Tajné/Dopisy"));
    EXPECT_FALSE(inside.contains("Zrušit zámek skupiny…"));
    EXPECT_FALSE(inside.contains("Zamknout skupinu…"));

    // Renaming is entry 0 and the six common entries are 1 to 6, so this is the last of those. An
    // entry added before it shifts the index.
    const GroupMenuItems::Entry claude = GroupMenuItems::entries(library(), QStringLiteral("Román")).at(6);
    ASSERT_EQ(claude.submenu.size(), 2);
    EXPECT_EQ(claude.submenu.at(0).title, QStringLiteral("Kontrola návaznosti…"));
    EXPECT_EQ(claude.submenu.at(1).action, GroupMenuItems::Action::synopses);
}

TEST(MenuTextTest, AmpersandShowsLiterally)
{
    // Qt takes a single ampersand in a menu text as the mark of a shortcut letter; a doubled one
    // is drawn as one.
    EXPECT_EQ(MenuText::literal(QStringLiteral("R&D")), QStringLiteral("R&&D"));
    EXPECT_EQ(MenuText::literal(QStringLiteral("Román")), QStringLiteral("Román"));
}

} // namespace
