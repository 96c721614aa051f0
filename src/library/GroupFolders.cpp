/*
 * Finds a root-relative path one component at a time, each looked up inside the folder as already
 * spelled on disk, so differences between given and stored names may occur at several levels. The
 * two lookups share this walk and differ in how they treat a path that ends early.
 */
#include "library/GroupFolders.h"

#include "library/CanonicalText.h"
#include "platform/FileMoves.h"
#include "platform/SystemError.h"

namespace GroupFolders {

namespace {

// The components found on disk, in their spelling there, up to the first missing one.
QStringList existingComponents(const QString& root, const QStringList& components)
{
    QStringList found;
    for (const QString& component : components) {
        // `found` holds disk spellings, so the next lookup opens the real folder. In the first
        // round it is empty and the folder is the root with a trailing slash.
        const QString folder = root + QLatin1Char('/') + found.join(QLatin1Char('/'));
        const std::optional<QString> spelled = CanonicalText::entryIn(folder, component);
        if (!spelled)
            break;
        found.append(*spelled);
    }
    return found;
}

} // namespace

std::optional<QString> onDisk(const QString& root, const QString& relPath)
{
    if (relPath.isEmpty())
        return relPath;
    const QStringList components = relPath.split(QLatin1Char('/'));
    const QStringList found = existingComponents(root, components);
    if (found.size() < components.size())
        return std::nullopt;
    return found.join(QLatin1Char('/'));
}

QString spelledAsFarAsExists(const QString& root, const QString& relPath)
{
    if (relPath.isEmpty())
        return relPath;
    const QStringList components = relPath.split(QLatin1Char('/'));
    QStringList found = existingComponents(root, components);
    // With "A/B/C" and just "A" on disk, `found` has one entry and mid(1) adds "B" and "C" as
    // given.
    found += components.mid(found.size());
    return found.join(QLatin1Char('/'));
}

std::optional<QString> moveFolder(const QString& from, const QString& to)
{
    if (const int error = FileMoves::move(from, to))
        return SystemError::text(error);
    return std::nullopt;
}

} // namespace GroupFolders
