#pragma once

#include "shell/CommandHandlers.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <optional>

class AppServices;
class AppState;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class TextPrompt;

// The menu bar of the main window: File, Edit, Text, Format, View and Help, one action per
// command of the command table that the program offers, with that table's shortcut. Each
// action runs its command's handler, which the feature that owns the command gives (the
// root's own are here). Titles and enabled states follow the state as it changes, so a
// shortcut is live exactly when its item is.
class VelloraCommands : public QObject {
    Q_OBJECT
public:
    VelloraCommands(AppState& state, AppServices& services, QMainWindow* window);

    QMenuBar* menuBar() const { return m_menuBar; }
    // The action of a command; nothing for a command that is in no menu.
    QAction* action(CommandTable::Command command) const { return m_actions.value(command); }
    QMenu* templateMenu() const { return m_templates; }
    // File's "Exportovat list": one item per format, then the Word copy for an editor.
    QMenu* exportSheetMenu() const { return m_exportSheet; }
    // The dialog that saves the current sheet as a template, while it is open.
    TextPrompt* templateDialog() const { return m_templateDialog; }

    // What each command does.
    const CommandHandlers& handlers() const { return m_handlers; }

    // Titles and enabled states from the state as it is now.
    void refresh();

private:
    void build();
    QMenu* addMenu(const QString& title, const QList<std::optional<CommandTable::Command>>& items);
    void addItems(QMenu* menu, const QList<std::optional<CommandTable::Command>>& items);
    void run(CommandTable::Command command);
    // Every command's handler: the root's own, then each feature's.
    void addHandlers(AppServices& services);
    void addOwnHandlers(AppServices& services);
    void rebuildTemplates();
    void buildExportSheetMenu();
    void saveAsTemplate();
    void openTemplateFolder();
    void observeCurrentSheet();

    AppState& m_state;
    QMainWindow* m_window;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_templates = nullptr;
    QMenu* m_exportSheet = nullptr;
    QHash<CommandTable::Command, QAction*> m_actions;
    CommandHandlers m_handlers;
    QPointer<TextPrompt> m_templateDialog;
    QList<QMetaObject::Connection> m_sheetConnections;
};
