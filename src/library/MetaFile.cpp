#include "library/MetaFile.h"

#include "library/InsideLibrary.h"
#include "library/LibraryFolders.h"
#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

MetaFile::MetaFile(const QString& path, Reporter report, const QString& libraryRoot)
    : m_file(path, libraryRoot), m_report(std::move(report)), m_libraryRoot(libraryRoot)
{
}

std::optional<MetaFile::Meta> MetaFile::readFile()
{
    const LibraryDataFile::Contents contents = m_file.read();
    if (contents.state == LibraryDataFile::State::missing)
        return std::nullopt;
    if (contents.state == LibraryDataFile::State::read) {
        if (auto meta = Meta::decode(contents.bytes))
            return meta;
    }
    const QString asideName = m_file.markDamaged();
    m_asideFailureReported = false;
    if (m_report) {
        m_report(QCoreApplication::translate(
                     "LibraryStore", "Metadata knihovny „%1“ nelze přečíst: soubor je poškozený. Před "
                                     "dalším uložením se odloží jako „%2“.")
                     .arg(QFileInfo(m_file.path()).fileName(), asideName));
    }
    return std::nullopt;
}

void MetaFile::load()
{
    m_meta = readFile().value_or(Meta());
}

std::optional<MetaFile::Meta> MetaFile::update(const std::function<void(Meta&)>& change)
{
    // Another program may be between its own check and write: take turns with it.
    std::optional<FileLock> lock;
    const QString lockPath = QFileInfo(m_file.path()).dir().filePath(LibraryFolders::metaLockName);
    if (m_libraryRoot.isEmpty() || !InsideLibrary::refusal(m_libraryRoot, lockPath))
        lock.emplace(lockPath);
    std::optional<Meta> previous;
    // A file that vanished or turned out damaged leaves the record as it is: the write below
    // then restores the complete record.
    if (m_file.changedOnDisk()) {
        if (auto onDisk = readFile(); onDisk && *onDisk != m_meta) {
            previous = std::move(m_meta);
            m_meta = std::move(*onDisk);
        }
    }
    if (change)
        change(m_meta);
    m_meta.removeEmptySheets();

    QString error;
    const bool written = m_file.write(m_meta.encode(), &error);
    if (written || !m_report)
        return previous;
    // Until the damaged file is out of the way nothing is saved; say so once, not per change.
    if (m_file.isDamaged()) {
        if (!m_asideFailureReported) {
            m_asideFailureReported = true;
            m_report(QCoreApplication::translate("LibraryStore",
                                                 "Poškozená metadata knihovny „%1“ nelze odložit: %2")
                         .arg(QFileInfo(m_file.path()).fileName(), error));
        }
        return previous;
    }
    m_report(QCoreApplication::translate("LibraryStore", "Metadata knihovny „%1“ nelze uložit: %2")
                 .arg(QFileInfo(m_file.path()).fileName(), error));
    return previous;
}
