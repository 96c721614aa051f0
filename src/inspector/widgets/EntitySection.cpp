/*
 * Shows and edits one sheet's entity kind, its aliases and the places where other sheets mention
 * it. The kind box is built once in the constructor, while everything under it is thrown away and
 * rebuilt by refresh(). Store and sheet signals lead there, most of them through refreshSoon(),
 * which folds a burst into one rebuild. Typed aliases live in m_aliasText and m_edited, so they
 * outlast a rebuild, and save() writes them to the store. Opening a mention can destroy the
 * section, so that handler copies what it needs first.
 */
#include "inspector/widgets/EntitySection.h"

#include "assistant/StoryTask.h"
#include "editor/EditorBus.h"
#include "inspector/InspectorLogic.h"
#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/Opener.h"
#include "shell/widgets/ElidedLabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used only when no m_afterOpening is set: the wait between opening a sheet and posting the jump.
constexpr int jumpDelayMs = 300;

} // namespace

EntitySection::EntitySection(LibraryStore& library, Opener& opener, LibrarySheet* sheet, QWidget* parent)
    : QWidget(parent), m_library(library), m_opener(opener), m_sheet(sheet)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    m_kind = new QComboBox(this);
    m_kind->setToolTip(tr("Typ listu"));
    m_kind->addItem(tr("Běžný list"), QString());
    for (EntityKind kind : allEntityKinds) {
        const QIcon icon =
            kind == EntityKind::character
                ? SymbolIcon::icon(QStringLiteral("person"), QStringLiteral("user-identity"))
                : SymbolIcon::icon(QStringLiteral("mappin.and.ellipse"), QStringLiteral("mark-location"));
        m_kind->addItem(icon, label(kind), rawValue(kind));
    }
    // activated comes only from a choice made by the user, so the setCurrentIndex() in refresh()
    // never writes back to the store.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        if (!m_sheet)
            return;
        const std::optional<EntityKind> kind = entityKindFromRaw(m_kind->itemData(index).toString());
        // The stored aliases are handed back unchanged: choosing another kind must not drop them.
        m_library.setEntity(m_sheet, kind, m_sheet->aliases());
    });
    outer->addWidget(m_kind, 0, Qt::AlignLeft);
    m_layout = new QVBoxLayout;
    m_layout->setSpacing(8);
    outer->addLayout(m_layout);

    if (sheet) {
        m_aliasText = sheet->aliases().join(QStringLiteral(", "));
        connect(sheet, &LibrarySheet::entityKindChanged, this, &EntitySection::refresh);
        connect(sheet, &LibrarySheet::aliasesChanged, this, [this] {
            // While an edit is unsaved, aliases changed elsewhere do not overwrite what is being
            // typed.
            if (!m_edited) {
                m_aliasText = m_sheet->aliases().join(QStringLiteral(", "));
                if (m_aliases)
                    m_aliases->setText(m_aliasText);
            }
        });
    }
    connect(&library, &LibraryStore::entitiesRevisionChanged, this, &EntitySection::refreshSoon);
    // Runs again after every change of the sheet list. Qt::UniqueConnection makes Qt refuse a
    // repeated connection, so sheets already followed do not call refreshSoon() several times per
    // signal. It works only with member function slots, not with lambdas.
    const auto followSheets = [this] {
        for (LibrarySheet* each : m_library.sheets()) {
            for (auto signal : {&LibrarySheet::contentChanged, &LibrarySheet::trashedChanged,
                                &LibrarySheet::entityKindChanged})
                connect(each, signal, this, &EntitySection::refreshSoon, Qt::UniqueConnection);
        }
    };
    connect(&library, &LibraryStore::sheetsChanged, this, [this, followSheets] {
        followSheets();
        refreshSoon();
    });
    followSheets();
    refresh();
}

EntitySection::~EntitySection()
{
    // The field is a child widget and is deleted only after this body, by the QWidget destructor,
    // so its text can still be read here.
    save();
}

void EntitySection::hideEvent(QHideEvent* event)
{
    save();
    QWidget::hideEvent(event);
}

void EntitySection::refreshSoon()
{
    SectionParts::refreshLater(this, m_refreshPending, [this] { refresh(); });
}

// Rebuilds everything below the kind box. The order matters: the typed text is rescued first, then
// the old widgets go and the pointers to them are reset, so that an early return leaves no
// accessor pointing at a widget about to be deleted.
void EntitySection::refresh()
{
    if (m_aliases)
        m_aliasText = m_aliases->text();
    SectionParts::clear(m_layout);
    m_aliases = nullptr;
    m_mentions = nullptr;
    m_rows.clear();
    if (!m_sheet)
        return;
    const std::optional<EntityKind> kind = m_sheet->entityKind();
    // findData() gives -1 for a value that is not in the box; the first item, the ordinary sheet,
    // is then selected.
    m_kind->setCurrentIndex(std::max(0, m_kind->findData(kind ? rawValue(*kind) : QString())));
    if (!kind) {
        m_layout->addWidget(
            SectionParts::caption(tr("Z listu můžete udělat kartu postavy nebo místa – Vellora "
                                     "pak najde všechny její výskyty a jméno v textu jemně "
                                     "podtrhne."),
                                  this));
        return;
    }
    // Filled from m_aliasText and not from the sheet, so a rebuild in the middle of typing keeps
    // unsaved text.
    m_aliases = new QLineEdit(m_aliasText, this);
    m_aliases->setPlaceholderText(tr("Další tvary jména"));
    m_aliases->setToolTip(tr("Oddělené čárkou, např. Jana, Janě"));
    // textEdited is emitted for the user's typing but not for setText(), so loading aliases into
    // the field does not count as an edit.
    connect(m_aliases, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    // Return and the loss of focus both end editing.
    connect(m_aliases, &QLineEdit::editingFinished, this, &EntitySection::save);
    m_layout->addWidget(m_aliases);

    const QList<LibraryStore::Mention> mentions = m_library.occurrences(m_sheet);
    auto* card = new QPushButton(*kind == EntityKind::character ? tr("Doplnit kartu postavy z textu…")
                                                                : tr("Doplnit kartu místa z textu…"),
                                 this);
    card->setFlat(true);
    card->setToolTip(
        tr("Claude projde výskyty v knize a sestaví kartu (vzhled, povaha, vztahy, fakta, rozpory)"));
    // A card is drafted from the mentions: without any there is nothing to draft from.
    card->setEnabled(!mentions.isEmpty());
    connect(card, &QPushButton::clicked, this, [this] {
        if (m_sheet)
            m_opener.openWindow(QStringLiteral("story"), StoryTask::card(m_sheet->id()).id());
    });
    m_layout->addWidget(card);
    if (mentions.isEmpty()) {
        m_mentions =
            SectionParts::caption(tr("%1 „%2“ se zatím v jiných listech nevyskytuje. Běžné české tvary "
                                     "jména se hledají samy, neobvyklé doplňte výše.")
                                      .arg(label(*kind), m_sheet->title()),
                                  this);
        m_layout->addWidget(m_mentions);
        return;
    }
    // Adds up the mentions, not the sheets: counts of 3 and 2 give a total of 5 in 2 sheets.
    qint64 total = 0;
    for (const LibraryStore::Mention& mention : mentions)
        total += mention.count;
    m_mentions = SectionParts::caption(
        tr("Výskyty (%1× %2)").arg(TextTools::num(total), TextTools::inSheets(mentions.size())), this);
    m_layout->addWidget(m_mentions);
    for (const LibraryStore::Mention& mention : mentions) {
        auto* button = SectionParts::plainButton(QString(), this);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(0, 0, 0, 0);
        auto* title = new ElidedLabel(mention.sheet->title(), button);
        row->addWidget(title, 1);
        auto* count = SectionParts::hint(QStringLiteral("%1×").arg(mention.count), button);
        count->setWordWrap(false);
        row->addWidget(count);
        // The labels lie over the button and would take the clicks meant for it.
        for (QLabel* label : button->findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The height is taken from the row's own layout plus 4 pixels: a hint of 16 makes the
        // button at least 20 high.
        button->setMinimumHeight(row->sizeHint().height() + 4);
        // The row can outlast its sheet until the next rebuild; the QPointer then turns null and
        // the click does nothing.
        QPointer<LibrarySheet> target = mention.sheet;
        const TextRange first = mention.first;
        Opener* opener = &m_opener;
        connect(button, &QPushButton::clicked, this, [this, opener, target, first] {
            if (!target)
                return;
            const QUuid id = target->id();
            // Copied to the stack before opening, as the member may be gone afterwards.
            const auto afterOpening = m_afterOpening;
            // Opening the sheet replaces this section: nothing below may use it.
            opener->open(target);
            // Holds only the id and the range by value, so it can run after both the section and
            // this handler are gone.
            const auto jump = [id, first] { EditorBus::postJump(first.location, first.length, id); };
            if (afterOpening)
                afterOpening(jump);
            else
                QTimer::singleShot(jumpDelayMs, qApp, jump);
        });
        m_layout->addWidget(button);
        m_rows << button;
    }
}

// Called on Return, on focus loss, on hiding and on destruction, often several times for one edit;
// m_edited makes the repeated calls harmless. Without a field the text last kept in m_aliasText is
// used.
void EntitySection::save()
{
    if (m_aliases)
        m_aliasText = m_aliases->text();
    if (!m_sheet || !m_edited)
        return;
    const QStringList aliases = InspectorLogic::parseAliases(m_aliasText);
    // An edit that parses to the stored aliases, such as one typed and then taken back, does not
    // touch the store.
    if (aliases == m_sheet->aliases()) {
        m_edited = false;
        return;
    }
    m_library.setEntity(m_sheet, m_sheet->entityKind(), aliases);
    // After storing: the change it signals must not reload the field being edited.
    m_edited = false;
}
