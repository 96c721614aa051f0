#pragma once

#include <QDialog>

class LibraryStore;
class LockSettingsSection;

// A small window around the lock settings section, opened from the menu until the settings
// window with its tab "Zámek a sdílení" hosts the section.
class LockSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit LockSettingsDialog(LibraryStore& library, QWidget* parent = nullptr);

    LockSettingsSection* section() const { return m_section; }

private:
    LockSettingsSection* m_section = nullptr;
};
