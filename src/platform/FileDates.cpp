#include "platform/FileDates.h"

#include "platform/ExtendedAttribute.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace FileDates {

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
    if (const auto stored = ExtendedAttribute::read(path, createdAttribute)) {
        const QDateTime date = decode(*stored);
        if (date.isValid())
            return date;
    }
    const QFileInfo info(path);
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

QDateTime modified(const QString& path)
{
    return QFileInfo(path).lastModified();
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
