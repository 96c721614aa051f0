#include "platform/FaultPoint.h"

#include <atomic>

namespace FaultPoint {

namespace {

// Reached from the save writer's thread as well as from the main thread.
std::atomic<Hook> installed{nullptr};
std::atomic<Refusal> refusing{nullptr};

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

void setRefusal(Refusal refusal)
{
    refusing.store(refusal);
}

int refusal(const QString& path)
{
    const Refusal refuse = refusing.load();
    return refuse ? refuse(path) : 0;
}

} // namespace FaultPoint
