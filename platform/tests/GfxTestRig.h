/*
 * Helpers for the rendering tests: a Rig owns a factory and a software device that draws to a
 * headless presenter, and the free functions build the row-vector matrices the device takes. A
 * test constructs a Rig, checks its result, sets state through SpriteState and NormalBlend or
 * directly on device, uploads pixels with Texture, draws with Quad or its own DrawPrimitiveUP, and
 * reads the current render target back with Target or Pixel.
 */
#pragma once
// A small software device with a headless presenter for the rendering tests.
#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxHeadlessPresenter.h"
#include "GfxImage.h"
#include "GfxPixelFormat.h"
#include "GfxIndexBuffer.h"
#include "GfxSurface.h"
#include "GfxTexture.h"
#include "GfxVertexBuffer.h"
#include "GfxVertexDeclaration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace gfxtest {

using namespace plat;

// Row-vector matrix: the offset sits in the fourth row, so a point (x, y, z, 1) multiplied by it
// moves by (x, y, z).
inline GfxMatrix Translation(float x, float y, float z)
{
    GfxMatrix m = GfxMatrix::Identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// Left-handed orthographic projection onto [l, r] x [b, t], depth [zn, zf] -> [0, 1].
inline GfxMatrix OrthoOffCenter(float l, float r, float b, float t, float zn, float zf)
{
    // Example with l = 0 and r = 16: m00 = 1/8 and m30 = −1, so x 0 maps to −1 and x 16 maps to 1.
    // Depth maps zn to 0 and zf to 1 in the same way.
    GfxMatrix m{};
    m.m[0][0] = 2.0f / (r - l);
    m.m[1][1] = 2.0f / (t - b);
    m.m[2][2] = 1.0f / (zf - zn);
    m.m[3][0] = (l + r) / (l - r);
    m.m[3][1] = (t + b) / (b - t);
    m.m[3][2] = zn / (zn - zf);
    m.m[3][3] = 1.0f;
    return m;
}

inline GfxMatrix PerspectiveFov(float fovY, float aspect, float zn, float zf)
{
    float ys = 1.0f / std::tan(fovY / 2), xs = ys / aspect;
    GfxMatrix m{};
    m.m[0][0] = xs;
    m.m[1][1] = ys;
    m.m[2][2] = zf / (zf - zn);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -zn * zf / (zf - zn);
    return m;
}

// The game's screen camera: pixel coordinates, y down, shifted by half a
// pixel so that a sprite from 0 to w covers pixels 0 to w - 1 and samples
// texel centres (pixel centres lie at integer screen coordinates).
inline GfxMatrix ScreenProjection(float width, float height)
{
    // Passing top 0.5 and bottom height + 0.5 makes m11 = −2 / height, so y grows downward.
    // Coordinate c lands on screen coordinate c − 0.5.
    return OrthoOffCenter(0.5f, width + 0.5f, height + 0.5f, 0.5f, 0.0f, 1.0f);
}

// Each struct's field order and size must match its FVF, because the device reads vertices by FVF
// layout with the stride passed to the draw call.
struct TexVertex { // FVF XYZ | TEX1
    float x, y, z, u, v;
};
struct ColorTexVertex { // FVF XYZ | DIFFUSE | TEX1
    float x, y, z;
    uint32_t color;
    float u, v;
};
struct RhwVertex { // FVF XYZRHW | DIFFUSE | TEX1
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kTexFvf = GFXFVF_XYZ | GFXFVF_TEX1;
constexpr uint32_t kColorTexFvf = GFXFVF_XYZ | GFXFVF_DIFFUSE | GFXFVF_TEX1;
constexpr uint32_t kRhwFvf = GFXFVF_XYZRHW | GFXFVF_DIFFUSE | GFXFVF_TEX1;

class Rig
{
public:
    // Builds a windowed device with an automatic D24S8 depth buffer. The presenter is constructed
    // in the initialiser list before the body passes its address as the device window.
    explicit Rig(uint32_t width = 16, uint32_t height = 16, uint32_t format = GFXFMT_UNKNOWN)
        : presenter(width, height)
    {
        factory = GfxFactory::Create(GFX_SDK_VERSION);
        GfxPresentParameters p{};
        p.backBufferWidth = width;
        p.backBufferHeight = height;
        p.backBufferFormat = format;
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = GFXFMT_D24S8;
        p.swapEffect = GFXSWAPEFFECT_FLIP;
        p.presentationInterval = GFXPRESENT_INTERVAL_IMMEDIATE;
        p.deviceWindow = &presenter;
        // The result is kept rather than checked, so construction never fails a test. If creation
        // fails, device may stay null, which the destructor allows for.
        result = factory->CreateDevice(0, GFXDEVTYPE_HAL, &presenter,
            GFXCREATE_HARDWARE_VERTEXPROCESSING | GFXCREATE_MULTITHREADED, &p, &device);
        // params keeps the requested back-buffer size, which Quad and Pixel read.
        params = p;
    }
    // The device is released in the body, which runs before the members are destroyed, so the
    // presenter outlives the device; the factory is released last.
    ~Rig()
    {
        if (device)
            device->Release();
        factory->Release();
    }

    // Sprite state: no lighting, no culling, no depth.
    void SpriteState(bool linear = false)
    {
        device->SetRenderState(GFXRS_LIGHTING, 0);
        device->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
        device->SetRenderState(GFXRS_ZENABLE, 0);
        device->SetSamplerState(0, GFXSAMP_MINFILTER, linear ? GFXTEXF_LINEAR : GFXTEXF_POINT);
        device->SetSamplerState(0, GFXSAMP_MAGFILTER, linear ? GFXTEXF_LINEAR : GFXTEXF_POINT);
        // Colour and alpha are texture × diffuse, so Quad's default white passes texels unchanged
        // and its colour argument tints them.
        device->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_MODULATE);
        device->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_TEXTURE);
        device->SetTextureStageState(0, GFXTSS_COLORARG2, GFXTA_DIFFUSE);
        device->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_MODULATE);
        device->SetTextureStageState(0, GFXTSS_ALPHAARG1, GFXTA_TEXTURE);
        device->SetTextureStageState(0, GFXTSS_ALPHAARG2, GFXTA_DIFFUSE);
    }

    void NormalBlend()
    {
        device->SetRenderState(GFXRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(GFXRS_SRCBLEND, GFXBLEND_SRCALPHA);
        // The standard over blend: result = src × a + dst × (1 − a).
        device->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_INVSRCALPHA);
    }

    GfxTexture* Texture(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels,
        uint32_t pool = GFXPOOL_MANAGED, uint32_t usage = 0)
    {
        GfxTexture* t = nullptr;
        // Creates one A8R8G8B8 level; the caller owns the returned texture and must Release it.
        EXPECT_EQ(GFX_OK, device->CreateTexture(w, h, 1, usage, GFXFMT_A8R8G8B8, pool, &t, nullptr));
        // The copy is one block, so pixels must hold exactly w × h values in row order.
        // MarkChanged follows the write.
        std::memcpy(t->Level(0)->Bytes(), pixels.data(), pixels.size() * 4);
        t->Level(0)->MarkChanged();
        return t;
    }

    // Two triangles of a quad in screen pixels, through the screen camera.
    void Quad(float x0, float y0, float x1, float y1, uint32_t color = 0xFFFFFFFF, float u0 = 0, float v0 = 0,
        float u1 = 1, float v1 = 1)
    {
        // The projection is reset on every call, replacing any projection the test set before.
        GfxMatrix proj = ScreenProjection(float(params.backBufferWidth), float(params.backBufferHeight));
        device->SetTransform(GFXTS_PROJECTION, &proj);
        ColorTexVertex v[4] = {{x0, y0, 0, color, u0, v0}, {x1, y0, 0, color, u1, v0}, {x1, y1, 0, color, u1, v1},
            {x0, y1, 0, color, u0, v1}};
        // Triangles 0-1-2 and 2-3-0 share the 0–2 diagonal.
        uint16_t idx[6] = {0, 1, 2, 2, 3, 0};
        device->SetFVF(kColorTexFvf);
        EXPECT_EQ(GFX_OK, device->DrawIndexedPrimitiveUP(GFXPT_TRIANGLELIST, 0, 4, 2, idx, GFXFMT_INDEX16, v,
                              sizeof(ColorTexVertex)));
    }

    std::vector<uint32_t> Target()
    {
        GfxSurface* s = nullptr;
        device->GetRenderTarget(0, &s);
        GfxImage* img = s->Image();
        // Rows are copied one at a time using the image's Pitch, so any row padding is dropped and
        // the result is packed width × height.
        std::vector<uint32_t> out(size_t(img->Width()) * img->Height());
        for (uint32_t y = 0; y < img->Height(); ++y)
            std::memcpy(&out[size_t(y) * img->Width()], img->Bytes() + size_t(y) * img->Pitch(), img->Width() * 4);
        // Releases the reference GetRenderTarget added. The pixels come from whichever target is
        // current, not necessarily the back buffer.
        s->Release();
        return out;
    }

    // Reads back the whole target on each call and indexes it with the back-buffer width, so it is
    // right only while the current target has that width.
    uint32_t Pixel(uint32_t x, uint32_t y) { return Target()[size_t(y) * params.backBufferWidth + x]; }

    GfxFactory* factory = nullptr;
    // Passed to the device as its window, so it must stay alive until the device is released.
    GfxHeadlessPresenter presenter;
    GfxDevice* device = nullptr;
    GfxPresentParameters params{};
    GfxResult result = GFX_OK;
};

} // namespace gfxtest
