/*
 * Checks which of Czech, Slovak and English each paragraph is taken to be in, and how spell marks
 * in the editor follow that choice. The table and the whole-text test call ParagraphLanguage
 * directly with lists of paragraphs and the acceptance of the shared SpellChecker. The later tests
 * put a text into a shown view set to "auto" and read languages and marks back from its layout
 * manager. The expected values rest on what the dictionaries accept, so changing a sample sentence
 * can change a result.
 */
#include "text/ParagraphLanguage.h"
#include "editor/SpellChecker.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/VelloraTextView.h"

#include "../TestNames.h"
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The Czech and Slovak sentences say nearly the same thing and share words such as "ráno",
// "vyšli", "domu" and "cesta", so only the remaining words can tell them apart.
const QString czech = QStringLiteral(
    "Když jsme v neděli ráno vyšli z domu, ležela na polích ještě mlha a cesta k lesu byla mokrá.");
const QString czechNames =
    QStringLiteral("V roce 2019 odjel Petr Novák s Janou do Brna a vrátil se až v květnu.");
const QString slovak = QStringLiteral(
    "Keď sme v nedeľu ráno vyšli z domu, na poliach ešte ležala hmla a cesta k lesu bola mokrá.");
const QString slovakNames =
    QStringLiteral("V roku 2019 odišiel Peter Kováč do Bratislavy, kde si našiel novú prácu.");
const QString english =
    QStringLiteral("When we left the house on Sunday morning, the fields were still covered in mist.");
const QString englishNames = QStringLiteral("In 2019 John Smith moved to Boston, where he found a new job.");

struct IdentifyCase {
    const char* name;
    QStringList paragraphs;
    // Runs parallel to paragraphs: one code for each, empty paragraphs included.
    QStringList languages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdentifyCase.
void PrintTo(const IdentifyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParagraphLanguageTable : public ::testing::TestWithParam<IdentifyCase> {};

TEST_P(ParagraphLanguageTable, IdentifiesEachParagraph)
{
    const IdentifyCase& c = GetParam();
    EXPECT_EQ(ParagraphLanguage::identify(c.paragraphs, SpellChecker::shared().acceptance()), c.languages);
}

// In "short ones", "Kapitola" and the empty paragraph open the text and take "en" from the English
// sentence after them, although "Kapitola" is a Czech word. "Ano." takes "cs" from the Czech
// sentence before it, and "1." takes "sk" from the Slovak one.
INSTANTIATE_TEST_SUITE_P(
    ParagraphLanguage, ParagraphLanguageTable,
    ::testing::Values(
        IdentifyCase{"one of each", {czech, slovak, english}, {"cs", "sk", "en"}},
        IdentifyCase{"names and numbers", {englishNames, czechNames, slovakNames}, {"en", "cs", "sk"}},
        IdentifyCase{"markup around the words",
                     {QStringLiteral("# Kapitola první: Návrat"), QStringLiteral("- ") + slovak,
                      QStringLiteral("> ") + english},
                     {"cs", "sk", "en"}},
        // Short paragraphs take the language of the one before, or after when they open the text.
        IdentifyCase{"short ones",
                     {QStringLiteral("Kapitola"), QString(), english, QStringLiteral("Hello there"),
                      QString(), czech, QStringLiteral("Ano."), slovak, QStringLiteral("1.")},
                     {"en", "en", "en", "en", "en", "cs", "cs", "sk", "sk"}},
        // Nothing a dictionary knows: Czech; a tie goes to the paragraph before.
        IdentifyCase{"nothing decides", {QStringLiteral("Xqzt brvk qwrt.")}, {"cs"}},
        IdentifyCase{
            "a tie follows the paragraph before", {slovak, QStringLiteral("Xqzt brvk qwrt.")}, {"sk", "sk"}}),
    [](const ::testing::TestParamInfo<IdentifyCase>& info) {
        // GoogleTest wants unique parameter names without spaces, and the case names contain
        // spaces.
        return readableTestName(info.index, QString::fromUtf8(info.param.name));
    });

// A view shown offscreen with spell checking in "auto", the dictionaries loaded.
struct AutoView {
    std::unique_ptr<VelloraTextView> view = std::make_unique<VelloraTextView>();

    explicit AutoView(const QString& text)
    {
        view->resize(900, 700);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setSpellLanguage(QStringLiteral("auto"));
        view->setText(text);
        // Polls until prepare() returns true, for at most 20 seconds, with events handled in
        // between. A fatal ASSERT can't be used in a constructor, so a timeout is recorded as a
        // failure and the test goes on.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return SpellChecker::shared().prepare(QStringLiteral("auto"), nullptr, {}); }, 20000));
        // Lets work already queued in the event loop run before a test reads marks.
        QCoreApplication::processEvents();
    }

    // The words of the text that the view marks, as its context menu finds them.
    QStringList marked()
    {
        QStringList words;
        const QString text = view->text();
        for (const TextRange& word : ParagraphLanguage::checkableWords(text)) {
            const auto miss = view->layoutManager()->misspellingAt(word.location);
            // A word counts only if the marked range begins exactly where the word does, so a
            // range reaching in from earlier text is not reported.
            if (miss && miss->start == word.location)
                words << text.mid(word.location, word.length);
        }
        return words;
    }
};

// Each paragraph with one misspelt word: "auto" marks what the paragraph's own language marks.
TEST(ParagraphLanguage, ATextsLanguageIsThatOfMostOfItsWords)
{
    // In the first two rows the fallback "cs" differs from the expected language, so merely
    // returning the fallback would fail. The last two rows expect the fallback itself.
    const struct {
        const char* name;
        QStringList paragraphs;
        const char* fallback;
        const char* language;
    } cases[] = {
        {"Slovak prose with an English quote", {slovak, english, slovakNames}, "cs", "sk"},
        {"English prose with a Czech heading",
         {QStringLiteral("Kapitola první: Návrat"), english, englishNames},
         "cs",
         "en"},
        {"nothing long enough decides: the fallback",
         {QStringLiteral("Kapitola"), QStringLiteral("1984")},
         "en",
         "en"},
        {"no text at all", {}, "sk", "sk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParagraphLanguage::dominant(c.paragraphs, SpellChecker::shared().acceptance(),
                                              QString::fromLatin1(c.fallback)),
                  QString::fromLatin1(c.language));
    }
}

TEST(ParagraphLanguage, AutoMarksWhatTheParagraphsLanguageMarks)
{
    const QStringList paragraphs = {
        QStringLiteral("Když jsme v neděli ráno vyšli z domu, ležela na polích ještě mlhha."),
        QStringLiteral("Keď sme v nedeľu ráno vyšli z domu, na poliach ešte ležala hmmla."),
        QStringLiteral("When we left the house on Sunday morning, the fields were covered in mistt."),
    };
    const QStringList languages = {"cs", "sk", "en"};
    AutoView shown(paragraphs.join(u'\n'));
    QStringList expected;
    for (int i = 0; i < paragraphs.size(); ++i) {
        // The expected words come from the checker with the language named outright, bypassing the
        // detection that the view relies on.
        for (const SpellChecker::Miss& miss : SpellChecker::shared().misspelled(paragraphs[i], languages[i]))
            expected << paragraphs[i].mid(miss.start, miss.length);
    }
    // Pins the list to three known words, so that the next comparison can't pass with both sides
    // empty.
    EXPECT_EQ(expected, (QStringList{"mlhha", "hmmla", "mistt"}));
    EXPECT_EQ(shown.marked(), expected);
    EXPECT_EQ(shown.view->layoutManager()->spellLanguageAt(0), QStringLiteral("cs"));
    // The line break sits at the index equal to the first paragraph's length, so one more is the
    // first character of the second paragraph.
    EXPECT_EQ(shown.view->layoutManager()->spellLanguageAt(int(paragraphs[0].size()) + 1),
              QStringLiteral("sk"));
}

TEST(ParagraphLanguage, ASlovakFormIsMarkedOnlyInACzechParagraph)
{
    AutoView shown(QStringLiteral("Tie slová poznám z detstva, keď sme ich hovorili doma.\n"
                                  "Ta slová jsem znal z dětství, když jsme je říkali doma."));
    // "slová" occurs in both paragraphs, so a single entry means that one of the two was left
    // unmarked.
    EXPECT_EQ(shown.marked(), QStringList{"slová"});
    const auto miss =
        shown.view->layoutManager()->misspellingAt(int(shown.view->text().lastIndexOf(u"slová")));
    // Fatal, because the next line dereferences miss.
    ASSERT_TRUE(miss);
    // A start beyond the line break places the mark in the Czech paragraph.
    EXPECT_GT(miss->start, int(shown.view->text().indexOf(u'\n')));
}

// Typing into a paragraph that changes its language changes what is marked in it.
TEST(ParagraphLanguage, AnEditedParagraphIsWeighedAgain)
{
    // Alone, a short first paragraph is read in the language of the one after it.
    AutoView shown(QStringLiteral("Hello.\n") + czech);
    EXPECT_EQ(shown.view->layoutManager()->spellLanguageAt(0), QStringLiteral("cs"));
    // A new cursor stands at position 0, so the first paragraph becomes "We said Hello." and now
    // has enough English to decide for itself.
    QTextCursor cursor(shown.view->document());
    cursor.insertText(QStringLiteral("We said "));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.view->layoutManager()->spellLanguageAt(0), QStringLiteral("en"));
    EXPECT_EQ(shown.marked(), QStringList());
}

} // namespace
