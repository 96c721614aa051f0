#pragma once

#include "shell/widgets/EmptyStateView.h"

class LibrarySheet;
class LibraryStore;
class LockActions;
class QPushButton;

// Stands in the editor's place while a sheet is sealed: the lock, the sheet's name, why its
// text is not shown and, given the store and its lock actions, the means to unlock: with a remembered key
// through the device-owner check ("Odemknout (…)") and "Odemknout heslem…" beside it, else through the
// password ("Odemknout…").
class LockedSheetPlaceholder : public EmptyStateView {
    Q_OBJECT
public:
    explicit LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent = nullptr,
                                    LibraryStore* library = nullptr, LockActions* lock = nullptr);

    // Only with a remembered key.
    QPushButton* passwordButton() const { return m_password; }

private:
    QPushButton* m_password = nullptr;
};
