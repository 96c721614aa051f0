#pragma once

#include "navigation/FileManager.h"

#include <QString>
#include <QUrl>

// Hands research files and web clip sources to the desktop. A file that would run rather
// than open (an executable, a .desktop launcher) is shown in the file manager instead, and
// only http and https addresses go to the browser.
namespace ResearchOpen {

// Whether the desktop may be asked to open the file with its default application.
bool opensSafely(const QString& path);
// Opens the file, or reveals it when it is a program; `failed` runs when the desktop did
// neither.
void openFile(const QString& path, FileManager::Failed failed);
// What to tell the user when a file did not open.
QString failureMessage();
// False for any address that is not http or https, which is then not opened.
bool openSource(const QUrl& url);

} // namespace ResearchOpen
