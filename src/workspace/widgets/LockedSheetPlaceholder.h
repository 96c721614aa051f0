#pragma once

#include "shell/widgets/EmptyStateView.h"

class AppState;
class LibrarySheet;
class QPushButton;

// Stands in the editor's place while a sheet is sealed: the lock, the sheet's name, why its
// text is not shown and, given the state, the means to unlock: with a remembered key through
// the device-owner check ("Odemknout (…)") and "Odemknout heslem…" beside it, else through the
// password ("Odemknout…").
class LockedSheetPlaceholder : public EmptyStateView {
    Q_OBJECT
public:
    explicit LockedSheetPlaceholder(LibrarySheet* sheet, QWidget* parent = nullptr,
                                    AppState* state = nullptr);

    // Only with a remembered key.
    QPushButton* passwordButton() const { return m_password; }

private:
    QPushButton* m_password = nullptr;
};
