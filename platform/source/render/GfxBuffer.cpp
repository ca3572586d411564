/*
 * Holds a vertex or index buffer's bytes and keeps the resource tracker's count for its pool in
 * step: the buffer is added when made or referenced again, and removed when it is no longer
 * referenced. Lock and Unlock only check ranges and count how deeply locks nest.
 */
#include "GfxBuffer.h"
#include "GfxResourceTracker.h"

namespace plat {

GfxBuffer::GfxBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage, uint32_t pool)
    : mUsage(usage), mPool(pool), mTracker(std::move(tracker)), mData(length, 0)
{
    mTracker->Added(mPool);
}

void GfxBuffer::OnUnreferenced()
{
    mTracker->Removed(mPool);
}

void GfxBuffer::OnReferencedAgain()
{
    mTracker->Added(mPool);
}

GfxResult GfxBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (!data)
        return GFXERR_INVALIDCALL;
    *data = nullptr;
    // The range must lie within the buffer; size 0 passes the check for any offset up to the end.
    if (offset > mData.size() || (size != 0 && size > mData.size() - offset))
        return GFXERR_INVALIDCALL;
    ++mLocks;
    *data = mData.data() + offset;
    return GFX_OK;
}

GfxResult GfxBuffer::Unlock()
{
    if (mLocks == 0)
        return GFXERR_INVALIDCALL;
    --mLocks;
    return GFX_OK;
}

} // namespace plat
