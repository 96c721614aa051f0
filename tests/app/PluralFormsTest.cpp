/*
 * Feeds chosen counts into the views and compares the text they show with tables of Czech and
 * Slovak wordings. Each test runs once for each language listed at the end of the file, and
 * expected() picks the column for the language of the current run. Whole phrases are compared,
 * because the verb, adjective or pronoun may change along with the noun. The number 22 recurs in
 * the tables because it ends in 2 and yet takes the form for the rest, which a rule looking at the
 * last digit would get wrong.
 */
#include "app/InterfaceLanguageFixture.h"

#include "app/widgets/BackupSettings.h"
#include "goals/widgets/GroupGoalSection.h"
#include "goals/widgets/SprintResultView.h"
#include "navigation/widgets/ListHeaderView.h"
#include "navigation/widgets/MiniRing.h"
#include "navigation/widgets/SheetListMenu.h"
#include "navigation/widgets/SmartGroupEditor.h"
#include "review/WordReviewImport.h"
#include "review/widgets/DocxImportView.h"
#include "workspace/VersionPreview.h"

#include <QLabel>
#include <QSpinBox>

namespace {

// The counts the views show, in Czech and Slovak, with the translation the program carries
// loaded as it loads it: a noun (and a verb or an adjective that goes with it) takes the form
// for 1, for 2 to 4 and for the rest, and "z"/"/" takes the genitive.
class PluralFormsTest : public InterfaceLanguageFixture {
protected:
    static bool slovak() { return language() == QLatin1String("sk"); }

    // One row: the count to show and the full text expected for it in each language.
    struct Case {
        qint64 n;
        const char* cs;
        const char* sk;
    };
    // The table texts are UTF-8 bytes, so they are decoded as such to keep the accented letters.
    static QString expected(const Case& c) { return QString::fromUtf8(slovak() ? c.sk : c.cs); }
};

} // namespace

TEST_P(PluralFormsTest, TheListHeadersPlanAndGoalCountOfTheirWords)
{
    // After "z" there are only two forms: 1 takes "slova", and 2, 5 and 22 all take "slov".
    const Case cases[] = {
        {1, "Dnes ještě 1 z 1 slova", "Dnes ešte 1 z 1 slova"},
        {2, "Dnes ještě 2 z 2 slov", "Dnes ešte 2 z 2 slov"},
        {5, "Dnes ještě 5 z 5 slov", "Dnes ešte 5 z 5 slov"},
        {22, "Dnes ještě 22 z 22 slov", "Dnes ešte 22 z 22 slov"},
    };
    const Case tips[] = {
        {1, "Cíl skupiny: 0 z 1 slova", "Cieľ skupiny: 0 z 1 slova"},
        {2, "Cíl skupiny: 0 z 2 slov", "Cieľ skupiny: 0 z 2 slov"},
        {21, "Cíl skupiny: 0 z 21 slov", "Cieľ skupiny: 0 z 21 slov"},
    };
    ListHeaderView header;
    header.show();
    for (const Case& c : cases) {
        ListHeaderView::Values values{QStringLiteral("Román"), QStringLiteral("folder"), Qt::blue, c.n, 0};
        values.goal = 100;
        values.plan = SheetListLogic::GoalPlan{3, c.n, 100, QDateTime::currentDateTime().addDays(2), 0};
        // One header serves all rows, so its label has to follow each new set of values.
        header.setValues(values);
        EXPECT_EQ(header.planLabel()->text(), expected(c));
    }
    for (const Case& c : tips) {
        // The noun follows the goal, not the words written: with a goal of 21 the tip reads "0 z
        // 21 slov".
        header.setValues(
            {QStringLiteral("Román"), QStringLiteral("folder"), Qt::blue, 1, 0, c.n, std::nullopt});
        // The tip is set on the widget around the ring, not on the ring itself.
        EXPECT_EQ(header.ring()->parentWidget()->toolTip(), expected(c));
    }
}

TEST_P(PluralFormsTest, AVersionsAndAWordReviewsChangesCountTheirWords)
{
    // The minus in these texts is the typographic sign, not a hyphen, and has to match exactly.
    const Case removed[] = {
        {1, "+0 / −1 slovo", "+0 / −1 slovo"},
        {2, "+0 / −2 slova", "+0 / −2 slová"},
        {5, "+0 / −5 slov", "+0 / −5 slov"},
        {22, "+0 / −22 slov", "+0 / −22 slov"},
    };
    LibrarySheet* sheet = sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Pes\n\nText.\n"));
    for (const Case& c : removed) {
        QStringList words;
        for (int i = 0; i < c.n; ++i)
            words << QStringLiteral("slovo%1").arg(i);
        // The first and last word occur in both texts, so only the numbered words between them
        // count as removed. For 2 the old text is "Začátek slovo0 slovo1 konec", which gives "+0 /
        // −2 slova".
        const QString old = QStringLiteral("Začátek ") + words.join(u' ') + QStringLiteral(" konec");
        EXPECT_EQ(VersionPreview::difference(old, QStringLiteral("Začátek konec")).summary, expected(c));

        DocxReview review;
        review.original = old;
        review.accepted = QStringLiteral("Začátek konec");
        DocxImportView dialog(state->library(), *state, *state, sheet, QStringLiteral("/tmp/kniha.docx"),
                              review);
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        // The removed words stand side by side and make one change, so for 2 the label reads "1
        // (+0 / −2 slova)".
        const QString changes = QStringLiteral("1 (") + expected(c) + u')';
        // The dialog's labels are searched by their text, so the check does not depend on where
        // the count is placed.
        EXPECT_TRUE(texts.contains(changes))
            << changes.toStdString() << " not in " << texts.join(u'|').toStdString();
    }
}

TEST_P(PluralFormsTest, ASprintsVerdictAgreesWithTheWordsMissing)
{
    // The verb changes with the noun: in Czech 2 takes "chyběla", while 1, 5 and 22 take
    // "chybělo".
    const Case cases[] = {
        {1, "Do cíle 1 chybělo 1 slovo.", "Do cieľa 1 chýbalo 1 slovo."},
        {2, "Do cíle 2 chyběla 2 slova.", "Do cieľa 2 chýbali 2 slová."},
        {5, "Do cíle 5 chybělo 5 slov.", "Do cieľa 5 chýbalo 5 slov."},
        {22, "Do cíle 22 chybělo 22 slov.", "Do cieľa 22 chýbalo 22 slov."},
    };
    for (const Case& c : cases) {
        // With no words written the whole goal is missing, so the goal and the shortfall are the
        // same number.
        SprintResultView view(*state, SprintTimer::SprintResult{QUuid::createUuid(), 0, 10, c.n, false});
        EXPECT_EQ(view.verdictLabel()->text(), expected(c));
    }
    // Here the noun depends on the goal and stands in the genitive, so 1 gives "slova", not
    // "slovo".
    const Case reached[] = {
        {1, "Cíl 1 slova splněn! 🎉", "Cieľ 1 slova splnený! 🎉"},
        {5, "Cíl 5 slov splněn! 🎉", "Cieľ 5 slov splnený! 🎉"},
    };
    for (const Case& c : reached) {
        SprintResultView view(*state, SprintTimer::SprintResult{QUuid::createUuid(), c.n, 10, c.n, true});
        EXPECT_EQ(view.verdictLabel()->text(), expected(c));
    }
}

TEST_P(PluralFormsTest, AGroupGoalsCountsTakeTheGenitiveOfItsTarget)
{
    // An empty sheet creates the group and keeps its word count at 0.
    sheetIn(QStringLiteral("Kniha"), QString());
    GroupGoalSection section(state->library(), *state);
    section.setGroupPath(QStringLiteral("Kniha"));
    // The row for 3 shows the difference from plain counting: "3 slova" on its own, but "slov"
    // after the slash.
    const Case cases[] = {
        {1, "0 / 1 slova · 0 %", "0 / 1 slova · 0 %"},
        {3, "0 / 3 slov · 0 %", "0 / 3 slov · 0 %"},
        {22, "0 / 22 slov · 0 %", "0 / 22 slov · 0 %"},
    };
    for (const Case& c : cases) {
        // The section is not told about the new goal; it has to pick up the library's change by
        // itself.
        library().setGroupGoal(QStringLiteral("Kniha"),
                               LibraryRecords::GroupGoal{c.n, std::nullopt, std::nullopt});
        EXPECT_EQ(section.countsLabel()->text(), expected(c));
    }
}

TEST_P(PluralFormsTest, TheMatchingTrashedAndKeptCountsAgreeWithTheirNumber)
{
    const Case matches[] = {
        {1, "Odpovídá 1 list", "Zodpovedá 1 list"},
        {2, "Odpovídají 2 listy", "Zodpovedajú 2 listy"},
        {5, "Odpovídá 5 listů", "Zodpovedá 5 listov"},
        {22, "Odpovídá 22 listů", "Zodpovedá 22 listov"},
    };
    for (const Case& c : matches)
        EXPECT_EQ(SmartGroupEditor::countText(c.n), expected(c));

    // Slovak changes the adjective three times, as in "poslednú 1", "posledné 3" and "posledných
    // 5". Czech uses "poslední" for both 1 and 3.
    const Case kept[] = {
        {1, "Uchovávat poslední 1 zálohu", "Uchovávať poslednú 1 zálohu"},
        {3, "Uchovávat poslední 3 zálohy", "Uchovávať posledné 3 zálohy"},
        {5, "Uchovávat posledních 5 záloh", "Uchovávať posledných 5 záloh"},
        {22, "Uchovávat posledních 22 záloh", "Uchovávať posledných 22 záloh"},
    };
    const Case trashed[] = {
        {1, "1 list se přesune do koše systému. Odtud ho", "1 list sa presunie do koša systému. Odtiaľ ho"},
        {2, "2 listy se přesunou do koše systému. Odtud je",
         "2 listy sa presunú do koša systému. Odtiaľ ich"},
        {5, "5 listů se přesune do koše systému. Odtud je",
         "5 listov sa presunie do koša systému. Odtiaľ ich"},
    };
    // The trash is not emptied between rows, so this counter runs on: the rows add 1, 1 and 3
    // sheets to reach 1, 2 and 5. The rows must therefore stay in ascending order.
    qint64 inTrash = 0;
    for (const Case& c : trashed) {
        for (; inTrash < c.n; ++inTrash)
            library().trash(sheetIn(QStringLiteral("Kniha"), QStringLiteral("# List %1\n").arg(inTrash)));
        // Only the start of the message is compared. It reaches as far as the pronoun, which is
        // "ho" for one sheet and another word for more.
        EXPECT_TRUE(SheetListToolbar::emptyTrashMessage(library()).startsWith(expected(c)))
            << SheetListToolbar::emptyTrashMessage(library()).toStdString();
    }

    BackupSettings settings(library(), appServices.backups());
    for (const Case& c : kept) {
        settings.keepBox()->setValue(int(c.n));
        // A spin box's text includes its prefix and suffix, so this is the whole phrase. A maximum
        // below 22 would clamp the value and fail the last row.
        EXPECT_EQ(settings.keepBox()->text(), expected(c));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PluralFormsTest, ::testing::Values("cs", "sk"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The language code becomes the end of the test's name. GoogleTest
                             // allows only letters, digits and underscores there, so a code with a
                             // hyphen would have to be converted.
                             return std::string(info.param);
                         });
