/*
 * Writes a library folder into one ZIP archive through libzip. Each item passes through `add`,
 * which picks the entry kind and stamps its Unix mode and time, while `write` walks the tree and
 * gathers user attributes into one JSON object that becomes the last entry. Failures travel as an
 * optional text: the first one ends the walk, and everything is discarded. File contents are read
 * only when `zip_close` runs, so the source files must still be there at that point, and a read
 * error can surface that late.
 */
#include "system/LibraryArchive.h"

#include "platform/ExtendedAttribute.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace LibraryArchive {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LibraryArchive", text);
}

// Copies the text at once, because libzip's string belongs to the archive and is gone after
// `zip_discard`.
QString zipError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

// Values are arbitrary bytes, which JSON strings cannot carry, hence the Base64. A name whose
// value cannot be read is left out without failing the backup.
QJsonObject attributesOf(const QString& path)
{
    QJsonObject attributes;
    for (const QByteArray& name : ExtendedAttribute::userNames(path)) {
        if (const auto value = ExtendedAttribute::read(path, name.constData()))
            attributes.insert(QString::fromUtf8(name), QString::fromLatin1(value->toBase64()));
    }
    return attributes;
}

// Adds one item under `name`; the reason when libzip refuses it.
std::optional<QString> add(zip_t* archive, const QFileInfo& item, const QString& name)
{
    const QByteArray entry = name.toUtf8();
    zip_int64_t index = -1;
    zip_uint32_t mode = 0;
    // The link test has to come first: `isDir` follows links, so a link to a folder would
    // otherwise be stored as a folder.
    if (item.isSymLink()) {
        // The link's own text is its content; the mode marks it as a link for unzip.
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(QFile::encodeName(item.filePath()).constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return qt_error_string(errno);
        // `readlink` writes no terminating zero, so the returned length is the only mark of the
        // end: for `../a.md` it is 7 and the remaining 4089 bytes are cut off.
        target.truncate(length);
        // libzip reads the buffer only at close, long after `target` is gone, so it needs a heap
        // copy. The last argument of `zip_source_buffer` hands that copy over to be released with
        // `free`, which is why it comes from `malloc`. At least one byte is asked for, since
        // `malloc(0)` may return null.
        auto* copy = static_cast<char*>(malloc(size_t(qMax<qsizetype>(target.size(), 1))));
        memcpy(copy, target.constData(), size_t(target.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(target.size()), 1);
        if (!source) {
            free(copy);
            return zipError(archive);
        }
        index = zip_file_add(archive, entry.constData(), source, ZIP_FL_ENC_UTF_8);
        // A successful add passes the source to the archive; after a refused one it is still ours,
        // and freeing it frees the copy too.
        if (index < 0) {
            zip_source_free(source);
            return zipError(archive);
        }
        mode = S_IFLNK | 0777;
    } else if (item.isDir()) {
        index = zip_dir_add(archive, entry.constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return zipError(archive);
        mode = S_IFDIR | 0755;
    } else {
        // Start 0 and length -1 mean the whole file. Only the name is kept here, so large files
        // are not held in memory.
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(item.filePath()).constData(), 0, -1);
        if (!source)
            return zipError(archive);
        index = zip_file_add(archive, entry.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return zipError(archive);
        }
        mode = S_IFREG | 0644;
    }
    // ZIP keeps the Unix mode in the upper 16 bits of the external attributes: a regular file's
    // 0100644 is 0x81A4 and is stored as 0x81A40000. The mode depends on the kind of item alone;
    // the item's own permissions are not read.
    zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16);
    zip_file_set_mtime(archive, zip_uint64_t(index), time_t(item.lastModified().toSecsSinceEpoch()), 0);
    return std::nullopt;
}

} // namespace

std::optional<QString> write(const QString& root, const QString& archivePath)
{
    const QFileInfo rootInfo(root);
    if (!rootInfo.isDir())
        return tr("Složka knihovny „%1“ neexistuje.").arg(root);
    // Written under a hidden name first: a partial archive never looks like a backup.
    const QFileInfo target(archivePath);
    const QString partial =
        target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part"));
    // Clears what an interrupted run may have left under the same name. The partial file sits in
    // the target's own folder, so the final rename stays within one directory.
    QFile::remove(partial);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Without an archive handle there is only an error code, so a temporary error object turns it
    // into text. The text is copied before `zip_error_fini` releases it.
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return text;
    }
    // `fileName` is empty for a root such as `/`, and entries still need a top folder. With the
    // root `/home/u/Notes`, the sheet `a/b.md` becomes `Notes/a/b.md`.
    const QString top = rootInfo.fileName().isEmpty() ? QStringLiteral("Vellora") : rootInfo.fileName();
    QJsonObject attributes;
    std::optional<QString> failure = add(archive, QFileInfo(root), top + QLatin1Char('/'));
    const QJsonObject own = attributesOf(root);
    if (!own.isEmpty())
        attributes.insert(top + QLatin1Char('/'), own);
    // The iterator does not descend into linked folders; the links themselves are listed.
    QDirIterator items(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    const QDir base(root);
    while (!failure && items.hasNext()) {
        const QFileInfo item(items.next());
        QString name = top + QLatin1Char('/') + base.relativeFilePath(item.filePath());
        // Folders carry a trailing slash in the archive. Adding it here keeps the attribute keys
        // identical to the entry names.
        if (item.isDir() && !item.isSymLink())
            name += QLatin1Char('/');
        failure = add(archive, item, name);
        if (!item.isSymLink()) {
            const QJsonObject found = attributesOf(item.filePath());
            if (!found.isEmpty())
                attributes.insert(name, found);
        }
    }
    // Added last, once the walk has collected everything; a library without user attributes gets
    // no sidecar entry.
    if (!failure && !attributes.isEmpty()) {
        const QByteArray json = QJsonDocument(attributes).toJson(QJsonDocument::Indented);
        auto* copy = static_cast<char*>(malloc(size_t(json.size())));
        memcpy(copy, json.constData(), size_t(json.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(json.size()), 1);
        // Two owners are possible on failure: if the source was never made the copy is still ours,
        // otherwise freeing the source frees the copy as well.
        if (!source || zip_file_add(archive, attributesEntry, source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            else
                free(copy);
            failure = zipError(archive);
        }
    }
    if (failure) {
        zip_discard(archive);
        QFile::remove(partial);
        return failure;
    }
    // The archive is actually written here. A failed close leaves the handle open, so the message
    // is taken from it first and then it is discarded.
    if (zip_close(archive) < 0) {
        failure = zipError(archive);
        zip_discard(archive);
        QFile::remove(partial);
        return failure;
    }
    // `QFile::rename` refuses to replace an existing file, so an earlier archive of that name has
    // to go first. This happens only after the new one is completely written.
    QFile::remove(archivePath);
    if (!QFile::rename(partial, archivePath)) {
        QFile::remove(partial);
        return tr("Zálohu nelze uložit jako „%1“.").arg(target.fileName());
    }
    return std::nullopt;
}

} // namespace LibraryArchive
