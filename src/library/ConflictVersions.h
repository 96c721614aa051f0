#pragma once

#include "lock/LockKey.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One competing text of a sheet file that two machines changed at once. On Linux the other
// texts are the copies a synchronisation tool left beside the file (see ConflictCopies).
struct ConflictVersion {
    QUuid id;                       // fresh each time a list is made
    std::optional<QString> version; // the conflict copy; none for this computer's text
    QString device;
    QDateTime date;
    QString text;
    // A copy in the locked form that could not be opened (no key, or not with this key):
    // its text is unknown, so it can be neither kept nor written as a sheet.
    bool unreadableLock = false;
};

// The author's choice: keep one text (the others become versions), or keep this computer's
// text and make every other text a new sheet.
struct ConflictChoice {
    enum class Kind { Keep, KeepAll };
    Kind kind = Kind::KeepAll;
    ConflictVersion kept;

    static ConflictChoice keep(const ConflictVersion& version) { return {Kind::Keep, version}; }
    static ConflictChoice keepAll() { return {Kind::KeepAll, {}}; }
};

namespace ConflictVersions {

// The name of this computer, "Tento počítač" when the system gives none.
QString thisComputer();

// The competing texts of the file, oldest copy first: each conflict copy read as UTF-8
// (empty when unreadable), a locked copy opened with the key.
QList<ConflictVersion> copies(const QString& filePath, const LockKey* key, const QDateTime& now);

// Moves every conflict copy of the file to the Trash; failures are ignored.
void discardCopies(const QString& filePath);

} // namespace ConflictVersions
