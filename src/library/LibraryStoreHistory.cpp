#include "library/LibraryStore.h"

#include "lock/SheetCrypto.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString versionsArea = QStringLiteral("verze");

QString folderOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

} // namespace

// ----- versions

std::optional<VersionFolder> LibraryStore::versionFolderOf(LibrarySheet* sheet) const
{
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return std::nullopt;
    const std::optional<QString> folder = perSheetPath(versionsArea, *id);
    if (!folder)
        return std::nullopt;
    return VersionFolder(*folder);
}

void LibraryStore::snapshot(LibrarySheet* sheet, const QString& text)
{
    if (sheet->trashed() || sheet->sealed() || text.trimmed().isEmpty())
        return;
    QString stored = text;
    if (sheet->encrypted()) {
        if (!m_lockKey)
            return;
        const std::optional<QString> sealed = SheetCrypto::seal(text, *m_lockKey);
        if (!sealed)
            return;
        stored = *sealed;
    }
    sheetID(sheet);
    const std::optional<VersionFolder> folder = versionFolderOf(sheet);
    if (!folder)
        return;
    QDir().mkpath(folder->folder());
    const QDateTime now = Clock::now();
    sheet->lastSnapshot = now;
    if (folder->add(text, stored, now, keyOrNull()) == VersionFolder::Added::New)
        bumpVersionsRevision();
}

QList<LibraryStore::SheetVersion> LibraryStore::versions(LibrarySheet* sheet) const
{
    const std::optional<VersionFolder> folder = versionFolderOf(sheet);
    return folder ? folder->list() : QList<SheetVersion>();
}

QString LibraryStore::readVersion(const SheetVersion& version) const
{
    return VersionFolder::read(version, keyOrNull());
}

void LibraryStore::nameVersion(const SheetVersion& version, const std::optional<QString>& name)
{
    const QFileInfo file(version.url);
    VersionFolder(file.absolutePath()).setName(file.fileName(), name);
    bumpVersionsRevision();
}

// ----- conflicts

QList<LibraryStore::ConflictVersion> LibraryStore::conflictVersions(LibrarySheet* sheet) const
{
    ConflictVersion local;
    local.id = QUuid::createUuid();
    local.device = ConflictVersions::thisComputer();
    local.date = sheet->updatedAt();
    local.text = sheet->content();
    QList<ConflictVersion> list{local};
    list += ConflictVersions::copies(url(sheet->relPath()), keyOrNull(), Clock::now());
    return list;
}

// ----- pasted images

std::optional<QString> LibraryStore::storeImage(LibrarySheet* sheet, const LibraryImageSource& source)
{
    const ImageFolder::Stored stored =
        ImageFolder::store(url(folderOf(sheet->relPath())), source, Clock::now());
    if (!stored.ok()) {
        setErrorMessage(tr("Obrázek nelze uložit: %1").arg(stored.error));
        return std::nullopt;
    }
    return stored.link;
}
