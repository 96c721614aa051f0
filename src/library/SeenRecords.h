#pragma once

#include <QtGlobal>
#include <ctime>
#include <optional>

// The last two records of a library data file that this program read as another writer (or
// the library's opening) left them, each with the time of the reading on the clock the file
// system stamps files with (an absent file reads as the empty record: nothing was there). A conflict copy
// and the file beside it both grew from what the two computers last shared, which this program
// read before the copy appeared: that record tells a removal from an addition when the two are
// merged (see RecordMerge). A record read after the copy appeared, or equal to one of the two
// sides, says nothing of before, and none is offered.
template <typename Record> class SeenRecords {
public:
    void note(const Record& record)
    {
        m_before = std::move(m_last);
        // The file system's coarse clock: a copy made after the reading cannot carry an earlier
        // time, however soon it follows.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        m_last = Seen{record, qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000};
    }

    void clear()
    {
        m_last.reset();
        m_before.reset();
    }

    // The record both sides grew from, or null when none is known.
    const Record* baseOf(qint64 copyAppearedMs, const Record& copy, const Record& current) const
    {
        for (const std::optional<Seen>* seen : {&m_last, &m_before}) {
            if (*seen && (*seen)->atMs <= copyAppearedMs && (*seen)->record != copy &&
                (*seen)->record != current)
                return &(*seen)->record;
        }
        return nullptr;
    }

private:
    struct Seen {
        Record record;
        qint64 atMs = 0;
    };
    std::optional<Seen> m_last;
    std::optional<Seen> m_before;
};
