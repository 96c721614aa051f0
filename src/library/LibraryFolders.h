#pragma once

#include <QString>

// The folders every library has, by the names the user sees on disk.
namespace LibraryFolders {

// The inbox group: new sheets land here when no other group is chosen.
inline const QString inbox = QStringLiteral("Doručené");
// The journal group.
inline const QString journal = QStringLiteral("Deník");
// The trash folder in the root; a sheet is trashed exactly when its path begins with it.
inline const QString trash = QStringLiteral(".Koš");

// The hidden folder in the root, and the metadata file inside it.
inline const QString hidden = QStringLiteral(".vellora");
inline const QString metaFileName = QStringLiteral("knihovna.json");
// The lock file that programs writing the metadata file take turns on; hidden, as it holds
// nothing of the user's.
inline const QString metaLockName = QStringLiteral(".knihovna.lock");

// Areas of the hidden folder, each with one file or folder per persistent sheet id.
inline const QString versionsArea = QStringLiteral("verze");
inline const QString notesArea = QStringLiteral("poznamky");
inline const QString baselineArea = QStringLiteral("revize");
inline const QString authorshipArea = QStringLiteral("autorstvi");
// The templates of `.vellora/sablony`.
inline const QString templatesArea = QStringLiteral("sablony");
// The writing statistics file inside the hidden folder.
inline const QString statsFileName = QStringLiteral("statistiky.json");

} // namespace LibraryFolders
