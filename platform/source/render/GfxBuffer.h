#pragma once
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <memory>
#include <vector>

namespace plat {

class GfxResourceTracker;

// Memory of a vertex or index buffer: counted against Reset while
// referenced, locked by byte ranges.
class GfxBuffer : public GfxUnknown
{
public:
    GfxBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage, uint32_t pool);

    // size 0 locks from offset to the end.
    GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    GfxResult Unlock();

    const uint8_t* Data() const { return mData.data(); }
    uint32_t Size() const { return uint32_t(mData.size()); }

protected:
    void OnUnreferenced() override;
    void OnReferencedAgain() override;

    uint32_t mUsage, mPool;

private:
    std::shared_ptr<GfxResourceTracker> mTracker;
    int mLocks = 0;
    std::vector<uint8_t> mData;
};

} // namespace plat
