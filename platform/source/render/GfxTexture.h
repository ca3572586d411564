/*
 * Declares the mip-level texture, whose levels are owned by the texture and are addressed by index
 * from 0 to GetLevelCount() - 1.
 */
#pragma once
#include "GfxImage.h"
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <memory>
#include <vector>

namespace plat {

class GfxResourceTracker;
class GfxSurface;

// A 2-D texture with its mip levels, made by GfxDevice::CreateTexture.
class GfxTexture : public GfxUnknown
{
public:
    GfxTexture(std::shared_ptr<GfxResourceTracker> tracker, uint32_t width, uint32_t height, uint32_t levels,
        uint32_t usage, uint32_t format, uint32_t pool);

    uint32_t GetLevelCount() const { return uint32_t(mLevels.size()); }
    GfxResult GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) const;
    GfxResult LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags);
    GfxResult UnlockRect(uint32_t level);
    GfxResult GetSurfaceLevel(uint32_t level, GfxSurface** surface);

    uint32_t Usage() const { return mUsage; }
    uint32_t Pool() const { return mPool; }
    uint32_t Format() const { return mFormat; }
    const std::shared_ptr<GfxResourceTracker>& Tracker() const { return mTracker; }
    // Gives null when out of range. The image belongs to the texture and lives as long as it does.
    GfxImage* Level(uint32_t level) { return level < mLevels.size() ? mLevels[level].get() : nullptr; }

protected:
    void OnUnreferenced() override;
    void OnReferencedAgain() override;

private:
    // Shared with the device, so the tracker outlives any texture that reports to it.
    std::shared_ptr<GfxResourceTracker> mTracker;
    uint32_t mUsage, mFormat, mPool;
    std::vector<std::unique_ptr<GfxImage>> mLevels;
};

} // namespace plat
