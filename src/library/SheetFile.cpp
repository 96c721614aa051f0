/*
 * Moves sheet texts between strings and UTF-8 files, leaving the replacement of a file to
 * TextFile. Created date and tags are set through a callback on an open descriptor, which both the
 * longer write and replace pass along. An empty optional means failure from read, but success from
 * write and createFolder.
 */
#include "library/SheetFile.h"

#include "platform/ExtendedAttribute.h"
#include "platform/FileDates.h"
#include "platform/FileStamp.h"
#include "platform/FileTags.h"
#include "platform/SystemError.h"
#include "platform/TextFile.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace SheetFile {

std::optional<QString> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty string, which is distinct from the nullopt of one that cannot
    // be opened.
    return QString::fromUtf8(file.readAll());
}

std::optional<QString> write(const QString& path, const QString& text)
{
    return TextFile::writeAtomically(path, text.toUtf8());
}

namespace {

void setAttributes(int fd, const Attributes& attributes)
{
    // A file system without user attributes keeps the text all the same.
    if (attributes.created.isValid())
        ExtendedAttribute::write(fd, FileDates::createdAttribute, FileDates::encode(attributes.created));
    // The tags share one comma-separated value: a and b are stored as a,b.
    if (!attributes.tags.isEmpty())
        ExtendedAttribute::write(fd, FileTags::attribute, attributes.tags.join(QLatin1Char(',')).toUtf8());
}

} // namespace

std::optional<QString> write(const QString& path, const QString& text, const Attributes& attributes)
{
    return TextFile::writeAtomically(path, text.toUtf8(), [&](int fd) { setAttributes(fd, attributes); });
}

TextFile::Replaced replace(const QString& path, const QString& text, const Attributes& attributes,
                           const FileStamp& seen, QString* error)
{
    // The swap moves the displaced file's time of change; the rest tells whether it is the
    // file that was seen.
    const auto same = [&seen](const FileStamp& found) {
        // A rewrite in place with the same length keeps device, inode and size, so only the
        // modification time tells it apart.
        return found.exists == seen.exists && found.device == seen.device && found.inode == seen.inode &&
               found.size == seen.size && found.modifiedNs == seen.modifiedNs;
    };
    // The same test goes in twice: once on a fresh stamp of the path, once for a stamp that
    // TextFile supplies.
    return TextFile::replaceExpected(
        path, text.toUtf8(), [&](int fd) { setAttributes(fd, attributes); },
        [&] { return same(FileStamp::of(path)); }, same, error);
}

std::optional<QString> createFolder(const QString& path)
{
    std::error_code error;
    // Creates missing parents too; a folder that already exists is no error. The error_code form
    // reports failures without throwing.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        return SystemError::text(error.value());
    return std::nullopt;
}

} // namespace SheetFile
