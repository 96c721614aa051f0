#pragma once

#include <QString>

// An advisory lock (flock) on a lock file, held for the life of the object. Programs that
// read, change and write one shared file take it around that whole step, so that two of them
// (the same library open under two logins, or on two computers of a synced folder that both
// see the file) cannot lose each other's changes between the check and the write. A lock that
// cannot be had (the file cannot be made) leaves the object unlocked; the caller goes on
// without it, as before locks existed.
class FileLock {
public:
    // Creates the lock file when missing and waits for the lock.
    explicit FileLock(const QString& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
