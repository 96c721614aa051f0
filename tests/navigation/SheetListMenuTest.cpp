/*
 * Drives the context menu of a sheet and the toolbar above the list the way a user would, by
 * triggering their actions, and then reads the result from the state, the settings, the library or
 * the disk. Files are written first and library().start() follows, after which sheets can be
 * looked up by path. Menus are compared as lists of texts, so wording, order, indentation and
 * check marks all count. Toolbar tests build a SheetListView on the shared state and let pending
 * events run where the list has to catch up with a new selection or search.
 */
#include "NavigationFixture.h"
#include "support/DialogKeys.h"

#include "navigation/SheetListModel.h"
#include "navigation/widgets/SheetListMenu.h"
#include "navigation/widgets/SheetListView.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

class SheetListMenuTest : public NavigationFixture {
protected:
    // Writes a separator as a dash, so that its place in the menu is compared too. Other texts
    // stay raw, with doubled ampersands and leading spaces.
    static QStringList texts(const QMenu* menu)
    {
        QStringList result;
        for (const QAction* action : menu->actions())
            result << (action->isSeparator() ? QStringLiteral("—") : action->text());
        return result;
    }

    // Compares the raw text, so a caller has to pass the indentation, the check mark and "&&"
    // exactly as the menu holds them. The first match wins, and nullptr means that there is none.
    static QAction* item(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Gives nullptr both when the item is missing and when it opens no submenu.
    static QMenu* submenu(const QMenu* menu, const QString& title)
    {
        QAction* action = item(menu, title);
        return action ? action->menu() : nullptr;
    }

    QStringList titlesOf(const QList<LibrarySheet*>& sheets) const
    {
        QStringList titles;
        for (const LibrarySheet* sheet : sheets)
            titles << sheet->title();
        return titles;
    }
};

TEST_F(SheetListMenuTest, ItemsFollowTheSheetAndTheSelection)
{
    writeFile(QStringLiteral("R&D/plan.md"), "# Plán\n");
    writeFile(QStringLiteral("Román/Kapitola/a.md"), "# A\n");
    writeFile(QStringLiteral(".Koš/stary.md"), "# Starý\n");
    library().start();
    LibrarySheet* plan = sheetAt(QStringLiteral("R&D/plan.md"));
    LibrarySheet* chapter = sheetAt(QStringLiteral("Román/Kapitola/a.md"));
    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/stary.md"));
    ASSERT_TRUE(plan && chapter && trashed);

    // The test owns the returned menu, and the smart pointer deletes it. A trashed sheet gets a
    // menu of its own with two items, whatever else the other sheets are offered.
    const std::unique_ptr<QMenu> trashMenu(SheetListMenu::menu(*state, trashed, nullptr));
    EXPECT_EQ(texts(trashMenu.get()), (QStringList{"Obnovit", "Smazat"}));

    // The lock item follows the sheet; the pair exists under any group and under no other
    // selection.
    const auto expected = [](const QString& lockItem, bool inGroup) {
        QStringList items{"Přidat do oblíbených",
                          "Stav",
                          "Kartotéka",
                          "Přesunout do",
                          "Štítky",
                          lockItem,
                          "Otevřít vedle",
                          "Otevřít v novém okně",
                          "Zobrazit ve správci souborů"};
        if (inGroup)
            items << "Posunout výš"
                  << "Posunout níž";
        return items << "—"
                     << "Přesunout do koše";
    };
    // The chapter now stands for a locked sheet and the plan for an open one, which is why the
    // loop expects a different lock item for each.
    chapter->setEncrypted(true);
    chapter->setSealed(true);
    // The sheets do not have to lie in the selected group. The plan from "R&D" gets the shift pair
    // under "Román" as well, and the chapter gets it under "R&D".
    for (const auto& [selection, inGroup] : {std::pair{SidebarItem::all(), false},
                                             {SidebarItem::favorites(), false},
                                             {SidebarItem::recent(), false},
                                             {SidebarItem::tag(QStringLiteral("x")), false},
                                             {SidebarItem::smart(QUuid::createUuid()), false},
                                             {SidebarItem::entity(EntityKind::place), false},
                                             {SidebarItem::group(QStringLiteral("Román")), true},
                                             {SidebarItem::group(QStringLiteral("R&D")), true}}) {
        state->setSidebar(selection);
        const std::unique_ptr<QMenu> planMenu(SheetListMenu::menu(*state, plan, nullptr));
        EXPECT_EQ(texts(planMenu.get()), expected(QStringLiteral("Zamknout list…"), inGroup))
            << selection.text().toStdString();
        const std::unique_ptr<QMenu> chapterMenu(SheetListMenu::menu(*state, chapter, nullptr));
        EXPECT_EQ(texts(chapterMenu.get()), expected(QStringLiteral("Zrušit zámek listu…"), inGroup))
            << selection.text().toStdString();
    }
    // Removing the lock of a sealed sheet waits for the unlock; an open one can.
    {
        const std::unique_ptr<QMenu> sealedMenu(SheetListMenu::menu(*state, chapter, nullptr));
        EXPECT_FALSE(item(sealedMenu.get(), QStringLiteral("Zrušit zámek listu…"))->isEnabled());
        chapter->setSealed(false);
        // A second menu is built after the change, so the check does not ask an existing menu to
        // follow the sheet.
        const std::unique_ptr<QMenu> openMenu(SheetListMenu::menu(*state, chapter, nullptr));
        EXPECT_TRUE(item(openMenu.get(), QStringLiteral("Zrušit zámek listu…"))->isEnabled());
        // Locking a sheet of a library without a password asks for one first.
        const std::unique_ptr<QMenu> planMenu(SheetListMenu::menu(*state, plan, nullptr));
        item(planMenu.get(), QStringLiteral("Zamknout list…"))->trigger();
        EXPECT_TRUE(state->showLockSetup());
        // Closes the setup again, so that the steps below start without it.
        state->setShowLockSetup(false);
    }
    // A window of its own is asked of the application for the sheet's path.
    {
        // The spy has to exist before the trigger, since it records just the signals sent during
        // its lifetime.
        QSignalSpy windows(state.get(), &AppState::windowRequested);
        const std::unique_ptr<QMenu> planMenu(SheetListMenu::menu(*state, plan, nullptr));
        item(planMenu.get(), QStringLiteral("Otevřít v novém okně"))->trigger();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows[0], (QVariantList{QStringLiteral("sheet"), plan->relPath()}));
    }

    // "Přesunout do": the store's order, indented by level, the own folder disabled, "&" literal.
    const std::unique_ptr<QMenu> menu(SheetListMenu::menu(*state, chapter, nullptr));
    QMenu* move = submenu(menu.get(), QStringLiteral("Přesunout do"));
    ASSERT_TRUE(move);
    QStringList moveTitles;
    for (const QString& path : library().groupPaths()) {
        const QStringList parts = path.split('/');
        // Four spaces for each level below the first: "Román/Kapitola" has two parts and becomes "
        // Kapitola", while "R&D" has one and stays at the edge. A menu takes a single "&" as the
        // mark of a shortcut letter, so it is doubled to be shown.
        moveTitles << QString(4 * (parts.size() - 1), ' ') + QString(parts.last()).replace("&", "&&");
    }
    EXPECT_EQ(texts(move), moveTitles);
    EXPECT_TRUE(texts(move).contains(QStringLiteral("R&&D")));
    EXPECT_TRUE(texts(move).contains(QStringLiteral("    Kapitola")));
    for (QAction* action : move->actions())
        EXPECT_EQ(action->isEnabled(), action->text() != QStringLiteral("    Kapitola"))
            << action->text().toStdString();
    item(move, QStringLiteral("R&&D"))->trigger();
    // The move is checked on the disk: the file keeps its name and lies in the folder of the
    // chosen group.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("R&D/a.md"))));

    // "Kartotéka" marks the current kind and keeps the aliases.
    library().setEntity(plan, EntityKind::character, {QStringLiteral("Plánek")});
    const std::unique_ptr<QMenu> planMenu(SheetListMenu::menu(*state, plan, nullptr));
    QMenu* cards = submenu(planMenu.get(), QStringLiteral("Kartotéka"));
    ASSERT_TRUE(cards);
    // The current kind carries a check mark and the others four spaces, and the lookups below need
    // the same prefix.
    EXPECT_EQ(texts(cards), (QStringList{"    Běžný list", "✓ Postava", "    Místo"}));
    item(cards, QStringLiteral("    Místo"))->trigger();
    EXPECT_EQ(plan->entityKind(), EntityKind::place);
    // Choosing a kind hands the sheet new card data, and the alias set above has to survive that.
    EXPECT_EQ(plan->aliases(), QStringList{QStringLiteral("Plánek")});
}

TEST_F(SheetListMenuTest, TagSubmenuTogglesAndOpensTheEditor)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral("Román/b.md"), "# B\n");
    library().start();
    LibrarySheet* a = sheetAt(QStringLiteral("Román/a.md"));
    LibrarySheet* b = sheetAt(QStringLiteral("Román/b.md"));
    ASSERT_TRUE(a && b);

    std::unique_ptr<QMenu> menu(SheetListMenu::menu(*state, a, nullptr));
    // While no sheet has a tag, the submenu holds the editor item alone, with no separator above
    // it.
    EXPECT_EQ(texts(submenu(menu.get(), QStringLiteral("Štítky"))),
              QStringList{QStringLiteral("Upravit štítky…")});

    library().setTags(b, {QStringLiteral("děj"), QStringLiteral("R&D")});
    library().setTags(a, {QStringLiteral("děj")});
    menu.reset(SheetListMenu::menu(*state, a, nullptr));
    QMenu* tags = submenu(menu.get(), QStringLiteral("Štítky"));
    // The submenu offers tags found on other sheets too: "R&D" comes from b and stands unchecked
    // for a. Its "&" is doubled in the menu, but the sheet must receive the plain "R&D".
    EXPECT_EQ(texts(tags), (QStringList{"✓ děj", "    R&&D", "—", "Upravit štítky…"}));
    item(tags, QStringLiteral("    R&&D"))->trigger();
    EXPECT_EQ(a->tags(), (QStringList{"děj", "R&D"}));

    // Starts from another tab, so that the switch to "prehled" can be seen.
    state->setInspectorTab(QStringLiteral("poznamky"));
    item(tags, QStringLiteral("Upravit štítky…"))->trigger();
    // The editor works on the selected sheet, so the action has to select a sheet that was not
    // selected, besides opening the panel and its tab.
    EXPECT_EQ(state->selectedSheetID(), a->id());
    EXPECT_EQ(state->inspectorTab(), QStringLiteral("prehled"));
    EXPECT_TRUE(state->showDashboard());
}

TEST_F(SheetListMenuTest, ShiftingUnderAnotherSortFreezesTheShownOrderFirst)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral("Román/b.md"), "# B\n");
    writeFile(QStringLiteral("Román/c.md"), "# C\n");
    writeFile(QStringLiteral("Román/Díl/d.md"), "# D\n");
    writeFile(QStringLiteral("Román/Díl/e.md"), "# E\n");
    library().start();
    // Only the shifted group is frozen: the subgroup listed under it keeps an order of its own,
    // else it would fall back to creation times, which two files written at once may share.
    library().saveOrder({QStringLiteral("d.md"), QStringLiteral("e.md")}, QStringLiteral("Román/Díl"));
    // Sorting by title makes the order on screen differ in origin from the manual one, which is
    // the case where shifting has to save the shown order first.
    Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("title"));
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    SheetListModel model(state->library(), *state, *state);
    // Kept from before the shift, to compare with the list after the sort has changed to manual.
    const QStringList shown = titlesOf(model.items());

    LibrarySheet* c = sheetAt(QStringLiteral("Román/c.md"));
    std::unique_ptr<QMenu> menu(SheetListMenu::menu(*state, c, nullptr));
    // C is the last of the group's own sheets, so moving it down changes no position. What remains
    // visible is the side effect: the shown order is saved and the sort setting switches.
    item(menu.get(), QStringLiteral("Posunout níž"))->trigger();
    // The last one stays last; the shown order is now the manual order.
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("sortBy")), QStringLiteral("manual"));
    // The model is brought up to date by hand before its items are read again.
    model.refresh();
    EXPECT_EQ(titlesOf(model.items()), shown);

    item(menu.get(), QStringLiteral("Posunout výš"))->trigger();
    // With false, the sheets of the subgroup stay out of the result: D and E are missing here,
    // though the list of the group shows them.
    EXPECT_EQ(titlesOf(library().orderedSheets(QStringLiteral("Román"), false)),
              (QStringList{"A", "C", "B"}));

    // A sheet of a subgroup, listed under its parent, moves among its own group's sheets.
    LibrarySheet* e = sheetAt(QStringLiteral("Román/Díl/e.md"));
    // The sidebar still has "Román" selected while the sheet belongs to "Román/Díl". The shift has
    // to follow the sheet's own group, hence the check that A, C, B has not moved.
    menu.reset(SheetListMenu::menu(*state, e, nullptr));
    item(menu.get(), QStringLiteral("Posunout výš"))->trigger();
    EXPECT_EQ(titlesOf(library().orderedSheets(QStringLiteral("Román/Díl"), false)), (QStringList{"E", "D"}));
    EXPECT_EQ(titlesOf(library().orderedSheets(QStringLiteral("Román"), false)),
              (QStringList{"A", "C", "B"}));
}

TEST_F(SheetListMenuTest, ReturnInTheEmptyTrashDialogKeepsTheTrash)
{
    writeFile(QStringLiteral(".Koš/drak.md"), "# Drak\n");
    library().start();
    SheetListView list(*state);
    state->setSidebar(SidebarItem::trash());
    QCoreApplication::processEvents();
    // Set up before the trigger, because the dialog opens during that call. The toolbar's own
    // dialog is used here, so the key reaches its default button, which must be the one that keeps
    // the files.
    pressInNextModalDialog(Qt::Key_Return);
    list.toolbar()->emptyTrashAction()->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".Koš/drak.md"))));
}

TEST_F(SheetListMenuTest, ToolbarFollowsTheListAndEmptiesTheWholeTrash)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral(".Koš/drak.md"), "# Drak\n");
    writeFile(QStringLiteral(".Koš/kocka.md"), "# Kočka\n");
    library().start();
    SheetListView list(*state);
    SheetListToolbar* toolbar = list.toolbar();
    QStringList asked;
    // Stands in for the dialog: it records the title and the message, then refuses. The refusal
    // lets the first attempt check the wording without losing a file.
    toolbar->confirm = [&](const QString& title, const QString& message) {
        asked << title << message;
        return false;
    };

    EXPECT_EQ(toolbar->sortButton()->text(), QStringLiteral("Řazení a filtr"));
    // Changing the sort alone leaves the button's text as it was; just the status filter adds
    // "(zapnutý)".
    Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("title"));
    EXPECT_EQ(toolbar->sortButton()->text(), QStringLiteral("Řazení a filtr"));
    Settings::instance().setValue(QStringLiteral("statusFilter"), QStringLiteral("napad"));
    EXPECT_EQ(toolbar->sortButton()->text(), QStringLiteral("Řazení a filtr (zapnutý)"));
    Settings::instance().setValue(QStringLiteral("statusFilter"), QString());

    // The sort menu's pickers write their settings.
    QMenu* sortMenu = toolbar->sortButton()->menu();
    // Sent by hand, since the menu is not opened on the screen here. It is sent again before the
    // check marks are read, after the settings have changed.
    emit sortMenu->aboutToShow();
    item(sortMenu, QStringLiteral("S obrázkem"))->trigger();
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("listDensity")), QStringLiteral("preview"));
    emit sortMenu->aboutToShow();
    EXPECT_TRUE(item(sortMenu, QStringLiteral("Názvu"))->isChecked());
    item(sortMenu, QStringLiteral("Bez stavu"))->trigger();
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("statusFilter")), QStringLiteral("bez"));
    // Turns the filter off again, so that the search alone narrows the list below.
    Settings::instance().setValue(QStringLiteral("statusFilter"), QString());

    EXPECT_FALSE(toolbar->emptyTrashAction()->isVisible());
    EXPECT_FALSE(toolbar->saveSearchAction()->isVisible());
    // Blanks and tabs count as no search, so there is nothing to save.
    state->setSearchText(QStringLiteral(" \t "));
    EXPECT_FALSE(toolbar->saveSearchAction()->isVisible());
    state->setSearchText(QStringLiteral("drak"));
    EXPECT_TRUE(toolbar->saveSearchAction()->isVisible());

    // A search that hides one trashed sheet: the confirmation still names and removes both.
    state->setSidebar(SidebarItem::trash());
    QCoreApplication::processEvents();
    // The search "drak" is still set and hides "Kočka", leaving one row out of two trashed sheets.
    ASSERT_EQ(list.model()->items().size(), 1);
    EXPECT_TRUE(toolbar->emptyTrashAction()->isVisible());
    EXPECT_TRUE(toolbar->emptyTrashAction()->isEnabled());
    // The same search that could be saved a moment ago is not offered for saving in the trash.
    EXPECT_FALSE(toolbar->saveSearchAction()->isVisible());
    toolbar->emptyTrashAction()->trigger();
    EXPECT_EQ(asked, (QStringList{"Vysypat koš?",
                                  QStringLiteral("2 listy se přesunou do koše systému. Odtud je ještě "
                                                 "půjde obnovit ve správci souborů.")}));
    // One sheet of the group and two trashed ones: the refusal has removed nothing.
    EXPECT_EQ(library().sheets().size(), 3);
    toolbar->confirm = [](const QString&, const QString&) { return true; };
    toolbar->emptyTrashAction()->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".Koš/drak.md"))));
    // This sheet was hidden by the search and still goes, as the message about two sheets
    // announced.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".Koš/kocka.md"))));

    // A search hiding every trashed sheet leaves nothing to empty.
    writeFile(QStringLiteral(".Koš/jeden.md"), "# Jeden\n");
    // The file was written after start(), so the library has to read the folder again before it
    // can count it. One sheet also brings the singular form of the message.
    library().reload();
    EXPECT_EQ(SheetListToolbar::emptyTrashMessage(state->library()),
              QStringLiteral(
                  "1 list se přesune do koše systému. Odtud ho ještě půjde obnovit ve správci souborů."));
    state->setSearchText(QStringLiteral("nic takového"));
    QCoreApplication::processEvents();
    // The trash still holds a sheet, but the button follows the rows shown, and the search leaves
    // none.
    EXPECT_FALSE(toolbar->emptyTrashAction()->isEnabled());
}

// The sort menu's section titles keep the accents of their capitals ("Ř" of "Řadit podle") and
// their descenders: the ink of each title lies inside the row that draws it, in Debian's sans
// serif and a serif whose letters reach further.
TEST_F(SheetListMenuTest, SortMenuTitlesAreNotCutAtTheirTop)
{
    library().start();
    SheetListView list(*state);
    QMenu* sortMenu = list.toolbar()->sortButton()->menu();
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "P052"}) {
        SCOPED_TRACE(family);
        sortMenu->setFont(QFont(QString::fromLatin1(family), 11));
        // The signal comes after the font is set and before the menu is measured. Polishing and
        // adjusting the size then let actionGeometry give rows that fit this font.
        emit sortMenu->aboutToShow();
        sortMenu->ensurePolished();
        sortMenu->adjustSize();
        // Counts the titles that were measured. Without the final check a reworded title would be
        // skipped by the text test below, and the loop would pass with nothing examined.
        int titles = 0;
        for (QAction* action : sortMenu->actions()) {
            const QString title = action->text();
            if (!title.startsWith(QStringLiteral("Řadit")) && !title.startsWith(QStringLiteral("Zobraz")))
                continue;
            ++titles;
            // Where the title's line stands; the menu clips its painting to the action's row.
            const QRect row = sortMenu->actionGeometry(action);
            QRect line = row;
            // A plain action is drawn in the menu's font. One that carries a widget uses the
            // label's font instead, which may differ, so the metrics are replaced below.
            QFontMetrics metrics(sortMenu->font());
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
                auto* label = qobject_cast<QLabel*>(widgetAction->defaultWidget());
                ASSERT_NE(label, nullptr) << title.toStdString();
                metrics = label->fontMetrics();
                // The label's rectangle is in its own coordinates; shifting it by the row's corner
                // makes it comparable with the row.
                line = label->contentsRect().translated(row.topLeft());
            }
            // Centres the text line and steps down to its baseline. With a line at 10 of height
            // 30, a font height of 20 and an ascent of 16, that is 10 + 5 + 16 = 31.
            const int baseline = line.top() + (line.height() - metrics.height()) / 2 + metrics.ascent();
            // The tight rectangle is measured from the baseline, with ink above it at negative
            // heights. A top of -15 on a baseline of 31 lands at 16, which can then be held
            // against the top of the row.
            const QRect ink = metrics.tightBoundingRect(title).translated(0, baseline);
            EXPECT_GE(ink.top(), row.top()) << title.toStdString();
            EXPECT_LE(ink.bottom(), row.bottom()) << title.toStdString();
        }
        EXPECT_EQ(titles, 3);
    }
}

TEST_F(SheetListMenuTest, AGroupsToolbarExportsItAsABookAndReadsItContinuously)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    library().start();
    SheetListView list(*state);
    SheetListToolbar* toolbar = list.toolbar();
    // No group is selected yet, and both actions belong to groups.
    EXPECT_FALSE(toolbar->bookAction()->isVisible());
    EXPECT_FALSE(toolbar->composeAction()->isVisible());

    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    ASSERT_TRUE(toolbar->bookAction()->isVisible() && toolbar->bookAction()->isEnabled());
    ASSERT_TRUE(toolbar->composeAction()->isVisible() && toolbar->composeAction()->isEnabled());
    EXPECT_FALSE(toolbar->composeAction()->isChecked());
    toolbar->bookAction()->trigger();
    EXPECT_EQ(state->exportingGroup(), QStringLiteral("Román"));
    // Takes back the export request, so that it does not linger during the steps below.
    state->setExportingGroup(std::nullopt);

    toolbar->composeAction()->trigger();
    // The action works as a toggle over the state: the first trigger stores the group's path, the
    // second clears it.
    EXPECT_EQ(state->composeGroup(), QStringLiteral("Román"));
    EXPECT_TRUE(toolbar->composeAction()->isChecked());
    toolbar->composeAction()->trigger();
    EXPECT_EQ(state->composeGroup(), std::nullopt);
    // Reading another group continuously leaves this one's toggle off.
    state->setComposeGroup(QStringLiteral("Jiná"));
    EXPECT_FALSE(toolbar->composeAction()->isChecked());

    state->setSidebar(SidebarItem::trash());
    EXPECT_FALSE(toolbar->bookAction()->isVisible());
}

TEST_F(SheetListMenuTest, NewSheetMenuOffersTheTemplates)
{
    library().start();
    SheetListView list(*state);
    QMenu* menu = list.toolbar()->newSheetButton()->menu();
    emit menu->aboutToShow();
    // The template names come from the library, so the expected menu follows its list and its
    // order.
    QStringList expected{"Prázdný list", "—"};
    for (const LibraryStore::Template& templ : library().templateList())
        expected << templ.name;
    EXPECT_EQ(texts(menu), expected);
    const qsizetype before = library().sheets().size();
    // The button's default action makes a sheet at once, without a choice from the menu. Comparing
    // with the earlier count keeps the check independent of how many sheets the library starts
    // with.
    list.toolbar()->newSheetButton()->defaultAction()->trigger();
    EXPECT_EQ(library().sheets().size(), before + 1);
}

} // namespace

// "Přesunout do" draws the groups as a tree: a subgroup stands under its own parent, never under
// a sibling whose name sorts between them ("Kniha 2" between "Kniha" and "Kniha/Díl 1").
TEST_F(SheetListMenuTest, TheMoveMenuPutsEverySubgroupUnderItsOwnParent)
{
    // The names are picked for their sorting. A space and a hyphen both come before a slash, so
    // sorting whole paths as text gives "Kniha", "Kniha 2", "Kniha-stará", "Kniha/Díl 1", and the
    // part would be drawn under the wrong book.
    for (const char* file :
         {"Kniha/a.md", "Kniha/Díl 1/b.md", "Kniha/Díl 1/Scény/c.md", "Kniha 2/d.md", "Kniha-stará/e.md"})
        writeFile(QString::fromUtf8(file), "# Text\n");
    library().start();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha 2/d.md"));
    ASSERT_NE(sheet, nullptr);
    const std::unique_ptr<QMenu> menu(SheetListMenu::menu(*state, sheet, nullptr));
    QMenu* move = submenu(menu.get(), QStringLiteral("Přesunout do"));
    ASSERT_TRUE(move);
    QStringList shown;
    // Keeps just the groups written above, in menu order. The texts are trimmed for the comparison
    // but stored with their indentation, which is what shows the level.
    for (const QString& text : texts(move)) {
        if (text.trimmed().startsWith(QStringLiteral("Kniha")) ||
            text.trimmed().startsWith(QStringLiteral("Díl")) || text.trimmed() == QStringLiteral("Scény"))
            shown << text;
    }
    // Searches for the exact text, so "Kniha 2" and "Kniha-stará" do not match. The two assertions
    // then keep the reads at book + 1 and book + 2 inside the list.
    const qsizetype book = shown.indexOf(QStringLiteral("Kniha"));
    ASSERT_GE(book, 0) << shown.join(u'|').toStdString();
    ASSERT_LT(book + 2, shown.size()) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[book + 1], QStringLiteral("    Díl 1")) << shown.join(u'|').toStdString();
    // Three path parts give 4 × (3 - 1) = 8 spaces, twice the indentation of its parent.
    EXPECT_EQ(shown[book + 2], QStringLiteral("        Scény")) << shown.join(u'|').toStdString();
    // The sheet lies in this group itself, and the group is still listed.
    EXPECT_TRUE(shown.contains(QStringLiteral("Kniha 2")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Kniha-stará")));
}
