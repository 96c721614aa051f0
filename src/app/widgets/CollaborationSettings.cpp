/*
 * Builds the group for shared work on a library, each control bound to a key in Settings. The name
 * field is wired by hand in both directions: typing stores the text, and a change of the key from
 * elsewhere comes back into the field. The button shows the library's folder in the file manager.
 */
#include "app/widgets/CollaborationSettings.h"

#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "platform/AccountName.h"
#include "platform/Settings.h"
#include "shell/widgets/SettingsControls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CollaborationSettings::CollaborationSettings(LibraryStore& library, QWidget* parent)
    : QGroupBox(tr("Spolupráce s redaktorem"), parent)
{
    auto* form = new QFormLayout(this);
    QCheckBox* shared = SettingsControls::checkBox(
        QStringLiteral("sharedLibrary"), tr("Knihovnu sdílím s redaktorem nebo spoluautorem"), this);
    shared->setToolTip(tr("U listů se pak ukazuje, kdo je naposledy upravil"));
    form->addRow(shared);

    const QString key = QStringLiteral("commentAuthor");
    m_name = new QLineEdit(Settings::instance().stringValue(key), this);
    // An empty field shows the name that will be used in its place.
    m_name->setPlaceholderText(AccountName::fullName());
    // textEdited comes only from the user's typing, not from setText(), so the listener below
    // cannot start a loop.
    connect(m_name, &QLineEdit::textEdited, this,
            [key](const QString& text) { Settings::instance().setValue(key, text); });
    connect(&Settings::instance(), &Settings::changed, this, [this, key](const QString& changed) {
        // After a keystroke the stored text already equals the field; setting it again would throw
        // the cursor to the end in the middle of a word.
        if (changed == key && m_name->text() != Settings::instance().stringValue(key))
            m_name->setText(Settings::instance().stringValue(key));
    });
    form->addRow(tr("Vaše jméno"), m_name);
    form->addRow(SettingsControls::checkBox(QStringLiteral("signComments"),
                                            tr("Podepisovat komentáře (Jana: …)"), this));

    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto* reveal = new QPushButton(tr("Zobrazit ve správci souborů"), buttons);
    row->addWidget(reveal);
    row->addStretch(1);
    form->addRow(buttons);
    // The library is captured by reference, so it has to outlive this widget.
    connect(reveal, &QPushButton::clicked, this,
            [&library] { FileManager::reveal(library.root(), FileManager::reportTo(library)); });
}
