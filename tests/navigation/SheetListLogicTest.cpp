/*
 * Checks what a sheet list shows for a sidebar selection, a status filter, a search and a sort,
 * and the words that stand around that list. The fixture puts five sheets of different ages, tags
 * and statuses into the library; the list tests set the selection on the shared state and compare
 * titles in order. Header texts, icons and empty-list messages are asked straight from the store,
 * without building a list. The last test goes from a group's word goal to its daily plan and on to
 * the line of text made from that plan.
 */
#include "NavigationFixture.h"

#include "navigation/ListHeaderText.h"
#include "navigation/SheetListLogic.h"

namespace {

using SheetListLogic::Options;

class SheetListLogicTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        // The override hides the base version, which would not run by itself, so it is called
        // before the sheets are added.
        NavigationFixture::SetUp();
        // The expected orders below show that a larger last argument means an older sheet: under
        // "updated", 100 (Zámek) comes before 200 (Nápad), 300 (Les) and 604800 (Starý). Changing
        // one of these numbers moves the expected lists of several tests.
        castle = addSheet(QStringLiteral("Román/zamek.md"), QStringLiteral("# Zámek\nNa kopci.\n"), 100);
        castle->setStatus(SheetStatus::draft);
        forest = addSheet(QStringLiteral("Román/Díl 2/les.md"), QStringLiteral("# Les\nTma.\n"), 300);
        // The sheet's own text lacks the word "zámek", so a search that finds this sheet must have
        // read its tag.
        forest->setTags({QStringLiteral("Starý zámek")});
        inbox = addSheet(QStringLiteral("Doručené/napad.md"), QStringLiteral("# Nápad\n"), 200);
        inbox->setStatus(SheetStatus::idea);
        // 604800 is 7 × 86400, the seconds of seven days. The recent() case expects this sheet to
        // be left out already.
        old = addSheet(QStringLiteral("Román/stary.md"), QStringLiteral("# Starý\n"), 604800);
        // The title holds the searched word too, yet the sheet may appear under trash() alone; the
        // search over all() must not bring it in.
        gone = addSheet(QStringLiteral(".Koš/pryc.md"), QStringLiteral("# Pryč zámek\n"), 50);
    }

    // The selection is read from the state, so setSidebar has to come before this call. The titles
    // keep the order of the list, which lets one comparison check both content and sorting.
    QStringList titles(const Options& options) const
    {
        QStringList result;
        for (const LibrarySheet* sheet : SheetListLogic::items(state->library(), *state, options))
            result << sheet->title();
        return result;
    }

    LibrarySheet* castle = nullptr;
    LibrarySheet* forest = nullptr;
    LibrarySheet* inbox = nullptr;
    LibrarySheet* old = nullptr;
    LibrarySheet* gone = nullptr;
};

TEST_F(SheetListLogicTest, SelectionFilterSearchAndSort)
{
    struct Case {
        std::optional<SidebarItem> selection;
        QString statusFilter;
        QString search;
        QString sortBy;
        QStringList expected;
    };
    // No selection lists the same sheets as all(). "bez" keeps the sheets without a status, while
    // the unknown filter "neco" hides nothing. A smart group whose id is not in the library gives
    // an empty list, not the whole library.
    const QList<Case> cases = {
        {SidebarItem::all(), "", "", "updated", {"Zámek", "Nápad", "Les", "Starý"}},
        {std::nullopt, "", "", "title", {"Les", "Nápad", "Starý", "Zámek"}},
        {SidebarItem::group("Román"), "", "", "updated", {"Zámek", "Les", "Starý"}},
        {SidebarItem::trash(), "", "", "updated", {"Pryč zámek"}},
        {SidebarItem::recent(), "", "", "updated", {"Zámek", "Nápad", "Les"}},
        {SidebarItem::all(), "koncept", "", "updated", {"Zámek"}},
        {SidebarItem::all(), "bez", "", "updated", {"Les", "Starý"}},
        {SidebarItem::all(), "neco", "", "updated", {"Zámek", "Nápad", "Les", "Starý"}},
        // Case and accents are ignored; a tag alone is enough.
        {SidebarItem::all(), "", " zamek\t", "updated", {"Zámek", "Les"}},
        {SidebarItem::all(), "", "   ", "updated", {"Zámek", "Nápad", "Les", "Starý"}},
        {SidebarItem::trash(), "", "ZÁMEK", "updated", {"Pryč zámek"}},
        // Manual order outside a group is the newest change first.
        {SidebarItem::all(), "", "", "manual", {"Zámek", "Nápad", "Les", "Starý"}},
        {SidebarItem::smart(QUuid::createUuid()), "", "", "updated", {}},
    };
    for (const Case& c : cases) {
        state->setSidebar(c.selection);
        // Options takes sort, filter, search, whereas Case holds filter, search, sort. They are
        // all strings, so a swapped pair would still compile.
        EXPECT_EQ(titles(Options{c.sortBy, c.statusFilter, c.search}), c.expected)
            << c.statusFilter.toStdString() << "|" << c.search.toStdString() << "|" << c.sortBy.toStdString();
    }
}

TEST_F(SheetListLogicTest, KeptFoldsFollowEveryEdit)
{
    // One object serves the three calls on purpose: a folded text kept from the first call would
    // still contain "kopci" after the edit and make the second check fail. The last query,
    // "udoli", must then match the new "údolí" without its accents.
    SheetListLogic::FoldedTexts texts;
    EXPECT_TRUE(SheetListLogic::matchesQuery(*castle, QStringLiteral("kopci"), texts));
    castle->setContent(QStringLiteral("# Zámek\nV údolí.\n"));
    EXPECT_FALSE(SheetListLogic::matchesQuery(*castle, QStringLiteral("kopci"), texts));
    EXPECT_TRUE(SheetListLogic::matchesQuery(*castle, QStringLiteral("udoli"), texts));
}

TEST_F(SheetListLogicTest, ManualOrderOfAGroupThenItsSubgroups)
{
    library().setGroupPaths(
        {QStringLiteral("Doručené"), QStringLiteral("Román"), QStringLiteral("Román/Díl 2")});
    // The saved order puts the oldest sheet first, the reverse of newest first, so the expected
    // list cannot come from the change times. "Les" lies in the subgroup, has no place in this
    // order and follows the group's own sheets.
    library().saveOrder({QStringLiteral("stary.md"), QStringLiteral("zamek.md")}, QStringLiteral("Román"));
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    EXPECT_EQ(titles(Options{"manual", "", ""}), (QStringList{"Starý", "Zámek", "Les"}));
    // A sheet that the filter removes leaves no gap.
    EXPECT_EQ(titles(Options{"manual", "bez", ""}), (QStringList{"Starý", "Les"}));
}

TEST_F(SheetListLogicTest, TitlesIconsAndPlaceholders)
{
    const LibraryStore& store = library();
    const QUuid missing = QUuid::createUuid();
    // No smart group has this id, so the title falls back to a general name instead of an empty
    // one.
    EXPECT_EQ(SheetListLogic::title(store, SidebarItem::smart(missing)), QStringLiteral("Chytrá skupina"));
    // The ampersand stays single here, unlike in menu items, where it has to be doubled.
    EXPECT_EQ(SheetListLogic::title(store, SidebarItem::tag("R&D")), QStringLiteral("Štítek: R&D"));
    EXPECT_EQ(SheetListLogic::title(store, SidebarItem::group("Doručené")), QStringLiteral("Doručené"));
    EXPECT_EQ(SheetListLogic::headerIcon(store, SidebarItem::group("Doručené")), QStringLiteral("tray"));
    EXPECT_EQ(SheetListLogic::headerIcon(store, SidebarItem::entity(EntityKind::place)),
              QStringLiteral("mappin.and.ellipse"));
    EXPECT_FALSE(SheetListLogic::headerTint(store, SidebarItem::group("Román")));

    struct Case {
        std::optional<SidebarItem> selection;
        Options options;
        QString title;
        std::optional<QString> message;
        SheetListLogic::EmptyState::Action action;
    };
    using Action = SheetListLogic::EmptyState::Action;
    // A search outranks a status filter: the first case sets both and gets the search message,
    // with " drak " trimmed inside the quotes. A search of spaces counts as none, so the second
    // case falls through to the filter, which is reported as on even though "neco" is an unknown
    // value.
    const QList<Case> cases = {
        {SidebarItem::all(),
         {"updated", "hotovo", " drak "},
         "Nic nenalezeno",
         "„drak“ tu není. Zkuste jiné slovo, nebo hledejte v celé knihovně (Ctrl+Alt+Shift+F).",
         Action::none},
        {SidebarItem::all(),
         {"updated", "neco", "  "},
         "Žádný list s tímto stavem",
         "Filtr stavu je zapnutý.",
         Action::clearFilter},
        {std::nullopt, {}, "Zatím žádné listy", "Každý příběh začíná prázdnou stránkou.", Action::newSheet},
        {SidebarItem::group("Román"),
         {},
         "Prázdná skupina",
         "Napište první list, nebo sem nějaký přetáhněte.",
         Action::newSheet},
        {SidebarItem::tag("R&D"), {}, "Štítek „R&D“ nemá žádný list", std::nullopt, Action::none},
        {SidebarItem::smart(missing),
         {},
         "Podmínkám neodpovídá žádný list",
         "Chytrou skupinu upravíte v kontextovém menu.",
         Action::none},
        {SidebarItem::entity(EntityKind::character),
         {},
         "Kartotéka je prázdná",
         "Z listu uděláte kartu v Přehledu → Kartotéka.",
         Action::none},
        {SidebarItem::favorites(),
         {},
         "Zatím žádné oblíbené",
         "List přidáte do oblíbených hvězdičkou v nabídce ⋯ nebo zkratkou Ctrl+D.",
         Action::none},
        {SidebarItem::recent(),
         {},
         "Týden bez psaní",
         "Tady budou listy upravené za posledních sedm dní.",
         Action::newSheet},
        {SidebarItem::trash(),
         {},
         "Koš je prázdný",
         "Smazané listy tu počkají, dokud koš nevysypete.",
         Action::none},
    };
    for (const Case& c : cases) {
        // The store holds sheets here and still gets the texts for an empty list. The function
        // goes by selection and options, so its caller must know that the list is empty.
        const SheetListLogic::EmptyState empty = SheetListLogic::emptyState(store, c.selection, c.options);
        EXPECT_EQ(empty.title, c.title);
        EXPECT_EQ(empty.message, c.message) << c.title.toStdString();
        EXPECT_EQ(empty.action, c.action) << c.title.toStdString();
    }
    EXPECT_EQ(SheetListLogic::emptyState(store, SidebarItem::recent(), {}).actionTitle,
              QStringLiteral("Nový list"));
}

TEST_F(SheetListLogicTest, HeaderCountsGoalAndPlan)
{
    // Word counts group their thousands with a no-break space, sheet counts do not: 34567 words
    // become "34 567", 1234 sheets stay "1234".
    EXPECT_EQ(ListHeaderText::counts(12, 34567), QStringLiteral("12 listů · 34\u00A0567 slov"));
    EXPECT_EQ(ListHeaderText::counts(1234, 1), QStringLiteral("1234 listů · 1 slovo"));
    // The percentage is cut, not rounded, so 0.999 does not yet read as a finished goal.
    EXPECT_EQ(ListHeaderText::goalPercent(0.999), QStringLiteral("99 %"));
    // A goal of zero words counts as reached, which keeps the zero from being a divisor.
    EXPECT_EQ(ListHeaderText::goalPercent(ListHeaderText::goalProgress(500, 0)), QStringLiteral("100 %"));
    EXPECT_EQ(ListHeaderText::goalToolTip(1200, 50000),
              QStringLiteral("Cíl skupiny: 1\u00A0200 z 50\u00A0000 slov"));

    const SidebarItem novel = SidebarItem::group(QStringLiteral("Román"));
    library().setGroupGoal(QStringLiteral("Román"),
                           LibraryStore::GroupGoal{1000, std::nullopt, std::nullopt});
    EXPECT_EQ(SheetListLogic::headerGoal(library(), novel), 1000);
    // A goal without a deadline has no days to spread over, so there is no plan.
    EXPECT_FALSE(SheetListLogic::headerPlan(library(), novel));

    // Ten days including today, nothing written today: the missing words spread evenly.
    const qint64 words = library().wordCount(QStringLiteral("Román"));
    library().setGroupGoal(QStringLiteral("Román"),
                           LibraryStore::GroupGoal{1000, now.addDays(9), std::nullopt});
    std::optional<SheetListLogic::GoalPlan> plan = SheetListLogic::headerPlan(library(), novel);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->daysLeft, 10);
    EXPECT_EQ(plan->remaining, 1000 - words);
    // Adding 9 before dividing by 10 rounds up. With 993 words missing, (993 + 9) / 10 gives 100 a
    // day; plain division would give 99 and leave 3 words over after ten days.
    EXPECT_EQ(plan->perDay, (1000 - words + 9) / 10);
    EXPECT_EQ(ListHeaderText::planLine(*plan)->text,
              QStringLiteral("Dnes ještě ") + TextTools::num(plan->perDay) + QStringLiteral(" z ") +
                  TextTools::num(plan->perDay) + QStringLiteral(" slov"));
    // Changes just the local copy of the plan, to see the line turn to done once the day's share
    // is written.
    plan->todayWritten = plan->perDay;
    EXPECT_TRUE(ListHeaderText::planLine(*plan)->done);

    // A deadline in the past: everything missing is due, and no daily line shows.
    library().setGroupGoal(QStringLiteral("Román"),
                           LibraryStore::GroupGoal{1000, now.addDays(-3), std::nullopt});
    plan = SheetListLogic::headerPlan(library(), novel);
    ASSERT_TRUE(plan);
    // Today counts as a day, so a deadline nine days ahead gives 10 and a past one falls below 1.
    // Dividing by such a number would make no sense, hence the whole rest as the daily share.
    EXPECT_LT(plan->daysLeft, 1);
    EXPECT_EQ(plan->perDay, plan->remaining);
    EXPECT_FALSE(ListHeaderText::planLine(*plan));
}

} // namespace
