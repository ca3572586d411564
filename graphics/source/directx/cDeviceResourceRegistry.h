#pragma once
#include <cstddef>
#include <deque>

#include "cScopedLock.h"

class cDeviceResource;

// The process-wide list of device resources that a device reset must
// release and make again, in the order they joined, behind one lock. It is
// never destroyed, so resources that outlive the statics at exit can still
// leave it.
class cDeviceResourceRegistry
{
public:
    static cDeviceResourceRegistry& Get();

    cCriticalSection& Lock() { return mLock; }

    // Appends the resource unless it is listed already.
    void Add(cDeviceResource* resource);
    // Erases the resource; nothing when it is not listed.
    void Remove(cDeviceResource* resource);
    bool Contains(const cDeviceResource* resource);
    size_t Count();

    // Calls OnLost (OnReset) on every listed resource in list order, under
    // the lock. Resources that a call removes are skipped; resources that a
    // call adds are not visited.
    void CallOnLost();
    void CallOnReset();

private:
    cDeviceResourceRegistry() = default;
    template <class F>
    void Walk(F call);

    cCriticalSection mLock;
    std::deque<cDeviceResource*> mList;
};
