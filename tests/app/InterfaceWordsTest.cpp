#include "app/InterfaceLanguageFixture.h"

#include "app/LanguageChoice.h"
#include "app/widgets/MainWindow.h"
#include "assistant/StoryCheck.h"
#include "goals/BarChart.h"
#include "inspector/widgets/DashboardView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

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
    // The main window on the sheet of the group "Román", its overview in the inspector.
    std::unique_ptr<MainWindow> showOverview(LibrarySheet* sheet)
    {
        state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
        state->setSelectedSheetID(sheet->id());
        auto window = std::make_unique<MainWindow>(*state, appServices);
        state->setShowDashboard(true);
        state->setInspectorTab(DashboardView::overviewTab);
        window->resize(1360, 850);
        window->show();
        QTest::qWait(300);
        return window;
    }
    // The word of each language.
    static QString pick(const char* cs, const char* sk, const char* en)
    {
        return QString::fromUtf8(language() == QLatin1String("en")   ? en
                                 : language() == QLatin1String("sk") ? sk
                                                                     : cs);
    }
};

} // namespace

TEST_P(InterfaceWordsTest, TheSystemsErrorsSpeakTheInterfaceLanguage)
{
    // A group name longer than the file system takes, as the command line may give one.
    const QString group = QString(300, u'a');
    EXPECT_EQ(library().newSheet(group, QStringLiteral("# Nápad\n")), nullptr);
    const QString message = errorText();
    EXPECT_TRUE(message.endsWith(
        pick("název souboru je příliš dlouhý", "názov súboru je príliš dlhý", "the file name is too long")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("File name too long"))) << message.toStdString();
}

TEST_P(InterfaceWordsTest, NamesAndUnitsFollowTheInterfaceLanguage)
{
    StoryCheck::Issue fact;
    fact.category = QStringLiteral("fakta");
    EXPECT_EQ(fact.categoryLabel(), pick("Fakta a předměty", "Fakty a predmety", "Facts and objects"));

    // The sheet goal's line and its unit.
    LibrarySheet* sheet =
        sheetIn(QStringLiteral("Román"), QStringLiteral("# Kapitola\n\nslovo slovo slovo\n"));
    library().setGoal(sheet, GoalKind::words, 1000);
    const std::unique_ptr<MainWindow> shownWindow = showOverview(sheet);
    MainWindow& window = *shownWindow;
    const QString target = TextTools::num(1000);
    QString line;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && label->text().contains(QStringLiteral("/ ") + target))
            line = label->text();
    }
    EXPECT_TRUE(line.endsWith(target + u' ' + pick("slov", "slov", "words"))) << line.toStdString();
}

// A pasted picture's description is what a screen reader says for it, in the writer's language;
// it follows the picture into the exports.
TEST_P(InterfaceWordsTest, APastedPictureIsDescribedInTheInterfaceLanguage)
{
    LibrarySheet* sheet = sheetIn(QStringLiteral("Román"), QStringLiteral("# Kapitola\n"));
    const std::optional<QString> link =
        library().storeImage(sheet, LibraryImageSource::bytes("PNG", QStringLiteral("png")));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->startsWith(QStringLiteral("![") + pick("obrázek", "obrázok", "picture") +
                                 QStringLiteral("](.obrazky/obrazek-")))
        << link->toStdString();
}

// A new sheet without a title is listed in the interface's words; its file keeps the name the
// library has in every language.
TEST_P(InterfaceWordsTest, ASheetWithoutATitleIsListedInTheInterfaceLanguage)
{
    LibrarySheet* sheet = sheetIn(QStringLiteral("Román"), QString());
    ASSERT_NE(sheet, nullptr);
    const std::unique_ptr<MainWindow> shownWindow = showOverview(sheet);
    QStringList listed;
    for (const QAbstractItemView* view : shownWindow->listColumn()->findChildren<QAbstractItemView*>()) {
        for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
            listed << view->model()->index(row, 0).data().toString();
    }
    EXPECT_TRUE(listed.contains(pick("Bez názvu", "Bez názvu", "Untitled")))
        << listed.join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(sheet->relPath()).baseName(), QStringLiteral("Bez názvu"));
}

// Another language chosen in the settings waits for the restart: the window keeps every word
// and count of the language it started in, the numbers' plural forms included, until then.
TEST_P(InterfaceWordsTest, AChosenLanguageChangesNothingBeforeTheRestart)
{
    // As the program does once its translations are loaded.
    InterfaceLanguage::settle(language());
    const auto unsettle = qScopeGuard([] {
        InterfaceLanguage::settle(QString());
        LanguageChoice::choose(QStringLiteral("system"));
    });
    LibrarySheet* sheet = nullptr;
    for (int i = 1; i <= 5; ++i)
        sheet = sheetIn(QStringLiteral("Román"),
                        QStringLiteral("# Kapitola %1\n\nslovo slovo slovo slovo slovo\n").arg(i));
    const std::unique_ptr<MainWindow> shownWindow = showOverview(sheet);
    MainWindow& window = *shownWindow;
    const auto shown = [&] {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&window) && !label->text().isEmpty())
                texts << label->text();
        }
        return texts;
    };
    const auto numbersOut = [](QString text) {
        return text.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
    };
    QStringList before;
    for (const QString& text : shown())
        before << numbersOut(text);
    ASSERT_FALSE(before.isEmpty());
    for (const char* other : {"cs", "sk", "en"}) {
        if (language() == QLatin1String(other))
            continue;
        SCOPED_TRACE(other);
        LanguageChoice::choose(QString::fromLatin1(other));
        EXPECT_EQ(InterfaceLanguage::uiLanguage(), language());
        // The counts are drawn anew: the group changes.
        sheetIn(QStringLiteral("Román"), QStringLiteral("# Další\n\nslovo\n"));
        QTest::qWait(300);
        // Five sheets and then six, twenty-five words and then twenty-six: the same forms.
        for (const QString& text : shown())
            EXPECT_TRUE(before.contains(numbersOut(text))) << text.toStdString();
    }
}

// Qt's file dialog in the interface's language: its buttons and the kind of a folder, which
// Debian's Slovak catalogue of Qt lacks and the program's own carries.
TEST_P(InterfaceWordsTest, QtsFileDialogSpeaksTheInterfaceLanguage)
{
    if (language() == QLatin1String("cs"))
        GTEST_SKIP() << "Czech Qt texts come from Qt's own catalogue";
    QTranslator qt;
    if (qt.load(QStringLiteral("qtbase_") + language(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    // The program's catalogue is asked first, as the program installs it last.
    QCoreApplication::removeTranslator(translator.get());
    QCoreApplication::installTranslator(translator.get());
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&qt); });

    QDir(dir.path()).mkpath(QStringLiteral("Složka"));
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    QTest::qWait(300);
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        const QModelIndex folder = model->index(dir.filePath(QStringLiteral("Složka")));
        texts << model->index(folder.row(), 2, folder.parent()).data().toString();
    }
    EXPECT_TRUE(texts.contains(pick("Zrušit", "Zrušiť", "Cancel"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(pick("Složka", "Priečinok", "Folder"))) << texts.join(u'|').toStdString();
    if (language() == QLatin1String("sk")) {
        for (const char* english : {"Cancel", "&Cancel", "Folder", "Open", "&Open"})
            EXPECT_FALSE(texts.contains(QLatin1String(english))) << english;
    }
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
        {0, 1, 2},    {1.15, 2, 3},  {2.3, 3, 4},     {4.6, 5, 6},
        {5.75, 6, 4}, {11.5, 15, 4}, {1150, 1500, 4}, {23000, 25000, 6},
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
