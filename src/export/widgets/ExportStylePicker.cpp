/*
 * Ties a combo box to the stored id of the export style. The user's choice is written to the
 * settings, and a change of either the chosen id or the list of styles rebuilds the whole box from
 * the settings. Rebuilding emits no `activated`, so it cannot write back.
 */
#include "export/widgets/ExportStylePicker.h"

#include "export/ExportStyle.h"
#include "export/widgets/ExportStylesWindow.h"
#include "platform/Settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

ExportStylePicker::ExportStylePicker(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Styl exportu"), this);
    m_combo = new QComboBox(this);
    label->setBuddy(m_combo);
    auto* edit = new QPushButton(tr("Upravit styly…"), this);
    row->addWidget(label);
    row->addWidget(m_combo, 1);
    row->addWidget(edit);
    connect(edit, &QPushButton::clicked, this, [this] { ExportStylesWindow::open(window()); });
    // Only the user's choice writes the setting.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        Settings::instance().setValue(QStringLiteral("exportStyle"), m_combo->itemData(index).toString());
    });
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("exportStyle") || key == QLatin1String("exportStyles"))
            rebuild();
    });
    rebuild();
}

void ExportStylePicker::rebuild()
{
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    for (const ExportStyle& style : ExportStyle::builtins())
        m_combo->addItem(style.displayName(), style.id);
    const QList<ExportStyle> custom = ExportStyle::custom();
    if (!custom.isEmpty())
        m_combo->insertSeparator(m_combo->count());
    // The separator takes an index of its own: after 3 built-in styles the first custom one sits
    // at 4. That is why styles are found by the id in the item data.
    for (const ExportStyle& style : custom)
        m_combo->addItem(style.displayName(), style.id);
    // An id that matches no item gives -1, which leaves the box without a selection.
    m_combo->setCurrentIndex(
        m_combo->findData(Settings::instance().stringValue(QStringLiteral("exportStyle"))));
}
