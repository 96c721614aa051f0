/*
 * Edits a copy of a smart group in a dialog and hands it to the library only on saving. The
 * fields' handlers change the copy, and those of the conditions also count the matching sheets
 * again, so the label at the bottom reflects unsaved edits. follow() ties the dialog to the app
 * state: a group set for editing opens it, clearing that group closes it, and finishing the dialog
 * clears the group in turn. A property on the window records the open editor and keeps a second
 * one from opening there.
 */
#include "navigation/widgets/SmartGroupEditor.h"

#include "navigation/MenuText.h"
#include "shell/AppState.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char* editorProperty = "velloraSmartGroupEditor";

// The toggles store true or nothing, never false.
std::optional<bool> onOrAbsent(bool on)
{
    return on ? std::optional<bool>(true) : std::nullopt;
}

QCheckBox* toggle(const QString& title, const std::optional<bool>& value, QWidget* parent)
{
    auto* box = new QCheckBox(title, parent);
    // A stored false looks the same as no value: the box is unticked.
    box->setChecked(value.value_or(false));
    return box;
}

} // namespace

// The group is copied, so cancelling leaves the caller's record as it was. The state is kept by
// reference and must outlive the dialog.
SmartGroupEditor::SmartGroupEditor(AppState& state, const LibraryStore::SmartGroup& group, QWidget* parent)
    : QDialog(parent), m_state(state), m_group(group)
{
    setWindowTitle(tr("Chytrá skupina"));
    resize(460, 520);
    LibraryStore& library = state.library();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(14, 14, 14, 14);

    auto* nameForm = new QFormLayout;
    m_name = new QLineEdit(m_group.name, content);
    nameForm->addRow(tr("Název"), m_name);
    form->addLayout(nameForm);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_group.name = text; });

    auto* conditions = new QGroupBox(tr("Podmínky (musí platit všechny)"), content);
    auto* conditionForm = new QFormLayout(conditions);
    m_text = new QLineEdit(m_group.text.value_or(QString()), conditions);
    conditionForm->addRow(tr("Obsahuje text"), m_text);
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An emptied field removes the condition instead of storing an empty text.
        m_group.text = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        updateCount();
    });

    m_groupPicker = new QComboBox(conditions);
    // As wide as the dialog lets it be, not as the longest group path: the list drops open wide.
    m_groupPicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_groupPicker->setMinimumContentsLength(16);
    // Added without data, so its itemData() is invalid and the handler below clears the condition.
    // The other entries carry the raw path as data, since the shown one has its slashes replaced:
    // "A/B" appears as "A › B" but is stored as "A/B".
    m_groupPicker->addItem(tr("Kdekoli"));
    for (const QString& path : library.groupPaths())
        m_groupPicker->addItem(QString(path).replace(QLatin1Char('/'), QStringLiteral(" \u203A ")), path);
    if (m_group.group) {
        int index = m_groupPicker->findData(*m_group.group);
        if (index < 0) {
            // A group that is gone stays in the record until another one is picked.
            m_groupPicker->addItem(
                QString(*m_group.group).replace(QLatin1Char('/'), QStringLiteral(" \u203A ")),
                *m_group.group);
            index = m_groupPicker->count() - 1;
        }
        m_groupPicker->setCurrentIndex(index);
    }
    conditionForm->addRow(tr("Ve skupině"), m_groupPicker);
    // activated reports the user's choice only, not a change of index made by code.
    connect(m_groupPicker, &QComboBox::activated, this, [this](int index) {
        const QVariant path = m_groupPicker->itemData(index);
        m_group.group = path.isValid() ? std::optional<QString>(path.toString()) : std::nullopt;
        updateCount();
    });

    m_updated = new QComboBox(conditions);
    m_updated->addItem(tr("Kdykoli"));
    m_updated->addItem(tr("Dnes"), qint64(1));
    m_updated->addItem(tr("Posledních 7 dní"), qint64(7));
    m_updated->addItem(tr("Posledních 30 dní"), qint64(30));
    m_updated->addItem(tr("Posledních 90 dní"), qint64(90));
    if (m_group.updatedWithinDays) {
        // For a record of 14 days this gives -1, and the extra entry is appended after the five
        // fixed ones as index 5.
        int index = m_updated->findData(*m_group.updatedWithinDays);
        if (index < 0) {
            // A count written elsewhere is kept and shown as it is.
            m_updated->addItem(tr("Posledních %1")
                                   .arg(TextTools::num(*m_group.updatedWithinDays) + QLatin1Char(' ') +
                                        TextTools::days(*m_group.updatedWithinDays)),
                               *m_group.updatedWithinDays);
            index = m_updated->count() - 1;
        }
        m_updated->setCurrentIndex(index);
    }
    conditionForm->addRow(tr("Upraveno"), m_updated);
    connect(m_updated, &QComboBox::activated, this, [this](int index) {
        const QVariant days = m_updated->itemData(index);
        m_group.updatedWithinDays = days.isValid() ? std::optional<qint64>(days.toLongLong()) : std::nullopt;
        updateCount();
    });

    m_favorites = toggle(tr("Jen oblíbené"), m_group.favoritesOnly, conditions);
    m_notes = toggle(tr("S poznámkami, přílohami nebo komentáři"), m_group.hasNotes, conditions);
    m_goal = toggle(tr("S cílem psaní"), m_group.hasGoal, conditions);
    // Pairs each box with the member it edits, so one handler serves all three. The lambda copies
    // the member pointer with field = field, because C++17 does not let it capture a structured
    // binding by name.
    for (auto [box, field] : {std::pair{m_favorites, &LibraryStore::SmartGroup::favoritesOnly},
                              {m_notes, &LibraryStore::SmartGroup::hasNotes},
                              {m_goal, &LibraryStore::SmartGroup::hasGoal}}) {
        conditionForm->addRow(box);
        // Connected only after toggle() has set the initial state: toggled also fires for changes
        // made by code, and updateCount() needs the label that is created further down.
        connect(box, &QCheckBox::toggled, this, [this, field = field](bool on) {
            m_group.*field = onOrAbsent(on);
            updateCount();
        });
    }
    form->addWidget(conditions);

    const QStringList tags = library.allTags();
    if (!tags.isEmpty()) {
        auto* tagBox = new QGroupBox(tr("Se štítkem (kterýmkoli z vybraných)"), content);
        auto* tagLayout = new QVBoxLayout(tagBox);
        for (const QString& tag : tags) {
            // The tag as the user wrote it: a "&" is no mnemonic.
            auto* box = new QCheckBox(MenuText::literal(tag), tagBox);
            // Set before the signal is connected; otherwise toggleTag() would append a tag the
            // group already has.
            box->setChecked(m_group.tags && m_group.tags->contains(tag));
            connect(box, &QCheckBox::toggled, this, [this, tag](bool on) { toggleTag(tag, on); });
            tagLayout->addWidget(box);
            m_tagToggles.append(box);
        }
        form->addWidget(tagBox);
    }
    form->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    outer->addWidget(divider);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(14, 14, 14, 14);
    m_count = new QLabel(this);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    bar->addWidget(m_count);
    bar->addStretch(1);
    m_cancel = new QPushButton(tr("Zrušit"), this);
    // Buttons in a dialog are auto-default, so with the focus here Enter would cancel; switched
    // off, Enter goes to the save button.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(m_cancel);
    m_save = new QPushButton(tr("Uložit"), this);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &SmartGroupEditor::save);
    bar->addWidget(m_save);
    outer->addLayout(bar);

    // The sheets can change while the dialog is open, so the count follows the library as well as
    // the fields.
    connect(&library, &LibraryStore::sheetsChanged, this, &SmartGroupEditor::updateCount);
    updateCount();
}

void SmartGroupEditor::toggleTag(const QString& tag, bool on)
{
    QStringList tags = m_group.tags.value_or(QStringList());
    if (on) {
        tags.append(tag);
    } else {
        tags.removeAll(tag);
    }
    // Removing the last tag drops the condition altogether: turning off "a" in a list of just "a"
    // leaves nothing, not an empty list.
    m_group.tags = tags.isEmpty() ? std::nullopt : std::optional<QStringList>(tags);
    updateCount();
}

// Tests every sheet of the library against the edited copy, and does so at each keystroke in the
// text field, so matches() has to stay cheap.
void SmartGroupEditor::updateCount()
{
    qint64 count = 0;
    for (const LibrarySheet* sheet : m_state.library().sheets())
        count += m_group.matches(*sheet) ? 1 : 0;
    m_count->setText(countText(count));
}

QString SmartGroupEditor::countText(qint64 count)
{
    // The verb agrees with the number.
    return TextTools::plural(count, {"Odpovídá", "Odpovídají", "Odpovídá"},
                             {"Zodpovedá", "Zodpovedajú", "Zodpovedá"}, {"Matches", "Matches"}) +
           QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + TextTools::sheets(count);
}

QString SmartGroupEditor::savedName(const QString& typed)
{
    // Blanks and tabs count as empty; a name of line breaks is kept as typed.
    for (const QChar c : typed) {
        // The first character that is neither a tab nor a space separator settles it, and the name
        // is returned untrimmed: " a " keeps its blanks. An empty name never enters the loop and
        // gets the default.
        if (c != QLatin1Char('\t') && c.category() != QChar::Separator_Space)
            return typed;
    }
    return tr("Chytrá skupina");
}

// The record is saved before the sidebar is pointed at its id. accept() comes last because it
// emits finished, whose handler in follow() clears the group being edited.
void SmartGroupEditor::save()
{
    m_group.name = savedName(m_group.name);
    m_state.library().saveSmartGroup(m_group);
    m_state.setSidebar(SidebarItem::smart(m_group.id));
    accept();
}

// Meant to be called once for a window. The state is captured by reference, so it must outlive the
// window and its editor; the window as context ends the connection when it is destroyed.
void SmartGroupEditor::follow(AppState& state, QWidget* window)
{
    const auto refresh = [&state, window] {
        SmartGroupEditor* open = shown(window);
        const std::optional<LibraryStore::SmartGroup> wanted = state.editingSmartGroup();
        if (!wanted) {
            if (open)
                open->reject();
            return;
        }
        // The open editor stays, with its unsaved edits, instead of a new one being built.
        if (open)
            return;
        auto* editor = new SmartGroupEditor(state, *wanted, window);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->setWindowModality(Qt::WindowModal);
        window->setProperty(editorProperty, QVariant::fromValue(static_cast<QObject*>(editor)));
        connect(editor, &QDialog::finished, window, [&state, window] {
            // The property goes first: clearing the state can run refresh() again, which would
            // otherwise still find this dialog and reject it a second time.
            window->setProperty(editorProperty, QVariant());
            state.setEditingSmartGroup(std::nullopt);
        });
        // Returns at once, so the outcome is handled by the finished signal above and not after
        // this call.
        editor->open();
    };
    connect(&state, &AppState::editingSmartGroupChanged, window, refresh);
    // Picks up a group that was set before the connection was made.
    refresh();
}

// Null while no editor is recorded, since an unset property gives an invalid variant and that a
// null pointer.
SmartGroupEditor* SmartGroupEditor::shown(QWidget* window)
{
    return qobject_cast<SmartGroupEditor*>(window->property(editorProperty).value<QObject*>());
}
