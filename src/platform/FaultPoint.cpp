#include "platform/FaultPoint.h"

#include <atomic>

namespace FaultPoint {

namespace {

// Reached from the save writer's thread as well as from the main thread.
std::atomic<Hook> installed{nullptr};

} // namespace

void setHook(Hook hook)
{
    installed.store(hook);
}

void reach()
{
    if (const Hook hook = installed.load())
        hook();
}

} // namespace FaultPoint
