#pragma once

#include "shell/widgets/EmptyStateView.h"

class LibrarySheet;

// Stands in the editor's place while a sheet is sealed: the lock, the sheet's name and why its
// text is not shown. The means to unlock join it with the lock's own views.
class LockedSheetPlaceholder : public EmptyStateView {
    Q_OBJECT
public:
    explicit LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent = nullptr);
};
