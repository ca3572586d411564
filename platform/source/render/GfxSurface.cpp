#include "GfxSurface.h"
#include "GfxResourceTracker.h"
#include "GfxTexture.h"

namespace plat {

GfxSurface::GfxSurface(GfxTexture* texture, uint32_t level)
    : mTexture(texture), mImage(texture->Level(level)), mUsage(texture->Usage()), mPool(texture->Pool())
{
    // The texture stays while its surface does; a surface of a video-memory
    // texture counts as that kind of resource itself.
    mTexture->AddBind();
    mTracker = texture->Tracker();
    mTracker->Added(mPool);
}

GfxSurface::GfxSurface(std::shared_ptr<GfxImage> image, uint32_t usage)
    : mOwned(std::move(image)), mImage(mOwned.get()), mUsage(usage)
{
}

GfxSurface::~GfxSurface()
{
    if (mTexture)
        mTexture->ReleaseBind();
}

void GfxSurface::OnUnreferenced()
{
    if (mTracker)
        mTracker->Removed(mPool);
}

void GfxSurface::OnReferencedAgain()
{
    if (mTracker)
        mTracker->Added(mPool);
}

GfxResult GfxSurface::GetDesc(GfxSurfaceDesc* desc) const
{
    if (!desc)
        return GFXERR_INVALIDCALL;
    *desc = GfxSurfaceDesc{mImage->Format(), GFXRTYPE_SURFACE, mUsage, mPool, 0, 0, mImage->Width(), mImage->Height()};
    return GFX_OK;
}

GfxResult GfxSurface::LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags)
{
    if (mImage->IsDepth())
        return GFXERR_INVALIDCALL;
    // Surfaces of the device itself may be read back (screenshots, tests).
    uint32_t usage = mTexture ? mUsage : mUsage | GFXUSAGE_DYNAMIC;
    return mImage->Lock(usage, mPool, locked, rect);
}

GfxResult GfxSurface::UnlockRect()
{
    if (!mImage->locked)
        return GFXERR_INVALIDCALL;
    mImage->locked = false;
    mImage->MarkChanged();
    return GFX_OK;
}

} // namespace plat
