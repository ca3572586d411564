/*
 * Fills an index buffer's description; a null desc is refused with GFXERR_INVALIDCALL.
 */
#include "GfxIndexBuffer.h"

namespace plat {

GfxResult GfxIndexBuffer::GetDesc(GfxBufferDesc* desc) const
{
    if (!desc)
        return GFXERR_INVALIDCALL;
    *desc = GfxBufferDesc{mFormat, GFXRTYPE_INDEXBUFFER, mUsage, mPool, Size(), 0};
    return GFX_OK;
}

} // namespace plat
