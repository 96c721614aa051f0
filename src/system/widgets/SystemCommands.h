#pragma once

#include <functional>

class BackupManager;
class CommandHandlers;
class LibraryStore;
class QuickCapturePanel;
class ReadAloudSpeaker;
class UpdateChecker;

// The commands of the system services: quick capture, the backup, reading aloud, updates.
namespace SystemCommands {

// The services the commands use, each asked for when a command first runs.
struct Services {
    std::function<QuickCapturePanel&(LibraryStore& library)> quickCapture;
    std::function<BackupManager&()> backups;
    std::function<ReadAloudSpeaker&()> speaker;
    std::function<UpdateChecker&()> updates;
};

void add(CommandHandlers& handlers, const Services& services);

} // namespace SystemCommands
