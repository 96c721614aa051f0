#include "app/InterfaceLanguageFixture.h"

#include "app/widgets/MainWindow.h"
#include "assistant/StoryCheck.h"
#include "goals/BarChart.h"
#include "inspector/widgets/DashboardView.h"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The words the program shows, in each interface language, with the translation the program
// carries loaded as it loads it.
class InterfaceWordsTest : public InterfaceLanguageFixture {
protected:
    void SetUp() override
    {
        InterfaceLanguageFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }
    // The word of each language.
    static QString pick(const char* cs, const char* sk, const char* en)
    {
        return QString::fromUtf8(language() == QLatin1String("en") ? en : language() == QLatin1String("sk") ? sk : cs);
    }
};

} // namespace

TEST_P(InterfaceWordsTest, TheSystemsErrorsSpeakTheInterfaceLanguage)
{
    // A group name longer than the file system takes, as the command line may give one.
    const QString group = QString(300, u'a');
    EXPECT_EQ(library().newSheet(group, QStringLiteral("# Nápad\n")), nullptr);
    const QString message = errorText();
    EXPECT_TRUE(message.endsWith(pick("název souboru je příliš dlouhý", "názov súboru je príliš dlhý",
                                      "the file name is too long")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("File name too long"))) << message.toStdString();
}

TEST_P(InterfaceWordsTest, NamesAndUnitsFollowTheInterfaceLanguage)
{
    StoryCheck::Issue fact;
    fact.category = QStringLiteral("fakta");
    EXPECT_EQ(fact.categoryLabel(), pick("Fakta a předměty", "Fakty a predmety", "Facts and objects"));

    // The sheet goal's line and its unit.
    LibrarySheet* sheet = sheetIn(QStringLiteral("Román"), QStringLiteral("# Kapitola\n\nslovo slovo slovo\n"));
    library().setGoal(sheet, GoalKind::words, 1000);
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    state->setSelectedSheetID(sheet->id());
    MainWindow window(*state, appServices);
    state->setShowDashboard(true);
    state->setInspectorTab(DashboardView::overviewTab);
    window.resize(1360, 850);
    window.show();
    QTest::qWait(300);
    const QString target = TextTools::num(1000);
    QString line;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && label->text().contains(QStringLiteral("/ ") + target))
            line = label->text();
    }
    EXPECT_TRUE(line.endsWith(target + u' ' + pick("slov", "slov", "words"))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceWordsTest, ::testing::Values("cs", "sk", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST(ChartAxis, CountsTickAtWholeRoundSteps)
{
    // The highest bar (with the chart's headroom) and the axis it gets.
    const struct {
        double highest;
        double top;
        int ticks;
    } cases[] = {
        {0, 1, 2}, {1.15, 2, 3}, {2.3, 3, 4}, {4.6, 5, 6}, {5.75, 6, 4}, {11.5, 15, 4}, {1150, 1500, 4},
        {23000, 25000, 6},
    };
    for (const auto& c : cases) {
        const BarChart::Scale scale = BarChart::wholeNumberScale(c.highest);
        EXPECT_EQ(scale.top, c.top) << c.highest;
        EXPECT_EQ(scale.ticks, c.ticks) << c.highest;
        // Every label a different whole number.
        const double step = scale.top / (scale.ticks - 1);
        EXPECT_EQ(step, std::floor(step)) << c.highest;
        EXPECT_GE(step, 1) << c.highest;
    }
    EXPECT_EQ(BarChart::wholeNumberScale(std::numeric_limits<double>::infinity()).ticks, 2);
}
