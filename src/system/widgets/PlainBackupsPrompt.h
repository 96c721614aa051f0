#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class LibraryStore;
class LockActions;
class LibrarySheet;
class QMessageBox;
class QWidget;

// After the user locks a sheet or a group: when backups made before still hold the locked
// text in plain, says how many and offers, in the same question, to move them to the Trash.
// The archives are looked through off the main thread; nothing is moved unless the user
// says so. The main window makes one at start.
class PlainBackupsPrompt : public QObject {
    Q_OBJECT
public:
    PlainBackupsPrompt(LibraryStore& library, LockActions& lock, QWidget* window);

    // Looks through the backup folder for plain copies of what was locked.
    void check(const QList<LibrarySheet*>& sheets, const QStringList& groups);
    // The question, while it is shown.
    QMessageBox* question() const { return m_question; }

private:
    void ask(const QStringList& archives);

    LibraryStore& m_library;
    QWidget* m_window;
    QPointer<QMessageBox> m_question;
};
