#include "platform/FileDates.h"

#include "platform/ExtendedAttribute.h"

#include <QFile>
#include <QHash>

#include <atomic>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace FileDates {

namespace {

qint64 milliseconds(const statx_timestamp& time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// Bumped by every refresh of the time zone: the offsets kept before it are dropped.
std::atomic<quint64> zoneGeneration{0};

int offsetAt(time_t seconds)
{
    tm local{};
    return ::localtime_r(&seconds, &local) ? int(local.tm_gmtoff) : 0;
}

qint64 floorDiv(qint64 value, qint64 by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// The offset from UTC at the instant. An hour whose first and last second have the same offset
// has it throughout (no zone changes its offset twice within an hour); an hour in which it
// changes is asked of the C library second by second.
int localOffset(qint64 ms)
{
    constexpr qint64 hourMs = 3600 * 1000;
    struct Offsets {
        quint64 generation = 0;
        QHash<qint64, int> byHour; // a missing hour: not asked yet; `mixed` one: changes inside
    };
    constexpr int mixed = INT_MIN;
    thread_local Offsets kept;
    const quint64 generation = zoneGeneration.load(std::memory_order_acquire);
    if (kept.generation != generation) {
        kept.byHour.clear();
        kept.generation = generation;
    }
    const qint64 hour = floorDiv(ms, hourMs);
    auto found = kept.byHour.constFind(hour);
    if (found == kept.byHour.constEnd()) {
        const time_t first = time_t(hour * 3600);
        const int atFirst = offsetAt(first);
        found = kept.byHour.insert(hour, offsetAt(first + 3599) == atFirst ? atFirst : mixed);
    }
    return *found != mixed ? *found : offsetAt(time_t(floorDiv(ms, 1000)));
}

// A file time as a local date, to the millisecond; none for zero.
QDateTime localTime(const statx_timestamp& time)
{
    return FileDates::localTime(milliseconds(time));
}

// `times` as read by statx, or none when the file could not be examined.
Dates datesOf(const struct statx* times, const QString& path, bool hasAttributes = true)
{
    Dates dates;
    dates.hasAttributes = hasAttributes;
    if (!times)
        return dates;
    dates.modified = localTime(times->stx_mtime);
    dates.modifiedMs = milliseconds(times->stx_mtime);
    if (hasAttributes) {
        if (const auto stored = ExtendedAttribute::read(path, createdAttribute))
            dates.created = decode(*stored);
    }
    if (!dates.created.isValid() && (times->stx_mask & STATX_BTIME)) {
        // A file written once has both times in the same millisecond: one date serves both.
        const bool sameMs = milliseconds(times->stx_btime) == dates.modifiedMs;
        dates.created = sameMs ? dates.modified : localTime(times->stx_btime);
    }
    if (!dates.created.isValid())
        dates.created = dates.modified;
    return dates;
}

Dates datesAt(int dirFd, const char* name, int flags, const QString& path)
{
    struct statx times {};
    const bool examined = ::statx(dirFd, name, flags, STATX_MTIME | STATX_BTIME, &times) == 0;
    return datesOf(examined ? &times : nullptr, path);
}

} // namespace

QDateTime localTime(qint64 ms)
{
    if (!ms)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, localOffset(ms));
}

void refreshTimeZone()
{
    ::tzset();
    zoneGeneration.fetch_add(1, std::memory_order_acq_rel);
}

QByteArray encode(const QDateTime& date)
{
    return date.toUTC().toString(Qt::ISODateWithMs).toLatin1();
}

QDateTime decode(const QByteArray& text)
{
    const QString trimmed = QString::fromLatin1(text).trimmed();
    const QDateTime date = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    return date.isValid() ? date.toUTC() : QDateTime();
}

QDateTime created(const QString& path)
{
    return datesAt(AT_FDCWD, QFile::encodeName(path).constData(), 0, path).created;
}

QDateTime modified(const QString& path)
{
    return datesAt(AT_FDCWD, QFile::encodeName(path).constData(), 0, path).modified;
}

Dates ofOpenFile(int fd, const QString& path)
{
    struct statx times {};
    const bool examined = ::statx(fd, "", AT_EMPTY_PATH, STATX_MTIME | STATX_BTIME, &times) == 0;
    // Most files carry no attributes at all: one question on the open file then saves asking
    // for each by its path.
    const bool hasAttributes = ::flistxattr(fd, nullptr, 0) != 0;
    return datesOf(examined ? &times : nullptr, path, hasAttributes);
}

bool setCreated(const QString& path, const QDateTime& date)
{
    return date.isValid() && ExtendedAttribute::write(path, createdAttribute, encode(date)) == 0;
}

bool setModified(const QString& path, const QDateTime& date)
{
    if (!date.isValid())
        return false;
    const qint64 ms = date.toMSecsSinceEpoch();
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000L;
    if (times[1].tv_nsec < 0) { // before 1970: keep the nanoseconds positive
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000L;
    }
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace FileDates
