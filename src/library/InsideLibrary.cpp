/*
 * Decides whether a path lands inside the library by resolving both it and the root through their
 * links and comparing the results as text. The three writers run this check first and touch the
 * disk after it has passed, and each returns either a reason or nothing.
 */
#include "library/InsideLibrary.h"

#include "library/SheetFile.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace InsideLibrary {

namespace {

bool isLink(const QString& path)
{
    // lstat() looks at the link itself where stat() would follow it. A path that does not exist
    // counts as no link.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

// A dangling link on the way could have its target created anywhere.
std::optional<QString> resolved(const QString& path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs until something exists: for "/lib/a/b" with just "/lib" present, `missing` becomes
    // "a", "b". A dangling link also reads as not existing, hence the check in each round.
    while (!QFileInfo::exists(existing)) {
        if (isLink(existing))
            return std::nullopt;
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        // Reached when even the first component below "/" is missing; such a path is not resolved.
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
    // A link may lead to "/" itself; emptying it avoids a path that starts with "//".
    return (canonical == QLatin1String("/") ? QString() : canonical) + QLatin1Char('/') +
           missing.join(QLatin1Char('/'));
}

namespace {

QString outside(const QString& path)
{
    return QCoreApplication::translate("InsideLibrary", "„%1“ vede mimo složku knihovny")
        .arg(QFileInfo(path).fileName());
}

} // namespace

std::optional<QString> refusal(const QString& root, const QString& path)
{
    // Must come before resolving, which would follow the link: one that points elsewhere within
    // the library would pass the comparison below.
    if (isLink(path))
        return QCoreApplication::translate("InsideLibrary",
                                           "„%1“ je symbolický odkaz, přes který se nezapisuje")
            .arg(QFileInfo(path).fileName());
    const std::optional<QString> base = resolved(root);
    const std::optional<QString> target = resolved(path);
    if (!base || !target)
        return outside(path);
    // The added slash keeps "/lib2/x" from counting as inside "/lib". The root itself is accepted.
    if (*target != *base && !target->startsWith(*base + QLatin1Char('/')))
        return outside(path);
    return std::nullopt;
}

namespace {

std::optional<QString> checked(const QString& root, const QString& path)
{
    return root.isEmpty() ? std::nullopt : refusal(root, path);
}

} // namespace

std::optional<QString> makeFolder(const QString& root, const QString& folder)
{
    if (const std::optional<QString> refused = checked(root, folder))
        return refused;
    return SheetFile::createFolder(folder);
}

std::optional<QString> writeFile(const QString& root, const QString& path, const QByteArray& bytes)
{
    if (const std::optional<QString> refused = checked(root, path))
        return refused;
    return TextFile::writeAtomically(path, bytes);
}

std::optional<QString> copyFile(const QString& root, const QString& source, const QString& target)
{
    if (const std::optional<QString> refused = checked(root, target))
        return refused;
    QFile file(source);
    if (!file.copy(target))
        return file.errorString();
    return std::nullopt;
}

} // namespace InsideLibrary
