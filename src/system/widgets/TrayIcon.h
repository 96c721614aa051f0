#pragma once

#include <QCoreApplication>
#include <QObject>
#include <functional>

class LibraryStore;
class Sprints;
class QAction;
class QMenu;
class QSystemTrayIcon;

// The icon in the desktop's tray (the design's menu-bar extra): quick capture, the main
// window, today's words, the running sprint and quitting. Shown while the setting
// `showMenuBar` is on and the desktop has a tray; where it has none, there is no icon.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // `openMain` brings the main window forward, `quickCapture` opens the quick capture panel,
    // `quit` ends the program (asking first when text is unsaved).
    TrayIcon(LibraryStore& library, Sprints& sprints, std::function<void()> openMain,
             std::function<void()> quickCapture, std::function<void()> quit = &QCoreApplication::quit,
             QObject* parent = nullptr);
    ~TrayIcon() override;

    QMenu* menu() const { return m_menu; }
    QSystemTrayIcon* trayIcon() const { return m_icon; }
    // The two report lines, brought up to date.
    QAction* todayItem() const { return m_today; }
    // Hidden while no sprint runs.
    QAction* sprintItem() const { return m_sprint; }
    bool isShown() const;

    void refresh();

private:
    void follow();

    LibraryStore& m_library;
    Sprints& m_sprints;
    QMenu* m_menu = nullptr;
    QSystemTrayIcon* m_icon = nullptr;
    QAction* m_today = nullptr;
    QAction* m_sprint = nullptr;
};
