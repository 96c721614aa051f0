/*
 * Shows the configured blogs as rows and sends each change through one cycle: alter m_targets
 * through PublishTarget, then rebuild the rows from it. The rows hold no state of their own; their
 * buttons carry a target's id, which is looked up again after the click. Adding and editing share
 * one editor dialog, whose save callback feeds the same cycle.
 */
#include "publishing/widgets/PublishSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/widgets/SymbolIcon.h"
#include "publishing/widgets/PublishTargetEditor.h"
#include "shell/widgets/SettingsControls.h"

namespace {

// The kind's initial in a circle, as its icon name says ("w.circle").
QLabel* kindIcon(PublishTarget::Kind kind, QWidget* parent)
{
    auto* icon = new QLabel(PublishTarget::label(kind).left(1).toUpper(), parent);
    // The border radius below is half of this side, which turns the square into a circle; change
    // the two together.
    icon->setFixedSize(22, 22);
    icon->setAlignment(Qt::AlignCenter);
    icon->setForegroundRole(QPalette::PlaceholderText);
    icon->setStyleSheet(
        QStringLiteral("border: 1.5px solid palette(mid); border-radius: 11px; font-weight: bold;"));
    return icon;
}

} // namespace

PublishSettings::PublishSettings(QWidget* parent) : QGroupBox(tr("Publikování"), parent)
{
    m_targets = PublishTarget::load();
    auto* layout = new QVBoxLayout(this);
    m_empty = SettingsControls::note(
        tr("Žádný blog. Přidejte WordPress (s heslem aplikace), Ghost (s Admin API klíčem) nebo "
           "Micro.blog (s tokenem)."),
        this);
    layout->addWidget(m_empty);
    // The rows get a nested layout of their own so that rebuild() can empty it without touching
    // the hint, the button and the note around it.
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_rows);
    auto* addButton = new QPushButton(tr("Přidat blog…"), this);
    addButton->setObjectName(QStringLiteral("addTarget"));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addButton);
    addRow->addStretch(1);
    layout->addLayout(addRow);
    QLabel* note =
        SettingsControls::note(tr("Hesla a klíče jsou uložené v úložišti hesel systému. Publikovaný list si "
                                  "pamatuje svůj článek – další publikování ho aktualizuje."),
                               this);
    layout->addWidget(note);
    connect(addButton, &QPushButton::clicked, this, &PublishSettings::add);
    rebuild();
}

PublishTargetEditor* PublishSettings::editor() const
{
    return m_editor;
}

void PublishSettings::add()
{
    // The new target joins m_targets only through the editor's save callback, so cancelling leaves
    // the list as it was.
    openEditor(PublishTarget::create());
}

void PublishSettings::edit(const QUuid& id)
{
    for (const PublishTarget& target : std::as_const(m_targets)) {
        if (target.id == id) {
            openEditor(target);
            return;
        }
    }
}

void PublishSettings::remove(const QUuid& id)
{
    PublishTarget::remove(m_targets, id);
    rebuild();
}

void PublishSettings::openEditor(const PublishTarget& target)
{
    // One editor at a time: a request made while one is open is dropped, not queued.
    if (m_editor)
        return;
    m_editor = new PublishTargetEditor(
        target,
        [this](const PublishTarget& saved) {
            PublishTarget::store(m_targets, saved);
            rebuild();
        },
        window());
    // Deletion on close is what sets m_editor back to null; without it the guard above would block
    // later edits. open() returns at once, so the outcome arrives through the callback.
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->open();
}

void PublishSettings::rebuild()
{
    // takeAt() returns null on an empty layout, which ends the loop. The layout item does not own
    // its widget, so both are deleted; the row widget takes its labels and buttons with it.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_empty->setVisible(m_targets.isEmpty());
    for (const PublishTarget& target : std::as_const(m_targets)) {
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 2, 0, 2);
        rowLayout->addWidget(kindIcon(target.kind, row));
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(target.name, row);
        // The name is free text; automatic format detection could render markup in it.
        name->setTextFormat(Qt::PlainText);
        texts->addWidget(name);
        QLabel* address = SettingsControls::note(target.url, row);
        address->setTextFormat(Qt::PlainText);
        texts->addWidget(address);
        rowLayout->addLayout(texts, 1);
        auto* editButton = new QPushButton(tr("Upravit…"), row);
        rowLayout->addWidget(editButton);
        auto* removeButton = new QToolButton(row);
        removeButton->setIcon(SymbolIcon::icon(QStringLiteral("trash"), QStringLiteral("user-trash")));
        removeButton->setText(QStringLiteral("🗑"));
        removeButton->setAutoRaise(true);
        removeButton->setToolTip(tr("Odebrat"));
        removeButton->setAccessibleName(tr("Odebrat"));
        rowLayout->addWidget(removeButton);
        // Copied because the lambdas outlive this loop, and a reference into m_targets could
        // dangle once the list changes.
        const QUuid id = target.id;
        // A direct connection is enough here: editing only opens the dialog, and the rows are
        // rebuilt later, on save.
        connect(editButton, &QPushButton::clicked, this, [this, id] { edit(id); });
        // Queued: the button belongs to the row that the removal deletes.
        connect(
            removeButton, &QToolButton::clicked, this, [this, id] { remove(id); }, Qt::QueuedConnection);
        m_rows->addWidget(row);
    }
}
