/*
 * Keeps one handler per command and runs it on request; missing() compares what was added with the
 * command table.
 */
#include "shell/CommandHandlers.h"

#include "platform/Settings.h"

void CommandHandlers::add(CommandTable::Command command, Handler handler)
{
    if (m_handlers.contains(command)) {
        m_repeated << command;
        return;
    }
    m_handlers.insert(command, std::move(handler));
}

void CommandHandlers::run(CommandTable::Command command, const Context& context) const
{
    const auto found = m_handlers.constFind(command);
    // Calling an empty std::function would throw, so it counts as no handler, just as in
    // missing().
    if (found != m_handlers.cend() && *found)
        (*found)(context);
}

QList<CommandTable::Command> CommandHandlers::missing() const
{
    QList<CommandTable::Command> commands;
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        if (!m_handlers.value(entry.command))
            commands << entry.command;
    }
    return commands;
}

CommandHandlers::Handler CommandHandlers::flipping(const QString& key)
{
    // The setting is read at each run, not when the handler is made.
    return [key](const Context&) {
        Settings& settings = Settings::instance();
        settings.setValue(key, !settings.boolValue(key));
    };
}
