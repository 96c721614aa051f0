#include "platform/TextFile.h"

#include "platform/FaultPoint.h"
#include "platform/FileStamp.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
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
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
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
        if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
            const bool taken = errno == EEXIST;
            const QString reason = lastSystemError();
            ::unlink(temp.constData());
            return taken ? Replaced::changedMeanwhile : failed(reason);
        }
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        if (::rename(temp.constData(), target.constData()) != 0) {
            const QString reason = lastSystemError();
            ::unlink(temp.constData());
            return failed(reason);
        }
    } else {
        const QString reason = lastSystemError();
        ::unlink(temp.constData());
        return failed(reason);
    }
    FaultPoint::reach();
    return Replaced::yes;
}

} // namespace TextFile
