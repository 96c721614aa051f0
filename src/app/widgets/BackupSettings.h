#pragma once

#include <QGroupBox>

class BackupManager;
class LibraryStore;
class QLabel;
class QPushButton;
class QSpinBox;

// The scheduled backups: on or off, where the archives go, how many stay, when the last one
// was made, a backup now and the folder shown in the file manager.
class BackupSettings : public QGroupBox {
    Q_OBJECT
public:
    BackupSettings(LibraryStore& library, BackupManager& backups, QWidget* parent = nullptr);

    QLabel* status() const { return m_status; }
    QLabel* folderLabel() const { return m_folder; }
    QPushButton* backupButton() const { return m_backup; }
    QSpinBox* keepBox() const { return m_keep; }

private:
    void chooseFolder();
    void backUpNow();
    void showFolder();
    void showStatus();

    LibraryStore& m_library;
    BackupManager& m_backups;
    QLabel* m_folder = nullptr;
    QSpinBox* m_keep = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_backup = nullptr;
    bool m_working = false;
};
