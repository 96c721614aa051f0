#pragma once

#include "shell/CommandTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class AppState;
class LibraryStore;
class LockActions;
class Opener;
class Panels;
class QWidget;
class Selection;
class SheetActions;
class Sprints;

// What each command of the command table does. The feature that owns a command adds its
// handler, the composition root those of its own; the menu bar, and through it every key and
// the palette, runs a command through here.
class CommandHandlers {
public:
    // Where a command runs: the application's state, whole for the handlers that need its
    // other fields and in its narrow interfaces for those that need no more, and the window
    // whose menu or key gave the command.
    struct Context {
        AppState& state;
        LibraryStore& library;
        Opener& opener;
        Selection& selection;
        SheetActions& sheets;
        LockActions& lock;
        Panels& panels;
        Sprints& sprints;
        QWidget* window;
    };
    using Handler = std::function<void(const Context&)>;

    // A second handler for the same command is kept out and reported by repeated().
    void add(CommandTable::Command command, Handler handler);
    // Runs the command's handler; a command without one does nothing.
    void run(CommandTable::Command command, const Context& context) const;

    // The commands of the table without a handler, and those added more than once.
    QList<CommandTable::Command> missing() const;
    QList<CommandTable::Command> repeated() const { return m_repeated; }

    // A handler that turns a boolean setting over; an absent value reads as the setting's
    // default.
    static Handler flipping(const QString& key);

private:
    QHash<CommandTable::Command, Handler> m_handlers;
    QList<CommandTable::Command> m_repeated;
};
