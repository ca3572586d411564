/*
 * Saves the thread's CPU affinity, pins the thread to the core it runs on now, and restores the
 * saved set in the destructor, but only when the pin took.
 */
#include "PinnedToOneCore.h"

#include <sched.h>

namespace plat {

struct PinnedToOneCore::Saved {
    cpu_set_t cores;
};

PinnedToOneCore::PinnedToOneCore() : mSaved(std::make_unique<Saved>())
{
    CPU_ZERO(&mSaved->cores);
    if (sched_getaffinity(0, sizeof(cpu_set_t), &mSaved->cores) != 0) {
        // With no saved set, mCore stays -1 and the destructor does nothing.
        mSaved.reset();
        return;
    }
    const int core = sched_getcpu();
    // The range check keeps CPU_SET within the set.
    if (core < 0 || core >= CPU_SETSIZE)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    if (sched_setaffinity(0, sizeof(cpu_set_t), &one) == 0)
        mCore = core;
}

PinnedToOneCore::~PinnedToOneCore()
{
    if (mSaved && mCore >= 0)
        sched_setaffinity(0, sizeof(cpu_set_t), &mSaved->cores);
}

} // namespace plat
