#pragma once

#include "library/LibraryFolders.h"
#include <QString>

// The texts a new library starts with: a welcome sheet that explains the program and the
// first chapter of a sample book.
namespace SampleSheets {

inline const QString& welcomeGroup = LibraryFolders::inbox;
inline const QString blogGroup = QStringLiteral("Blog");
inline const QString chapterGroup = QStringLiteral("Román/Kapitoly");
inline constexpr qint64 chapterGoalWords = 2000;

QString welcome();
QString chapter();

} // namespace SampleSheets
