#pragma once
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <memory>
#include <vector>

namespace plat {

class GfxResourceTracker;

// 16- or 32-bit indices made by GfxDevice::CreateIndexBuffer.
class GfxIndexBuffer : public GfxUnknown
{
public:
    GfxIndexBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage, uint32_t format,
        uint32_t pool);

    GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    GfxResult Unlock();
    GfxResult GetDesc(GfxBufferDesc* desc) const;

    const uint8_t* Data() const { return mData.data(); }
    uint32_t Size() const { return uint32_t(mData.size()); }
    uint32_t Format() const { return mFormat; }

protected:
    void OnUnreferenced() override;
    void OnReferencedAgain() override;

private:
    std::shared_ptr<GfxResourceTracker> mTracker;
    uint32_t mUsage, mFormat, mPool;
    int mLocks = 0;
    std::vector<uint8_t> mData;
};

} // namespace plat
