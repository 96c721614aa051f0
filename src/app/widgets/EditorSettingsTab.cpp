/*
 * Builds the groups of the editor's settings and returns them for the caller to lay out. The
 * controls share no state with each other: each is tied to a key in Settings, and the sample and
 * the theme swatches listen to its change signal. That is how a move of a slider reaches the
 * sample at the top without a direct connection between the two.
 */
#include "app/widgets/EditorSettingsTab.h"

#include "app/EditorSettingTexts.h"
#include "editor/Theme.h"
#include "editor/widgets/EditorPreviewCard.h"
#include "editor/widgets/ThemeSwatchPicker.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/widgets/SettingsControls.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

using SettingsControls::Choice;

namespace {

// Offers three generic kinds of face, then the families from Theme. For a family the label and the
// stored value are the same string; the generic kinds store a fixed word such as "serif" under a
// translated label.
QComboBox* fontPicker(QWidget* parent)
{
    QList<Choice> choices = {{EditorSettingsTab::tr("Patkové"), QStringLiteral("serif")},
                             {EditorSettingsTab::tr("Bezpatkové"), QStringLiteral("sans")},
                             {EditorSettingsTab::tr("Neproporcionální"), QStringLiteral("mono")}};
    const QStringList families = Theme::fontFamilies();
    for (const QString& family : families)
        choices.append({family, family});
    QComboBox* picker = SettingsControls::comboBox(QStringLiteral("editorFont"), choices, parent);
    // The named families are shown in their own face, after a divider.
    for (int i = 3; i < picker->count(); ++i) {
        // Indexes 0 to 2 are the generic kinds, so the families start at 3. The item's text is the
        // family name and can name the font directly. This runs before the divider goes in, while
        // the indexes still match.
        QFont face(picker->itemText(i));
        face.setPointSize(13);
        picker->setItemData(i, face, Qt::FontRole);
    }
    // Without families the divider would be the last entry, with nothing below it.
    if (!families.isEmpty()) {
        // The selection is remembered by its value, because the divider shifts the families: one
        // at index 3 sits at 4 afterwards. Searching for the value selects the right entry
        // wherever it ended up.
        const QVariant selected = picker->currentData();
        picker->insertSeparator(3);
        picker->setCurrentIndex(picker->findData(selected));
    }
    return picker;
}

// Shared by the swatches, which write and follow this key, and by the sample, which reads it.
const QString themeKey = QStringLiteral("editorTheme");

// Keeps the swatches and the stored theme in step both ways: a click writes the setting, and a
// change made elsewhere moves the selection.
QWidget* themePicker(QWidget* parent)
{
    // Rows of four fit the form, so no name is cut by a scrolled strip.
    auto* swatches = new ThemeSwatchPicker(4, parent);
    swatches->setSelection(Settings::instance().stringValue(themeKey));
    QObject::connect(swatches, &ThemeSwatchPicker::chosen, swatches,
                     [](const QString& id) { Settings::instance().setValue(themeKey, id); });
    // The swatches are the context of the connection, so it ends with them and the captured
    // pointer is not used after they are destroyed.
    QObject::connect(&Settings::instance(), &Settings::changed, swatches, [swatches](const QString& key) {
        if (key == themeKey)
            swatches->setSelection(Settings::instance().stringValue(themeKey));
    });
    return swatches;
}

// A sample of the text as the editor will show it, redrawn on every change of its settings.
QWidget* previewCard(QWidget* parent)
{
    auto* card = new EditorPreviewCard(parent);
    // Reads all the inputs afresh on each call, so the card does not depend on which setting
    // changed or in what order.
    const auto show = [card] {
        const Settings& settings = Settings::instance();
        EditorPreviewCard::Inputs inputs;
        inputs.font = settings.stringValue(QStringLiteral("editorFont"));
        inputs.fontSize = settings.doubleValue(QStringLiteral("fontSize"));
        inputs.theme = settings.stringValue(themeKey);
        inputs.lineSpacing = settings.doubleValue(QStringLiteral("lineSpacing"));
        inputs.bookLayout = settings.boolValue(QStringLiteral("bookLayout"));
        card->setInputs(inputs);
    };
    show();
    // The key is ignored on purpose: any changed setting leads to a full reading. A new input then
    // needs only its line in the lambda, not an entry in a list of keys.
    QObject::connect(&Settings::instance(), &Settings::changed, card, [show](const QString&) { show(); });
    return card;
}

} // namespace

// Each group is a child of the given parent, but the caller learns of it only through the returned
// list; a new section has to be added there as well.
QList<QWidget*> EditorSettingsTab::sections(AppState& state, QWidget* parent)
{
    using namespace SettingsControls;
    // Copied into the line spacing formatter below, which is kept by the slider after this
    // function has returned.
    const QLocale locale = TextTools::uiLocale();

    QGroupBox* sample = section(QString(), parent);
    form(sample)->addRow(previewCard(sample));

    QGroupBox* look = section(tr("Vzhled"), parent);
    QFormLayout* lookForm = form(look);
    // In each pair the label is translated and the second string is a fixed value. Code that reads
    // the setting relies on the value, so labels may be reworded freely, but a changed value would
    // no longer match what users have stored.
    lookForm->addRow(tr("Vzhled aplikace"), comboBox(QStringLiteral("appearance"),
                                                     {{tr("Podle systému"), QStringLiteral("system")},
                                                      {tr("Světlý"), QStringLiteral("light")},
                                                      {tr("Tmavý"), QStringLiteral("dark")}},
                                                     look));
    lookForm->addRow(new QLabel(tr("Motiv editoru"), look));
    lookForm->addRow(themePicker(look));
    QCheckBox* wholeWindow =
        checkBox(QStringLiteral("themeWholeWindow"), tr("Obarvit podle motivu celé okno"), look);
    wholeWindow->setToolTip(tr(
        "Knihovna a seznam listů dostanou odstín papíru motivu (u motivů se světlým nebo tmavým papírem)"));
    auto* themeRow = new QWidget(look);
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(0, 0, 0, 0);
    auto* customThemes = new QPushButton(tr("Vlastní motivy…"), themeRow);
    // The state is captured by reference and has to outlive the button.
    QObject::connect(customThemes, &QPushButton::clicked, customThemes,
                     [&state] { state.openWindow(QStringLiteral("themes")); });
    // The check box was made as a child of the group; adding it to this layout makes the row its
    // parent.
    themeLayout->addWidget(wholeWindow, 1);
    themeLayout->addWidget(customThemes);
    lookForm->addRow(themeRow);
    lookForm->addRow(tr("Písmo"), fontPicker(look));
    // From 1.1 to 2.0 by 0.05 gives 18 steps. The lambda is there only to pass the locale on; the
    // two sliders below hand over their formatters directly.
    lookForm->addRow(tr("Řádkování"),
                     slider(
                         QStringLiteral("lineSpacing"), 1.1, 2.0, 0.05,
                         [locale](double v) { return EditorSettingTexts::lineSpacing(v, locale); }, look)
                         .row);
    lookForm->addRow(checkBox(QStringLiteral("typingSounds"), tr("Zvuk psacího stroje při psaní"), look));
    lookForm->addRow(tr("Velikost písma"),
                     slider(QStringLiteral("fontSize"), 13, 28, 1, EditorSettingTexts::fontSize, look).row);
    // The sample takes no line width, so moving this slider leaves its look as it was.
    lookForm->addRow(tr("Šířka řádku"),
                     slider(QStringLiteral("lineWidth"), 24, 60, 1, EditorSettingTexts::lineWidth, look).row);

    QGroupBox* typesetting = section(tr("Sazba"), parent);
    QFormLayout* typesettingForm = form(typesetting);
    // Of the three settings in this group only this one is an input of the sample.
    typesettingForm->addRow(checkBox(QStringLiteral("bookLayout"),
                                     tr("Knižní sazba (odsazení prvního řádku místo mezer mezi odstavci)"),
                                     typesetting));
    typesettingForm->addRow(checkBox(QStringLiteral("justifyText"), tr("Zarovnat do bloku"), typesetting));
    QCheckBox* hyphenate = checkBox(QStringLiteral("hyphenate"), tr("Dělit slova"), typesetting);
    hyphenate->setToolTip(tr("Podle jazyka kontroly pravopisu (čeština, slovenština, angličtina)"));
    typesettingForm->addRow(hyphenate);

    QGroupBox* focus = section(tr("Soustředění"), parent);
    QFormLayout* focusForm = form(focus);
    focusForm->addRow(tr("Režim soustředění zvýrazní"),
                      comboBox(QStringLiteral("focusUnit"),
                               {{tr("Odstavec"), QStringLiteral("paragraph")},
                                {tr("Větu"), QStringLiteral("sentence")},
                                {tr("Řádek"), QStringLiteral("line")}},
                               focus));
    focusForm->addRow(checkBox(QStringLiteral("highlightLine"), tr("Podbarvit řádek s kurzorem"), focus));

    QGroupBox* typing = section(tr("Psaní"), parent);
    QFormLayout* typingForm = form(typing);
    typingForm->addRow(
        checkBox(QStringLiteral("smartQuotes"), tr("Při psaní vkládat české uvozovky „ “"), typing));
    typingForm->addRow(
        checkBox(QStringLiteral("autoPair"), tr("Párovat závorky a uvozovky, obalovat výběr"), typing));

    QGroupBox* czech = section(tr("Čeština"), parent);
    QFormLayout* czechForm = form(czech);
    czechForm->addRow(checkBox(QStringLiteral("czechProofing"),
                               tr("Korektor češtiny – čárky, shoda, mě/mně, bychom (podtrhává plnou čarou)"),
                               czech));
    czechForm->addRow(checkBox(QStringLiteral("autoNBSP"),
                               tr("Nezlomitelná mezera za předložkami při psaní (v, k, s, z, o, u, a, i)"),
                               czech));
    czechForm->addRow(
        checkBox(QStringLiteral("showInvisibles"), tr("Zobrazovat nezlomitelné mezery"), czech));
    // The choice reaches beyond spelling: as the tooltip on word division tells the user,
    // hyphenation follows this language too.
    czechForm->addRow(tr("Kontrola pravopisu"),
                      comboBox(QStringLiteral("spellLanguage"),
                               {{tr("Čeština"), QStringLiteral("cs")},
                                {tr("Slovenština"), QStringLiteral("sk")},
                                {tr("Angličtina"), QStringLiteral("en")},
                                {tr("Rozpoznat automaticky"), QStringLiteral("auto")}},
                               czech));

    // The sample leads the list, ahead of the groups whose settings it shows.
    return {sample, look, typesetting, focus, typing, czech};
}
