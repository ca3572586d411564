#pragma once
#include "GfxTypes.h"

#include <vector>

namespace plat {

// Where each part of a vertex lies, from a flexible vertex format code or
// from the elements of a declaration (stream 0).
struct GfxVertexLayout {
    static constexpr int kMaxTexSets = 8;

    uint32_t stride = 0; // FVF size; for declarations the end of the last element
    int position = -1;
    bool pretransformed = false; // x, y, z, 1/w in screen space
    int positionComponents = 3;
    int weights = -1;
    int weightCount = 0;
    int indices = -1;
    bool indicesAreColor = false; // D3DCOLOR order: x from byte 2, y byte 1, z byte 0, w byte 3
    int normal = -1;
    int diffuse = -1;
    bool diffuseIsFloat = false;
    int specular = -1;
    bool specularIsFloat = false;
    int texCount = 0;
    int tex[kMaxTexSets] = {};
    int texComponents[kMaxTexSets] = {};

    static GfxVertexLayout FromFvf(uint32_t fvf);
    static GfxVertexLayout FromElements(const std::vector<GfxVertexElement>& elements);
    // Bytes per vertex of an FVF code; 0 when the code is not valid.
    static uint32_t FvfSize(uint32_t fvf);
};

} // namespace plat
