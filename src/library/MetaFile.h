#pragma once

#include "library/LibraryDataFile.h"
#include "library/LibraryMeta.h"

#include <functional>

// `.vellora/knihovna.json` and the record it holds. Every change goes through `update`, which
// writes the whole file at once; when another program or computer changed the file since it
// was last read or written, the change is applied to what is on disk instead of overwriting
// it; writers take turns on an advisory lock on `.vellora/.knihovna.lock` around that step, so
// two programs cannot lose each other's changes. A file that cannot be decoded counts as the empty record and
// is moved aside, not overwritten, at the next write.
class MetaFile {
public:
    using Meta = LibraryRecords::Meta;
    // Receives the sentence for the store's error message.
    using Reporter = std::function<void(const QString&)>;

    MetaFile(const QString& path, Reporter report, const QString& libraryRoot = {});

    const Meta& meta() const { return m_meta; }
    const QString& path() const { return m_file.path(); }

    // Replaces the record with the file's content: the empty record when the file is missing
    // or cannot be decoded.
    void load();

    // Re-reads the file when it changed on disk, applies `change`, drops empty sheet entries
    // and writes the file. When the record was re-read from disk, returns the record as it was
    // before, so that the caller can refresh what it copied from it. The record keeps the
    // change even when the write fails; the next write carries it.
    std::optional<Meta> update(const std::function<void(Meta&)>& change);

private:
    // The decoded file, or nothing when it is missing or damaged (then marked so).
    std::optional<Meta> readFile();

    LibraryDataFile m_file;
    Reporter m_report;
    QString m_libraryRoot;
    Meta m_meta;
    bool m_asideFailureReported = false;
};
