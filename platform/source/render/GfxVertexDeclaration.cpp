/*
 * Copies out a declaration's elements and gives each declaration type its size in bytes.
 */
#include "GfxVertexDeclaration.h"

namespace plat {

GfxResult GfxVertexDeclaration::GetDeclaration(GfxVertexElement* elements, uint32_t* count) const
{
    if (!count)
        return GFXERR_INVALIDCALL;
    if (elements) {
        for (size_t i = 0; i < mElements.size(); ++i)
            elements[i] = mElements[i];
        // The caller's array must hold Elements().size() + 1 entries; calling first with null
        // elements gets that count.
        elements[mElements.size()] = GFXDECL_END;
    }
    *count = uint32_t(mElements.size() + 1);
    return GFX_OK;
}

// Sizes in bytes. Unknown types give 0, so they add nothing to the stride that
// GfxVertexLayout::FromElements computes.
uint32_t GfxVertexDeclaration::TypeSize(uint8_t type)
{
    switch (type) {
    case GFXDECLTYPE_FLOAT1: return 4;
    case GFXDECLTYPE_FLOAT2: return 8;
    case GFXDECLTYPE_FLOAT3: return 12;
    case GFXDECLTYPE_FLOAT4: return 16;
    case GFXDECLTYPE_D3DCOLOR:
    case GFXDECLTYPE_UBYTE4:
    case GFXDECLTYPE_SHORT2:
    case GFXDECLTYPE_UBYTE4N: return 4;
    case GFXDECLTYPE_SHORT4: return 8;
    default: return 0;
    }
}

} // namespace plat
