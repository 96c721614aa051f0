#include "assistant/widgets/AssistantSettings.h"

#include "assistant/AssistantSession.h"
#include "assistant/ClaudeClient.h"
#include "assistant/widgets/AssistantLabels.h"
#include "assistant/widgets/AssistantModelPicker.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    return AssistantLabels::plain(text, parent, true);
}

} // namespace

AssistantSettings::AssistantSettings(QWidget* parent) : QWidget(parent)
{
    m_hasKey = ClaudeClient::apiKey().has_value();
    auto* form = new QFormLayout(this);

    auto* keyRows = new QWidget(this);
    auto* keyLayout = new QVBoxLayout(keyRows);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    m_storedRow = new QWidget(keyRows);
    auto* stored = new QHBoxLayout(m_storedRow);
    stored->setContentsMargins(0, 0, 0, 0);
    stored->addWidget(secondaryLabel(tr("Uložen v úložišti hesel"), m_storedRow));
    m_removeButton = new QPushButton(tr("Odstranit"), m_storedRow);
    stored->addWidget(m_removeButton);
    stored->addStretch(1);
    m_inputRow = new QWidget(keyRows);
    auto* input = new QHBoxLayout(m_inputRow);
    input->setContentsMargins(0, 0, 0, 0);
    m_keyField = new QLineEdit(m_inputRow);
    m_keyField->setEchoMode(QLineEdit::Password);
    m_keyField->setMaximumWidth(240);
    m_keyField->setPlaceholderText(QStringLiteral("sk-ant-…"));
    input->addWidget(m_keyField);
    m_saveButton = new QPushButton(tr("Uložit"), m_inputRow);
    input->addWidget(m_saveButton);
    input->addStretch(1);
    m_warning = new QLabel(keyRows);
    m_warning->setTextFormat(Qt::PlainText);
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #c0392b;"));
    m_warning->hide();
    keyLayout->addWidget(m_storedRow);
    keyLayout->addWidget(m_inputRow);
    keyLayout->addWidget(m_warning);
    form->addRow(tr("Klíč API"), keyRows);

    m_picker = new AssistantModelPicker(this);
    form->addRow(tr("Model"), m_picker);
    auto* caption = secondaryLabel(
        tr("Asistent je volitelný. Bez klíče Vellora nic neodesílá; s klíčem se na servery Anthropic posílá "
           "jen text, na který asistenta výslovně použijete. Klíč získáte na console.anthropic.com."),
        this);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    caption->setFont(small);
    form->addRow(caption);

    // Return in the field does nothing: only the button stores the key. Inside a dialog the
    // first button that takes Return would be the default one, and removal cannot be undone
    // (the provider shows a key only once), so neither button ever takes Return.
    for (QPushButton* button : {m_saveButton, m_removeButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_saveButton, &QPushButton::clicked, this, &AssistantSettings::save);
    connect(m_removeButton, &QPushButton::clicked, this, &AssistantSettings::remove);
    connect(m_keyField, &QLineEdit::textChanged, this, &AssistantSettings::refresh);
    refresh();
}

void AssistantSettings::save()
{
    const QString input = m_keyField->text();
    if (input.trimmed().isEmpty())
        return;
    const QString warning = AssistantSession::saveKey(input);
    m_warning->setText(warning);
    m_warning->setVisible(!warning.isEmpty());
    m_keyField->clear();
    m_hasKey = true;
    refresh();
}

void AssistantSettings::remove()
{
    if (!confirmRemoval())
        return;
    AssistantSession::removeKey();
    m_warning->hide();
    m_hasKey = false;
    refresh();
}

bool AssistantSettings::confirmRemoval()
{
    QMessageBox box(QMessageBox::Warning, tr("Odstranit klíč API?"),
                    tr("Odstranit klíč API z úložiště hesel?"), QMessageBox::NoButton, this);
    box.setInformativeText(tr("Poskytovatel ukazuje klíč jen jednou. Bez něj asistent nepracuje, "
                              "dokud nevložíte nový."));
    QPushButton* confirm = box.addButton(tr("Odstranit"), QMessageBox::DestructiveRole);
    confirm->setAutoDefault(false);
    QPushButton* keep = box.addButton(tr("Zrušit"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == confirm;
}

void AssistantSettings::refresh()
{
    m_storedRow->setVisible(m_hasKey);
    m_inputRow->setVisible(!m_hasKey);
    // Spaces and tabs alone keep the button off; a line break alone does not (the press then
    // stores nothing).
    QString input = m_keyField->text();
    input.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    m_saveButton->setEnabled(!input.isEmpty());
}
