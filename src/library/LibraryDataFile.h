#pragma once

#include "platform/FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One data file of the library's hidden folder (the metadata, the statistics): read whole,
// written whole and atomically. It remembers the file's identity on disk at the last read or
// write, so a change made by another program or computer can be noticed before writing over
// it, and it keeps a file that could not be decoded from being overwritten: the next write
// first moves it aside under a name that says it is damaged.
class LibraryDataFile {
public:
    // Writes are refused when they would land outside `libraryRoot` (see InsideLibrary);
    // without a root they are not checked.
    explicit LibraryDataFile(const QString& path, const QString& libraryRoot = {});

    const QString& path() const { return m_path; }

    enum class State { missing, read, unreadable };
    struct Contents {
        State state = State::missing;
        QByteArray bytes;
    };

    Contents read();

    // The file appeared, disappeared, was replaced or was edited since the last read or write.
    bool changedOnDisk() const;

    // The bytes last read could not be used. Returns the file name (without folder) under
    // which the file will be kept; the move happens at the next write.
    QString markDamaged();
    bool isDamaged() const { return m_asideName.has_value(); }

    // Atomic write. A damaged file is moved aside first; when that fails, nothing is written
    // and `error` says why. A failed write itself also returns false with the reason.
    bool write(const QByteArray& bytes, QString* error = nullptr);
    // The same, but only over the file as it was last read or written: when another program
    // changed it meanwhile (up to the moment of the replacement), nothing is written; when it
    // replaced this write right after, that file stays and the write counts as not made.
    enum class Written { yes, failed, changedMeanwhile };
    Written writeUnlessChanged(const QByteArray& bytes, QString* error = nullptr);
    // The file name under which the last write kept a damaged file; empty when it kept none.
    const QString& lastSetAside() const { return m_lastSetAside; }

    // A copy that a sync tool left beside the file when two computers changed it at once (see
    // ConflictCopies): the other computer's side, or this one's that lost.
    struct ConflictCopy {
        QString path;
        QByteArray bytes;
        // Its content is newer than the file's (by modification time; a tie keeps the file).
        bool newerThanFile = false;
        // When it appeared here (its inode's change time, which no tool sets back), in
        // milliseconds since the epoch of the system clock.
        qint64 appearedMs = 0;
    };
    // The copies beside the file, oldest first; one that cannot be read is left out.
    QList<ConflictCopy> conflictCopies() const;
    // Removes a merged copy; failures are ignored (it is merged again, to the same result).
    static void removeCopy(const ConflictCopy& copy);

private:
    bool moveDamagedAside(QString* error);
    Written writeChecked(const QByteArray& bytes, bool overChangedFile, QString* error);

    QString m_path;
    QString m_libraryRoot;
    FileStamp m_stamp;
    std::optional<QString> m_asideName;
    QString m_lastSetAside;
};
