#pragma once

#include <QString>

// The desktop's file manager.
namespace FileManager {

// Shows the file or folder selected in a file-manager window (the freedesktop FileManager1
// interface); without one, opens the folder that holds it. False when neither worked.
bool reveal(const QString& path);
// Opens a folder in the file manager. False when the desktop has no program for folders.
bool open(const QString& folder);
// What to tell the user when neither worked.
QString failureMessage();

} // namespace FileManager
