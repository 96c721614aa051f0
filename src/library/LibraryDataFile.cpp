#include "library/LibraryDataFile.h"

#include "library/InsideLibrary.h"
#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

LibraryDataFile::LibraryDataFile(const QString& path, const QString& libraryRoot)
    : m_path(path), m_libraryRoot(libraryRoot)
{
}

LibraryDataFile::Contents LibraryDataFile::read()
{
    // Whatever was damaged before has been replaced; the caller judges the new bytes.
    m_asideName.reset();
    m_stamp = FileStamp::of(m_path);
    if (!m_stamp.exists)
        return {State::missing, {}};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {State::unreadable, {}};
    Contents contents{State::read, file.readAll()};
    if (file.error() != QFileDevice::NoError)
        return {State::unreadable, {}};
    return contents;
}

bool LibraryDataFile::changedOnDisk() const
{
    return FileStamp::of(m_path) != m_stamp;
}

QString LibraryDataFile::markDamaged()
{
    const QFileInfo info(m_path);
    const QString stamp = Clock::now().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    m_asideName =
        info.completeBaseName() + QStringLiteral("-poskozeny-") + stamp + QLatin1Char('.') + info.suffix();
    return *m_asideName;
}

bool LibraryDataFile::moveDamagedAside(QString* error)
{
    if (!QFileInfo::exists(m_path)) {
        m_asideName.reset();
        return true;
    }
    const QDir folder = QFileInfo(m_path).dir();
    const QFileInfo wanted(folder.filePath(*m_asideName));
    QString target = wanted.filePath();
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder.filePath(wanted.completeBaseName() + QLatin1Char('-') + QString::number(n) +
                                 QLatin1Char('.') + wanted.suffix());
    QFile damaged(m_path);
    if (!damaged.rename(target)) {
        if (error)
            *error = damaged.errorString();
        return false;
    }
    m_asideName.reset();
    m_lastSetAside = QFileInfo(target).fileName();
    return true;
}

bool LibraryDataFile::write(const QByteArray& bytes, QString* error)
{
    return writeChecked(bytes, true, error) == Written::yes;
}

LibraryDataFile::Written LibraryDataFile::writeUnlessChanged(const QByteArray& bytes, QString* error)
{
    return writeChecked(bytes, false, error);
}

LibraryDataFile::Written LibraryDataFile::writeChecked(const QByteArray& bytes, bool overChangedFile,
                                                       QString* error)
{
    m_lastSetAside.clear();
    if (!m_libraryRoot.isEmpty()) {
        if (const std::optional<QString> refused = InsideLibrary::refusal(m_libraryRoot, m_path)) {
            if (error)
                *error = *refused;
            return Written::failed;
        }
    }
    if (!overChangedFile && changedOnDisk())
        return Written::changedMeanwhile;
    if (m_asideName) {
        if (!moveDamagedAside(error))
            return Written::failed;
        // The damaged file was the one last read; from here on the file is expected absent.
        m_stamp = FileStamp::of(m_path);
    }
    const auto stillWanted = [this] { return !changedOnDisk(); };
    FileStamp written;
    const auto identify = [&](int fd) {
        // On the disk before the last check, so that the replacement that follows the check
        // does not first wait for the disk (the commit's own sync then finds nothing to do).
        ::fsync(fd);
        struct stat info {};
        if (::fstat(fd, &info) == 0)
            written = FileStamp::of(info);
    };
    if (overChangedFile) {
        if (const std::optional<QString> failure = TextFile::writeAtomically(m_path, bytes, identify)) {
            if (error)
                *error = *failure;
            return Written::failed;
        }
    } else {
        // The file may still be replaced by another program between the last look and the
        // replacement: the swap hands back what it displaced, and another program's file goes
        // back in place. Its time of change moved with the swap; the rest tells it.
        const auto expected = [this](const FileStamp& displaced) {
            return displaced.exists == m_stamp.exists && displaced.device == m_stamp.device &&
                   displaced.inode == m_stamp.inode && displaced.size == m_stamp.size &&
                   displaced.modifiedNs == m_stamp.modifiedNs;
        };
        switch (TextFile::replaceExpected(m_path, bytes, identify, stillWanted, expected, error)) {
        case TextFile::Replaced::yes:
            break;
        case TextFile::Replaced::changedMeanwhile:
            return Written::changedMeanwhile;
        case TextFile::Replaced::failed:
            return Written::failed;
        }
    }
    const FileStamp now = FileStamp::of(m_path);
    const bool stillMine = now.device == written.device && now.inode == written.inode;
    // Another program may have replaced the file right after. One that checks the file and then
    // replaces it made its file from the one before this write, which it never saw: like a file
    // found at the swap, it is read in and this record written onto it, not taken for a newer
    // version of this write. After a plain write it stays too, and the stamp of this write
    // (which matches no file there) makes the next write read it first.
    if (!stillMine && !overChangedFile)
        return Written::changedMeanwhile;
    m_stamp = stillMine ? now : written;
    return Written::yes;
}

QList<LibraryDataFile::ConflictCopy> LibraryDataFile::conflictCopies() const
{
    QList<ConflictCopy> copies;
    const QDateTime fileModified = QFileInfo(m_path).lastModified();
    for (const ConflictCopies::Copy& found : ConflictCopies::copiesOf(m_path)) {
        if (!m_libraryRoot.isEmpty() && InsideLibrary::refusal(m_libraryRoot, found.path))
            continue;
        QFile file(found.path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ConflictCopy copy;
        copy.path = found.path;
        copy.bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            continue;
        const QFileInfo info(found.path);
        copy.newerThanFile = fileModified.isValid() && info.lastModified() > fileModified;
        copy.appearedMs = info.metadataChangeTime().toMSecsSinceEpoch();
        copies.append(copy);
    }
    return copies;
}

void LibraryDataFile::removeCopy(const ConflictCopy& copy)
{
    QFile::remove(copy.path);
}
