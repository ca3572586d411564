#include "GfxVertexBuffer.h"
#include "GfxResourceTracker.h"

namespace plat {

GfxVertexBuffer::GfxVertexBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage,
    uint32_t fvf, uint32_t pool)
    : mTracker(std::move(tracker)), mUsage(usage), mFvf(fvf), mPool(pool), mData(length, 0)
{
    mTracker->Added(mPool);
}

void GfxVertexBuffer::OnUnreferenced()
{
    mTracker->Removed(mPool);
}

void GfxVertexBuffer::OnReferencedAgain()
{
    mTracker->Added(mPool);
}

GfxResult GfxVertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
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

GfxResult GfxVertexBuffer::Unlock()
{
    if (mLocks == 0)
        return GFXERR_INVALIDCALL;
    --mLocks;
    return GFX_OK;
}

GfxResult GfxVertexBuffer::GetDesc(GfxBufferDesc* desc) const
{
    if (!desc)
        return GFXERR_INVALIDCALL;
    *desc = GfxBufferDesc{GFXFMT_VERTEXDATA, GFXRTYPE_VERTEXBUFFER, mUsage, mPool, uint32_t(mData.size()), mFvf};
    return GFX_OK;
}

} // namespace plat
