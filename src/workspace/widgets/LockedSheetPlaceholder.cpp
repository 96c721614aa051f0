#include "workspace/widgets/LockedSheetPlaceholder.h"

#include "library/LibraryLock.h"
#include "library/LibrarySheet.h"
#include "lock/DeviceOwner.h"
#include "navigation/widgets/GroupIconImage.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/AppState.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>

namespace {

bool remembered(AppState* state)
{
    return state && state->library().libraryLock().hasRememberedKey();
}

std::optional<QString> unlockTitle(AppState* state)
{
    if (!state)
        return std::nullopt;
    return remembered(state) ? LockedSheetPlaceholder::tr("Odemknout (%1)").arg(DeviceOwner::methodName())
                             : LockedSheetPlaceholder::tr("Odemknout…");
}

std::function<void()> unlockAction(AppState* state)
{
    if (!state)
        return {};
    return [state = QPointer<AppState>(state)] {
        if (state)
            state->requestUnlock();
    };
}

} // namespace

LockedSheetPlaceholder::LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent, AppState* state)
    : EmptyStateView((GroupIconImage::registerSymbols(), QStringLiteral("lock.fill")),
                     sheet ? sheet->title() : QString(),
                     tr("List je zamčený. Jeho text je na disku zašifrovaný."), unlockTitle(state),
                     unlockAction(state), parent)
{
    if (QPushButton* button = actionButton())
        button->setIcon(remembered(state)
                            ? SymbolIcon::icon(QStringLiteral("touchid"), QStringLiteral("auth-fingerprint"))
                            : SymbolIcon::icon(QStringLiteral("key"), QStringLiteral("dialog-password")));
    if (!remembered(state) || !actionButton())
        return;
    m_password = new QPushButton(tr("Odemknout heslem…"), actionButton()->parentWidget());
    m_password->setFlat(true);
    m_password->setCursor(Qt::PointingHandCursor);
    connect(m_password, &QPushButton::clicked, this, [state = QPointer<AppState>(state)] {
        if (state)
            state->setShowUnlock(true);
    });
    actionButton()->parentWidget()->layout()->addWidget(m_password);
    actionButton()->parentWidget()->layout()->setAlignment(m_password, Qt::AlignHCenter);
}
