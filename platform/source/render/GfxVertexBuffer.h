#pragma once
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <memory>
#include <vector>

namespace plat {

class GfxResourceTracker;

// Vertex memory made by GfxDevice::CreateVertexBuffer.
class GfxVertexBuffer : public GfxUnknown
{
public:
    GfxVertexBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage, uint32_t fvf,
        uint32_t pool);

    // size 0 locks from offset to the end.
    GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    GfxResult Unlock();
    GfxResult GetDesc(GfxBufferDesc* desc) const;

    const uint8_t* Data() const { return mData.data(); }
    uint32_t Size() const { return uint32_t(mData.size()); }

protected:
    void OnUnreferenced() override;
    void OnReferencedAgain() override;

private:
    std::shared_ptr<GfxResourceTracker> mTracker;
    uint32_t mUsage, mFvf, mPool;
    int mLocks = 0;
    std::vector<uint8_t> mData;
};

} // namespace plat
