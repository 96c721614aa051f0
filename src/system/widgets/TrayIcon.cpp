/*
 * Keeps a tray icon whose menu runs the callbacks given by its creator and reports today's words
 * and the running sprint. refresh() rewrites the two report lines, while follow() decides whether
 * the icon is visible. Both run at the end of the constructor, because they need the actions and
 * the icon to exist.
 */
#include "system/widgets/TrayIcon.h"

#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/Sprints.h"
#include "system/TrayMenuText.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

const QString showKey = QStringLiteral("showMenuBar");

} // namespace

TrayIcon::TrayIcon(LibraryStore& library, Sprints& sprints, std::function<void()> openMain,
                   std::function<void()> quickCapture, std::function<void()> quitProgram, QObject* parent)
    : QObject(parent), m_library(library), m_sprints(sprints)
{
    // The menu has no parent, since this object is not a widget, and setContextMenu takes no
    // ownership; the destructor therefore deletes it.
    m_menu = new QMenu;
    QAction* capture = m_menu->addAction(tr("Rychlý zápis…"));
    connect(capture, &QAction::triggered, this, [quickCapture] { quickCapture(); });
    QAction* open = m_menu->addAction(tr("Otevřít Vellora"));
    connect(open, &QAction::triggered, this, [openMain] { openMain(); });
    m_menu->addSeparator();
    m_today = m_menu->addAction(QString());
    // The report lines are disabled because they only show text and have nothing to trigger.
    m_today->setEnabled(false);
    m_sprint = m_menu->addAction(QString());
    m_sprint->setEnabled(false);
    m_menu->addSeparator();
    QAction* quit = m_menu->addAction(tr("Ukončit Vellora"));
    connect(quit, &QAction::triggered, this, [quitProgram] { quitProgram(); });
    // Today's count depends on the clock as well as on writing, so after midnight it could be out
    // of date without any signal; opening the menu corrects it.
    connect(m_menu, &QMenu::aboutToShow, this, &TrayIcon::refresh);

    m_icon = new QSystemTrayIcon(SymbolIcon::applicationIcon(), this);
    m_icon->setToolTip(QStringLiteral("Vellora"));
    m_icon->setContextMenu(m_menu);
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == showKey)
            follow();
    });
    sprints.followSprint(
        this, [this] { refresh(); }, [this] { refresh(); });
    connect(&library.writingLog(), &WritingLog::writingChanged, this, &TrayIcon::refresh);
    refresh();
    follow();
}

TrayIcon::~TrayIcon()
{
    delete m_menu;
}

bool TrayIcon::isShown() const
{
    return m_icon->isVisible();
}

void TrayIcon::follow()
{
    // Both conditions must hold: turning the setting on shows nothing while the desktop has no
    // tray.
    m_icon->setVisible(QSystemTrayIcon::isSystemTrayAvailable() && Settings::instance().boolValue(showKey));
}

void TrayIcon::refresh()
{
    const WritingStats& writing = m_library.writing();
    m_today->setText(TrayMenuText::today(writing.words(Clock::now()), writing.dailyGoal));
    const std::optional<SprintTimer::Sprint> sprint = m_sprints.sprint();
    m_sprint->setVisible(sprint.has_value());
    // The sprint's end is passed on, worked out from its start and its duration in seconds: 90.5
    // becomes 90500 ms.
    if (sprint)
        m_sprint->setText(TrayMenuText::sprint(m_sprints.sprintWords(),
                                               sprint->start.addMSecs(qint64(sprint->duration * 1000.0))));
}
