/*
 * Shows one of two pages, depending on whether the library has a lock, and sends the user's
 * choices to Settings or LibraryLock. Signals from the store and the lock lead to refresh, which
 * rebuilds the display from their current state. The remembered key is the exception: m_storedKey
 * caches whether one exists, and it is looked up on construction, on showing and after a toggle,
 * not in refresh.
 */
#include "locking/widgets/LockSettingsSection.h"

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "lock/DeviceOwner.h"
#include "locking/widgets/ChangeLockPasswordView.h"
#include "locking/widgets/LockDialogParts.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString autoLockKey = QStringLiteral("autoLockMinutes");

} // namespace

LockSettingsSection::LockSettingsSection(LibraryStore& library, QWidget* parent)
    : QGroupBox(tr("Zamčené listy"), parent), m_library(library)
{
    auto* outer = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    m_noLock =
        LockDialogParts::caption(tr("List nebo skupinu zamknete v kontextové nabídce (Zamknout list…). Při "
                                    "prvním zamčení nastavíte heslo."),
                                 m_pages);
    // Added first, so this is page 0; the form added below is page 1. refresh and showsLock rely
    // on that order.
    m_pages->addWidget(m_noLock);

    auto* page = new QWidget(m_pages);
    auto* form = new QFormLayout(page);
    m_state = new QLabel(page);
    form->addRow(tr("Stav"), m_state);
    m_autoLock = new QComboBox(page);
    // The item data holds the minutes that are stored, with 0 for no auto-lock; the label is for
    // display only.
    m_autoLock->addItem(tr("5 minutách"), 5);
    m_autoLock->addItem(tr("15 minutách"), 15);
    m_autoLock->addItem(tr("1 hodině"), 60);
    m_autoLock->addItem(tr("Nikdy"), 0);
    form->addRow(tr("Zamknout po nečinnosti"), m_autoLock);
    m_remember = new QCheckBox(tr("Odemykat pomocí ") + DeviceOwner::methodName(), page);
    form->addRow(QString(), m_remember);
    auto* row = new QHBoxLayout;
    m_change = new QPushButton(tr("Změnit heslo…"), page);
    m_lockNow = new QPushButton(tr("Zamknout teď"), page);
    row->addWidget(m_change);
    row->addStretch(1);
    row->addWidget(m_lockNow);
    form->addRow(row);
    form->addRow(
        LockDialogParts::caption(tr("Zamčené listy se zamknou i při zamčení obrazovky a uspání počítače. "
                                    "Poznámky a přílohy listu se nešifrují."),
                                 page));
    m_pages->addWidget(page);

    // With 15 stored, findData gives index 1. With 30 stored it gives -1, and the box shows no
    // choice.
    const int stored = Settings::instance().intValue(autoLockKey);
    // A value written by other means matches no choice; the auto-lock still uses it.
    m_autoLock->setCurrentIndex(m_autoLock->findData(stored));
    // activated fires on the user's choice and not on setCurrentIndex, so showing an unlisted
    // value does not overwrite it.
    connect(m_autoLock, &QComboBox::activated, this, [this](int index) {
        Settings::instance().setValue(autoLockKey, m_autoLock->itemData(index).toInt());
    });
    // clicked, unlike toggled, is not emitted by setChecked, so refresh can set the box without
    // storing or forgetting a key.
    connect(m_remember, &QCheckBox::clicked, this, &LockSettingsSection::rememberToggled);
    connect(m_change, &QPushButton::clicked, this, [this] {
        // One change dialog at a time; the pointer becomes null once the closed dialog is deleted.
        if (m_changeDialog)
            return;
        auto* dialog = new ChangeLockPasswordView(m_library, window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_changeDialog = dialog;
        dialog->open();
    });
    connect(m_lockNow, &QPushButton::clicked, this, [this] { m_library.libraryLock().lockAll(); });

    connect(&library, &LibraryStore::isUnlockedChanged, this, &LockSettingsSection::refresh);
    connect(&library, &LibraryStore::sheetsChanged, this, &LockSettingsSection::refresh);
    connect(&library.libraryLock(), &LibraryLock::changed, this, &LockSettingsSection::refresh);
    connect(&library.libraryLock(), &LibraryLock::sheetsLockChanged, this, &LockSettingsSection::refresh);
    // Must come before refresh, which reads the cached value.
    m_storedKey = library.libraryLock().hasRememberedKey();
    refresh();
}

QString LockSettingsSection::stateText(bool unlocked, qint64 encryptedSheets)
{
    return (unlocked ? tr("Odemčené") : tr("Zamčené")) + QStringLiteral(" · ") +
           QString::number(encryptedSheets) + QLatin1Char(' ') + TextTools::sheets(encryptedSheets);
}

ChangeLockPasswordView* LockSettingsSection::changeDialog() const
{
    return m_changeDialog;
}

bool LockSettingsSection::showsLock() const
{
    return m_pages->currentIndex() == 1;
}

void LockSettingsSection::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    // The stored key may have changed while the section was hidden, so the cache is renewed before
    // the display.
    m_storedKey = m_library.libraryLock().hasRememberedKey();
    refresh();
}

void LockSettingsSection::refresh()
{
    LibraryStore& library = m_library;
    const bool hasLock = library.libraryLock().hasLock();
    m_pages->setCurrentIndex(hasLock ? 1 : 0);
    // The box is as tall as the page it shows: the short caption gets no room of the form's.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == m_pages->currentIndex()
                                                                      ? QSizePolicy::Preferred
                                                                      : QSizePolicy::Ignored);
    // The stacked layout leaves pages with an Ignored policy out of its height hint; this call
    // makes the surrounding layout ask for that hint again.
    m_pages->updateGeometry();
    // The rest concerns the form page, which is hidden without a lock.
    if (!hasLock)
        return;
    // Counts encrypted sheets whether or not the lock is open: of 5 sheets with 2 encrypted, the
    // label shows 2.
    qint64 encrypted = 0;
    for (const LibrarySheet* sheet : library.sheets())
        encrypted += sheet->encrypted() ? 1 : 0;
    const bool unlocked = library.isUnlocked();
    m_state->setText(stateText(unlocked, encrypted));
    m_remember->setChecked(m_storedKey);
    // A remembered key can always be forgotten; one is remembered only where the check and
    // a secret store exist, and only while the key is loaded.
    m_remember->setVisible(m_storedKey || LockDialogParts::rememberOffered());
    // With the lock closed, a stored key leaves the box usable for forgetting it; without one the
    // box is disabled, as there is no loaded key to remember.
    m_remember->setEnabled(m_storedKey || unlocked);
    m_lockNow->setEnabled(unlocked);
}

void LockSettingsSection::rememberToggled(bool on)
{
    LibraryLock& lock = m_library.libraryLock();
    if (on)
        lock.rememberLoadedKey();
    else
        lock.forgetRememberedKey();
    // The outcome is read back instead of trusting the click, so the box returns to unchecked if
    // the key was not stored.
    m_storedKey = lock.hasRememberedKey();
    refresh();
}
