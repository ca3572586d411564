#include "cResource.h"

#include "cResourceManager.h"

void cResource::CopyTo(cStream& target)
{
    if (!mEntry)
        return;
    cMemoryStream data;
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
    cScopedLock lock(cResourceManager::Instance()->GetLock());
    if (mRefCount <= 0)
        return mRefCount;
    if (--mRefCount == 0)
        return Unload() ? 1 : 0;
    return mRefCount;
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
