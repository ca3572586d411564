#include "GfxIndexBuffer.h"
#include "GfxResourceTracker.h"

namespace plat {

GfxIndexBuffer::GfxIndexBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage,
    uint32_t format, uint32_t pool)
    : mTracker(std::move(tracker)), mUsage(usage), mFormat(format), mPool(pool), mData(length, 0)
{
    mTracker->Added(mPool);
}

void GfxIndexBuffer::OnUnreferenced()
{
    mTracker->Removed(mPool);
}

void GfxIndexBuffer::OnReferencedAgain()
{
    mTracker->Added(mPool);
}

GfxResult GfxIndexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (!data)
        return GFXERR_INVALIDCALL;
    *data = nullptr;
    if (offset > mData.size() || (size != 0 && size > mData.size() - offset))
        return GFXERR_INVALIDCALL;
    ++mLocks;
    *data = mData.data() + offset;
    return GFX_OK;
}

GfxResult GfxIndexBuffer::Unlock()
{
    if (mLocks == 0)
        return GFXERR_INVALIDCALL;
    --mLocks;
    return GFX_OK;
}

GfxResult GfxIndexBuffer::GetDesc(GfxBufferDesc* desc) const
{
    if (!desc)
        return GFXERR_INVALIDCALL;
    *desc = GfxBufferDesc{mFormat, GFXRTYPE_INDEXBUFFER, mUsage, mPool, uint32_t(mData.size()), 0};
    return GFX_OK;
}

} // namespace plat
