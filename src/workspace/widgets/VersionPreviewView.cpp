/*
 * Shows a saved version of a sheet in a dialog, either as plain text or as a marked-up comparison,
 * and offers to copy or restore it. follow() ties the dialog to the state: it opens, replaces or
 * closes one as the previewed version changes, and clears that version when the dialog finishes.
 * Inside the dialog, the mode, the target, the selected sheet and the sheet's content all lead to
 * refresh(), which reads the version again and rebuilds the whole view. The mode lives in the
 * shared settings, while the target belongs to the dialog.
 */
#include "workspace/widgets/VersionPreviewView.h"

#include "editor/Theme.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "style/widgets/StyleLook.h"
#include "workspace/VersionPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const char* const dialogProperty = "velloraVersionPreview";
const QString modeKey = QStringLiteral("versionCompare");

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

VersionPreviewView::VersionPreviewView(AppState& state, const SheetVersion& version, QWidget* parent)
    : QDialog(parent), m_state(state), m_version(version), m_target(VersionPreview::currentTarget)
{
    setWindowTitle(tr("Verze"));
    resize(760, 600);
    // An older form of the setting named the target; it becomes the compare mode.
    if (const std::optional<QString> legacy =
            VersionPreview::legacyTarget(Settings::instance().stringValue(modeKey))) {
        m_target = *legacy;
        Settings::instance().setValue(modeKey, VersionPreview::compareMode);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    QFont headline = m_title->font();
    headline.setWeight(QFont::DemiBold);
    m_title->setFont(headline);
    titles->addWidget(m_title);
    m_subtitle = new QLabel(this);
    m_subtitle->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(m_subtitle);
    header->addLayout(titles);
    header->addStretch();
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    for (const auto& [text, value] : {std::pair{tr("Text verze"), VersionPreview::textMode},
                                      std::pair{tr("Porovnat"), VersionPreview::compareMode}}) {
        auto* segment = new QPushButton(text, this);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        segment->setProperty("mode", value);
        m_modes->addButton(segment);
        header->addWidget(segment);
    }
    // buttonClicked reports clicks but not setChecked(), so refresh() can set the segments without
    // coming back here.
    connect(m_modes, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { setMode(button->property("mode").toString()); });
    m_targetLabel = new QLabel(tr("s"), this);
    header->addWidget(m_targetLabel);
    m_targets = new QComboBox(this);
    m_targets->setToolTip(tr("Vyberte libovolnou jinou verzi nebo současný text"));
    m_targets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is sent for the user's choice only, so setting the index in fillTargets() does not
    // change the target.
    connect(m_targets, &QComboBox::activated, this,
            [this](int index) { setTarget(m_targets->itemData(index).toString()); });
    header->addWidget(m_targets);
    column->addLayout(header);
    column->addWidget(divider(this));

    m_body = new QTextBrowser(this);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setOpenLinks(false);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_body->document()->setDocumentMargin(20);
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSizeF(14);
    m_body->setFont(serif);
    const QColor paper = Theme::paper().resolved(StyleLook::appearanceOf(this));
    QPalette colours = m_body->palette();
    colours.setColor(QPalette::Base, paper);
    m_body->setPalette(colours);
    column->addWidget(m_body, 1);
    column->addWidget(divider(this));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 14, 14, 14);
    m_copy = new QPushButton(tr("Kopírovat text"), this);
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // The version's own text, never the differences.
        QApplication::clipboard()->setText(m_state.library().readVersion(m_version));
    });
    buttons->addWidget(m_copy);
    buttons->addStretch();
    auto* close = new QPushButton(tr("Zavřít"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    m_restore = new QPushButton(tr("Obnovit tuto verzi"), this);
    // Enter triggers this button. The others turn autoDefault off, since a focused auto-default
    // button in a dialog would take Enter for itself.
    m_restore->setDefault(true);
    connect(m_restore, &QPushButton::clicked, this, [this] {
        m_state.restoreVersion(m_version);
        // The dialog closes only if the state holds no previewed version after the restore; while
        // it still holds one, the dialog stays open.
        if (!m_state.previewVersion())
            accept();
    });
    buttons->addWidget(m_restore);
    column->addLayout(buttons);

    connect(&state, &AppState::selectedSheetIDChanged, this, &VersionPreviewView::refresh);
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == modeKey)
            refresh();
    });
    refresh();
}

QString VersionPreviewView::mode() const
{
    return Settings::instance().stringValue(modeKey);
}

void VersionPreviewView::setMode(const QString& mode)
{
    Settings::instance().setValue(modeKey, mode);
    refresh();
}

// The choice is not stored: a new dialog starts again from the current text, unless the setting
// still has its older form.
void VersionPreviewView::setTarget(const QString& target)
{
    m_target = target;
    refresh();
}

void VersionPreviewView::fillTargets()
{
    LibrarySheet* sheet = m_state.currentSheet();
    // Emptying and refilling the box moves its index through values nobody chose, so its signals
    // stay blocked until this method returns.
    const QSignalBlocker quiet(m_targets);
    m_targets->clear();
    m_targets->addItem(tr("současným textem"), VersionPreview::currentTarget);
    if (VersionPreview::previous(m_state.library(), sheet, m_version))
        m_targets->addItem(tr("předchozí verzí"), VersionPreview::previousTarget);
    if (sheet) {
        m_targets->insertSeparator(m_targets->count());
        for (const SheetVersion& other : m_state.library().versions(sheet)) {
            if (other.url != m_version.url)
                m_targets->addItem(VersionPreview::label(other), other.url);
        }
    }
    // findData() returns -1 when the target is not listed, such as the previous version where
    // there is none; max(0, -1) = 0 then selects the current text. m_target keeps its value, so
    // the choice returns when its entry does.
    m_targets->setCurrentIndex(std::max(0, m_targets->findData(m_target)));
}

void VersionPreviewView::refresh()
{
    LibrarySheet* sheet = m_state.currentSheet();
    // The signals are rewired only when the sheet has changed; connecting on each refresh would
    // make one edit trigger ever more of them.
    if (sheet != m_observed) {
        for (const auto& connection : std::as_const(m_sheetConnections))
            disconnect(connection);
        m_sheetConnections.clear();
        m_observed = sheet;
        if (sheet) {
            for (auto signal : {&LibrarySheet::contentChanged, &LibrarySheet::textStatsChanged})
                m_sheetConnections << connect(sheet, signal, this, &VersionPreviewView::refresh);
        }
    }
    LibraryStore& library = m_state.library();
    // This one reading feeds the word count, the body and the restore check, so they agree with
    // one another.
    const QString text = library.readVersion(m_version);
    m_title->setText(VersionPreview::title(m_version));
    // Both counted here, by one rule: the sheet's statistics may still wait for their refresh.
    m_subtitle->setText(VersionPreview::subtitle(VersionPreview::words(text),
                                                 sheet ? VersionPreview::words(sheet->content()) : 0));

    // Anything but textMode counts as comparing, so an unknown stored value still checks one
    // segment.
    const bool comparing = mode() != VersionPreview::textMode;
    // In an exclusive group Qt ignores unchecking the checked button, and checking the other one
    // releases it, so the loop's order does not matter.
    for (QAbstractButton* segment : m_modes->buttons())
        segment->setChecked(segment->property("mode").toString() ==
                            (comparing ? VersionPreview::compareMode : VersionPreview::textMode));
    m_targetLabel->setVisible(comparing);
    m_targets->setVisible(comparing);
    if (comparing)
        fillTargets();

    const QColor secondary = palette().color(QPalette::PlaceholderText);
    m_body->clear();
    QTextCursor cursor(m_body->document());
    if (!comparing) {
        cursor.insertText(text);
    } else {
        const VersionPreview::Pair pair =
            VersionPreview::comparison(library, sheet, m_version, text, m_target);
        const VersionPreview::Difference difference = VersionPreview::difference(pair.oldText, pair.newText);
        QTextCharFormat plain;
        QTextCharFormat quiet;
        quiet.setForeground(secondary);
        if (difference.unchanged) {
            cursor.insertText(tr("Beze změn."), quiet);
        } else {
            cursor.insertText(difference.summary + QStringLiteral("\n\n"), quiet);
            QTextCharFormat added;
            added.setForeground(QColor(52, 199, 89));
            // The fourth number is the alpha out of 255: 56 is about 22 % here and 38 below is
            // about 15 %, a tint that keeps the text readable.
            added.setBackground(QColor(52, 199, 89, 56));
            QTextCharFormat removed;
            removed.setForeground(QColor(255, 59, 48));
            removed.setBackground(QColor(255, 59, 48, 38));
            removed.setFontStrikeOut(true);
            // The pieces go in as they come, removed ones included: equal "a ", remove "b", insert
            // "c" read as "a bc" with the b struck out. The body is then neither of the two texts,
            // so copying has to read the version itself.
            for (const TextDiff::Op& op : difference.ops) {
                switch (op.kind) {
                case TextDiff::Kind::equal:
                    cursor.insertText(op.text, plain);
                    break;
                case TextDiff::Kind::insert:
                    cursor.insertText(op.text, added);
                    break;
                case TextDiff::Kind::remove:
                    cursor.insertText(op.text, removed);
                    break;
                }
            }
        }
    }
    m_body->moveCursor(QTextCursor::Start);

    const std::optional<QString> refusal = VersionPreview::restoreRefusal(m_version, text);
    m_restore->setEnabled(!refusal && sheet && !sheet->trashed());
    m_restore->setToolTip(
        refusal.value_or(tr("Současný text se nejdřív uloží do historie, takže o nic nepřijdete.")));
}

VersionPreviewView* VersionPreviewView::shown(QWidget* window)
{
    // An unset property gives a null pointer, which qobject_cast passes on. The property holds a
    // bare pointer, so it has to be cleared before the dialog is deleted.
    return qobject_cast<VersionPreviewView*>(window->property(dialogProperty).value<QObject*>());
}

// Call this once per window, since each call adds another connection. The final refresh() covers a
// version the state already holds.
void VersionPreviewView::follow(AppState& state, QWidget* window)
{
    const auto refresh = [&state, window] {
        VersionPreviewView* open = shown(window);
        const std::optional<SheetVersion> wanted = state.previewVersion();
        if (!wanted) {
            if (open)
                open->reject();
            return;
        }
        if (open && open->version() == *wanted)
            return;
        if (open) {
            // The order matters: with the property cleared and the finished handler disconnected,
            // reject() cannot reach setPreviewVersion(std::nullopt), which would wipe the version
            // about to be shown.
            window->setProperty(dialogProperty, QVariant());
            open->disconnect(window);
            open->reject();
        }
        auto* dialog = new VersionPreviewView(state, *wanted, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        window->setProperty(dialogProperty, QVariant::fromValue(static_cast<QObject*>(dialog)));
        connect(dialog, &QDialog::finished, window, [&state, window, dialog] {
            // Only the dialog still registered on the window may clear the state's version, so a
            // dialog that was replaced leaves the new one alone.
            if (shown(window) == dialog) {
                window->setProperty(dialogProperty, QVariant());
                state.setPreviewVersion(std::nullopt);
            }
        });
        dialog->open();
    };
    QObject::connect(&state, &AppState::previewVersionChanged, window, refresh);
    refresh();
}
