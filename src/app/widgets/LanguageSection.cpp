/*
 * Offers the interface languages and stores the user's pick through LanguageChoice. m_chosen
 * remembers the last pick, so that only a real change is stored and brings up the row with the
 * restart button.
 */
#include "app/widgets/LanguageSection.h"

#include "app/LanguageChoice.h"
#include "shell/widgets/SettingsControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

LanguageSection::LanguageSection(QWidget* parent) : QGroupBox(tr("Jazyk"), parent)
{
    auto* form = new QFormLayout(this);
    m_picker = new QComboBox(this);
    for (const LanguageChoice::Option& option : LanguageChoice::options())
        m_picker->addItem(option.label, option.tag);
    m_chosen = LanguageChoice::current();
    // findData() gives -1 for a tag that is not on the list; qMax turns that into 0, so the first
    // entry is shown instead of an empty box.
    m_picker->setCurrentIndex(qMax(0, m_picker->findData(m_chosen)));
    form->addRow(tr("Jazyk aplikace"), m_picker);

    m_restartRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_restartRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(SettingsControls::note(tr("Jazyk se změní po novém spuštění Vellorau."), m_restartRow), 1);
    m_restart = new QPushButton(tr("Spustit znovu"), m_restartRow);
    row->addWidget(m_restart);
    m_restartRow->setVisible(false);
    form->addRow(m_restartRow);
    form->addRow(SettingsControls::note(
        tr("Kontrola češtiny, typografie a dělení slov se řídí jazykem textu, ne aplikace."), this));

    // Only the user's own choices count; picking the entry already chosen changes nothing.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const QString tag = m_picker->itemData(index).toString();
        if (tag == m_chosen)
            return;
        m_chosen = tag;
        LanguageChoice::choose(tag);
        // The row stays once shown, even if the user goes back to the language the program started
        // with.
        m_restartRow->setVisible(true);
    });
    connect(m_restart, &QPushButton::clicked, this, [] { LanguageChoice::relaunch(); });
}
