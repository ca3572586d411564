/*
 * Reports a vertex buffer's description, combining base buffer data with its FVF code.
 */
#include "GfxVertexBuffer.h"

namespace plat {

GfxResult GfxVertexBuffer::GetDesc(GfxBufferDesc* desc) const
{
    if (!desc)
        return GFXERR_INVALIDCALL;
    *desc = GfxBufferDesc{GFXFMT_VERTEXDATA, GFXRTYPE_VERTEXBUFFER, mUsage, mPool, Size(), mFvf};
    return GFX_OK;
}

} // namespace plat
