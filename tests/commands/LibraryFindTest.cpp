/*
 * Checks the search beneath the find view without any widget: how a query becomes a pattern, which
 * ranges it matches, how a hit is cut into a snippet, and which sheets are searched in which
 * order. The first tests are tables of cases run through one helper, which writes each match with
 * its offset. The later ones use a fixture with a library and a Czech default locale, because the
 * order of titles is part of what they expect. The last test keeps one target list over several
 * changes of the library, as a view that stays open has to.
 */
#include "CommandsFixture.h"

#include "support/UnicodeForms.h"

#include "commands/LibraryFind.h"
#include "text/RegexTemplate.h"

namespace {

using UnicodeForms::nfc;
using UnicodeForms::nfd;

// Gives each match as "text@offset", with the text cut from the input by the range. Both the
// position and the length of a range are thus checked at once.
QStringList found(const QString& text, const QString& query, bool caseSensitive = false,
                  bool wholeWords = false)
{
    const std::optional<QRegularExpression> pattern = LibraryFind::pattern(query, caseSensitive, wholeWords);
    QStringList result;
    // An empty query gives no pattern, and the optional must not be read then. For the caller that
    // is the same as no match.
    if (!pattern)
        return result;
    for (const TextRange& range : LibraryFind::matches(text, *pattern))
        result << text.mid(range.location, range.length) + QLatin1Char('@') + QString::number(range.location);
    return result;
}

TEST(LibraryFindTest, TheSearchTextIsLiteral)
{
    struct Case {
        const char* text;
        const char* query;
        bool caseSensitive;
        bool wholeWords;
        QStringList expected;
    };
    // In the whole-word case "kot" is refused in "kotel" and in "2kot", but taken at 11 in "kot_",
    // since an underscore is neither letter nor digit. The usual \b of a regex would count the
    // underscore as part of the word and refuse it.
    const QList<Case> cases = {
        {"a.b axb", "a.b", false, false, {"a.b@0"}},
        {"(x) x", "(x)", false, false, {"(x)@0"}},
        {"Praha praha", "praha", false, false, {"Praha@0", "praha@6"}},
        {"Praha praha", "praha", true, false, {"praha@6"}},
        // Diacritics always count.
        {"česta cesta", "cesta", false, false, {"cesta@6"}},
        // Whole words: no letter or digit may touch the match.
        {"kotel 2kot kot_ (kot) kot", "kot", false, true, {"kot@11", "kot@17", "kot@22"}},
        {"kotel", "kot", false, false, {"kot@0"}},
        // Blanks at the ends are searched as typed.
        {"pes pesem pes", "pes ", false, false, {"pes @0"}},
        {"anything", "", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.query);
        EXPECT_EQ(found(QString::fromUtf8(c.text), QString::fromUtf8(c.query), c.caseSensitive, c.wholeWords),
                  c.expected);
    }
}

TEST(LibraryFindTest, AccentsMatchHoweverComposedAndATypedSpaceMatchesANoBreakSpace)
{
    struct Case {
        const char* name;
        QString text;
        QString query;
        bool wholeWords;
        QStringList expected; // the text as it stands at each range
    };
    // In decomposed text an accented letter is two units. "áá " therefore takes 5 and the match
    // starts at 5, where composed text would give 3. In the whole-word case "přečte " takes 9
    // units, and the "čte" inside it is refused because a letter comes before it.
    const QList<Case> cases = {
        {"composed query, decomposed text", nfd("Kniha čte"), nfc("čte"), false, {nfd("čte") + "@6"}},
        {"decomposed query, composed text", nfc("Kniha čte"), nfd("čte"), false, {nfc("čte") + "@6"}},
        // Ranges are those of the text as it stands: two decomposed letters before the match.
        {"after decomposed letters", nfd("áá čte"), nfc("čte"), false, {nfd("čte") + "@5"}},
        {"capital decomposed", nfd("Čte a čte"), nfc("čte"), false, {nfd("Čte") + "@0", nfd("čte") + "@7"}},
        {"diacritics still count", nfd("čte"), nfc("cte"), false, {}},
        {"whole words", nfd("přečte čte"), nfc("čte"), true, {nfd("čte") + "@9"}},
        {"no-break space",
         QStringLiteral("v\u00A0lese a v lese"),
         nfc("v lese"),
         false,
         {QStringLiteral("v\u00A0lese@0"), QStringLiteral("v lese@9")}},
    };
    for (const Case& c : cases) {
        // Composed and decomposed text look the same in a failure message, so these cases are told
        // apart by name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.text, c.query, false, c.wholeWords), c.expected);
    }
}

TEST(LibraryFindTest, OnlyTwoHundredHitsOfASheetAreListed)
{
    const QString text = QStringLiteral("x ").repeated(250);
    const std::optional<QRegularExpression> pattern = LibraryFind::pattern(QStringLiteral("x"), false, false);
    ASSERT_TRUE(pattern);
    // The limit is on what is listed: 250 matches give 200 ranges. A caller that replaces must not
    // take this list for all the matches in a sheet.
    EXPECT_EQ(LibraryFind::matches(text, *pattern).size(), 200);
}

TEST(LibraryFindTest, SnippetsShowTheLineAroundTheMatchWithEllipses)
{
    // 45 units is the most that is shown on either side of a match, so these two lengths lie on
    // the limit and one past it.
    const QString pad45 = QString(45, QLatin1Char('a'));
    const QString pad46 = QString(46, QLatin1Char('a'));
    struct Case {
        QString text;
        int location;
        LibraryFind::Snippet expected;
    };
    const QString ellipsis(QChar(0x2026));
    // After the match the line break counts towards the limit although it is not shown. With 45
    // letters and the break there are 46 units, so an ellipsis follows the 45 letters; with 44
    // letters the 45 units fit, and the break is just trimmed.
    const QList<Case> cases = {
        // At the start of its line: no leading ellipsis; the line break after it is trimmed.
        {QStringLiteral("první\nKOT a konec\ndalší"), 6, {QString(), "KOT", " a konec"}},
        // 45 units after the line start: still the whole line before it.
        {pad45 + QStringLiteral("KOT"), 45, {pad45, "KOT", QString()}},
        // 46 units: the first unit is cut off.
        {pad46 + QStringLiteral("KOT"), 46, {ellipsis + pad45, "KOT", QString()}},
        // 46 units to the end of the line, its terminator included.
        {QStringLiteral("KOT") + QString(45, QLatin1Char('b')) + QStringLiteral("\nx"),
         0,
         {QString(), "KOT", QString(45, QLatin1Char('b')) + ellipsis}},
        {QStringLiteral("KOT") + QString(44, QLatin1Char('b')) + QStringLiteral("\nx"),
         0,
         {QString(), "KOT", QString(44, QLatin1Char('b'))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The length 3 is that of "KOT", which stands at the given location in each case.
        EXPECT_EQ(LibraryFind::snippet(c.text, {c.location, 3}), c.expected);
    }
}

TEST(LibraryFindTest, TheReplacementIsInsertedAsTyped)
{
    const std::optional<QRegularExpression> pattern =
        LibraryFind::pattern(QStringLiteral("(x)"), false, false);
    ASSERT_TRUE(pattern);
    // The C++ literal holds a backslash and an n, not a line break. Dollar signs and backslash
    // have to pass through the template replacement and come out as they went in.
    const QString templ = LibraryFind::literalTemplate(QStringLiteral("$1 \\n $0"));
    EXPECT_EQ(RegexTemplate::replace(QStringLiteral("a (x) b"), *pattern, templ),
              QStringLiteral("a $1 \\n $0 b"));
}

// Gives the tests of target lists a library of sheets and Czech rules for sorting.
class LibraryFindTargetsTest : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so leaving the Czech one set would
        // change sorting and formatting in tests that run later.
        QLocale::setDefault(QLocale::c());
        CommandsFixture::TearDown();
    }
};

TEST_F(LibraryFindTargetsTest, TheGroupScopeTakesSubgroupsAndNothingBeside)
{
    // The sheets are made in another order than the expected one, and "Kniha 2" shares its first
    // letters with the group "Kniha" without being in it.
    sheetWith(QStringLiteral("Kniha/b.md"), QStringLiteral("# Kapitola 10\n"));
    sheetWith(QStringLiteral("Kniha/Díl 1/a.md"), QStringLiteral("# Kapitola 2\n"));
    sheetWith(QStringLiteral("Kniha 2/c.md"), QStringLiteral("# Jinde\n"));
    LibrarySheet* trashed = sheetWith(QStringLiteral(".Koš/d.md"), QStringLiteral("# Pryč\n"));
    trashed->setTrashed(true);

    const auto titles = [](const QList<LibrarySheet*>& sheets) {
        QStringList result;
        for (const LibrarySheet* sheet : sheets)
            result << sheet->title();
        return result;
    };
    // Numbers by value.
    EXPECT_EQ(titles(LibraryFind::targets(state->library(), *state, false, folds)),
              (QStringList{"Jinde", "Kapitola 2", "Kapitola 10"}));
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    // The flag asks for the group scope, and the sidebar says which group that is. Both are
    // needed, as the last check shows.
    EXPECT_EQ(titles(LibraryFind::targets(state->library(), *state, true, folds)),
              (QStringList{"Kapitola 2", "Kapitola 10"}));
    // Without a book group the option does nothing.
    state->setSidebar(SidebarItem::all());
    EXPECT_EQ(titles(LibraryFind::targets(state->library(), *state, true, folds)).size(), 3);
}

TEST_F(LibraryFindTargetsTest, KeptTargetsFollowChangedTextsTitlesAndTheTrash)
{
    LibrarySheet* first = sheetWith(QStringLiteral("a.md"), QStringLiteral("# Beta\nkot\n"));
    LibrarySheet* second = sheetWith(QStringLiteral("b.md"), QStringLiteral("# Alfa\npes\n"));
    LibraryFind::TargetList kept;
    // Updates the kept list, then walks it in search order. searchOrder() gives indexes into the
    // list and leaves the list itself as it is.
    const auto searched = [&] {
        const LibraryFind::Targets targets = kept.update(library().sheets(), folds);
        QStringList result;
        for (const qsizetype i : LibraryFind::searchOrder(targets, std::nullopt))
            result << targets.list.at(i).title + QLatin1Char('|') + targets.list.at(i).text;
        return result;
    };
    EXPECT_EQ(searched(), (QStringList{"Alfa|# Alfa\npes\n", "Beta|# Beta\nkot\n"}));
    // A worker may still read the list handed out before the change.
    const LibraryFind::Targets before = kept.update(library().sheets(), folds);
    // The title comes from the heading, so this one call changes both title and text. "Áčko" has
    // to sort before "Alfa"; by plain character codes it would come after it.
    first->setContent(QStringLiteral("# Áčko\nkocour\n"));
    EXPECT_EQ(searched(), (QStringList{"Áčko|# Áčko\nkocour\n", "Alfa|# Alfa\npes\n"}));
    // The list handed out earlier still holds the old text. "Beta" stands at index 0 although
    // "Alfa" is searched first, because the list is not sorted by title.
    EXPECT_EQ(before.list.at(0).text, QStringLiteral("# Beta\nkot\n"));
    second->setTrashed(true);
    EXPECT_EQ(searched(), QStringList{"Áčko|# Áčko\nkocour\n"});
    sheetWith(QStringLiteral("c.md"), QStringLiteral("# Cé\n"));
    EXPECT_EQ(searched(), (QStringList{"Áčko|# Áčko\nkocour\n", "Cé|# Cé\n"}));
}

} // namespace
