/*
 * Shows a small window for jotting down a note and saves it as a new sheet in the chosen group.
 * One panel is reused: closing only hides it, and show decides whether to start afresh or add to
 * what is being typed. The group list follows the library through fillGroups, and refresh follows
 * the text to enable saving.
 */
#include "system/widgets/QuickCapturePanel.h"

#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "platform/widgets/SymbolIcon.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int focusDelayMs = 150;

} // namespace

// The Window flag makes the panel a top-level window even when it has a parent.
QuickCapturePanel::QuickCapturePanel(LibraryStore& library, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_library(library)
{
    setWindowTitle(tr("Rychlý zápis"));
    setFixedSize(480, 280);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(SymbolIcon::icon(QStringLiteral("square.and.pencil"), QStringLiteral("document-edit"))
                        .pixmap(18, 18));
    auto* title = new QLabel(tr("Rychlý zápis"), this);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    m_group = new QComboBox(this);
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(m_group);
    layout->addLayout(header);

    m_text = new QPlainTextEdit(this);
    // Tab moves on to the next control, so it cannot type a tab character into the note.
    m_text->setTabChangesFocus(true);
    m_text->setPlaceholderText(tr("Nápad, poznámka, první věta… První řádek bude názvem listu."));
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSize(14);
    m_text->setFont(serif);
    layout->addWidget(m_text, 1);

    m_error = new QLabel(this);
    m_error->setWordWrap(true);
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_error->setPalette(red);
    m_error->hide();
    layout->addWidget(m_error);

    auto* bottom = new QHBoxLayout;
    auto* hint = new QLabel(tr("Ctrl+Enter uložit · Esc zavřít"), this);
    hint->setForegroundRole(QPalette::PlaceholderText);
    m_cancel = new QPushButton(tr("Zrušit"), this);
    m_save = new QPushButton(tr("Uložit"), this);
    bottom->addWidget(hint);
    bottom->addStretch(1);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_save);
    layout->addLayout(bottom);

    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_save, &QPushButton::clicked, this, &QuickCapturePanel::save);
    connect(m_text, &QPlainTextEdit::textChanged, this, &QuickCapturePanel::refresh);
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so each
    // needs its own shortcut.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QuickCapturePanel::save);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::hide);
    connect(&library, &LibraryStore::groupPathsChanged, this, &QuickCapturePanel::fillGroups);
    fillGroups();
    refresh();
}

void QuickCapturePanel::fillGroups()
{
    // Taken before clear, which would lose the selection. It is empty on the first fill, and the
    // inbox is chosen then.
    const QString chosen = m_group->currentData().toString();
    m_group->clear();
    QStringList paths = m_library.groupPaths();
    if (!paths.contains(LibraryFolders::inbox))
        paths.prepend(LibraryFolders::inbox);
    for (const QString& path : paths) {
        QString shown = path;
        // Only the copy is changed for display: "A/B" shows as "A › B", while the item's data
        // keeps the real path that save needs.
        m_group->addItem(shown.replace(u'/', QStringLiteral(" › ")), path);
    }
    const int index = m_group->findData(chosen.isEmpty() ? LibraryFolders::inbox : chosen);
    // findData gives -1 when the chosen group is gone; the first entry is selected then.
    m_group->setCurrentIndex(std::max(0, index));
}

void QuickCapturePanel::show(const QString& text)
{
    // Text in a hidden panel does not count as typing, so a note abandoned with Escape is replaced
    // at the next show.
    const bool typing = isVisible() && !m_text->toPlainText().trimmed().isEmpty();
    if (typing) {
        if (!text.trimmed().isEmpty())
            m_text->appendPlainText(QStringLiteral("\n") + text);
    } else {
        m_text->setPlainText(text);
        m_group->setCurrentIndex(std::max(0, m_group->findData(LibraryFolders::inbox)));
        m_error->hide();
    }
    // Placed only when it was hidden, so a panel the user has moved stays put. On a free area of
    // 1920 × 1080 at the origin, (959, 539) less (239, 139) puts the corner at (720, 400).
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    QWidget::show();
    raise();
    activateWindow();
    // The window system activates a window some time after the request, so the focus is set a
    // little later. The editor is the timer's context, and the call is dropped if it is destroyed
    // first.
    QTimer::singleShot(focusDelayMs, m_text, [text = QPointer<QPlainTextEdit>(m_text)] {
        if (text)
            text->setFocus();
    });
}

void QuickCapturePanel::save()
{
    const QString text = m_text->toPlainText().trimmed();
    // The shortcuts call this even while the Save button is disabled, so blank text must be
    // refused here too.
    if (text.isEmpty())
        return;
    LibraryStore& library = m_library;
    // Cleared first, so that an older error is not shown as the reason for this failure.
    library.setErrorMessage(std::nullopt);
    // On failure the text and the panel stay, and the user can try again or pick another group.
    if (!library.newSheet(m_group->currentData().toString(), text + u'\n', false)) {
        m_error->setText(library.errorMessage().value_or(tr("List se nepodařilo vytvořit.")));
        m_error->show();
        return;
    }
    m_text->clear();
    m_error->hide();
    hide();
}

void QuickCapturePanel::refresh()
{
    m_save->setEnabled(!m_text->toPlainText().trimmed().isEmpty());
}
