#include "cDeviceResourceRegistry.h"

#include <algorithm>

#include "cDeviceResource.h"

cDeviceResourceRegistry& cDeviceResourceRegistry::Get()
{
    // Deliberately never destroyed: buffers owned by singletons leave it
    // after the function-local statics are gone.
    static cDeviceResourceRegistry* registry = new cDeviceResourceRegistry;
    return *registry;
}

void cDeviceResourceRegistry::Add(cDeviceResource* resource)
{
    if (!resource)
        return;
    cScopedLock lock(mLock);
    if (std::find(mList.begin(), mList.end(), resource) == mList.end())
        mList.push_back(resource);
}

void cDeviceResourceRegistry::Remove(cDeviceResource* resource)
{
    cScopedLock lock(mLock);
    auto it = std::find(mList.begin(), mList.end(), resource);
    if (it != mList.end())
        mList.erase(it);
}

bool cDeviceResourceRegistry::Contains(const cDeviceResource* resource)
{
    cScopedLock lock(mLock);
    return std::find(mList.begin(), mList.end(), resource) != mList.end();
}

size_t cDeviceResourceRegistry::Count()
{
    cScopedLock lock(mLock);
    return mList.size();
}

template <class F>
void cDeviceResourceRegistry::Walk(F call)
{
    cScopedLock lock(mLock);
    // A call may add or remove entries (this thread only: others wait for
    // the lock), so walk a copy and skip what has left meanwhile.
    std::deque<cDeviceResource*> snapshot = mList;
    for (cDeviceResource* resource : snapshot) {
        if (std::find(mList.begin(), mList.end(), resource) != mList.end())
            call(resource);
    }
}

void cDeviceResourceRegistry::CallOnLost()
{
    Walk([](cDeviceResource* r) { r->OnLost(); });
}

void cDeviceResourceRegistry::CallOnReset()
{
    Walk([](cDeviceResource* r) { r->OnReset(); });
}
