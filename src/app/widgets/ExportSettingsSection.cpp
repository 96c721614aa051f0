/*
 * Lays out the export style picker, the check box for non-breaking spaces and a note on what a
 * style decides.
 */
#include "app/widgets/ExportSettingsSection.h"

#include "export/widgets/ExportStylePicker.h"
#include "shell/widgets/SettingsControls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

ExportSettingsSection::ExportSettingsSection(QWidget* parent) : QGroupBox(tr("Export"), parent)
{
    auto* form = new QFormLayout(this);
    // Nothing here listens to the picker, so handling a chosen style is left to the picker itself.
    form->addRow(new ExportStylePicker(this));
    // The box is tied to its key by the helper and needs no connection here.
    QCheckBox* nbsp = SettingsControls::checkBox(
        QStringLiteral("exportNBSP"),
        tr("Pevné mezery podle českých pravidel (v, k, s, z, čísla s jednotkami, data, tituly)"), this);
    nbsp->setToolTip(tr("Na konci řádku nezůstane „v“, „k“, „s“…, číslo se neoddělí od jednotky ani datum od "
                        "roku. Text listu se nemění."));
    form->addRow(nbsp);
    form->addRow(
        SettingsControls::note(tr("Styl určuje písmo, sazbu, papír a okraje pro PDF, DOCX, EPUB, HTML i "
                                  "tisk. Normostrana má vlastní pevný vzhled."),
                               this));
}
