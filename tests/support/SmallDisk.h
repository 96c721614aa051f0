#pragma once

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A tmpfs of its own on a folder, for the tests that fill a disk or move a library onto
// another file system. Mounting needs root, which CI and the developers' machines have;
// elsewhere the test is skipped with the reason `mount` gives.
class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { unmount(); }

    // Empty once mounted; else why not.
    std::string mount(const QString& folder, const char* size)
    {
        if (::geteuid() != 0)
            return "mounting a tmpfs needs root";
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
            return std::string("tmpfs could not be mounted: ") + std::strerror(errno);
        m_folder = folder;
        return {};
    }
    // Makes room (or takes it away) without touching the files.
    bool resize(const char* size) const
    {
        const QByteArray options = QByteArray("size=") + size;
        return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_REMOUNT,
                       options.constData()) == 0;
    }
    // Makes the disk read-only, as a stick with its lock switched or a mount gone bad: even
    // root, as the tests run, cannot write then. And writable again.
    bool setReadOnly(bool readOnly) const
    {
        return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs",
                       MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }
    // Writes `file` until the file system takes no more; false when it cannot be opened.
    static bool fill(const QString& file)
    {
        QFile filler(file);
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last page may still take a few bytes.
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }
    void unmount()
    {
        if (!m_folder.isEmpty())
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        m_folder.clear();
    }

private:
    QString m_folder;
};
