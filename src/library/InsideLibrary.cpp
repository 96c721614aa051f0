#include "library/InsideLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace InsideLibrary {

namespace {

bool isLink(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The path with every link followed; the part that does not exist yet is appended as it is.
// Nothing for a dangling link on the way, whose target could be created anywhere.
std::optional<QString> resolved(const QString& path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        if (isLink(existing))
            return std::nullopt;
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return std::nullopt;
        missing.prepend(existing.mid(slash + 1));
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    if (missing.isEmpty())
        return canonical;
    return (canonical == QLatin1String("/") ? QString() : canonical) + QLatin1Char('/') +
           missing.join(QLatin1Char('/'));
}

QString outside(const QString& path)
{
    return QCoreApplication::translate("InsideLibrary", "„%1“ vede mimo složku knihovny")
        .arg(QFileInfo(path).fileName());
}

} // namespace

std::optional<QString> refusal(const QString& root, const QString& path)
{
    if (isLink(path))
        return QCoreApplication::translate("InsideLibrary",
                                           "„%1“ je symbolický odkaz, přes který se nezapisuje")
            .arg(QFileInfo(path).fileName());
    const std::optional<QString> base = resolved(root);
    const std::optional<QString> target = resolved(path);
    if (!base || !target)
        return outside(path);
    if (*target != *base && !target->startsWith(*base + QLatin1Char('/')))
        return outside(path);
    return std::nullopt;
}

} // namespace InsideLibrary
