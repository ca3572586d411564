#pragma once
#include "GfxImage.h"
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <memory>

namespace plat {

class GfxResourceTracker;
class GfxTexture;

// One level of a texture, or a surface of the device itself (back buffer,
// depth buffer). A texture level keeps its texture alive.
class GfxSurface : public GfxUnknown
{
public:
    GfxSurface(GfxTexture* texture, uint32_t level);
    GfxSurface(std::shared_ptr<GfxImage> image, uint32_t usage);
    ~GfxSurface() override;

    GfxResult GetDesc(GfxSurfaceDesc* desc) const;
    GfxResult LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags);
    GfxResult UnlockRect();

    GfxImage* Image() { return mImage; }
    GfxTexture* Texture() const { return mTexture; }
    uint32_t Usage() const { return mUsage; }
    uint32_t Pool() const { return mPool; }

protected:
    void OnUnreferenced() override;
    void OnReferencedAgain() override;

private:
    std::shared_ptr<GfxResourceTracker> mTracker;
    GfxTexture* mTexture = nullptr;
    std::shared_ptr<GfxImage> mOwned;
    GfxImage* mImage = nullptr;
    uint32_t mUsage = 0;
    uint32_t mPool = GFXPOOL_DEFAULT;
};

} // namespace plat
