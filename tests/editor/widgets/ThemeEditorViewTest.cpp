/*
 * Drives the theme editor through its widgets and checks three places against each other: the
 * view, its model and the stored settings. Each fixture test works on a settings file in its own
 * temporary folder, and the file and colour dialogs are replaced by functions that answer from the
 * fixture's fields. Tests that check storage call CustomTheme::reload() before CustomTheme::all(),
 * so that the answer comes from what was stored and not from what was held in memory. Later tests
 * cover the swatch picker and the preview card, which show the same themes.
 */
#include "editor/widgets/ThemeEditorView.h"
#include "editor/CustomTheme.h"
#include "editor/Theme.h"
#include "editor/ThemeEditorModel.h"
#include "editor/widgets/EditorPreviewCard.h"
#include "editor/widgets/ThemeSwatchPicker.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ThemeEditorViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The settings must point at the test's own file before the reload, or the themes would be
        // read from wherever the settings pointed earlier.
        Settings::useFile(dir.filePath(QStringLiteral("settings.ini")));
        CustomTheme::reload();
    }
    void TearDown() override { CustomTheme::reload(); }

    // Returns the full path. The local QFile closes when the function ends, so the bytes are on
    // disk by the time the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The view with dialogs that answer from the test.
    std::unique_ptr<ThemeEditorView> makeView()
    {
        auto view = std::make_unique<ThemeEditorView>();
        ThemeEditorView::Dialogs dialogs;
        // The functions capture the fixture, not its values, so a test may set importFiles,
        // exportPath or pickedColor after the view is made and the next dialog answers with the
        // new value.
        dialogs.chooseImportFiles = [this](QWidget*) { return importFiles; };
        dialogs.chooseExportPath = [this](QWidget*, const QString& proposed) {
            proposedNames << proposed;
            return exportPath;
        };
        dialogs.alert = [this](QWidget*, const QString& message) { alerts << message; };
        dialogs.pickColor = [this](QWidget*, const QColor&, const QString&) { return pickedColor; };
        view->setDialogs(dialogs);
        return view;
    }

    // Reads the setting itself, so the tests see what was stored and not what the view claims.
    static QString editorTheme() { return Settings::instance().stringValue(QStringLiteral("editorTheme")); }

    QTemporaryDir dir;
    QStringList importFiles;
    QString exportPath;
    QStringList proposedNames;
    QStringList alerts;
    std::optional<QColor> pickedColor;
};

TEST_F(ThemeEditorViewTest, WithoutThemesThePlaceholderShowsAndThePlusMenuOffersEveryTheme)
{
    auto view = makeView();
    view->show();
    EXPECT_EQ(view->list()->count(), 0);
    EXPECT_FALSE(view->model().selection());
    EXPECT_EQ(view->sides()->currentWidget(), view->placeholder());
    EXPECT_FALSE(view->removeButton()->isEnabled());
    // The menu holds one action for each theme that can be copied: six at first, and seven once
    // the copy below has joined them.
    ASSERT_EQ(view->addMenu()->actions().size(), 6);
    EXPECT_EQ(view->addMenu()->actions().first()->text(), QStringLiteral("Kopie motivu Papír"));

    // Copying sepia: named, selected, stored, and offered for copying in turn.
    const int sepia =
        int(Theme::builtinThemes().indexOf(Theme::Entry{QStringLiteral("sepia"), QStringLiteral("Sépie")}));
    // indexOf gives -1 for an entry that is not there, which must not reach at() below. The index
    // found among the built-in themes serves for the menu too, so the menu must list them first
    // and in the same order.
    ASSERT_GE(sepia, 0);
    view->addMenu()->actions().at(sepia)->trigger();
    ASSERT_EQ(view->model().themes().size(), 1);
    const CustomTheme copy = view->model().themes().first();
    EXPECT_EQ(copy.name, QStringLiteral("Sépie – vlastní"));
    EXPECT_EQ(view->model().selection(), copy.id);
    EXPECT_NE(view->sides()->currentWidget(), view->placeholder());
    EXPECT_EQ(view->list()->currentItem()->text(), copy.name);
    EXPECT_EQ(view->addMenu()->actions().size(), 7);
    CustomTheme::reload();
    EXPECT_EQ(CustomTheme::all(), QList<CustomTheme>{copy});
}

TEST_F(ThemeEditorViewTest, EditingTheFormStoresEveryChangeAtOnce)
{
    auto view = makeView();
    view->model().addCopyOf({QStringLiteral("auto"), QStringLiteral("Papír")});
    view->show();
    // The keys go in at the end of the name already in the field, so the name check below looks at
    // the ending only.
    QTest::keyClicks(view->nameField(), QStringLiteral(" Moje"));
    EXPECT_EQ(view->list()->item(0)->text(), view->model().themes().first().name);
    CustomTheme::reload();
    EXPECT_TRUE(CustomTheme::all().first().name.endsWith(QStringLiteral(" Moje")));

    view->darkSwitch()->setChecked(true);
    // The colour is partly transparent on purpose. The first colour button sets the background,
    // and the stored form has only the red, green and blue parts: 0x12, 0x34, 0x56 become
    // "#123456".
    pickedColor = QColor(0x12, 0x34, 0x56, 100);
    view->colorButtons().at(0)->click();
    CustomTheme::reload();
    const CustomTheme stored = CustomTheme::all().first();
    EXPECT_TRUE(stored.dark);
    EXPECT_EQ(stored.background, QStringLiteral("#123456")) << "opacity is dropped";

    // "Use" sets the editor theme and says the theme is in use.
    EXPECT_EQ(view->useButton()->text(), QStringLiteral("Použít v editoru"));
    view->useButton()->click();
    EXPECT_EQ(editorTheme(), stored.id);
    EXPECT_EQ(view->useButton()->text(), QStringLiteral("Používá se"));
    EXPECT_FALSE(view->useButton()->isEnabled());
}

TEST_F(ThemeEditorViewTest, DeletingTheThemeInUseFallsBackToAuto)
{
    auto view = makeView();
    ThemeEditorModel& model = view->model();
    model.addCopyOf({QStringLiteral("sepia"), QStringLiteral("Sépie")});
    // The ids are copied out because the themes they come from are deleted further down, while the
    // checks still need the ids.
    const QString first = model.themes().at(0).id;
    model.addCopyOf({QStringLiteral("night"), QStringLiteral("Noc")});
    const QString second = model.themes().at(1).id;
    ThemeEditorModel::useInEditor(first);

    // Another theme goes: the editor keeps its theme.
    model.setSelection(second);
    // Removes the selected theme, not the one in use. The selection then moves to the remaining
    // theme, so the second click below deletes the one the editor uses.
    view->removeButton()->click();
    EXPECT_EQ(editorTheme(), first);
    EXPECT_EQ(model.selection(), first);

    view->removeButton()->click();
    EXPECT_EQ(editorTheme(), QStringLiteral("auto"));
    EXPECT_FALSE(model.selection());
    EXPECT_EQ(view->sides()->currentWidget(), view->placeholder());
    CustomTheme::reload();
    EXPECT_TRUE(CustomTheme::all().isEmpty());
}

TEST_F(ThemeEditorViewTest, AStoredThemeMissingAKeyNeitherEmptiesTheListNorGetsLost)
{
    const CustomTheme good{QStringLiteral("vlastni-G"),
                           QStringLiteral("Dobrý"),
                           "#101010",
                           "#EEEEEE",
                           "#888888",
                           "#445566",
                           "#FF8800",
                           false};
    // The damaged entry is a real theme with one key taken out, so nothing else can be the reason
    // it is refused. Its own name lets the stored text below tell the two apart.
    QJsonObject missingDark = good.toJson();
    missingDark.remove(QStringLiteral("dark"));
    missingDark[QStringLiteral("name")] = QStringLiteral("Poškozený");
    // The damaged entry comes first, so the good one is found only if reading goes on past an
    // entry that fails.
    Settings::instance().setValue(
        QStringLiteral("customThemes"),
        QJsonDocument(QJsonArray{missingDark, good.toJson()}).toJson(QJsonDocument::Compact));
    CustomTheme::reload();
    auto view = makeView();
    view->show();
    ASSERT_EQ(view->list()->count(), 1);
    EXPECT_EQ(view->list()->item(0)->text(), good.name);

    // Deleting the one readable theme stores the list without it, the damaged entry kept.
    view->removeButton()->click();
    // Looks at the raw stored JSON, because the damaged entry never shows up in the list of
    // themes. Compact JSON keeps letters such as "š" as UTF-8, so a plain byte search finds the
    // name.
    const QByteArray stored = Settings::instance().value(QStringLiteral("customThemes")).toByteArray();
    EXPECT_TRUE(stored.contains("Poškozený")) << stored.constData();
    EXPECT_FALSE(stored.contains("Dobrý"));
}

TEST_F(ThemeEditorViewTest, ImportAddsTheGoodFilesAndNamesTheBrokenOne)
{
    const CustomTheme sample{QStringLiteral("vlastni-1"),
                             QStringLiteral("Dovezený"),
                             "#101010",
                             "#EEEEEE",
                             "#888888",
                             "#445566",
                             "#FF8800",
                             true};
    QJsonObject missingDark = sample.toJson();
    missingDark.remove(QStringLiteral("dark"));
    importFiles = {writeFile(QStringLiteral("první.json"), sample.toFileData()),
                   writeFile(QStringLiteral("druhý.json"), QJsonDocument(missingDark).toJson()),
                   writeFile(QStringLiteral("třetí.json"), sample.toFileData())};
    auto view = makeView();
    // The broken file stands between two good ones: it must not stop the import, and its alert
    // gives the file name without the folder. The last theme added ends up selected.
    view->importThemes();
    ASSERT_EQ(view->model().themes().size(), 2);
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Soubor „druhý.json“ není motiv Vellorau.")});
    const CustomTheme a = view->model().themes().at(0), b = view->model().themes().at(1);
    EXPECT_EQ(a.name, sample.name);
    // The id written in the file is not taken over. Each import gets a fresh one with the usual
    // prefix, or two imports of one file would share an id.
    EXPECT_NE(a.id, sample.id);
    EXPECT_NE(a.id, b.id) << "the same file twice gives two themes";
    EXPECT_TRUE(a.id.startsWith(QStringLiteral("vlastni-")));
    EXPECT_EQ(view->model().selection(), b.id);

    // A folder, a missing file and an oversized file are no themes either.
    importFiles = {
        dir.path(), dir.filePath(QStringLiteral("nic.json")),
        writeFile(QStringLiteral("velký.json"), QByteArray(ThemeEditorModel::maxThemeFileBytes + 1, ' '))};
    // Drops the alert of the first import, so the count of three belongs to this round. The large
    // file is one byte over the limit.
    alerts.clear();
    view->importThemes();
    EXPECT_EQ(alerts.size(), 3);
    EXPECT_EQ(view->model().themes().size(), 2);
}

TEST_F(ThemeEditorViewTest, ExportWritesTheKeysInNameOrder)
{
    auto view = makeView();
    view->model().add({QStringLiteral("vlastni-X"), QStringLiteral("Test"), "#000000", "#FFFFFF", "#808080",
                       "#102030", "#C0FFEE", false});
    exportPath = dir.filePath(QStringLiteral("venku.json"));
    view->exportSelected();
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Test.json")});
    QFile file(exportPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Starting at -1 lets the first key stand anywhere from 0 on. A key that is missing also gives
    // -1, which is never greater than the last position, so the one comparison checks both
    // presence and order.
    qsizetype last = -1;
    for (const char* key : {"accent", "background", "dark", "id", "markup", "name", "secondary", "text"}) {
        SCOPED_TRACE(key);
        // The quotes are part of the search, so "id" or "text" cannot be found inside a longer
        // word.
        const qsizetype at = written.indexOf(QByteArray("\"") + key + "\"");
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_TRUE(written.contains("\"vlastni-X\""));

    // A destination that cannot be written changes nothing and says nothing.
    exportPath = dir.filePath(QStringLiteral("chybí/venku.json"));
    // The folder in this path was never made, so the file cannot be opened for writing.
    view->exportSelected();
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ThemeEditorViewTest, ADarkCustomThemeStaysDarkInALightWindow)
{
    // Saved before the picker and the card are built, so both find the theme when they ask for it.
    CustomTheme::save({{QStringLiteral("vlastni-D"), QStringLiteral("Tma"), "#101418", "#E0E0E0", "#909090",
                        "#556677", "#FFAA00", true}});
    QWidget window;
    QPalette light;
    // The children inherit this white window colour. It makes the automatic theme light, while the
    // custom theme must keep its own dark look.
    light.setColor(QPalette::Window, Qt::white);
    window.setPalette(light);
    auto* picker = new ThemeSwatchPicker(&window);
    auto* card = new EditorPreviewCard(&window);
    EditorPreviewCard::Inputs inputs;
    inputs.theme = QStringLiteral("vlastni-D");
    card->setInputs(inputs);
    card->setGeometry(0, 120, 400, card->heightForWidth(400));
    picker->setGeometry(0, 0, 900, 80);
    window.resize(900, 400);
    window.show();

    const QList<QAbstractButton*> swatches = picker->swatches();
    // The custom theme's swatch comes after the built-in ones, so last() is the dark theme and
    // first() the automatic one.
    ASSERT_EQ(swatches.size(), Theme::builtinThemes().size() + 1);
    auto* custom = static_cast<ThemeSwatchButton*>(swatches.last());
    EXPECT_EQ(custom->themedAppearance(), Appearance::Dark);
    EXPECT_EQ(static_cast<ThemeSwatchButton*>(swatches.first())->themedAppearance(), Appearance::Light)
        << "the automatic theme follows the window";
    EXPECT_EQ(custom->toolTip(), QStringLiteral("Motiv Tma"));
    EXPECT_EQ(card->themedAppearance(), Appearance::Dark);
    const QImage swatch = custom->grab().toImage();
    // Lightness runs from 0 to 255. The background #101418 has (16 + 24) / 2 = 20 and white has
    // 255, so a limit of 60 tells them apart and leaves room for small drawing differences.
    EXPECT_LT(swatch.pixelColor(swatch.width() / 2 + 20, 35).lightness(), 60);
    const QImage drawn = card->grab().toImage();
    EXPECT_LT(drawn.pixelColor(drawn.width() - 12, drawn.height() - 8).lightness(), 60);

    // Choosing a swatch reports its id; an id of no theme marks none.
    QStringList chosen;
    QObject::connect(picker, &ThemeSwatchPicker::chosen, [&](const QString& id) { chosen << id; });
    // The second click falls on a swatch that is already checked. It must report the id again and
    // leave the swatch checked.
    custom->click();
    custom->click();
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("vlastni-D"), QStringLiteral("vlastni-D")}));
    EXPECT_TRUE(custom->isChecked());
    picker->setSelection(QStringLiteral("vlastni-smazaný"));
    for (QAbstractButton* button : picker->swatches())
        EXPECT_FALSE(button->isChecked());
}

TEST_F(ThemeEditorViewTest, PreviewCardSizesAndBookParagraph)
{
    // The card's text is smaller than the editor's: 17 × 0.85 = 14.45.
    EXPECT_DOUBLE_EQ(EditorPreviewCard::baseSize(17), 14.45);
    EditorPreviewCard card;
    card.resize(420, 300);
    // Both values are taken before the inputs change, since the checks below compare the book
    // layout with them: it has one paragraph more and is taller at the same width.
    const int plainBlocks = card.sample().blockCount();
    const int plainHeight = card.heightForWidth(420);
    EditorPreviewCard::Inputs inputs;
    inputs.bookLayout = true;
    inputs.font = QStringLiteral("Písmo, které není");
    card.setInputs(inputs);
    EXPECT_EQ(plainBlocks, 2);
    EXPECT_EQ(card.sample().blockCount(), 3);
    EXPECT_GT(card.heightForWidth(420), plainHeight);
    EXPECT_GT(card.sample().toPlainText().size(), 100) << "the sample shows in a fallback font";
}

TEST(ThemeSwatchButtonTest, AnAmpersandInAThemesNameTakesNoKey)
{
    // In a Qt button's text a single ampersand makes the next letter an Alt shortcut, so "R&D" set
    // as it is would claim Alt+D. The tooltip shows the name unchanged.
    const ThemeSwatchButton swatch(Theme::Entry{QStringLiteral("vlastni-R"), QStringLiteral("R&D")});
    EXPECT_TRUE(QKeySequence::mnemonic(swatch.text()).isEmpty());
    EXPECT_EQ(swatch.toolTip(), QStringLiteral("Motiv R&D"));
}

} // namespace
