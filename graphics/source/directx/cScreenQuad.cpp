/*
 * Builds the shared quad index list and the screen-sized quad, then draws that quad as a tinted
 * full-screen fill. Setup must run before DrawScreenQuad: it stores the rectangle, fills the index
 * buffer and writes the four vertices. DrawScreenQuad then binds those vertices with the index
 * list and draws them with depth testing switched off.
 */
#include "cScreenQuad.h"

#include "GfxDevice.h"
#include "GraphicsState.h"
#include "cDirectGraphics.h"

void cScreenQuad::Setup(const Rect& screen, float x, float y)
{
    mScreen = screen;
    mQuadIndices.SetCount(kIndexCount);
    if (uint16_t* p = mQuadIndices.Lock(0, 0)) {
        for (uint32_t q = 0; q < kQuadCount; ++q) {
            // Past 16384 quads the 16-bit values repeat; draws of more
            // quads step their base vertex instead (cDirectGraphics).
            uint32_t v = q * 4;
            uint16_t* i = p + q * 6;
            // Each quad is two triangles over its four corners, (v, v+1, v+2) and (v+2, v+3, v);
            // for example, quad 2 gives 8, 9, 10, 10, 11, 8.
            i[0] = uint16_t(v & 0xFFFF);
            i[1] = uint16_t((v + 1) & 0xFFFF);
            i[2] = uint16_t((v + 2) & 0xFFFF);
            i[3] = uint16_t((v + 2) & 0xFFFF);
            i[4] = uint16_t((v + 3) & 0xFFFF);
            i[5] = uint16_t(v & 0xFFFF);
        }
        mQuadIndices.Unlock();
    }
    SetFormat(plat::GFXFVF_XYZ | plat::GFXFVF_TEX1, nullptr, 0);
    SetVertices(screen, x, y);
}

void cScreenQuad::SetVertices(const Rect& screen, float x, float y)
{
    float w = float(screen.right - screen.left);
    float h = float(screen.bottom - screen.top);
    // Each row holds x, y, z and one texture pair. u runs from 0 at x to 1 at x + w, and v runs
    // from 1 at y to 0 at y + h.
    const float vertices[4][5] = {
        {x, y, 0.0f, 0.0f, 1.0f},
        {x, y + h, 0.0f, 0.0f, 0.0f},
        {x + w, y + h, 0.0f, 1.0f, 0.0f},
        {x + w, y, 0.0f, 1.0f, 1.0f},
    };
    Write(0, vertices, 4);
}

void cScreenQuad::SetQuadIndices()
{
    if (plat::GfxDevice* device = GetGraphicsDevice())
        device->SetIndices(mQuadIndices.GetBuffer());
}

void cScreenQuad::DrawScreenQuad(const cColor& color)
{
    cDirectGraphics* graphics = mOwner;
    if (!graphics || !GetGraphicsDevice())
        return;
    // The depth-test setting is saved here and restored after the draw, so the fill leaves the
    // caller's setting unchanged.
    bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    Bind();
    SetQuadIndices();
    graphics->DrawIndexedTinted(0, 4, 2, color);
    graphics->SetDepthTest(depth);
}
