#include "library/LibraryDataFile.h"

#include "library/InsideLibrary.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    m_lastSetAside.clear();
    if (!m_libraryRoot.isEmpty()) {
        if (const std::optional<QString> refused = InsideLibrary::refusal(m_libraryRoot, m_path)) {
            if (error)
                *error = *refused;
            return false;
        }
    }
    if (m_asideName && !moveDamagedAside(error))
        return false;
    if (const std::optional<QString> failure = TextFile::writeAtomically(m_path, bytes)) {
        if (error)
            *error = *failure;
        return false;
    }
    m_stamp = FileStamp::of(m_path);
    return true;
}
