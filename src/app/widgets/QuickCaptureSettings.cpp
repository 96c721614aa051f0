/*
 * Lays out the quick capture settings as a form of three rows: a check box for the tray icon, the
 * global hot key and a note on the capture command.
 */
#include "app/widgets/QuickCaptureSettings.h"

#include "shell/widgets/SettingsControls.h"
#include "system/widgets/GlobalHotKeySettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

QuickCaptureSettings::QuickCaptureSettings(QWidget* parent) : QGroupBox(tr("Rychlý zápis"), parent)
{
    auto* form = new QFormLayout(this);
    // Each row is a single widget without a label, so it spans both columns of the form.
    form->addRow(
        SettingsControls::checkBox(QStringLiteral("showMenuBar"), tr("Ikona v oznamovací oblasti"), this));
    form->addRow(new GlobalHotKeySettings(GlobalHotKey::current(), this));
    form->addRow(
        SettingsControls::note(tr("Označený text z jiné aplikace pošlete do Vellorau příkazem „vellora "
                                  "capture --selection“, který si můžete přiřadit ke klávesové zkratce "
                                  "prostředí."),
                               this));
}
