#pragma once

#include <QString>

// Folders of the user's desktop session.
namespace SystemFolders {

// The user's Documents folder, following the XDG user folders (user-dirs.dirs), else
// "~/Documents". It may not exist yet.
QString documents();

// The folder of a cloud drive that the system keeps in sync for the user. Linux has no such
// system service, so there is none: always empty, and what depends on it is not offered.
QString cloudDrive();

} // namespace SystemFolders
