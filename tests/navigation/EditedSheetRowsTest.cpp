/*
 * Edits single sheets and checks how the list model and the sidebar model keep up. The edits go
 * straight to the sheet objects, the models catch up when events are processed, and signal spies
 * tell a rearranged list from one refreshed row. The list test runs a table of sort, search and
 * sidebar settings against a list worked out from scratch; the sidebar test follows two counts,
 * the recent sheets and a smart group.
 */
#include "NavigationFixture.h"

#include "navigation/SheetListModel.h"
#include "navigation/SidebarModel.h"

#include <QSignalSpy>
#include <functional>

namespace {

// An edit of one sheet updates its row alone, unless the sheet joins, leaves or moves in the
// list or among the sidebar's counted rows: then the list and the counts come out as a full
// refresh would make them.
class EditedSheetRowsTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // With the newest first, the ages give forest (200 s), river (300 s), old (864000 s, ten
        // days). The last is also too old for the recent row.
        river = addSheet(QStringLiteral("Kniha/reka.md"), QStringLiteral("# Řeka\n\nU řeky.\n"), 300);
        forest = addSheet(QStringLiteral("Kniha/les.md"), QStringLiteral("# Les\n\nV lese.\n"), 200);
        old = addSheet(QStringLiteral("Kniha/stary.md"), QStringLiteral("# Starý\n\nDávno.\n"), 10 * 24 * 3600);
        smart.id = QUuid::createUuid();
        smart.name = QStringLiteral("Draci");
        // No sheet holds this word at the start, so the smart group begins with a count of 0.
        smart.text = QStringLiteral("drak");
        library().saveSmartGroup(smart);
        // Delivers the notices of the setup now, so that they don't reach the spies of a test.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        state->setSearchText(QString());
        Settings::instance().remove(QStringLiteral("sortBy"));
        NavigationFixture::TearDown();
    }

    // What typing does to a sheet: the new text and the time of the change.
    void edit(LibrarySheet* sheet, const QString& text, qint64 secondsAgo = 0)
    {
        // The three values are set one by one, so look at a model only after processEvents(), when
        // it has seen them all.
        sheet->setContent(text);
        sheet->setTextStats(TextTools::stats(text));
        sheet->setUpdatedAt(now.addSecs(-secondsAgo));
    }

    int sidebarCount(const SidebarModel& model, const SidebarItem& item) const
    {
        // A row that isn't in the model would read as 0 too, since an invalid index gives an empty
        // QVariant.
        return model.indexOf(item).data(SidebarModel::CountRole).toInt();
    }

    LibrarySheet* river = nullptr;
    LibrarySheet* forest = nullptr;
    LibrarySheet* old = nullptr;
    LibraryStore::SmartGroup smart;
};

TEST_F(EditedSheetRowsTest, ListMatchesAFullRefreshAfterEveryKindOfEdit)
{
    // Both helpers return a function instead of acting at once: the table is built before the
    // loop, and a setting may take effect only in its own case. The captured key is a string
    // literal, so the pointer stays valid.
    const auto sortBy = [](const char* key) {
        return [key] { Settings::instance().setValue(QStringLiteral("sortBy"), QString::fromLatin1(key)); };
    };
    const auto search = [this](const QString& text) { return [this, text] { state->setSearchText(text); }; };
    struct Case {
        const char* name;
        std::function<void()> setting;
        LibrarySheet* sheet;
        QString text;
        qint64 secondsAgo;
        bool rearranged;
    };
    // The cases share the three sheets and run in order, so each starts from what the earlier ones
    // left. The last search case sets old back to 864000 s, for example, and so the recent case
    // finds it outside the list and can bring it in. Keep this in mind when adding or moving a
    // case.
    const QList<Case> cases = {
        {"text only, stays in place", [] {}, river, "# Řeka\n\nU řeky!\n", 300, false},
        {"newest moves to the top", [] {}, old, "# Starý\n\nDávno!\n", 0, true},
        {"title sort: new title moves it", sortBy("title"), river, "# Aleje\n", 0, true},
        {"title sort: same title, text only", sortBy("title"), forest, "# Les\n\nV lese je ticho.\n", 0, false},
        {"created sort: written in, stays", sortBy("created"), old, "# Starý\n\nDnes.\n", 0, false},
        {"search: the word leaves the sheet", search("lese"), forest, "# Les\n\nV poli.\n", 200, true},
        {"search: the word comes into a sheet", search("lese"), old, "# Starý\n\nV lese.\n", 864000, true},
        {"recent: an old sheet is written in", [this] { state->setSidebar(SidebarItem::recent()); }, old,
         "# Starý\n\nDnes.\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults first, because the case before may have left a sort order, a search
        // or a sidebar row behind.
        state->setSidebar(std::nullopt);
        state->setSearchText(QString());
        Settings::instance().remove(QStringLiteral("sortBy"));
        c.setting();
        SheetListModel model(state->library(), *state, *state);
        // The model settles before the spies are attached, so they count only what the edit
        // causes.
        QCoreApplication::processEvents();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        edit(c.sheet, c.text, c.secondsAgo);
        QCoreApplication::processEvents();
        // The expected list is computed afresh with the same options, so membership and order are
        // both compared.
        EXPECT_EQ(model.items(), SheetListLogic::items(library(), *state, SheetListLogic::Options::fromSettings(*state)));
        // Either signal counts as rearranging; which of the two the model picks is left open.
        EXPECT_EQ(reset.count() + layout.count() > 0, c.rearranged);
        if (!c.rearranged) {
            // The edited row alone.
            ASSERT_EQ(changed.count(), 1);
            const int row = int(model.items().indexOf(c.sheet));
            // The arguments are the top left and bottom right index; both on this row means the
            // range is one row high.
            EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), row);
            EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), row);
        }
    }
}

TEST_F(EditedSheetRowsTest, SidebarCountsChangeOnlyWhenASheetCountsElsewhere)
{
    SidebarModel model(state->library(), *state);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // River and forest are recent, old is not.
    EXPECT_EQ(sidebarCount(model, SidebarItem::recent()), 2);
    EXPECT_EQ(sidebarCount(model, SidebarItem::smart(smart.id)), 0);

    // Typing that moves nothing between the rows: nothing in the sidebar changes.
    edit(river, QStringLiteral("# Řeka\n\nU řeky!\n"));
    edit(forest, QStringLiteral("# Les\n\nV lese!\n"));
    QCoreApplication::processEvents();
    // Both sheets now carry the current time, but they were recent before and neither has the
    // smart group's word.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);

    // The old sheet is written in today, and a dragon comes into the forest.
    edit(old, QStringLiteral("# Starý\n\nDnes.\n"));
    edit(forest, QStringLiteral("# Les\n\nV lese byl drak.\n"));
    QCoreApplication::processEvents();
    // Old joins the two recent sheets, and forest is the first match for "drak". The rows
    // themselves stay, so no reset is due.
    EXPECT_EQ(sidebarCount(model, SidebarItem::recent()), 3);
    EXPECT_EQ(sidebarCount(model, SidebarItem::smart(smart.id)), 1);
    EXPECT_EQ(reset.count(), 0);
}

} // namespace
