#pragma once
// The device's state and its processed vertex: shared by the device's own
// source files (GfxDevice, GfxDeviceState, GfxDeviceVertex) and nothing else.
#include "GfxDevice.h"

#include <cstring>
#include <map>

namespace plat {

struct GfxDevice::State {
    uint32_t rs[GFX_RENDERSTATE_COUNT];
    uint32_t tss[GFX_STAGE_COUNT][GFX_TSS_COUNT];
    uint32_t samp[GFX_STAGE_COUNT][GFX_SAMP_COUNT];
    GfxMatrix world[GFX_WORLD_MATRIX_COUNT];
    GfxMatrix view, projection;
    GfxMatrix texture[GFX_STAGE_COUNT];
    GfxViewport viewport;
    GfxRect scissor;
    GfxMaterial material;
    std::map<uint32_t, GfxLight> lights;
    std::map<uint32_t, bool> lightEnabled;
    GfxTexture* textures[GFX_STAGE_COUNT] = {};
    GfxVertexBuffer* stream = nullptr;
    uint32_t streamOffset = 0, streamStride = 0;
    GfxIndexBuffer* indices = nullptr;
    GfxVertexDeclaration* declaration = nullptr;
    uint32_t fvf = 0;
    GfxSurface* renderTarget = nullptr;
    GfxSurface* depthStencil = nullptr;

    // Derived for one draw.
    GfxMatrix viewProjection;
    int activeLights = 0;
    GfxLight lit[8];
    int stageCount = 0;
};

struct GfxDevice::Vertex {
    float x, y, z, w;
    float attr[GfxRasterizer::kMaxAttributes];
};
namespace gfxdevice {

inline float ReadFloat(const uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

inline uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace gfxdevice
} // namespace plat
