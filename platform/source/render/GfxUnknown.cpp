/*
 * Carries out the two counts declared in GfxUnknown.h. The hooks fire on the 0-to-1 and 1-to-0
 * transitions of the external count, and deletion happens when the total count reaches zero.
 */
#include "GfxUnknown.h"

namespace plat {

uint32_t GfxUnknown::AddRef()
{
    mTotal.fetch_add(1);
    uint32_t before = mRefs.fetch_add(1);
    if (before == 0)
        OnReferencedAgain();
    return before + 1;
}

uint32_t GfxUnknown::Release()
{
    uint32_t left = mRefs.fetch_sub(1) - 1;
    if (left == 0)
        OnUnreferenced();
    // mTotal includes external references, so the object is deleted only after both kinds are
    // gone.
    if (mTotal.fetch_sub(1) == 1)
        delete this;
    return left;
}

void GfxUnknown::AddBind()
{
    mTotal.fetch_add(1);
}

void GfxUnknown::ReleaseBind()
{
    if (mTotal.fetch_sub(1) == 1)
        delete this;
}

} // namespace plat
