/*
 * Counts uses of a resource under the manager's lock, loading it on the first use and unloading it
 * on the last. An orphaned resource deletes itself once it is unused.
 */
#include "cResource.h"

#include "cResourceManager.h"

void cResource::CopyTo(cStream& target)
{
    if (!mEntry)
        return;
    cMemoryStream data;
    // The data goes through memory, so nothing is written when the entry yields no bytes.
    if (mEntry->ReadAll(data))
        target.CopyFrom(data, cStream::kAll);
}

cResource::~cResource()
{
    delete mEntry;
}

int32_t cResource::AddRef()
{
    cScopedLock lock(cResourceManager::Instance()->GetLock());
    if (mRefCount == 0)
        Load(); // a failure still counts; see cResourceManager
    return ++mRefCount;
}

int32_t cResource::Release()
{
    cResourceManager* manager = cResourceManager::Instance();
    cScopedLock lock(manager->GetLock());
    if (mRefCount <= 0)
        return mRefCount;
    if (--mRefCount > 0)
        return mRefCount;
    const int32_t result = Unload() ? 1 : 0;
    if (mOrphan) {
        // The resource is taken out of the orphan set before it is freed, so the manager's
        // destructor never frees it a second time.
        manager->ForgetOrphan(this);
        delete this;
    }
    return result;
}

void ReleaseResource(cResource* resource)
{
    if (resource && cResourceManager::IsAlive())
        resource->Release();
}

void AcquireResource(cResource* resource)
{
    if (resource && cResourceManager::IsAlive())
        resource->AddRef();
}
