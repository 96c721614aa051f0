#include "platform/TextFile.h"

#include "platform/FaultPoint.h"
#include "platform/FileMoves.h"
#include "platform/FileStamp.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace TextFile {

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless: an incomplete sequence at the end is an error, not state kept for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeUtf8(file.readAll());
}

namespace {

// A save file whose every write is a step of the fault hook, when asked.
class SteppedSaveFile : public QSaveFile {
public:
    SteppedSaveFile(const QString& name, bool stepped) : QSaveFile(name), m_stepped(stepped) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_stepped)
            FaultPoint::reach();
        return QSaveFile::writeData(data, length);
    }

private:
    bool m_stepped;
};

// Why the file could not be written, in the interface language. Qt words some failures in its
// own English ("Existing file … is not writable") or says no more than "Unknown error" after a
// failed final flush: the file, its folder and the disk are asked for the cause then.
QString failureOf(const QFileDevice& file, const QString& path)
{
    const QString reason = SystemError::ofFile(file);
    if (reason != file.errorString())
        return reason;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(target.constData(), W_OK) != 0 && errno != ENOENT)
        return SystemError::text(errno);
    if (::access(folder.constData(), W_OK) != 0)
        return SystemError::text(errno);
    struct statvfs disk {};
    if (::statvfs(folder.constData(), &disk) == 0 && disk.f_bavail == 0)
        return SystemError::text(ENOSPC);
    if (file.error() == QFileDevice::NoError || reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QCoreApplication::translate("SystemError", "soubor se nepodařilo celý zapsat");
    return reason;
}

std::optional<QString> save(const QString& path, const Producer& produce,
                            const std::function<void(int fd)>& prepare,
                            const std::function<bool()>& stillWanted, bool stepped)
{
    SteppedSaveFile file(path, stepped);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file, path);
    QString own;
    const bool produced = produce(file, &own);
    // QSaveFile::commit() in Qt 6.4 ignores a failed final flush: a text that fits the write
    // buffer would replace the old file with an empty one on a full disk. A writer that never
    // looks at its device (the PDF writer) would pass a cut file for a whole one. Flush, sync and
    // check first.
    std::optional<QString> failed;
    if (!produced && file.error() == QFileDevice::NoError)
        failed = own.isEmpty() ? failureOf(file, path) : own;
    else if (file.error() != QFileDevice::NoError || !file.flush())
        failed = failureOf(file, path);
    else if (::fdatasync(file.handle()) != 0)
        failed = SystemError::text(errno);
    if (failed) {
        file.cancelWriting();
        return failed;
    }
    if (prepare)
        prepare(file.handle());
    // The temporary file is complete and about to replace the old one.
    FaultPoint::reach();
    if (stillWanted && !stillWanted()) {
        file.cancelWriting();
        return QString();
    }
    if (const int refused = FaultPoint::refusal(path)) {
        file.cancelWriting();
        return SystemError::text(refused);
    }
    if (!file.commit())
        return failureOf(file, path);
    FaultPoint::reach();
    return std::nullopt;
}

// Writes the bytes; they outlive the producer.
Producer writing(const QByteArray& bytes)
{
    return [&bytes](QFileDevice& file, QString*) { return file.write(bytes) == bytes.size(); };
}

} // namespace

std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes,
                                       const std::function<void(int fd)>& prepare,
                                       const std::function<bool()>& stillWanted)
{
    return save(path, writing(bytes), prepare, stillWanted, false);
}

std::optional<QString> writeThrough(const QString& path, const Producer& produce)
{
    return save(path, produce, {}, {}, true);
}

std::optional<QString> writeThrough(const QString& path, const QByteArray& bytes)
{
    return writeThrough(path, writing(bytes));
}

namespace {

QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A new file beside `target`, named as a save's temporary file is, with the mode of the file it
// will replace; -1 when it cannot be made.
int createBeside(const QByteArray& target, QByteArray* name)
{
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = target + '.';
        for (int i = 0; i < 6; ++i)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // The process's umask narrowed the mode the old file had.
            if (exists)
                ::fchmod(fd, mode);
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

bool swap(const QByteArray& a, const QByteArray& b)
{
    errno = FileMoves::exchange(QFile::decodeName(a), QFile::decodeName(b));
    return errno == 0;
}

int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    return FileMoves::renameNoReplace(QFile::decodeName(from), QFile::decodeName(to));
}

const QLatin1String asideMark(".puvodni-");

// A free name beside `target` for the file a two-step replacement takes away.
QByteArray asideName(const QByteArray& target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + QByteArray(asideMark.data(), asideMark.size());
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

// The swap in two steps, for a file system that cannot swap: the old file moves aside, is
// judged there, and the new one takes its name only if nothing else did meanwhile. Cut short
// in between, the name of the file aside says where it belongs (`restoreAside`).
Replaced replaceInTwoSteps(const QByteArray& temp, const QByteArray& target,
                           const std::function<bool(const FileStamp& displaced)>& expected, QString* error)
{
    const auto failed = [&](int code) {
        ::unlink(temp.constData());
        if (error)
            *error = SystemError::text(code);
        return Replaced::failed;
    };
    QByteArray aside;
    int moved = EEXIST;
    for (int attempt = 0; attempt < 100 && moved == EEXIST; ++attempt) {
        aside = asideName(target);
        moved = renameNoReplace(target, aside);
    }
    if (moved == ENOENT) {
        // Removed meanwhile: as a missing file, it is displaced by none.
        if (const int placed = renameNoReplace(temp, target)) {
            if (placed != EEXIST)
                return failed(placed);
            ::unlink(temp.constData());
            return Replaced::changedMeanwhile;
        }
        return Replaced::yes;
    }
    if (moved != 0)
        return failed(moved);
    FaultPoint::reach();
    if (!expected(FileStamp::of(QFile::decodeName(aside), false))) {
        // Another program's file goes back; should a newer one have taken the name meanwhile,
        // the newest stays.
        if (renameNoReplace(aside, target) == EEXIST)
            ::unlink(aside.constData());
        ::unlink(temp.constData());
        return Replaced::changedMeanwhile;
    }
    if (const int placed = renameNoReplace(temp, target)) {
        if (placed != EEXIST) {
            // Should even this fail, the old file stays aside under a name that says whose it is.
            renameNoReplace(aside, target);
            return failed(placed);
        }
        // Another program wrote the file after this one was taken aside: theirs stays.
        ::unlink(aside.constData());
        ::unlink(temp.constData());
        return Replaced::changedMeanwhile;
    }
    FaultPoint::reach();
    ::unlink(aside.constData());
    return Replaced::yes;
}

} // namespace

Replaced replaceExpected(const QString& path, const QByteArray& bytes,
                         const std::function<void(int fd)>& prepare, const std::function<bool()>& stillWanted,
                         const std::function<bool(const FileStamp& displaced)>& expected, QString* error)
{
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = reason;
        return Replaced::failed;
    };
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    const int fd = createBeside(target, &temp);
    if (fd < 0)
        return failed(lastSystemError());
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const QString reason = lastSystemError();
        ::close(fd);
        ::unlink(temp.constData());
        return failed(reason);
    }
    if (prepare)
        prepare(fd);
    if (::close(fd) != 0) {
        const QString reason = lastSystemError();
        ::unlink(temp.constData());
        return failed(reason);
    }
    // The temporary file is complete and about to replace the old one.
    FaultPoint::reach();
    if (stillWanted && !stillWanted()) {
        ::unlink(temp.constData());
        return Replaced::changedMeanwhile;
    }
    if (const int refused = FaultPoint::refusal(path)) {
        ::unlink(temp.constData());
        return failed(SystemError::text(refused));
    }
    const QString tempPath = QFile::decodeName(temp);
    const FileStamp mine = FileStamp::of(tempPath, false);
    if (swap(temp, target)) {
        if (!expected(FileStamp::of(tempPath, false))) {
            // Another program's file: back in its place. Should a third write have replaced this
            // one meanwhile, the newest file stays in place.
            const FileStamp back = swap(temp, target) ? FileStamp::of(tempPath, false) : mine;
            if (back.device != mine.device || back.inode != mine.inode)
                swap(temp, target);
            ::unlink(temp.constData());
            return Replaced::changedMeanwhile;
        }
        // The file this write replaced.
        ::unlink(temp.constData());
    } else if (errno == ENOENT) {
        // Nothing there to swap with: the new file goes in, unless another program's came first
        // (a file removed meanwhile is gone either way).
        if (const int placed = renameNoReplace(temp, target)) {
            ::unlink(temp.constData());
            return placed == EEXIST ? Replaced::changedMeanwhile : failed(SystemError::text(placed));
        }
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        return replaceInTwoSteps(temp, target, expected, error);
    } else {
        const QString reason = lastSystemError();
        ::unlink(temp.constData());
        return failed(reason);
    }
    FaultPoint::reach();
    return Replaced::yes;
}

std::optional<QString> belongsTo(const QString& fileName)
{
    const qsizetype mark = fileName.lastIndexOf(asideMark);
    if (mark <= 0 || fileName.size() != mark + asideMark.size() + 6)
        return std::nullopt;
    for (qsizetype i = mark + asideMark.size(); i < fileName.size(); ++i) {
        if (!fileName.at(i).isLetterOrNumber() || fileName.at(i).unicode() >= 0x80)
            return std::nullopt;
    }
    return fileName.left(mark);
}

bool restoreAside(const QString& path)
{
    const std::optional<QString> original = belongsTo(QFileInfo(path).fileName());
    if (!original)
        return false;
    return FileMoves::renameNoReplace(path, QFileInfo(path).dir().filePath(*original)) == 0;
}

void restoreAsideIn(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (belongsTo(name))
            restoreAside(dir.filePath(name));
    }
}

} // namespace TextFile
