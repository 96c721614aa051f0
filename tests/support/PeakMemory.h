#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

// Peak memory of a piece of work, measured in a child process of its own so that nothing the
// caller holds counts (used by the tests and by bench/).
namespace PeakMemory {

// A "kB" field of /proc/self/status ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
inline long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Runs `work` (returning whether it succeeded) in a child process and returns how far the
// child's resident memory rose above what it started with, in MB; -1 when the work failed or
// the child died (the kernel kills a process that takes all memory).
template <typename Work> double childGrowthMegabytes(Work work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const long before = statusKilobytes("VmRSS:");
        const bool ok = work();
        const long growth = statusKilobytes("VmHWM:") - before;
        const bool sent = ::write(ends[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(ok && sent ? 0 : 1);
    }
    ::close(ends[1]);
    long growth = -1;
    const bool read = ::read(ends[0], &growth, sizeof growth) == sizeof growth;
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(growth) / 1024;
}

} // namespace PeakMemory
