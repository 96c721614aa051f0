/*
 * Finds backup archives that still contain readable text of sheets that are now locked, and moves
 * given archives to the Trash. `holding` picks candidates by file name and passes each to
 * `holdsPlain`, which strips the top folder from the entry names, lets `isLockedText` decide which
 * entries matter and compares their first bytes with the magic of the locked form. One plain entry
 * is enough to report an archive.
 */
#include "system/PlainBackups.h"

#include "library/LibraryFolders.h"
#include "lock/SheetCrypto.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <zip.h>

namespace PlainBackups {

namespace {

// Both tests are case-sensitive: `Vellora-1.zip` passes, `Vellora-1.ZIP` does not.
bool isBackupName(const QString& name)
{
    return name.startsWith(QLatin1String("Vellora-")) && QFileInfo(name).suffix() == QLatin1String("zip");
}

// Whether the path inside the library folder holds locked text.
bool isLockedText(const QString& path, const Locked& locked)
{
    if (locked.sheetPaths.contains(path))
        return true;
    const QString hidden = LibraryFolders::hidden + QLatin1Char('/');
    // Inside the hidden folder only the ids decide; the group rule below does not reach it.
    if (path.startsWith(hidden)) {
        const QString area = path.mid(hidden.size());
        for (const QString& id : locked.sheetIds) {
            // An empty id would turn the baseline prefix into the bare area name with a slash and
            // match every baseline.
            if (id.isEmpty())
                continue;
            if (area.startsWith(LibraryFolders::versionsArea + QLatin1Char('/') + id + QLatin1Char('/')) &&
                area.endsWith(QLatin1String(".md")))
                return true;
            // No slash follows the id here, so a file named by the id with any extension matches,
            // as does a folder of that name.
            if (area.startsWith(LibraryFolders::baselineArea + QLatin1Char('/') + id))
                return true;
        }
        return false;
    }
    if (!path.endsWith(QLatin1String(".md")))
        return false;
    // The added slash keeps the group `Work` from claiming `Workshop/a.md`, while `Work/Old/a.md`
    // in a subgroup still matches.
    return std::any_of(locked.groups.begin(), locked.groups.end(), [&path](const QString& group) {
        return !group.isEmpty() && path.startsWith(group + QLatin1Char('/'));
    });
}

bool holdsPlain(const QString& archive, const QString& top, const Locked& locked)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return false;
    const QByteArray magic = SheetCrypto::magic().toUtf8();
    const QString prefix = top + QLatin1Char('/');
    bool found = false;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && !found; ++i) {
        const char* raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!name.startsWith(prefix) || name.endsWith(QLatin1Char('/')) ||
            !isLockedText(name.mid(prefix.size()), locked))
            continue;
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file)
            continue;
        // Only as many bytes as the magic has are read. A file shorter than that is compared by
        // what it has, so a three-byte sheet counts as plain; a read error gives -1 and counts as
        // nothing found.
        QByteArray head(magic.size(), '\0');
        const zip_int64_t read = zip_fread(file, head.data(), zip_uint64_t(head.size()));
        zip_fclose(file);
        // An empty file holds no text; anything else that does not begin with the magic does.
        found = read > 0 && head.left(read) != magic;
    }
    // Nothing was changed, so the handle is dropped without the writing step of `zip_close`.
    zip_discard(zip);
    return found;
}

} // namespace

QStringList holding(const QString& folder, const QString& libraryRoot, const Locked& locked)
{
    // `cleanPath` drops a trailing slash, which would leave the file name empty: `/home/u/Notes/`
    // gives `Notes`. The fallback is the name the archive writer uses for a nameless root.
    const QString rootName = QFileInfo(QDir::cleanPath(libraryRoot)).fileName();
    const QString top = rootName.isEmpty() ? QStringLiteral("Vellora") : rootName;
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo& item : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isBackupName(item.fileName()))
            names << item.fileName();
    }
    // Descending by name, which is newest first as long as the part after the prefix sorts by
    // date.
    std::sort(names.begin(), names.end(), std::greater<>());
    QStringList result;
    for (const QString& name : std::as_const(names)) {
        if (holdsPlain(dir.filePath(name), top, locked))
            result << dir.filePath(name);
    }
    return result;
}

QStringList moveToTrash(const QStringList& archives)
{
    QStringList failed;
    // A failure does not stop the loop; the remaining archives are still tried.
    for (const QString& archive : archives) {
        if (!Trash::moveToTrash(archive).ok)
            failed << archive;
    }
    return failed;
}

} // namespace PlainBackups
