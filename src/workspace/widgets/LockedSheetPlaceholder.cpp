/*
 * Builds the view that replaces the editor for a sealed sheet out of an EmptyStateView. The two
 * helpers that give the title and the action run before the constructor's body, and both give
 * nothing unless the store and its lock actions are there together. The body then picks the icon
 * and, with a remembered key, adds a second button for the password. Both buttons only ask the
 * lock actions to start unlocking; nothing here decrypts.
 */
#include "workspace/widgets/LockedSheetPlaceholder.h"

#include "library/LibraryLock.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "lock/DeviceOwner.h"
#include "navigation/widgets/GroupIconImage.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/LockActions.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>

namespace {

bool remembered(LibraryStore* library)
{
    return library && library->libraryLock().hasRememberedKey();
}

std::optional<QString> unlockTitle(LibraryStore* library, LockActions* lock)
{
    if (!library || !lock)
        return std::nullopt;
    return remembered(library) ? LockedSheetPlaceholder::tr("Odemknout (%1)").arg(DeviceOwner::methodName())
                               : LockedSheetPlaceholder::tr("Odemknout…");
}

// The lock actions live as long as the store they act on.
std::function<void()> unlockAction(LibraryStore* library, LockActions* lock)
{
    // An empty function pairs with the missing title from unlockTitle(): both test the same two
    // pointers, so a title never comes without its action.
    if (!library || !lock)
        return {};
    return [alive = QPointer<LibraryStore>(library), lock] {
        if (alive)
            lock->requestUnlock();
    };
}

} // namespace

LockedSheetPlaceholder::LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent, LibraryStore* library,
                                               LockActions* lock)
    : EmptyStateView((GroupIconImage::registerSymbols(), QStringLiteral("lock.fill")),
                     sheet ? sheet->title() : QString(),
                     tr("List je zamčený. Jeho text je na disku zašifrovaný."), unlockTitle(library, lock),
                     unlockAction(library, lock), parent)
{
    // A store without lock actions counts as no store, so remembered() is false below and no
    // password button is made that would have nothing to call.
    if (!lock)
        library = nullptr;
    if (QPushButton* button = actionButton())
        button->setIcon(remembered(library)
                            ? SymbolIcon::icon(QStringLiteral("touchid"), QStringLiteral("auth-fingerprint"))
                            : SymbolIcon::icon(QStringLiteral("key"), QStringLiteral("dialog-password")));
    if (!remembered(library) || !actionButton())
        return;
    m_password = new QPushButton(tr("Odemknout heslem…"), actionButton()->parentWidget());
    m_password->setFlat(true);
    m_password->setCursor(Qt::PointingHandCursor);
    connect(m_password, &QPushButton::clicked, this, [alive = QPointer<LibraryStore>(library), lock] {
        if (alive)
            lock->setShowUnlock(true);
    });
    // Joins the layout that already holds the action button, so the password button lands after
    // what that layout contains.
    actionButton()->parentWidget()->layout()->addWidget(m_password);
    actionButton()->parentWidget()->layout()->setAlignment(m_password, Qt::AlignHCenter);
}
