#include "research/ResearchOpen.h"

#include "navigation/FileManager.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace ResearchOpen {

bool opensSafely(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isExecutable() && info.suffix().toLower() != QLatin1String("desktop");
}

bool openFile(const QString& path)
{
    if (!opensSafely(path))
        return FileManager::reveal(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool openSource(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace ResearchOpen
