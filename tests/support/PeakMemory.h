#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Peak memory of a piece of work, measured in a child process of its own so that nothing the
// caller holds counts (used by the tests and by bench/).
namespace PeakMemory {

// AddressSanitizer reserves terabytes of address space up front, so no limit of it can be set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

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
// the child died (the kernel kills a process that takes all memory). With `addressSpace`, the
// child may map no more than that many bytes (allocations past it fail, as on a smaller machine;
// not under AddressSanitizer).
template <typename Work> double childGrowthMegabytes(Work work, qint64 addressSpace = 0)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (addressSpace > 0 && !addressSanitizer) {
            const rlimit limit{rlim_t(addressSpace), rlim_t(addressSpace)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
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
