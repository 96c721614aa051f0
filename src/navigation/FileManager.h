#pragma once

#include <QString>
#include <functional>

class LibraryStore;

// The desktop's file manager and default applications. Whether a folder or file really opened
// is known only once the desktop's opener (xdg-open) has ended: `failed` runs then, or at
// once when there is no opener at all, and never when it opened.
namespace FileManager {

using Failed = std::function<void()>;

// Shows the file or folder selected in a file-manager window (the freedesktop FileManager1
// interface); without one, opens the folder that holds it.
void reveal(const QString& path, Failed failed);
// Opens a folder in the file manager.
void open(const QString& folder, Failed failed);
// Opens a local file or folder with the desktop's default application for it.
void openWithDesktop(const QString& path, Failed failed);
// What to tell the user when a folder did not open.
QString failureMessage();
// Tells the user through the library's error message, while the library is still there.
Failed reportTo(LibraryStore& library, const QString& message = failureMessage());

} // namespace FileManager
