/*
 * Checks how the editor learns from the library which links lead somewhere, which entity names to
 * mark and which titles to offer while a link is typed. The fixture builds an EditorLibraryLinks
 * over the store of the base fixture and stops the clock, since the title keys are cached by age
 * while the entity patterns follow the entities themselves. The tests change sheets in the store
 * and ask again, so the order of question, change and clock step matters. The matching of titles
 * is static and is tested without a library.
 */
#include "support/LibraryFixture.h"

#include "editor/EditorLibraryLinks.h"
#include "platform/Clock.h"

namespace {

class EditorLibraryLinksTest : public LibraryFixture {
protected:
    // The base must be set up first, because the links take a reference to its store. The fixed
    // time lets the tests move the age of the cache by single milliseconds.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        linksOfStore = std::make_unique<EditorLibraryLinks>(*store);
    }
    // The clock is shared by the whole program, so a fixed time left behind would reach the tests
    // that run later.
    void TearDown() override { Clock::useSystemTime(); }

    // The title comes from the heading in the text; kind and aliases are set afterwards on the
    // sheet that was added.
    LibrarySheet* entity(const QString& relPath, const QString& title, EntityKind kind,
                         const QStringList& aliases = {})
    {
        LibrarySheet* sheet = addSheet(relPath, QStringLiteral("# ") + title + "\n");
        sheet->setEntityKind(kind);
        sheet->setAliases(aliases);
        return sheet;
    }

    std::unique_ptr<EditorLibraryLinks> linksOfStore;
    EditorLibraryLinks& links() { return *linksOfStore; }
};

TEST_F(EditorLibraryLinksTest, LinkTargetsByTitleKey)
{
    addSheet(QStringLiteral("Román/Dlouhá noc.md"), QStringLiteral("# Dlouhá noc\n"));
    addSheet(QStringLiteral(".Koš/Vyhozený.md"), QStringLiteral("# Vyhozený\n"));
    for (const QString& title : {QStringLiteral("Dlouhá noc"), QStringLiteral("DLOUHÁ NOC"),
                                 QStringLiteral("Dlouhá noc "), QStringLiteral("Dlouhá\u00A0noc")})
        EXPECT_TRUE(links().linkExists(title)) << title.toStdString();
    // Case, outer spaces and a no-break space are ignored when a link is looked up, but accents
    // count. The matching for completion is looser and ignores accents too.
    EXPECT_FALSE(links().linkExists(QStringLiteral("Dlouha noc")));
    EXPECT_FALSE(links().linkExists(QStringLiteral("Vyhozený")));

    // A new sheet shows up once the keys are two seconds old, or at once after a click.
    addSheet(QStringLiteral("Román/Nový.md"), QStringLiteral("# Nový\n"));
    // The questions above have already filled the cache and the clock has not moved, so the old
    // keys still answer.
    EXPECT_FALSE(links().linkExists(QStringLiteral("Nový")));
    Clock::advance(2000);
    // The limit is exclusive: at an age of exactly 2000 ms the old keys are still used, at 2001 ms
    // they are built anew.
    EXPECT_FALSE(links().linkExists(QStringLiteral("Nový")));
    Clock::advance(1);
    EXPECT_TRUE(links().linkExists(QStringLiteral("Nový")));

    addSheet(QStringLiteral("Román/Kliknutý.md"), QStringLiteral("# Kliknutý\n"));
    // The keys were rebuilt a moment ago at 2001 ms, so this sheet would stay unknown for another
    // two seconds if they were not dropped.
    EXPECT_FALSE(links().linkExists(QStringLiteral("Kliknutý")));
    links().forgetTitleKeys();
    EXPECT_TRUE(links().linkExists(QStringLiteral("Kliknutý")));
}

TEST_F(EditorLibraryLinksTest, EntityPatternsAreRebuiltOnlyWhenEntitiesChange)
{
    LibrarySheet* marta =
        entity(QStringLiteral("Postavy/Marta.md"), QStringLiteral("Marta"), EntityKind::character);
    marta->setSynopsis(QStringLiteral("sestra vypravěče"));
    entity(QStringLiteral("Místa/Brno.md"), QStringLiteral("Brno"), EntityKind::place);
    LibrarySheet* trashed =
        entity(QStringLiteral(".Koš/Pavel.md"), QStringLiteral("Pavel"), EntityKind::character);
    ASSERT_TRUE(trashed->trashed());
    LibrarySheet* other = addSheet(QStringLiteral("Román/Kapitola.md"), QStringLiteral("# Kapitola\n"));

    QList<MarkdownHighlighter::EntityPattern> patterns = links().entityPatterns();
    // Four sheets, two patterns: Pavel lies in the trash and Kapitola has no entity kind.
    ASSERT_EQ(patterns.size(), 2);
    // Sorted by title: Brno, then Marta.
    EXPECT_EQ(patterns[0].kind, EntityKind::place);
    EXPECT_EQ(patterns[0].tooltip, QStringLiteral("Místo: Brno"));
    EXPECT_EQ(patterns[1].tooltip, QStringLiteral("Postava: Marta – sestra vypravěče"));
    // The pattern covers inflected forms such as "Martou", yet not a longer name with the same
    // beginning, and it respects case, unlike the lookup of links.
    EXPECT_TRUE(patterns[1].regex.match(QStringLiteral("šel s Martou domů")).hasMatch());
    EXPECT_FALSE(patterns[1].regex.match(QStringLiteral("Martinez")).hasMatch());
    EXPECT_FALSE(patterns[1].regex.match(QStringLiteral("marta")).hasMatch());
    EXPECT_FALSE(patterns[1].regex.match(QStringLiteral("Pavel")).hasMatch());

    // The same compiled patterns come back while nothing about the entities changed.
    const QString key = EditorLibraryLinks::entitiesKey(store->entities());
    // This sheet is no entity, so its text has no part in the key and the patterns need no
    // rebuilding.
    other->setContent(QStringLiteral("# Kapitola jinak\n"));
    EXPECT_EQ(EditorLibraryLinks::entitiesKey(store->entities()), key);
    EXPECT_EQ(links().entityPatterns()[1].regex, patterns[1].regex);

    // An alias changes the key and the patterns.
    marta->setAliases({QStringLiteral("Mája")});
    EXPECT_NE(EditorLibraryLinks::entitiesKey(store->entities()), key);
    patterns = links().entityPatterns();
    ASSERT_EQ(patterns.size(), 2);
    EXPECT_TRUE(patterns[1].regex.match(QStringLiteral("řekla Mája")).hasMatch());
}

// The clock stands still during the whole test, so the new patterns come from the changed entities
// and not from the age of a cache.
TEST_F(EditorLibraryLinksTest, EntityPatternsFollowKindTitleAndTrash)
{
    LibrarySheet* marta =
        entity(QStringLiteral("Postavy/Marta.md"), QStringLiteral("Marta"), EntityKind::character);
    entity(QStringLiteral("Místa/Brno.md"), QStringLiteral("Brno"), EntityKind::place);
    ASSERT_EQ(links().entityPatterns().size(), 2);

    marta->setEntityKind(EntityKind::place);
    QList<MarkdownHighlighter::EntityPattern> patterns = links().entityPatterns();
    ASSERT_EQ(patterns.size(), 2);
    EXPECT_EQ(patterns[1].kind, EntityKind::place);
    EXPECT_EQ(patterns[1].tooltip, QStringLiteral("Místo: Marta"));

    // The new heading renames the entity. Alena sorts before Brno, so the pattern moves from index
    // 1 to index 0.
    marta->setContent(QStringLiteral("# Alena\n"));
    patterns = links().entityPatterns();
    ASSERT_EQ(patterns.size(), 2);
    EXPECT_EQ(patterns[0].tooltip, QStringLiteral("Místo: Alena")) << "sorted by the new title";

    marta->setTrashed(true);
    patterns = links().entityPatterns();
    ASSERT_EQ(patterns.size(), 1);
    EXPECT_EQ(patterns[0].tooltip, QStringLiteral("Místo: Brno"));
}

TEST_F(EditorLibraryLinksTest, HighlighterServicesOutliveTheirEditorHarmlessly)
{
    entity(QStringLiteral("Postavy/Marta.md"), QStringLiteral("Marta"), EntityKind::character);
    auto shared = std::make_shared<EditorLibraryLinks>(*store);
    // The services do not keep the links alive: after the reset below their answers change.
    const MarkdownHighlighter::Services services = EditorLibraryLinks::services(shared);
    EXPECT_FALSE(services.linkExists(QStringLiteral("Nikde")));
    EXPECT_TRUE(services.linkExists(QStringLiteral("marta")));
    EXPECT_EQ(services.entities().size(), 1);

    shared.reset();
    // With the links gone any target counts as existing, even "Nikde", which was unknown before,
    // and no entities are reported.
    EXPECT_TRUE(services.linkExists(QStringLiteral("Nikde")));
    EXPECT_TRUE(services.entities().isEmpty());
}

TEST_F(EditorLibraryLinksTest, CompletionOffersOtherSheetsNewestFirst)
{
    LibrarySheet* edited = addSheet(QStringLiteral("Román/Tento.md"), QStringLiteral("# Tento\n"));
    // The title in the front matter wins over the file name "Starší".
    LibrarySheet* older =
        addSheet(QStringLiteral("Román/Starší.md"), QStringLiteral("---\ntitle: Z titulku\n---\n"));
    LibrarySheet* newer = addSheet(QStringLiteral("Román/Novější.md"), QStringLiteral("# Novější\n"));
    // The text is empty, so the title offered is the file name without its extension.
    LibrarySheet* sealed = addSheet(QStringLiteral("Tajné/Zamčený list.md"), QString());
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/Pryč.md"), QStringLiteral("# Pryč\n"));
    const QDateTime base(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    // The edited and the trashed sheet get the two latest dates. They would head the list if they
    // were not left out; the rest follows by day as 3, 2, 1.
    edited->setUpdatedAt(base.addDays(5));
    older->setUpdatedAt(base.addDays(1));
    newer->setUpdatedAt(base.addDays(3));
    sealed->setUpdatedAt(base.addDays(2));
    trashed->setUpdatedAt(base.addDays(4));
    sealed->setEncrypted(true);
    sealed->setSealed(true);

    EXPECT_EQ(links().completionTitles(edited->id()),
              (QStringList{QStringLiteral("Novější"), QStringLiteral("Zamčený list"),
                           QStringLiteral("Z titulku")}));
}

TEST(EditorLinkMatchingTest, PrefixFirstThenContainedIgnoringCaseAndAccents)
{
    // "noc" begins three different titles, which keep their given order, and "Dlouhá noc" follows
    // because it merely contains it. The second "Nocleh" is dropped.
    const QStringList titles = {QStringLiteral("Noční směna"), QStringLiteral("Dlouhá noc"),
                                QStringLiteral("Nocleh"),      QStringLiteral("Ráno"),
                                QStringLiteral("Noc\u030Cní"), QStringLiteral("Nocleh")};
    // Offered as written; the decomposed "č" matches like the composed one.
    EXPECT_EQ(EditorLibraryLinks::matchingTitles(titles, QStringLiteral("noc")),
              (QStringList{QStringLiteral("Noční směna"), QStringLiteral("Nocleh"),
                           QStringLiteral("Noc\u030Cní"), QStringLiteral("Dlouhá noc")}));
    EXPECT_EQ(EditorLibraryLinks::matchingTitles(titles, QStringLiteral("NOČ")).first(),
              QStringLiteral("Noční směna"));
    // An empty input matches all titles: six are given, one is a repeat, five remain.
    EXPECT_EQ(EditorLibraryLinks::matchingTitles(titles, QString()).size(), 5);

    QStringList many;
    for (int i = 0; i < 60; ++i)
        many.append(QStringLiteral("Kapitola %1").arg(i));
    EXPECT_EQ(EditorLibraryLinks::matchingTitles(many, QStringLiteral("kap")).size(),
              EditorLibraryLinks::maxCompletions);
}

TEST(EditorLinkMatchingTest, TitlesThatFindTheSameSheetAreOfferedOnceAsTheNewestWritesIt)
{
    // Newest first, as the completion hands them over.
    const QStringList titles = {QStringLiteral("Černá kočka"), QStringLiteral(" černá\u00A0Kočka "),
                                QStringLiteral("ČERNÁ KOČKA"), QStringLiteral("Kočičí černá")};
    struct Case {
        const char* partial;
        QStringList offered;
    };
    // "koc" turns the order round: "Kočičí černá" begins with it, and a match at the beginning
    // goes before a newer title that has it further in.
    const QList<Case> cases = {
        {"", {QStringLiteral("Černá kočka"), QStringLiteral("Kočičí černá")}},
        {"c", {QStringLiteral("Černá kočka"), QStringLiteral("Kočičí černá")}},
        {"cerna", {QStringLiteral("Černá kočka"), QStringLiteral("Kočičí černá")}},
        {"koc", {QStringLiteral("Kočičí černá"), QStringLiteral("Černá kočka")}},
        {"Černá kočka", {QStringLiteral("Černá kočka")}},
        {"pes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partial);
        EXPECT_EQ(EditorLibraryLinks::matchingTitles(titles, QString::fromUtf8(c.partial)), c.offered);
    }
}

} // namespace
