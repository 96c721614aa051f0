#include "workspace/widgets/LockedSheetPlaceholder.h"

#include "library/LibrarySheet.h"

LockedSheetPlaceholder::LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent)
    : EmptyStateView(QStringLiteral("changes-prevent"), sheet ? sheet->title() : QString(),
                     tr("List je zamčený. Jeho text je na disku zašifrovaný."), std::nullopt, {}, parent)
{
}
