#pragma once

#include <QThread>
#include <ctime>

// Waits until the clock that stamps files (the coarse real-time clock, a tick of a few
// milliseconds) shows a later millisecond than now, so that whatever is written or read next
// is stamped after everything before: for tests that order a reading against the moment a
// file appeared. A wait for the clock, never a fixed sleep.
inline void waitForNextFileClockTick()
{
    const auto now = [] {
        timespec coarse{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &coarse);
        return qint64(coarse.tv_sec) * 1000 + coarse.tv_nsec / 1000000;
    };
    const qint64 start = now();
    while (now() <= start)
        QThread::yieldCurrentThread();
}
