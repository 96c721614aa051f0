#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class LibraryStore;
class LibrarySheet;
class QFileDialog;
class QMessageBox;
class QWidget;

// Text the library could not take (a read-only or full disk, a library folder renamed or
// deleted under the running program) is never dropped by quitting. Quitting by a command (the
// quit key, the tray's menu, closing the last window) first asks while any sheet's text is
// unsaved: keep the window, save the texts into a folder the writer picks, or quit and leave
// them to the copies kept outside the library. The end of the session cannot ask: the copies
// are written and the program goes. The next start offers the copies of this library back.
//
// One for the program, made by the services; the menu commands, the tray, the main window
// and `main` call it.
class UnsavedTextGuard : public QObject {
    Q_OBJECT
public:
    explicit UnsavedTextGuard(LibraryStore& library, QObject* parent = nullptr);

    // Quits at once when every text is saved; else asks, over `window` when there is one.
    void requestQuit(QWidget* window);
    // Whether the last window may close now, which ends the program: no while text is unsaved,
    // and then the question is asked instead.
    bool mayCloseLastWindow(QWidget* window);
    // Offers the copies of this library kept by an earlier run, once a program.
    void offerRecovery(QWidget* window);

    // The question at quitting, and the offer at the start, while they are shown.
    QMessageBox* question() const;
    QMessageBox* offer() const;
    // The folder chooser of "Uložit jinam…" while it is shown.
    QFileDialog* folderChooser() const;

signals:
    // The program is about to end at the writer's word.
    void quitting();

private:
    void quit();
    void ask(QWidget* window, const QList<LibrarySheet*>& unsaved);
    void chooseFolder(QWidget* window);
    // Writes the unsaved texts into the folder; the reason of a failure, else nothing.
    std::optional<QString> saveInto(const QString& folder);
    void keepCopies();

    // The library may go before the program's services do.
    QPointer<LibraryStore> m_library;
    QPointer<QMessageBox> m_question;
    QPointer<QMessageBox> m_offer;
    QPointer<QFileDialog> m_folderChooser;
    bool m_offered = false;
};
