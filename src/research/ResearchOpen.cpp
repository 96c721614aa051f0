/*
 * Decides whether a file or an address may be handed to the desktop, and hands it over. openFile
 * chooses between opening and revealing by asking opensSafely, while openSource tests the scheme
 * itself.
 */
#include "research/ResearchOpen.h"

#include "navigation/FileManager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

namespace ResearchOpen {

bool opensSafely(const QString& path)
{
    const QFileInfo info(path);
    // The suffix is tested separately because a launcher need not carry the execute permission.
    // Folders and missing paths fail isFile, so openFile reveals them.
    return info.isFile() && !info.isExecutable() && info.suffix().toLower() != QLatin1String("desktop");
}

void openFile(const QString& path, FileManager::Failed failed)
{
    if (!opensSafely(path))
        FileManager::reveal(path, std::move(failed));
    else
        FileManager::openWithDesktop(path, std::move(failed));
}

QString failureMessage()
{
    return QCoreApplication::translate(
        "ResearchOpen", "Soubor nelze otevřít: v systému pro něj není nastavena žádná aplikace.");
}

bool openSource(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace ResearchOpen
