#include "GfxBandRenderer.h"
#include "GfxWorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

constexpr int kPositionFloats = 4; // x, y, z, q

int VertexFloats(const GfxRasterizer::Setup& s)
{
    return kPositionFloats + GfxRasterizer::kStageUV + 2 * s.stageCount;
}

// The bands whose rows a triangle may touch (a few rows more than it
// covers, so that rounding never leaves one out).
uint16_t BandsOf(int bands, float y0, float y1, float y2)
{
    const float lo = std::min({y0, y1, y2}), hi = std::max({y0, y1, y2});
    if (bands <= 1 || !(lo > -1.0e6f && hi < 1.0e6f))
        return 0xFFFF;
    const int first = std::max(0, int(std::floor(lo)) - 2) / GfxRasterizer::kBandRows;
    const int last = std::max(0, int(std::ceil(hi)) + 2) / GfxRasterizer::kBandRows;
    if (last - first + 1 >= bands)
        return 0xFFFF;
    uint16_t mask = 0;
    for (int unit = first; unit <= last; ++unit)
        mask = uint16_t(mask | (1u << (unit % bands)));
    return mask;
}

void Unpack(const float* f, int floats, GfxRasterizer::Vertex& v)
{
    v.x = f[0];
    v.y = f[1];
    v.z = f[2];
    v.q = f[3];
    std::memcpy(v.attr, f + kPositionFloats, sizeof(float) * size_t(floats - kPositionFloats));
}

} // namespace

GfxBandRenderer::GfxBandRenderer() : mRasters(1)
{
    mJob = [this](int band) { Draw(band); };
}

GfxBandRenderer::~GfxBandRenderer()
{
    if (mTicket)
        GfxWorkerPool::Shared().Wait(mTicket);
}

void GfxBandRenderer::SetBands(int bands)
{
    bands = std::clamp(bands, 1, 8);
    if (bands == mBands)
        return;
    Flush();
    mBands = bands;
    // Two bands a worker: a worker the system puts aside holds up less of the frame.
    mJobs = bands > 1 ? 2 * bands : 1;
    if (int(mRasters.size()) < mJobs)
        mRasters.resize(size_t(mJobs));
}

void GfxBandRenderer::Begin(const GfxRasterizer::Setup& setup)
{
    if (!mSetupUsed && !mRecording.setups.empty())
        mRecording.setups.back() = setup; // the previous state drew nothing
    else
        mRecording.setups.push_back(setup);
    mSetupUsed = false;
    mFloats = VertexFloats(setup);
}

void GfxBandRenderer::DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b,
    const GfxRasterizer::Vertex& c)
{
    Batch& r = mRecording;
    if (r.setups.empty())
        return;
    mSetupUsed = true;
    r.setupOf.push_back(uint32_t(r.setups.size() - 1));
    r.bands.push_back(BandsOf(mJobs, a.y, b.y, c.y));
    r.start.push_back(uint32_t(r.floats.size()));
    const size_t at = r.floats.size();
    r.floats.resize(at + 3 * size_t(mFloats));
    float* f = r.floats.data() + at;
    for (const GfxRasterizer::Vertex* v : {&a, &b, &c}) {
        f[0] = v->x;
        f[1] = v->y;
        f[2] = v->z;
        f[3] = v->q;
        std::memcpy(f + kPositionFloats, v->attr, sizeof(float) * size_t(mFloats - kPositionFloats));
        f += mFloats;
    }
    if (mBands > 1 && r.Triangles() >= kBatchTriangles &&
        (mTicket == 0 || GfxWorkerPool::Shared().Finished(mTicket)))
        Kick();
}

void GfxBandRenderer::StartRecording()
{
    // Later draws go on with the last state.
    GfxRasterizer::Setup last = mDrawing.setups.back();
    mRecording.setups.assign(1, last);
    mRecording.setupOf.clear();
    mRecording.bands.clear();
    mRecording.start.clear();
    mRecording.floats.clear();
    mSetupUsed = false;
}

void GfxBandRenderer::Kick()
{
    GfxWorkerPool& pool = GfxWorkerPool::Shared();
    if (mTicket)
        pool.Wait(mTicket);
    std::swap(mRecording, mDrawing);
    StartRecording();
    // One core fewer while this thread records the rest; Flush brings it back.
    mTicket = pool.Start(mJobs, mBands - 1, &mJob);
}

void GfxBandRenderer::Flush()
{
    if (mTicket) {
        GfxWorkerPool::Shared().Wait(mTicket);
        mTicket = 0;
    }
    if (mRecording.setupOf.empty())
        return;
    std::swap(mRecording, mDrawing);
    StartRecording();
    GfxWorkerPool::Shared().Run(mJobs, mBands, mJob);
}

void GfxBandRenderer::Draw(int band)
{
    const Batch& b = mDrawing;
    GfxRasterizer& r = mRasters[size_t(band)];
    uint32_t current = UINT32_MAX;
    int floats = 0;
    const size_t count = b.Triangles();
    GfxRasterizer::Vertex v[6];
    const uint16_t mine = uint16_t(1u << band);
    for (size_t i = 0; i < count;) {
        if (!(b.bands[i] & mine)) {
            ++i;
            continue;
        }
        if (b.setupOf[i] != current) {
            current = b.setupOf[i];
            GfxRasterizer::Setup s = b.setups[current];
            s.bandCount = mJobs;
            s.bandIndex = band;
            r.Begin(s);
            floats = VertexFloats(s);
        }
        const float* f = b.floats.data() + b.start[i];
        for (int k = 0; k < 3; ++k)
            Unpack(f + k * floats, floats, v[k]);
        // Sprites come as two triangles of a rectangle (sides along the axes:
        // no more than two xs and two ys).
        auto twoValues = [](float p, float q, float s) { return p == q || p == s || q == s; };
        if (i + 1 < count && b.setupOf[i + 1] == current && (b.bands[i + 1] & mine) &&
            twoValues(v[0].x, v[1].x, v[2].x) && twoValues(v[0].y, v[1].y, v[2].y)) {
            const float* g = b.floats.data() + b.start[i + 1];
            for (int k = 0; k < 3; ++k)
                Unpack(g + k * floats, floats, v[3 + k]);
            if (r.DrawQuad(v, v + 3)) {
                i += 2;
                continue;
            }
        }
        r.DrawTriangle(v[0], v[1], v[2]);
        ++i;
    }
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
