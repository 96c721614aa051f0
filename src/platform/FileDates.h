#pragma once

#include <QDateTime>
#include <QString>

// Creation and modification dates of files. Linux cannot set a file's creation (birth) time,
// and an atomic save (QSaveFile) replaces the file, so the creation date the library gives a
// file is kept in the extended attribute "user.vellora.created" and must be set again after
// every save.
//
// Stored form: ISO 8601 text in UTC with milliseconds, ASCII, e.g. "2024-03-01T09:30:00.250Z".
// Reading also accepts ISO 8601 without milliseconds or with another offset.
namespace FileDates {

inline constexpr char createdAttribute[] = "user.vellora.created";

// The creation date: the attribute when it holds a valid date, else the file system's birth
// time, else the modification time. Invalid only when the file cannot be examined.
QDateTime created(const QString& path);
// The content modification time; invalid when the file cannot be examined.
QDateTime modified(const QString& path);

// Both dates of a file opened as `fd` (`path` names it, for the attribute), by the same rules,
// from one status call: a scan of thousands of files reads them this way.
struct Dates {
    QDateTime created;
    QDateTime modified;
    qint64 modifiedMs = 0; // `modified` in milliseconds since the epoch, without converting it back
    // False when the file has no extended attributes at all (none of ours, no tags either), so
    // a scan need not ask for any by name.
    bool hasAttributes = true;
};
Dates ofOpenFile(int fd, const QString& path);

// A file time in milliseconds since the epoch as a date with the local offset from UTC of that
// instant; invalid for zero. Made without Qt's local-time conversion, which looks the time zone
// up again for every date under one lock for all threads: the offset is asked of the C library
// once an hour of the epoch and kept per thread. The same instant as a local time, shown the same.
QDateTime localTime(qint64 ms);
// Takes a change of the time zone in (TZ, /etc/localtime): dates made after this call use it.
// A scan calls it before it reads a folder's dates.
void refreshTimeZone();

// Records the creation date in the attribute. False when the date is invalid, the file is
// missing or its file system keeps no user attributes.
bool setCreated(const QString& path, const QDateTime& date);
// Sets the content modification time (the access time is left alone). False on failure.
bool setModified(const QString& path, const QDateTime& date);

// The attribute's text for a date, and back (invalid for text that is not a date).
QByteArray encode(const QDateTime& date);
QDateTime decode(const QByteArray& text);

} // namespace FileDates
