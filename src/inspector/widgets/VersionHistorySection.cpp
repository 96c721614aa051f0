/*
 * Lists the current sheet's versions and passes each action on: previews and the naming of a new
 * version to the panels, saving to the sheet actions, names of existing versions to the store.
 * refresh() rebuilds the list as a whole after a switch of sheet, when the sheet's trashed state
 * changes and when the store signals a new versions revision. Row handlers and menus carry their
 * own copy of the version, so they do not depend on m_rows, which a rebuild empties.
 */
#include "inspector/widgets/VersionHistorySection.h"

#include "inspector/InspectorLogic.h"
#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/Panels.h"
#include "shell/SheetActions.h"
#include "shell/widgets/TextPrompt.h"
#include "text/TextTools.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

VersionHistorySection::VersionHistorySection(LibraryStore& library, SheetActions& actions, Panels& panels,
                                             QWidget* parent)
    : QWidget(parent), m_library(library), m_actions(actions), m_panels(panels)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    // Connected once for the section's whole life, as the store stays the same while sheets
    // change; it can arrive with no sheet shown, which refresh() allows for.
    connect(&library, &LibraryStore::versionsRevisionChanged, this, &VersionHistorySection::refresh);
}

void VersionHistorySection::setSheet(LibrarySheet* sheet)
{
    if (!SectionParts::switchSheet(this, m_sheet, sheet))
        return;
    // The trashed state decides whether the save buttons are offered, so the section has to follow
    // it.
    if (sheet)
        connect(sheet, &LibrarySheet::trashedChanged, this, &VersionHistorySection::refresh);
    refresh();
}

void VersionHistorySection::refresh()
{
    // Deletion waits for the event loop, so the rows and pointers are dropped here, before the
    // early returns, to keep the accessors from giving out old widgets.
    SectionParts::clear(m_layout);
    m_rows.clear();
    m_older = m_hint = nullptr;
    m_divider = nullptr;
    m_save = m_name = nullptr;
    if (!m_sheet)
        return;
    const QList<SheetVersion> versions = m_library.versions(m_sheet);
    const InspectorLogic::VersionListing listing = InspectorLogic::versionListing(versions);
    if (versions.isEmpty()) {
        m_hint = SectionParts::hint(
            tr("Verze se ukládají samy při psaní (nejvýš co 10 minut). Ručně je uložíte přes Ctrl+S."), this);
        m_layout->addWidget(m_hint);
    }
    for (const SheetVersion& version : listing.named)
        addRow(version);
    if (!listing.named.isEmpty()) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        m_divider = line;
        m_layout->addWidget(line);
    }
    for (const SheetVersion& version : listing.automatic)
        addRow(version);
    // The plural helper gives only the word, so the number is put before it: 5 makes "a 5
    // starších".
    if (listing.older > 0) {
        m_older = SectionParts::caption(
            tr("a %1").arg(QString::number(listing.older) + u' ' +
                           TextTools::plural(listing.older, {"starší", "starší", "starších"},
                                             {"staršia", "staršie", "starších"}, {"older", "older"})),
            this);
        m_layout->addWidget(m_older);
    }
    // A trashed sheet still lists its versions for preview but offers no way to save another.
    if (m_sheet->trashed())
        return;
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_save = SectionParts::plainButton(tr("Uložit verzi"), this);
    m_save->setIcon(SymbolIcon::icon(QStringLiteral("plus"), QStringLiteral("list-add")));
    connect(m_save, &QPushButton::clicked, this, [this] { m_actions.saveVersion(); });
    m_name = SectionParts::plainButton(tr("Pojmenovat…"), this);
    m_name->setIcon(SymbolIcon::icon(QStringLiteral("bookmark"), QStringLiteral("bookmark-new")));
    m_name->setToolTip(tr("Uložit verzi s vlastním názvem (Ctrl+Alt+S)"));
    // Only raises a request in the panels; startNaming() below is for versions that already exist.
    connect(m_name, &QPushButton::clicked, this, [this] { m_panels.setAskNamedVersion(true); });
    buttons->addWidget(m_save);
    buttons->addWidget(m_name);
    buttons->addStretch(1);
    m_layout->addLayout(buttons);
}

void VersionHistorySection::addRow(const SheetVersion& version)
{
    // The button has no text of its own: labels in a layout inside it allow a heavier name on the
    // left and a caption with the date on the right.
    auto* button = SectionParts::plainButton(QString(), this);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QString date = TextTools::relativeDate(version.date);
    if (version.name) {
        auto* name = new QLabel(QStringLiteral("🔖 ") + *version.name, button);
        // The name is free text, so it is shown literally and any markup in it is not interpreted.
        name->setTextFormat(Qt::PlainText);
        QFont medium = name->font();
        medium.setWeight(QFont::Medium);
        name->setFont(medium);
        row->addWidget(name);
        row->addStretch(1);
        row->addWidget(SectionParts::caption(date, button));
    } else {
        auto* label = new QLabel(QStringLiteral("🕓 ") + date, button);
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label);
        row->addStretch(1);
    }
    // The labels cover the button; letting the mouse through makes clicks and right clicks on them
    // reach it.
    for (QLabel* label : button->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button sizes itself by its own text and icon, not by a layout inside it, so the
    // height is taken from the row: a row of 20 gives 24.
    button->setMinimumHeight(row->sizeHint().height() + 4);
    connect(button, &QPushButton::clicked, this, [this, version] { m_panels.setPreviewVersion(version); });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the button's coordinates, hence the mapping. popup() returns at
    // once, and the menu deletes itself when closed.
    connect(button, &QWidget::customContextMenuRequested, this, [this, button, version](const QPoint& at) {
        QMenu* menu = menuFor(version);
        menu->popup(button->mapToGlobal(at));
    });
    m_layout->addWidget(button);
    m_rows << Row{button, version};
}

QMenu* VersionHistorySection::menuFor(const SheetVersion& version)
{
    // Owned by the section rather than by the row's button, because a refresh can delete the
    // button while the menu is open.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(version.name ? tr("Přejmenovat…") : tr("Pojmenovat…"), this,
                    [this, version] { startNaming(version); });
    if (version.name) {
        menu->addAction(tr("Zrušit název"), this,
                        [this, version] { m_library.nameVersion(version, std::nullopt); });
    }
    return menu;
}

void VersionHistorySection::startNaming(const SheetVersion& version)
{
    // An earlier prompt goes before the new state is set. The guarded pointer is null once a
    // prompt has deleted itself, and deleting null does nothing.
    delete m_prompt;
    m_nameText = version.name.value_or(QString());
    m_renaming = version;
    auto* prompt = new TextPrompt(tr("Název verze"), tr("Název verze"), QString(), this);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->field()->setPlaceholderText(tr("Např. Verze pro nakladatele"));
    prompt->field()->setText(m_nameText);
    connect(prompt, &QDialog::accepted, this, [this, prompt] {
        m_nameText = prompt->field()->text();
        // Taken out and reset before the store is called, so the naming is already finished if the
        // store's signals lead back here.
        const std::optional<SheetVersion> version = m_renaming;
        m_renaming.reset();
        if (version)
            m_library.nameVersion(*version, m_nameText);
    });
    connect(prompt, &QDialog::rejected, this, [this] { m_renaming.reset(); });
    m_prompt = prompt;
    // open() returns at once rather than waiting for an answer, which is why the version being
    // named is kept in a member until the prompt is accepted or rejected.
    prompt->open();
}
