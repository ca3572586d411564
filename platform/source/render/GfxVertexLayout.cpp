/*
 * Finds where position, blend weights and indices, normal, colours and texture sets lie within one
 * vertex, either by walking an FVF code's parts in their fixed order or by reading the offsets of
 * declaration elements. Offsets are in bytes, and -1 marks a part that is absent.
 */
#include "GfxVertexLayout.h"
#include "GfxVertexDeclaration.h"

#include <algorithm>

namespace plat {

GfxVertexLayout GfxVertexLayout::FromFvf(uint32_t fvf)
{
    GfxVertexLayout l;
    uint32_t offset = 0;
    // For example, XYZ | NORMAL | DIFFUSE | TEX1 gives position 0, normal 12, diffuse 24, texture
    // set 0 at 28 with 2 components, and a stride of 36.
    uint32_t pos = fvf & GFXFVF_POSITION_MASK;
    int betas = 0;
    switch (pos) {
    case GFXFVF_XYZ: offset = 12; break;
    case GFXFVF_XYZRHW:
        offset = 16;
        l.pretransformed = true;
        l.positionComponents = 4;
        break;
    case GFXFVF_XYZW:
        offset = 16;
        l.positionComponents = 4;
        break;
    case GFXFVF_XYZB1: betas = 1; break;
    case GFXFVF_XYZB2: betas = 2; break;
    case GFXFVF_XYZB3: betas = 3; break;
    case GFXFVF_XYZB4: betas = 4; break;
    case GFXFVF_XYZB5: betas = 5; break;
    default: break;
    }
    if (pos != 0)
        l.position = 0;
    // For example, XYZB3 | LASTBETA_UBYTE4 gives weights at 12 with a count of 2, indices at 20
    // and the next offset at 24.
    if (betas > 0) {
        offset = 12;
        l.weights = 12;
        l.weightCount = betas;
        if (fvf & (GFXFVF_LASTBETA_UBYTE4 | GFXFVF_LASTBETA_D3DCOLOR)) {
            l.weightCount = betas - 1;
            l.indices = 12 + 4 * (betas - 1);
            l.indicesAreColor = (fvf & GFXFVF_LASTBETA_D3DCOLOR) != 0;
        }
        // With XYZB1 and a last-beta flag, the single beta holds the indices and no weights
        // remain.
        if (l.weightCount == 0)
            l.weights = -1;
        offset += 4 * betas;
    }
    if (fvf & GFXFVF_NORMAL) {
        l.normal = int(offset);
        offset += 12;
    }
    // The point size takes four bytes, but the layout records no offset for it.
    if (fvf & GFXFVF_PSIZE)
        offset += 4;
    if (fvf & GFXFVF_DIFFUSE) {
        l.diffuse = int(offset);
        offset += 4;
    }
    if (fvf & GFXFVF_SPECULAR) {
        l.specular = int(offset);
        offset += 4;
    }
    // The count field can hold up to 15, but only kMaxTexSets sets are laid out.
    l.texCount = std::min<int>((fvf & GFXFVF_TEXCOUNT_MASK) >> GFXFVF_TEXCOUNT_SHIFT, kMaxTexSets);
    for (int i = 0; i < l.texCount; ++i) {
        uint32_t format = (fvf >> (16 + 2 * i)) & 3;
        int components = format == GFXFVF_TEXTUREFORMAT1 ? 1 : format == GFXFVF_TEXTUREFORMAT3 ? 3
            : format == GFXFVF_TEXTUREFORMAT4                                               ? 4
                                                                                            : 2;
        l.tex[i] = int(offset);
        l.texComponents[i] = components;
        offset += 4 * components;
    }
    l.stride = offset;
    return l;
}

uint32_t GfxVertexLayout::FvfSize(uint32_t fvf)
{
    return FromFvf(fvf).stride;
}

GfxVertexLayout GfxVertexLayout::FromElements(const std::vector<GfxVertexElement>& elements)
{
    GfxVertexLayout l;
    uint32_t end = 0;
    for (const GfxVertexElement& e : elements) {
        // Only stream 0 is laid out; elements on other streams add neither offsets nor stride.
        if (e.stream != 0)
            continue;
        uint32_t size = GfxVertexDeclaration::TypeSize(e.type);
        // The stride is the furthest end of any element, so the order of elements and any gaps do
        // not matter.
        end = std::max<uint32_t>(end, e.offset + size);
        int components = e.type <= GFXDECLTYPE_FLOAT4 ? e.type + 1 : 4;
        switch (e.usage) {
        case GFXDECLUSAGE_POSITION:
        case GFXDECLUSAGE_POSITIONT:
            // Only the first position is used; a later index-0 position overwrites an earlier one.
            if (e.usageIndex == 0) {
                l.position = e.offset;
                l.positionComponents = components;
                l.pretransformed = e.usage == GFXDECLUSAGE_POSITIONT;
            }
            break;
        case GFXDECLUSAGE_BLENDWEIGHT:
            if (e.type <= GFXDECLTYPE_FLOAT4) {
                l.weights = e.offset;
                l.weightCount = components;
            }
            break;
        case GFXDECLUSAGE_BLENDINDICES:
            l.indices = e.offset;
            l.indicesAreColor = e.type == GFXDECLTYPE_D3DCOLOR;
            break;
        case GFXDECLUSAGE_NORMAL:
            if (e.type == GFXDECLTYPE_FLOAT3 || e.type == GFXDECLTYPE_FLOAT4)
                l.normal = e.offset;
            break;
        case GFXDECLUSAGE_COLOR:
            if (e.usageIndex == 0) {
                l.diffuse = e.offset;
                l.diffuseIsFloat = e.type == GFXDECLTYPE_FLOAT4;
            } else if (e.usageIndex == 1) {
                l.specular = e.offset;
                l.specularIsFloat = e.type == GFXDECLTYPE_FLOAT4;
            }
            break;
        case GFXDECLUSAGE_TEXCOORD:
            if (e.usageIndex < kMaxTexSets && e.type <= GFXDECLTYPE_FLOAT4) {
                l.tex[e.usageIndex] = e.offset;
                l.texComponents[e.usageIndex] = components;
                // texCount is the highest set index plus one. A set skipped in between keeps
                // offset 0 and 0 components.
                l.texCount = std::max<int>(l.texCount, e.usageIndex + 1);
            }
            break;
        default: break;
        }
    }
    l.stride = end;
    return l;
}

} // namespace plat
