/*
 * Lists the sheets that link to the current sheet and the link targets that do not exist yet. The
 * constructor follows every sheet in the library, since a change in any of them can add or remove
 * a link to this one. Changes to single sheets go through refreshSoon() and are folded together,
 * while a new sheet or a changed sheet list rebuilds at once. refresh() asks the store for both
 * lists and replaces all widgets.
 */
#include "inspector/widgets/LinksSection.h"

#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "shell/CommandTable.h"
#include "shell/Opener.h"
#include "shell/widgets/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds no rows yet: the section stays empty until setSheet() supplies a sheet.
LinksSection::LinksSection(LibraryStore& library, Opener& opener, QWidget* parent)
    : QWidget(parent), m_library(library), m_opener(opener)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    connect(&library, &LibraryStore::sheetsChanged, this, [this] {
        // New sheets have to be followed too; follow() may be called again for the old ones.
        for (LibrarySheet* sheet : m_library.sheets())
            follow(sheet);
        refresh();
    });
    for (LibrarySheet* sheet : library.sheets())
        follow(sheet);
}

void LinksSection::follow(LibrarySheet* sheet)
{
    // The unique connection keeps a sheet that is followed repeatedly from queuing through several
    // connections.
    for (auto signal :
         {&LibrarySheet::contentChanged, &LibrarySheet::relPathChanged, &LibrarySheet::trashedChanged})
        connect(sheet, signal, this, &LinksSection::refreshSoon, Qt::UniqueConnection);
}

void LinksSection::refreshSoon()
{
    SectionParts::refreshLater(this, m_refreshPending, [this] { refresh(); });
}

void LinksSection::setSheet(LibrarySheet* sheet)
{
    // Setting the same sheet again keeps the existing rows; later changes arrive through the
    // signals.
    if (m_sheet == sheet)
        return;
    m_sheet = sheet;
    refresh();
}

void LinksSection::refresh()
{
    // Old widgets are removed before the lists of pointers to them are emptied, and both happen
    // before the early return, so without a sheet the accessors report nothing.
    SectionParts::clear(m_layout);
    m_hint = nullptr;
    m_backlinks.clear();
    m_missing.clear();
    m_create.clear();
    if (!m_sheet)
        return;
    LibraryStore& library = m_library;
    const QList<LibraryStore::Backlink> backlinks = library.backlinks(m_sheet);
    m_missing = library.missingLinks(m_sheet);
    // The hint stands in for both lists, so it appears only when neither has an entry.
    if (backlinks.isEmpty() && m_missing.isEmpty()) {
        m_hint = SectionParts::hint(tr("Na tento list zatím nic neodkazuje. Odkaz na jiný list napíšete jako "
                                       "[[Název listu]] (%1 nabídne názvy).")
                                        .arg(CommandTable::shortcutText(CommandTable::Command::wikiLink)),
                                    this);
        m_layout->addWidget(m_hint);
        return;
    }
    if (!backlinks.isEmpty()) {
        m_layout->addWidget(SectionParts::caption(tr("Odkazují sem"), this));
        for (const LibraryStore::Backlink& link : backlinks) {
            auto* button = SectionParts::plainButton(QString(), this);
            auto* column = new QVBoxLayout(button);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(2);
            // Long titles and snippets end in "…" within the column.
            auto* title = new ElidedLabel(QStringLiteral("↳ ") + link.sheet->title(), button);
            QFont medium = title->font();
            medium.setWeight(QFont::Medium);
            title->setFont(medium);
            column->addWidget(title);
            auto* snippet = new ElidedLabel(link.snippet, button);
            snippet->setFont(SectionParts::captionFont(snippet->font()));
            snippet->setForegroundRole(QPalette::PlaceholderText);
            column->addWidget(snippet);
            // Without this the title and the snippet would catch the mouse and the button under
            // them would get no click.
            for (QLabel* label : button->findChildren<QLabel*>())
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
            button->setMinimumHeight(column->sizeHint().height() + 4);
            // Guards against a sheet deleted between this rebuild and the click.
            QPointer<LibrarySheet> target = link.sheet;
            connect(button, &QPushButton::clicked, this, [this, target] {
                if (target)
                    m_opener.open(target);
            });
            m_layout->addWidget(button);
            m_backlinks << button;
        }
    }
    if (!m_missing.isEmpty()) {
        m_layout->addSpacing(2);
        m_layout->addWidget(SectionParts::caption(tr("Odkazy na listy, které ještě neexistují"), this));
        // as_const keeps the loop from detaching the shared list, which a non-const range loop
        // over a Qt container can do.
        for (const QString& target : std::as_const(m_missing)) {
            auto* row = new QHBoxLayout;
            auto* label = new ElidedLabel(target, this);
            row->addWidget(label, 1);
            auto* create = new QPushButton(tr("Vytvořit"), this);
            // The target is captured as a copy, because m_missing is replaced by the next refresh.
            // The current sheet is passed along as the one the link is in.
            connect(create, &QPushButton::clicked, this, [this, target] {
                if (m_sheet)
                    m_opener.openLink(target, m_sheet);
            });
            row->addWidget(create);
            m_layout->addLayout(row);
            m_create << create;
        }
    }
}
