#pragma once

#include <QString>

// The desktop's file manager.
namespace FileManager {

// Shows the file or folder selected in a file-manager window (the freedesktop FileManager1
// interface); without one, opens the folder that holds it. False when neither worked.
bool reveal(const QString& path);
// Opens a folder in the file manager.
bool open(const QString& folder);

} // namespace FileManager
