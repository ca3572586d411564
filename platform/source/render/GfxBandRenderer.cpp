#include "GfxBandRenderer.h"
#include "GfxWorkerPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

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

// A vertex's attributes, copied inline for the usual counts (a library
// call for a few floats costs more than the copy).
void CopyAttributes(float* to, const float* from, int n)
{
    switch (n) {
    case 4: std::memcpy(to, from, 4 * sizeof(float)); break;
    case 6: std::memcpy(to, from, 6 * sizeof(float)); break;
    case 8: std::memcpy(to, from, 8 * sizeof(float)); break;
    default: std::memcpy(to, from, size_t(n) * sizeof(float)); break;
    }
}

void Unpack(const float* f, int floats, GfxRasterizer::Vertex& v)
{
    v.x = f[0];
    v.y = f[1];
    v.z = f[2];
    v.q = f[3];
    CopyAttributes(v.attr, f + kPositionFloats, floats - kPositionFloats);
}

// How long a worker out of work looks for the next batch before it leaves:
// about what recording a batch takes, far less than a thread's wake-up.
constexpr auto kLinger = std::chrono::microseconds(50);

} // namespace

GfxBandRenderer::GfxBandRenderer() : mRasters(1)
{
    mRecording = mBatches.emplace_back(std::make_unique<Batch>()).get();
    mDrainTask = [this] { DrainTask(); };
}

GfxBandRenderer::~GfxBandRenderer()
{
    Flush();
    // Workers that found nothing more may still be on their way out.
    std::unique_lock lock(mLock);
    mProgress.wait(lock, [this] { return mActive.load() == 0; });
}

void GfxBandRenderer::SetBands(int bands)
{
    bands = std::clamp(bands, 1, 8);
    if (bands == mBands)
        return;
    Flush();
    {
        std::unique_lock lock(mLock);
        mProgress.wait(lock, [this] { return mActive.load() == 0; });
    }
    mBands = bands;
    // Two bands a worker: a worker the system puts aside holds up less of the frame.
    mJobs = bands > 1 ? 2 * bands : 1;
    if (int(mRasters.size()) < mJobs)
        mRasters.resize(size_t(mJobs));
    for (Band& b : mBand)
        b.drawn.store(mPublished.load());
}

void GfxBandRenderer::Begin(const GfxRasterizer::Setup& setup)
{
    Batch& r = *mRecording;
    if (!mSetupUsed && !r.setups.empty())
        r.setups.back() = setup; // the previous state drew nothing
    else
        r.setups.push_back(setup);
    mSetupUsed = false;
    mFloats = VertexFloats(setup);
}

void GfxBandRenderer::DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b,
    const GfxRasterizer::Vertex& c)
{
    Batch& r = *mRecording;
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
        CopyAttributes(f + kPositionFloats, v->attr, mFloats - kPositionFloats);
        f += mFloats;
    }
    // The first triangles of a frame go out at once: the workers take a
    // while to wake, and the first draws (a background) are often the largest.
    const size_t n = r.Triangles();
    if (mBands > 1 &&
        (n >= kBatchTriangles || (n >= kFirstTriangles && mActive.load(std::memory_order_relaxed) == 0)))
        Publish();
}

bool GfxBandRenderer::AllDrawn(uint64_t published) const
{
    for (int k = 0; k < mJobs; ++k)
        if (mBand[k].drawn.load(std::memory_order_acquire) < published)
            return false;
    return true;
}

void GfxBandRenderer::Recycle()
{
    uint64_t least = mPublished.load(std::memory_order_relaxed);
    for (int k = 0; k < mJobs; ++k)
        least = std::min(least, mBand[k].drawn.load(std::memory_order_acquire));
    for (; mRecycled < least; ++mRecycled)
        mFree.push_back(mRing[mRecycled % kRing]);
}

void GfxBandRenderer::Notify()
{
    {
        std::lock_guard lock(mLock);
    }
    mProgress.notify_all();
}

void GfxBandRenderer::Publish()
{
    const uint64_t s = mPublished.load(std::memory_order_relaxed);
    // The batch's place in the ring must have been drawn by every band.
    while (s >= kRing && !AllDrawn(s - kRing + 1)) {
        if (DrainOnce(0))
            continue;
        std::unique_lock lock(mLock);
        mProgress.wait_for(lock, std::chrono::milliseconds(1), [&] { return AllDrawn(s - kRing + 1); });
    }
    Recycle();
    Batch* done = mRecording;
    mRing[s % kRing] = done;
    if (mFree.empty()) {
        mRecording = mBatches.emplace_back(std::make_unique<Batch>()).get();
    } else {
        mRecording = mFree.back();
        mFree.pop_back();
    }
    Batch& r = *mRecording;
    // Later draws go on with the last state.
    r.setups.assign(1, done->setups.back());
    r.setupOf.clear();
    r.bands.clear();
    r.start.clear();
    r.floats.clear();
    mSetupUsed = false;
    mPublished.store(s + 1, std::memory_order_seq_cst);
    if (mBands <= 1)
        return;
    // Workers for the bands (the recording thread joins them at Flush). A
    // worker leaving makes room here before it looks for work once more.
    const int want = mBands - 1;
    int active = mActive.load(std::memory_order_seq_cst);
    while (active < want && !mActive.compare_exchange_weak(active, want, std::memory_order_seq_cst))
        ;
    if (active < want)
        GfxWorkerPool::Shared().Post(&mDrainTask, want - active, want);
}

bool GfxBandRenderer::DrainOnce(int first)
{
    bool drew = false;
    for (int i = 0; i < mJobs; ++i) {
        const int k = (first + i) % mJobs;
        Band& b = mBand[k];
        if (b.held.load(std::memory_order_relaxed) ||
            b.drawn.load(std::memory_order_relaxed) >= mPublished.load(std::memory_order_acquire))
            continue;
        if (b.held.exchange(true, std::memory_order_acquire))
            continue;
        // In order, up to the last batch published while drawing.
        uint64_t d = b.drawn.load(std::memory_order_relaxed);
        while (d < mPublished.load(std::memory_order_acquire)) {
            Draw(*mRing[d % kRing], k);
            b.drawn.store(++d, std::memory_order_release);
        }
        b.held.store(false, std::memory_order_release);
        drew = true;
        Notify();
    }
    return drew;
}

void GfxBandRenderer::DrainTask()
{
    const int first = int(mNextFirst.fetch_add(1, std::memory_order_relaxed) % unsigned(mJobs));
    auto takeable = [this] {
        const uint64_t published = mPublished.load(std::memory_order_seq_cst);
        for (int k = 0; k < mJobs; ++k)
            if (mBand[k].drawn.load(std::memory_order_acquire) < published &&
                !mBand[k].held.load(std::memory_order_relaxed))
                return true;
        return false;
    };
    for (;;) {
        if (DrainOnce(first))
            continue;
        // The next batch is usually being recorded: wait for it a little.
        bool found = false;
        const auto until = std::chrono::steady_clock::now() + kLinger;
        while (!found && !mClosing.load(std::memory_order_acquire)) {
            // Giving the core up rather than spinning on it: on a busy
            // machine the recording thread may be waiting for one.
            std::this_thread::yield();
            found = takeable();
            if (std::chrono::steady_clock::now() > until)
                break;
        }
        if (found)
            continue;
        // Leaving: once counted out, look again, so that a batch published
        // meanwhile either finds this worker or sees it gone and posts another.
        std::lock_guard lock(mLock);
        mActive.fetch_sub(1, std::memory_order_seq_cst);
        if (takeable()) {
            int active = mActive.load(std::memory_order_seq_cst);
            while (active < mBands - 1 && !mActive.compare_exchange_weak(active, active + 1))
                ;
            if (active < mBands - 1)
                continue;
        }
        // The last this worker touches of the renderer: it may be destroyed
        // as soon as the lock is let go.
        mProgress.notify_all();
        return;
    }
}

void GfxBandRenderer::Flush()
{
    if (mRecording->Triangles() == 0 && AllDrawn(mPublished.load(std::memory_order_acquire)))
        return;
    if (mRecording->Triangles() != 0)
        Publish();
    mClosing.store(true, std::memory_order_release);
    const uint64_t last = mPublished.load(std::memory_order_relaxed);
    int first = 0;
    while (!AllDrawn(last)) {
        if (DrainOnce(first++ % mJobs))
            continue;
        // Every band left is held by a worker: sleep until one is done.
        std::unique_lock lock(mLock);
        mProgress.wait_for(lock, std::chrono::milliseconds(1), [&] {
            if (AllDrawn(last))
                return true;
            for (int k = 0; k < mJobs; ++k)
                if (!mBand[k].held.load() && mBand[k].drawn.load() < last)
                    return true;
            return false;
        });
    }
    mClosing.store(false, std::memory_order_release);
    Recycle();
}

void GfxBandRenderer::Draw(const Batch& b, int band)
{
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
