#include "shell/SprintTimer.h"

#include <algorithm>
#include <cmath>

namespace SprintTimer {

qint64 words(qint64 sessionWords, qint64 startWords)
{
    return std::max<qint64>(sessionWords - startWords, 0);
}

qint64 minutes(qint64 elapsedMs)
{
    // std::round takes halves away from zero: 150 s is 3 minutes.
    return std::max<qint64>(qint64(std::round(double(elapsedMs) / 60000.0)), 1);
}

bool isRecorded(qint64 sessionWords, qint64 startWords, bool completed)
{
    return completed || sessionWords - startWords >= 1;
}

} // namespace SprintTimer
