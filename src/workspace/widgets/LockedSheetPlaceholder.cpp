#include "workspace/widgets/LockedSheetPlaceholder.h"

#include "library/LibrarySheet.h"
#include "navigation/widgets/GroupIconImage.h"

LockedSheetPlaceholder::LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent)
    : EmptyStateView((GroupIconImage::registerSymbols(), QStringLiteral("lock.fill")),
                     sheet ? sheet->title() : QString(),
                     tr("List je zamčený. Jeho text je na disku zašifrovaný."), std::nullopt, {}, parent)
{
}
