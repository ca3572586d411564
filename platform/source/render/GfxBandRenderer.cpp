#include "GfxBandRenderer.h"
#include "GfxWorkerPool.h"

#include <algorithm>

namespace plat {

GfxBandRenderer::GfxBandRenderer() : mRasters(1)
{
}

void GfxBandRenderer::SetBands(int bands)
{
    bands = std::clamp(bands, 1, 8);
    if (bands == mBands)
        return;
    Flush();
    mBands = bands;
    if (int(mRasters.size()) < bands)
        mRasters.resize(size_t(bands));
}

void GfxBandRenderer::Begin(const GfxRasterizer::Setup& setup)
{
    if (!mSetupUsed && !mSetups.empty())
        mSetups.back() = setup; // the previous state drew nothing
    else
        mSetups.push_back(setup);
    mSetupUsed = false;
}

void GfxBandRenderer::DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b,
    const GfxRasterizer::Vertex& c)
{
    if (mSetups.empty())
        return;
    mSetupUsed = true;
    mTriangles.push_back({uint32_t(mSetups.size() - 1), {a, b, c}});
}

void GfxBandRenderer::Flush()
{
    if (mTriangles.empty())
        return;
    GfxWorkerPool::Shared().Run(mBands, [this](int band) {
        GfxRasterizer& r = mRasters[size_t(band)];
        uint32_t current = UINT32_MAX;
        const size_t count = mTriangles.size();
        for (size_t i = 0; i < count;) {
            const Recorded& t = mTriangles[i];
            if (t.setup != current) {
                current = t.setup;
                GfxRasterizer::Setup s = mSetups[current];
                s.bandCount = mBands;
                s.bandIndex = band;
                r.Begin(s);
            }
            // Sprites come as two triangles of a rectangle.
            if (i + 1 < count && mTriangles[i + 1].setup == current && r.DrawQuad(t.v, mTriangles[i + 1].v)) {
                i += 2;
                continue;
            }
            r.DrawTriangle(t.v[0], t.v[1], t.v[2]);
            ++i;
        }
    });
    mTriangles.clear();
    // Later draws go on with the last state.
    GfxRasterizer::Setup last = mSetups.back();
    mSetups.assign(1, last);
    mSetupUsed = false;
}

uint64_t GfxBandRenderer::FastPixels() const
{
    uint64_t n = 0;
    for (const GfxRasterizer& r : mRasters)
        n += r.fastPixels;
    return n;
}

uint64_t GfxBandRenderer::GenericPixels() const
{
    uint64_t n = 0;
    for (const GfxRasterizer& r : mRasters)
        n += r.genericPixels;
    return n;
}

} // namespace plat
