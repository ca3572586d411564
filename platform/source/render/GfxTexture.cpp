/*
 * Holds a 2-D texture as a chain of GfxImage levels, one per mip level, that are allocated once in
 * the constructor and never resized. Every level call first checks the level number against that
 * chain and answers GFXERR_INVALIDCALL when it is out of range. Locking is delegated to the
 * level's image; unlocking clears its lock and marks it changed. The texture reports itself to the
 * shared resource tracker under its pool: added at construction, removed when its last external
 * reference goes, added again if it is referenced afresh. GetSurfaceLevel wraps one level in a new
 * GfxSurface.
 */
#include "GfxTexture.h"
#include "GfxPixelFormat.h"
#include "GfxResourceTracker.h"
#include "GfxSurface.h"

namespace plat {

GfxTexture::GfxTexture(std::shared_ptr<GfxResourceTracker> tracker, uint32_t width, uint32_t height, uint32_t levels,
    uint32_t usage, uint32_t format, uint32_t pool)
    : mTracker(std::move(tracker)), mUsage(usage), mFormat(format), mPool(pool)
{
    // Each level halves both sides, stopping at 1. For example, 8x2 with 4 levels gives 8x2, 4x1,
    // 2x1 and 1x1. With levels set to 0 no image is made, and every level call then fails.
    for (uint32_t i = 0; i < levels; ++i) {
        auto image = std::make_unique<GfxImage>();
        image->Allocate(format, width, height);
        mLevels.push_back(std::move(image));
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    // This pairs with Removed in OnUnreferenced and Added in OnReferencedAgain, so the tracker's
    // count for the pool follows whether callers hold the texture.
    mTracker->Added(mPool);
}

void GfxTexture::OnUnreferenced()
{
    mTracker->Removed(mPool);
}

void GfxTexture::OnReferencedAgain()
{
    mTracker->Added(mPool);
}

GfxResult GfxTexture::GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) const
{
    if (level >= mLevels.size() || !desc)
        return GFXERR_INVALIDCALL;
    const GfxImage& image = *mLevels[level];
    *desc = GfxSurfaceDesc{mFormat, GFXRTYPE_SURFACE, mUsage, mPool, 0, 0, image.Width(), image.Height()};
    return GFX_OK;
}

GfxResult GfxTexture::LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags)
{
    if (level >= mLevels.size())
        return GFXERR_INVALIDCALL;
    // Only the level is checked here; the image decides whether the lock is allowed from the
    // texture's usage and pool.
    return mLevels[level]->Lock(mUsage, mPool, locked, rect);
}

GfxResult GfxTexture::UnlockRect(uint32_t level)
{
    // Unlocking a level that is not locked, including a second unlock, is rejected.
    if (level >= mLevels.size() || !mLevels[level]->locked)
        return GFXERR_INVALIDCALL;
    mLevels[level]->locked = false;
    // The change is marked only after the lock flag is cleared, so the finished contents of the
    // level are reported.
    mLevels[level]->MarkChanged();
    return GFX_OK;
}

GfxResult GfxTexture::GetSurfaceLevel(uint32_t level, GfxSurface** surface)
{
    if (level >= mLevels.size() || !surface)
        return GFXERR_INVALIDCALL;
    *surface = new GfxSurface(this, level);
    return GFX_OK;
}

} // namespace plat
