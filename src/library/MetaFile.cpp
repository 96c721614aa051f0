#include "library/MetaFile.h"

#include <QCoreApplication>
#include <QFileInfo>

MetaFile::MetaFile(const QString& path, Reporter report) : m_file(path), m_report(std::move(report)) {}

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
    // Until the damaged file is out of the way nothing is saved; say so once, not per change.
    if (!written && m_file.isDamaged() && !m_asideFailureReported && m_report) {
        m_asideFailureReported = true;
        m_report(
            QCoreApplication::translate("LibraryStore", "Poškozená metadata knihovny „%1“ nelze odložit: %2")
                .arg(QFileInfo(m_file.path()).fileName(), error));
    }
    return previous;
}
