/*
 * Edits a TargetDraft through a form. The handlers of the fields write each change into m_draft
 * and call refresh(), which derives the heading, labels, visible rows and button states from the
 * draft and m_checking. Checking and saving then work from the draft, not from the widgets. The
 * check is asynchronous and reports into the status label; saving closes the dialog only if the
 * draft yields a target, which is first handed to the owner's callback.
 */
#include "publishing/widgets/PublishTargetEditor.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "publishing/Publisher.h"
#include "shell/widgets/DialogHeight.h"
#include "shell/widgets/SettingsControls.h"
#include "text/TextTools.h"

// The fields are filled before their signals are connected, so the initial values do not run the
// handlers. The closing refresh() then brings the labels, placeholders and buttons into step with
// the draft.
PublishTargetEditor::PublishTargetEditor(const PublishTarget& target,
                                         std::function<void(const PublishTarget&)> onSave, QWidget* parent)
    : QDialog(parent), m_draft(target), m_onSave(std::move(onSave))
{
    setWindowTitle(tr("Blog"));
    setFixedWidth(460);
    DialogHeight::followContent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    m_heading = new QLabel(this);
    m_heading->setTextFormat(Qt::PlainText);
    QFont headingFont = m_heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    headingFont.setWeight(QFont::DemiBold);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);

    m_form = new QFormLayout;
    auto* kindRow = new QWidget(this);
    auto* kindLayout = new QHBoxLayout(kindRow);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    m_kinds = new QButtonGroup(this);
    for (const PublishTarget::Kind kind : PublishTarget::kinds()) {
        auto* button = new QRadioButton(PublishTarget::label(kind), kindRow);
        button->setChecked(kind == target.kind);
        // The enum value doubles as the button id, so the idClicked handler can cast it straight
        // back to a kind.
        m_kinds->addButton(button, int(kind));
        kindLayout->addWidget(button);
    }
    kindLayout->addStretch(1);
    m_form->addRow(tr("Systém"), kindRow);
    m_name = new QLineEdit(target.name, this);
    m_name->setPlaceholderText(tr("Můj blog"));
    m_form->addRow(tr("Název"), m_name);
    m_address = new QLineEdit(target.url, this);
    m_address->setPlaceholderText(QStringLiteral("https://mujblog.cz"));
    m_form->addRow(tr("Adresa webu"), m_address);
    m_user = new QLineEdit(target.username, this);
    m_form->addRow(tr("Uživatel"), m_user);
    // Starts empty even when a secret is already stored; refresh() tells that through the
    // placeholder instead.
    m_secret = new QLineEdit(this);
    m_secret->setEchoMode(QLineEdit::Password);
    m_secretLabel = new QLabel(this);
    m_form->addRow(m_secretLabel, m_secret);
    layout->addLayout(m_form);

    m_help = SettingsControls::note(QString(), this);
    layout->addWidget(m_help);
    m_status = new QLabel(this);
    // Error texts and answers from the server land here, so markup in them has to show as plain
    // characters.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    m_checkButton = new QPushButton(tr("Ověřit připojení"), this);
    // Push buttons in a dialog are auto-default and take over Enter while focused; switching that
    // off leaves Enter to the save button.
    m_checkButton->setAutoDefault(false);
    buttons->addWidget(m_checkButton);
    m_progress = new QProgressBar(this);
    // An empty range makes the bar a busy indicator, as the check has no measurable progress.
    m_progress->setRange(0, 0);
    m_progress->setMaximumWidth(60);
    m_progress->setTextVisible(false);
    m_progress->hide();
    buttons->addWidget(m_progress);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    m_saveButton = new QPushButton(tr("Uložit"), this);
    m_saveButton->setDefault(true);
    buttons->addWidget(m_saveButton);
    layout->addLayout(buttons);

    // idClicked comes only from the user's clicks, so the setChecked() calls above could not have
    // triggered it.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int id) {
        m_draft.setKind(PublishTarget::Kind(id));
        // Switching the kind can change the draft's address as well, so the field is brought back
        // in line. The comparison leaves an unchanged field alone, as setText() would move its
        // cursor to the end.
        if (m_address->text() != m_draft.target.url)
            m_address->setText(m_draft.target.url);
        refresh();
    });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.target.name = text;
        refresh();
    });
    connect(m_address, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.target.url = text;
        refresh();
    });
    connect(m_user, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.target.username = text;
        refresh();
    });
    connect(m_secret, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.secret = text;
        refresh();
    });
    connect(m_checkButton, &QPushButton::clicked, this, &PublishTargetEditor::check);
    connect(m_saveButton, &QPushButton::clicked, this, &PublishTargetEditor::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

QString PublishTargetEditor::helpText(PublishTarget::Kind kind)
{
    switch (kind) {
    case PublishTarget::Kind::wordpress:
        return tr("Heslo aplikace vytvoříte ve WordPressu v Uživatelé → Profil → Hesla aplikací. Vaše běžné "
                  "heslo sem nepatří.");
    case PublishTarget::Kind::ghost:
        return tr(
            "Klíč vytvoříte v Ghostu v Settings → Integrations → Add custom integration (Admin API key).");
    case PublishTarget::Kind::microblog:
        // Goes on to the return below, which also answers for a value outside the listed kinds.
        break;
    }
    return tr("Token vytvoříte na Micro.blogu v Account → Edit Apps → New Token. Jako adresu zadejte "
              "Micropub endpoint, u Micro.blogu %1; funguje i jiný Micropub server.")
        .arg(TargetDraft::microblogEndpoint());
}

// Call after each change of m_draft or m_checking: the widgets do not follow either by themselves.
void PublishTargetEditor::refresh()
{
    const PublishTarget& target = m_draft.target;
    m_heading->setText(target.name.isEmpty() ? tr("Nový blog") : target.name);
    const bool wordpress = target.kind == PublishTarget::Kind::wordpress;
    // Hides the field together with its label. The field keeps its text while hidden.
    m_form->setRowVisible(m_user, wordpress);
    QString secretLabel;
    QString placeholder;
    switch (target.kind) {
    case PublishTarget::Kind::wordpress:
        secretLabel = tr("Heslo aplikace");
        placeholder = QStringLiteral("xxxx xxxx xxxx xxxx xxxx xxxx");
        break;
    case PublishTarget::Kind::ghost:
        secretLabel = tr("Admin API klíč");
        placeholder = tr("id:tajemství");
        break;
    case PublishTarget::Kind::microblog:
        secretLabel = tr("Token aplikace");
        placeholder = QStringLiteral("token");
        break;
    }
    // What is known of an earlier secret replaces the kind's sample format. A stored secret that
    // still applies is tested first, since the field may then stay empty; the second case asks for
    // it to be typed again.
    if (m_draft.storedSecretApplies())
        placeholder = tr("uloženo – vyplňte jen při změně");
    else if (m_draft.hadSecret())
        placeholder = tr("adresa se změnila – zadejte znovu");
    m_secretLabel->setText(secretLabel);
    m_secret->setPlaceholderText(placeholder);
    m_help->setText(helpText(target.kind));
    // A running check blocks only another check. Saving stays possible, so the dialog may close
    // while an answer is still on its way.
    m_checkButton->setEnabled(!m_checking && m_draft.canCheck());
    m_progress->setVisible(m_checking);
    m_saveButton->setEnabled(m_draft.canSave());
}

void PublishTargetEditor::showStatus(bool ok, const QString& text)
{
    // The symbol repeats what the colour says, so the outcome can be read without telling the
    // colours apart.
    m_status->setText((ok ? QStringLiteral("✔ ") : QStringLiteral("⚠ ")) + text);
    m_status->setStyleSheet(ok ? QStringLiteral("color: #2e8b3d;") : QStringLiteral("color: #c0392b;"));
    m_status->show();
}

void PublishTargetEditor::check()
{
    if (m_checking || !m_draft.canCheck())
        return;
    m_checking = true;
    m_status->hide();
    const int generation = ++m_checkGeneration;
    // Runs before the request starts, so that the button is disabled and the busy bar shows while
    // waiting.
    refresh();
    // The answer may arrive after the dialog has been closed and deleted, so the handler holds a
    // guarded pointer instead of a bare this.
    QPointer<PublishTargetEditor> self(this);
    const auto done = [self, generation](bool ok, const QString& text) {
        if (!self || self->m_checkGeneration != generation)
            return;
        self->m_checking = false;
        self->showStatus(ok, text);
        self->refresh();
    };
    // Success and both failure handlers end in done(), the only place that clears m_checking. The
    // handlers are tried in order: a PublishError brings its own message, another standard
    // exception its what() text.
    Publisher::testConnection(m_draft.target, m_draft.effectiveSecret())
        .then([done](const QString& reached) {
            done(true, tr("Připojeno (%1).").arg(TextTools::withoutFormatCharacters(reached)));
        })
        .onFailed([done](const PublishError& error) { done(false, error.message); })
        .onFailed([done](const std::exception& error) { done(false, QString::fromLocal8Bit(error.what())); });
}

void PublishTargetEditor::save()
{
    if (!m_draft.canSave())
        return;
    const TargetDraft::Saved saved = m_draft.save();
    // No target means that saving failed. Returning here skips both the callback and accept(), so
    // the owner's list stays as it was and the user can try again.
    if (!saved.target) {
        showStatus(false, saved.failure);
        return;
    }
    // The owner gets the target before accept() closes the dialog. Calling an empty std::function
    // would throw, hence the test.
    if (m_onSave)
        m_onSave(*saved.target);
    accept();
}
