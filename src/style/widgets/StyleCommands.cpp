/*
 * Ties the style check command to a flipping handler for "styleCheck", the key StylePanel reads
 * from Settings.
 */
#include "style/widgets/StyleCommands.h"

#include "shell/CommandHandlers.h"

namespace StyleCommands {

void add(CommandHandlers& handlers)
{
    handlers.add(CommandTable::Command::styleCheck, CommandHandlers::flipping(QStringLiteral("styleCheck")));
}

} // namespace StyleCommands
