/*
 * Shows one sheet's status and synopsis and writes changes of either to the store. A chip stores
 * its status at once, while typing only sets m_edited and leaves the storing to save(). The text
 * field has two writers, told apart by m_loading: reload() raises it round its own change, so only
 * the user's typing counts as an edit. The sheet is held by a guarded pointer that is checked
 * before use, so the section may outlive it.
 */
#include "inspector/widgets/StatusSynopsisSection.h"

#include "library/LibraryStore.h"
#include "navigation/widgets/FlowLayout.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor statusColour(SheetStatus status)
{
    switch (status) {
    case SheetStatus::idea:
        return QColor::fromRgbF(0.62f, 0.45f, 0.85f);
    case SheetStatus::draft:
        return QColor::fromRgbF(0.93f, 0.62f, 0.20f);
    case SheetStatus::revision:
        return QColor::fromRgbF(0.25f, 0.55f, 0.90f);
    case SheetStatus::editing:
        return QColor::fromRgbF(0.15f, 0.65f, 0.68f);
    case SheetStatus::done:
        return QColor::fromRgbF(0.30f, 0.70f, 0.40f);
    }
    // The switch has no default, so compilers that check enum switches can point out a status that
    // has no colour yet.
    return {};
}

} // namespace

StatusSynopsisSection::StatusSynopsisSection(LibraryStore& library, LibrarySheet* sheet, QWidget* parent)
    : QWidget(parent), m_library(library), m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The chips wrap to the width of the column, each at least 58 points wide.
    auto* chips = new QWidget(this);
    auto* grid = new FlowLayout(4, chips);
    // The chips are made in the order of allSheetStatuses, and refreshChips() pairs the two by
    // index.
    for (SheetStatus status : allSheetStatuses) {
        auto* chip = new QPushButton(label(status), this);
        chip->setFlat(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumWidth(58);
        connect(chip, &QPushButton::clicked, this, [this, status] {
            if (!m_sheet)
                return;
            // Clicking the chosen chip clears the status: on a draft, the draft chip stores no
            // status and the done chip stores done.
            const std::optional<SheetStatus> next =
                m_sheet->status() == status ? std::nullopt : std::optional<SheetStatus>(status);
            m_library.setStatus(m_sheet, next);
        });
        grid->addWidget(chip);
        m_chips << chip;
    }
    layout->addWidget(chips);

    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(tr("Synopse pro nástěnku"));
    // Tab leaves the field instead of typing a tab, and the loss of focus then stores the text.
    m_field->setTabChangesFocus(true);
    const int line = m_field->fontMetrics().lineSpacing();
    // Room for two to six lines: with a line spacing of 18, from 48 to 120.
    m_field->setMinimumHeight(2 * line + 12);
    m_field->setMaximumHeight(6 * line + 12);
    // The field has no signal for Return or for losing focus, so eventFilter() watches its events.
    m_field->installEventFilter(this);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_edited = true;
    });
    layout->addWidget(m_field);

    if (sheet) {
        connect(sheet, &LibrarySheet::statusChanged, this, &StatusSynopsisSection::refreshChips);
        connect(sheet, &LibrarySheet::synopsisChanged, this, [this] {
            if (!m_edited)
                reload();
        });
    }
    reload();
    refreshChips();
}

StatusSynopsisSection::~StatusSynopsisSection()
{
    // The field is a child that QWidget's destructor deletes after this body, so its text can
    // still be read here. The library has to outlive the section for this last write.
    save();
}

void StatusSynopsisSection::reload()
{
    // setPlainText() sends textChanged as typing does; without the flag the loaded text would
    // count as an edit.
    m_loading = true;
    m_field->setPlainText(m_sheet ? m_sheet->synopsis() : QString());
    m_loading = false;
}

void StatusSynopsisSection::refreshChips()
{
    const std::optional<SheetStatus> current = m_sheet ? m_sheet->status() : std::nullopt;
    for (int i = 0; i < m_chips.size(); ++i) {
        const SheetStatus status = allSheetStatuses.at(i);
        // With no status set the comparison is false for each chip, so none is drawn as chosen.
        const bool chosen = current == status;
        QColor fill = statusColour(status);
        fill.setAlphaF(chosen ? 0.9f : 0.14f);
        const QColor text = chosen ? QColor(Qt::white) : statusColour(status);
        // The fill is named with its alpha, which the plain name() would drop, making the pale
        // chips as strong as the chosen one.
        m_chips[i]->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                                 "border-radius: 9px; padding: 3px 6px; font-weight: 500; }")
                                      .arg(fill.name(QColor::HexArgb), text.name()));
        m_chips[i]->setToolTip(chosen ? tr("Zrušit stav") : tr("Stav: %1").arg(label(status)));
        m_chips[i]->setProperty("chosen", chosen);
    }
}

void StatusSynopsisSection::save()
{
    if (!m_sheet || !m_edited)
        return;
    const QString text = m_field->toPlainText().trimmed();
    // An edit that was undone, or that added only outer blanks, is no change; dropping the flag
    // lets the field follow the sheet again.
    if (text == m_sheet->synopsis()) {
        m_edited = false;
        return;
    }
    m_library.setSynopsis(m_sheet, text);
    // After storing: the change it signals must not reload the field being edited.
    m_edited = false;
}

bool StatusSynopsisSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusOut) {
            save();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Return stores the synopsis; Shift+Return starts a new line in it.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & Qt::ShiftModifier)) {
                save();
                // Swallows the key, so the field does not also start a new line.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StatusSynopsisSection::hideEvent(QHideEvent* event)
{
    save();
    QWidget::hideEvent(event);
}
