/*
 * Builds the publish dialog for one sheet and drives the upload. The constructor reads the
 * targets, the sheet's front matter and the last used target into members, then lays out either
 * the form or a hint to add a blog. The controls write the user's choices back into those members,
 * and refresh() derives the changing texts, visibility and enabled states from them. publish()
 * starts a PublishRun, whose answer reaches finished() as a result or an error. A stored result
 * ends the dialog's work: the default button disappears and publish() returns early.
 */
#include "publishing/widgets/PublishView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "export/widgets/ExportRunner.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "publishing/PublishRun.h"
#include "shell/Opener.h"
#include "shell/widgets/SettingsControls.h"
#include "text/FrontMatter.h"
#include "text/TextTools.h"

namespace {

// Used for sheet titles and error messages: plain text keeps markup in them from being rendered,
// and wrapping keeps long ones within the dialog's fixed width.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A push button in the look of a link, so that the connected slot decides at click time what to
// open. It is not auto-default, which leaves Enter to the main button.
QPushButton* linkButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline;"));
    return button;
}

} // namespace

// The sheet must not be null here, as it is read at once. Later code goes through m_sheet, a
// guarded pointer, because the sheet may be deleted while the dialog is open.
PublishView::PublishView(LibraryStore& library, Opener& opener, LibrarySheet* sheet, QWidget* parent)
    : QDialog(parent), m_library(library), m_opener(opener), m_sheet(sheet)
{
    // Set first thing as a plain default; being a public member, it can be replaced once the
    // dialog exists. The title is read when the question is asked, not now.
    confirmLocked = [this] {
        QMessageBox box(QMessageBox::Question, tr("Zamčený list"),
                        tr("List „%1“ je zamčený. Na webu bude jeho text nešifrovaný a uvidí ho každý, kdo "
                           "článek otevře. Přesto ho publikovat?")
                            .arg(m_sheet ? m_sheet->title() : QString()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText); // the title as typed
        return box.exec() == QMessageBox::Yes;
    };
    setWindowTitle(tr("Publikovat na blog"));
    setFixedWidth(480);
    // Loaded once: a blog added in the settings while this dialog is open appears only in the next
    // one.
    m_targets = PublishTarget::load();
    const std::optional<FrontMatter> front = FrontMatter::parse(sheet->content());
    // Without a choice from the front matter m_draft keeps its default of true, so the dialog
    // starts on a draft rather than on going live.
    if (const auto draft = PublishRun::draftChoice(front))
        m_draft = *draft;
    m_targetID = PublishRun::initialTarget(
        m_targets, Settings::instance().stringValue(QStringLiteral("lastPublishTarget")));
    // A sheet that cannot be published is told so as soon as the dialog opens. The same test in
    // refresh() keeps the default button disabled.
    if (const auto refused = PublishRun::refusal(*sheet))
        m_errorText = *refused;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    QLabel* heading = plainLabel(tr("Publikovat „%1“").arg(sheet->title()), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    // Only one of the two branches runs, and the widgets of the other stay null. That is why
    // refresh() tests m_form before it touches the form, and why several accessors can return
    // null.
    if (m_targets.isEmpty()) {
        m_noTargets =
            SettingsControls::note(tr("Zatím nemáte nastavený žádný blog. Přidejte WordPress, Ghost "
                                      "nebo Micro.blog v Nastavení → Publikování."),
                                   this);
        layout->addWidget(m_noTargets);
        m_openSettings = linkButton(tr("Otevřít Nastavení…"), this);
        connect(m_openSettings, &QPushButton::clicked, this,
                [this] { m_opener.openWindow(QStringLiteral("settings")); });
        layout->addWidget(m_openSettings, 0, Qt::AlignLeft);
    } else {
        m_formBox = new QWidget(this);
        m_formBox->setMinimumHeight(150);
        m_form = new QFormLayout(m_formBox);
        m_picker = new QComboBox(m_formBox);
        for (const PublishTarget& target : std::as_const(m_targets))
            m_picker->addItem(target.name + QStringLiteral(" (") + PublishTarget::label(target.kind) +
                                  QLatin1Char(')'),
                              target.id);
        // Adding the first item has already selected it, so the index is set explicitly.
        // findData() gives -1 for an id that is not in the list, which clears the selection
        // instead of leaving the first blog chosen by accident.
        m_picker->setCurrentIndex(m_picker->findData(m_targetID.value_or(QUuid())));
        m_form->addRow(tr("Kam"), m_picker);
        auto* states = new QWidget(m_formBox);
        auto* statesLayout = new QHBoxLayout(states);
        statesLayout->setContentsMargins(0, 0, 0, 0);
        m_draftButton = new QRadioButton(tr("Koncept"), states);
        m_publishNowButton = new QRadioButton(tr("Zveřejnit hned"), states);
        auto* stateGroup = new QButtonGroup(states);
        stateGroup->addButton(m_draftButton);
        stateGroup->addButton(m_publishNowButton);
        (m_draft ? m_draftButton : m_publishNowButton)->setChecked(true);
        statesLayout->addWidget(m_draftButton);
        statesLayout->addWidget(m_publishNowButton);
        statesLayout->addStretch(1);
        m_form->addRow(tr("Stav"), states);
        // For a sheet without tags the toggle is not made: m_tagsToggle stays null and
        // m_includeTags keeps its default.
        if (!sheet->tags().isEmpty()) {
            m_tagsToggle = new QCheckBox(
                tr("Štítky jako tagy (%1)").arg(sheet->tags().join(QStringLiteral(", "))), m_formBox);
            m_tagsToggle->setChecked(m_includeTags);
            m_form->addRow(m_tagsToggle);
            connect(m_tagsToggle, &QCheckBox::toggled, this, [this](bool on) { m_includeTags = on; });
        }
        m_previous = SettingsControls::note(QString(), m_formBox);
        m_form->addRow(tr("Dříve publikováno"), m_previous);
        layout->addWidget(m_formBox);
        // Connected only after the initial selection: the handler calls refresh(), which uses
        // widgets that are created further down. The same holds for the draft button.
        connect(m_picker, &QComboBox::currentIndexChanged, this, [this] {
            const QUuid id = m_picker->currentData().toUuid();
            // With no item selected currentData() is invalid and converts to a null id, which is
            // stored as no target.
            m_targetID = id.isNull() ? std::nullopt : std::optional<QUuid>(id);
            refresh();
        });
        // One connection serves both buttons: the group is exclusive, so choosing the other one
        // toggles this one off.
        connect(m_draftButton, &QRadioButton::toggled, this, [this](bool on) {
            m_draft = on;
            refresh();
        });
    }

    m_error = plainLabel(QString(), this);
    m_error->setStyleSheet(QStringLiteral("color: #c0392b;"));
    layout->addWidget(m_error);

    m_resultBox = new QWidget(this);
    auto* resultLayout = new QVBoxLayout(m_resultBox);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->setSpacing(6);
    m_resultLabel = plainLabel(QString(), m_resultBox);
    m_resultLabel->setStyleSheet(QStringLiteral("color: #2e8b3d;"));
    resultLayout->addWidget(m_resultLabel);
    auto* links = new QHBoxLayout;
    m_viewLink = linkButton(tr("Zobrazit článek"), m_resultBox);
    m_editLink = linkButton(tr("Upravit na webu"), m_resultBox);
    links->addWidget(m_viewLink);
    links->addWidget(m_editLink);
    links->addStretch(1);
    resultLayout->addLayout(links);
    layout->addWidget(m_resultBox);
    // Only web addresses open: whatever else a site answers stays unopened.
    const auto open = [this](bool view) {
        // The result is read at click time because none exists yet when the links are connected.
        if (!m_result)
            return;
        if (const auto url = PublishRun::openableLink(view ? m_result->url : m_result->editURL))
            QDesktopServices::openUrl(*url);
    };
    connect(m_viewLink, &QPushButton::clicked, this, [open] { open(true); });
    connect(m_editLink, &QPushButton::clicked, this, [open] { open(false); });

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* bottom = new QHBoxLayout;
    auto* medium = new QVBoxLayout;
    medium->setSpacing(4);
    auto* copy = new QPushButton(tr("Kopírovat pro Medium"), this);
    copy->setAutoDefault(false);
    copy->setEnabled(!sheet->sealed());
    connect(copy, &QPushButton::clicked, this, [this] {
        // Tested again on click: the button was enabled from the state at construction, and the
        // sheet may have been deleted or sealed since.
        if (m_sheet && !m_sheet->sealed())
            ExportRunner::copyFormatted(*m_sheet);
    });
    medium->addWidget(copy, 0, Qt::AlignLeft);
    medium->addWidget(SettingsControls::note(
        tr("Medium už nevydává klíče k API – formátovaný text vložte do jeho editoru."), this));
    bottom->addLayout(medium, 1);
    // Neither button has a text yet; refresh() sets both, as the wording depends on the draft
    // choice and on whether a result is there.
    m_cancel = new QPushButton(this);
    m_cancel->setAutoDefault(false);
    bottom->addWidget(m_cancel, 0, Qt::AlignTop);
    m_default = new QPushButton(this);
    m_default->setDefault(true);
    bottom->addWidget(m_default, 0, Qt::AlignTop);
    layout->addLayout(bottom);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_default, &QPushButton::clicked, this, &PublishView::publish);

    auto* progress = new QWidget(this);
    auto* progressLayout = new QHBoxLayout(progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QProgressBar(progress);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(60);
    progressLayout->addWidget(bar);
    progressLayout->addWidget(plainLabel(tr("Odesílám…"), progress), 1);
    m_progress = progress;
    layout->addWidget(m_progress);
    refresh();
}

// Looks the chosen id up in m_targets on each call and returns a copy. Empty when nothing is
// chosen or when the id is not in the list.
std::optional<PublishTarget> PublishView::target() const
{
    if (!m_targetID)
        return std::nullopt;
    for (const PublishTarget& target : m_targets) {
        if (target.id == *m_targetID)
            return target;
    }
    return std::nullopt;
}

void PublishView::refresh()
{
    const std::optional<PublishTarget> chosen = target();
    if (m_form) {
        std::optional<LibraryStore::Publication> record;
        // The record belongs to the pair of sheet and blog, so another choice in the picker needs
        // a new lookup.
        if (chosen && m_sheet)
            record = m_library.publication(m_sheet, chosen->id);
        if (record)
            m_previous->setText(TextTools::relativeDate(record->date) + tr(" – článek se aktualizuje"));
        // Hides the row's caption too. The label may still hold the text for the blog chosen
        // before, so it must not show without a record.
        m_form->setRowVisible(m_previous, record.has_value());
    }
    m_error->setText(m_errorText.value_or(QString()));
    m_error->setVisible(m_errorText.has_value());
    m_resultBox->setVisible(m_result.has_value());
    if (m_result) {
        m_resultLabel->setText(m_draft ? tr("Koncept je uložený na webu.") : tr("Článek je zveřejněný."));
        // The same test as in the click handler, so a link that would not open is not offered.
        m_viewLink->setVisible(PublishRun::openableLink(m_result->url).has_value());
        m_editLink->setVisible(PublishRun::openableLink(m_result->editURL).has_value());
    }
    m_cancel->setText(m_result ? tr("Hotovo") : tr("Zrušit"));
    m_default->setText(m_draft ? tr("Uložit koncept") : tr("Publikovat"));
    m_default->setVisible(!m_result);
    // The order matters: m_sheet is tested before the refusal check dereferences it.
    m_default->setEnabled(chosen && !m_working && m_sheet && !PublishRun::refusal(*m_sheet));
    m_progress->setVisible(m_working);
}

// Public, so it repeats the conditions itself instead of relying on the button being disabled or
// hidden. A call that does not meet them returns without a message.
void PublishView::publish()
{
    const std::optional<PublishTarget> chosen = target();
    if (!chosen || m_working || m_result || !m_sheet)
        return;
    // Asks only for an encrypted sheet that is currently open. An unset confirmLocked counts as a
    // refusal, so the text does not go out without consent.
    if (m_sheet->encrypted() && !m_sheet->sealed() && !(confirmLocked && confirmLocked()))
        return;
    // Set before the run starts, so that a second call returns at the guard above. The error of an
    // earlier attempt is cleared with it.
    m_working = true;
    m_errorText.reset();
    refresh();
    // The dialog may be gone before the answer comes; each handler then does nothing.
    QPointer<PublishView> self(this);
    PublishRun::start(m_library, m_sheet, *chosen, {m_draft, m_includeTags})
        .then([self](const PublishResult& result) {
            if (self)
                self->finished(result, QString());
        })
        .onFailed([self](const PublishError& error) {
            if (self)
                self->finished(std::nullopt, error.message);
        })
        .onFailed([self](const std::exception& error) {
            if (self)
                self->finished(std::nullopt, QString::fromLocal8Bit(error.what()));
        });
}

// Gets either a result or an error message. After an error m_result is empty and m_working false,
// so the user may try again; after a result publish() stays blocked.
void PublishView::finished(const std::optional<PublishResult>& result, const QString& error)
{
    m_working = false;
    m_result = result;
    if (!result)
        m_errorText = error;
    refresh();
}
