#include "GfxBandRenderer.h"
#include "GfxWorkerPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <cmath>
#include <cstring>
#include <ctime>
#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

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

// Triangles of a batch a band asks for ahead of the one it draws.
constexpr size_t kPrefetchTriangles = 6;

// What setting up a triangle costs a band, in pixels drawn.
constexpr float kSetUpCost = 48.0f;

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

#if defined(__x86_64__) && defined(__GNUC__)
bool HasPrefetchW()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return __get_cpuid(0x80000001u, &a, &b, &c, &d) && (c & (1u << 8)) != 0;
    }();
    return has;
}
#endif

// Readies the lines a triangle's record will fill, well ahead of it: the
// workers read the last frame's batches, so each line's first write waits
// for their copies to be dropped, and asked early that wait overlaps the
// recording instead of stalling it.
void PrepareWrite(const float* from, size_t floats)
{
#if defined(__x86_64__) && defined(__GNUC__)
    constexpr size_t kAheadBytes = 512;
    if (!HasPrefetchW())
        return;
    const char* p = reinterpret_cast<const char*>(from) + kAheadBytes;
    for (size_t k = 0; k < floats * sizeof(float); k += 64)
        asm volatile("prefetchw %0" ::"m"(*(p + k)));
#else
    (void)from;
    (void)floats;
#endif
}

void Unpack(const float* f, int floats, GfxRasterizer::Vertex& v)
{
    v.x = f[0];
    v.y = f[1];
    v.z = f[2];
    v.q = f[3];
    CopyAttributes(v.attr, f + kPositionFloats, floats - kPositionFloats);
}

// The calling thread's processor time: what drawing cost, not how long
// the system kept the thread waiting.
uint64_t ThreadNanos()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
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

void GfxBandRenderer::SetBands(int bands, bool byWork)
{
    bands = std::clamp(bands, 1, 8);
    if (bands == mBands && byWork == mByWork)
        return;
    Flush();
    {
        std::unique_lock lock(mLock);
        mProgress.wait(lock, [this] { return mActive.load() == 0; });
    }
    mBands = bands;
    mByWork = byWork;
    Want(mPeakNanos);
    // Two bands a worker: a worker the system puts aside holds up less of the frame.
    mJobs = bands > 1 ? std::min(kMaxJobs, 2 * bands) : 1;
    if (int(mRasters.size()) < mJobs)
        mRasters.resize(size_t(mJobs));
    for (Band& b : mBand) {
        b.drawn.store(mPublished.load());
        b.done.store(b.queued.load());
    }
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
    if (mJobs > 1)
        AddCost(r, a.y, b.y, c.y, std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}));
    r.start.push_back(uint32_t(r.floatCount));
    float* f = r.AddFloats(3 * size_t(mFloats));
    if (mBands > 1)
        PrepareWrite(f, 3 * size_t(mFloats));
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
    if (mBands > 1 && (n >= kBatchTriangles ||
                          (n >= kFirstTriangles && Workers() > 0 && mActive.load(std::memory_order_relaxed) == 0)))
        Publish();
}

void GfxBandRenderer::Fill(const GfxRasterizer::Fill& fill)
{
    Batch& r = *mRecording;
    if (r.Triangles() != 0 && (r.setupOf.back() & kFillRecord) != 0) {
        GfxRasterizer::Fill& last = r.fills[r.setupOf.back() & ~kFillRecord];
        auto covers = [](const void* now, const void* before) { return !before || now == before; };
        if (last.x0 == fill.x0 && last.y0 == fill.y0 && last.x1 == fill.x1 && last.y1 == fill.y1 &&
            covers(fill.target, last.target) && covers(fill.depth, last.depth) && covers(fill.stencil, last.stencil) &&
            (!fill.target || fill.targetPitch == last.targetPitch) &&
            (!(fill.depth || fill.stencil) || (fill.depthPitch == last.depthPitch && fill.depthY1 == last.depthY1))) {
            last = fill;
            return;
        }
    }
    r.setupOf.push_back(kFillRecord | uint32_t(r.fills.size()));
    r.fills.push_back(fill);
    const float y0 = float(std::max(fill.y0, 0)), y1 = float(std::max(fill.y1, fill.y0));
    r.bands.push_back(BandsOf(mJobs, y0, y1, y1));
    if (mJobs > 1)
        AddCost(r, y0, y1, y1, float(std::max(fill.x1 - fill.x0, 0)));
    r.start.push_back(uint32_t(r.floatCount));
    if (mBands > 1 && r.Triangles() >= kBatchTriangles)
        Publish();
}

void GfxBandRenderer::AddCost(Batch& batch, float y0, float y1, float y2, float width)
{
    // Half the bounding box, over the rows each band owns.
    const float lo = std::max(0.0f, std::min({y0, y1, y2})), hi = std::max({y0, y1, y2});
    if (!(hi > lo && hi < 1.0e6f && width < 1.0e6f))
        return;
    const float rowCost = 0.5f * std::max(1.0f, width);
    constexpr int kRows = GfxRasterizer::kBandRows;
    for (int unit = int(lo) / kRows; unit * kRows < hi; ++unit) {
        const float rows = std::min(hi, float((unit + 1) * kRows)) - std::max(lo, float(unit * kRows));
        batch.cost[unit % mJobs] += uint64_t(kSetUpCost + rows * rowCost);
    }
}

float* GfxBandRenderer::Batch::AddFloats(size_t n)
{
    if (floatCount + n > floatCapacity) {
        const size_t capacity = std::max<size_t>(4096, 2 * (floatCount + n));
        std::unique_ptr<float[]> grown(new float[capacity]);
        if (floatCount != 0)
            std::memcpy(grown.get(), floats.get(), floatCount * sizeof(float));
        floats = std::move(grown);
        floatCapacity = capacity;
    }
    float* at = floats.get() + floatCount;
    floatCount += n;
    return at;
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

void GfxBandRenderer::AwaitWorkers(uint64_t batches)
{
    mAwait.store(batches, std::memory_order_seq_cst);
    while (!AllDrawn(batches)) {
        // Standing in for a worker not at work (the pool is busy with another
        // frame, or the system has not run the thread yet): no more threads
        // draw at once than the workers wanted (or this one alone).
        if (mRunning.load(std::memory_order_seq_cst) < std::max(Workers(), 1) && DrainOnce(-1))
            continue;
        std::unique_lock lock(mLock);
        mProgress.wait_for(lock, std::chrono::milliseconds(1), [&] {
            return AllDrawn(batches) || (mRunning.load() < std::max(Workers(), 1) && Takeable());
        });
    }
    mAwait.store(0, std::memory_order_relaxed);
}

bool GfxBandRenderer::Takeable() const
{
    const uint64_t published = mPublished.load(std::memory_order_seq_cst);
    for (int k = 0; k < mJobs; ++k)
        if (mBand[k].drawn.load(std::memory_order_acquire) < published && !mBand[k].held.load(std::memory_order_relaxed))
            return true;
    return false;
}

void GfxBandRenderer::Publish()
{
    const uint64_t s = mPublished.load(std::memory_order_relaxed);
    // The batch's place in the ring must have been drawn by every band.
    if (s >= kRing)
        AwaitWorkers(s - kRing + 1);
    Recycle();
    Batch* done = mRecording;
    mRing[s % kRing] = done;
    for (int k = 0; k < mJobs; ++k)
        if (done->cost[k] != 0)
            mBand[k].queued.fetch_add(done->cost[k], std::memory_order_relaxed);
    if (mFree.empty()) {
        mRecording = mBatches.emplace_back(std::make_unique<Batch>()).get();
    } else {
        mRecording = mFree.back();
        mFree.pop_back();
    }
    Batch& r = *mRecording;
    // Later draws go on with the last state.
    if (done->setups.empty()) // only clears so far
        r.setups.clear();
    else
        r.setups.assign(1, done->setups.back());
    r.setupOf.clear();
    r.fills.clear();
    r.bands.clear();
    r.start.clear();
    r.floatCount = 0;
    std::fill(std::begin(r.cost), std::end(r.cost), 0);
    mSetupUsed = false;
    mPublished.store(s + 1, std::memory_order_seq_cst);
    if (mBands <= 1)
        return;
    // The workers (the recording thread records on). A worker leaving makes
    // room here before it looks for work once more.
    const int want = Workers();
    if (want == 0)
        return;
    int active = mActive.load(std::memory_order_seq_cst);
    while (active < want && !mActive.compare_exchange_weak(active, want, std::memory_order_seq_cst))
        ;
    if (active < want) {
        mWoken += uint64_t(want - active);
        GfxWorkerPool::Shared().Post(&mDrainTask, want - active, mBands);
    }
}

int GfxBandRenderer::Pick(int worker, int except) const
{
    const uint64_t published = mPublished.load(std::memory_order_acquire);
    int best[2] = {-1, -1}; // another's band, one of its own
    int64_t most[2] = {-1, -1};
    for (int k = 0; k < mJobs; ++k) {
        const Band& b = mBand[k];
        if (k == except || b.held.load(std::memory_order_relaxed) ||
            b.drawn.load(std::memory_order_acquire) >= published)
            continue;
        const int own = Owns(worker, k) ? 1 : 0;
        const int64_t waiting = Waiting(k);
        if (waiting > most[own]) {
            most[own] = waiting;
            best[own] = k;
        }
    }
    return best[1] >= 0 ? best[1] : best[0];
}

bool GfxBandRenderer::DrainOnce(int worker)
{
    bool drew = false;
    // Another thread standing in for a worker gives way once all have come.
    auto enough = [&] { return worker < 0 && mRunning.load(std::memory_order_relaxed) >= std::max(Workers(), 1); };
    for (int k = Pick(worker, -1); k >= 0 && !enough(); k = Pick(worker, -1)) {
        Band& b = mBand[k];
        if (b.held.exchange(true, std::memory_order_acquire))
            continue;
        // In order, up to the last batch published while drawing; a worker
        // keeps its own bands in step (they stay in its cache), so that at
        // Flush the work left lies evenly over all of them.
        uint64_t d = b.drawn.load(std::memory_order_relaxed);
        const uint64_t start = ThreadNanos();
        uint64_t cost = 0;
        while (d < mPublished.load(std::memory_order_acquire)) {
            const Batch& batch = *mRing[d % kRing];
            Draw(batch, k);
            cost += batch.cost[k];
            b.done.store(b.done.load(std::memory_order_relaxed) + batch.cost[k], std::memory_order_relaxed);
            b.drawn.store(++d, std::memory_order_release);
            const int other = Pick(worker, k);
            if ((other >= 0 && Owns(worker, other) && Waiting(other) > Waiting(k)) || enough())
                break;
        }
        const uint64_t perCost = mNanosPerCost.load(std::memory_order_relaxed);
        mDrawNanos.fetch_add(perCost ? cost * perCost : ThreadNanos() - start, std::memory_order_relaxed);
        b.held.store(false, std::memory_order_release);
        drew = true;
        // Wakes the recording thread only for what it waits for.
        const uint64_t awaited = mAwait.load(std::memory_order_seq_cst);
        if (awaited != 0 && d >= awaited && AllDrawn(awaited))
            Notify();
    }
    return drew;
}

void GfxBandRenderer::DrainTask()
{
    const int worker = GfxWorkerPool::ThreadIndex();
    mRunning.fetch_add(1, std::memory_order_seq_cst);
    for (;;) {
        if (DrainOnce(worker))
            continue;
        // The next batch is usually being recorded: wait for it a little.
        bool found = false;
        const auto until = std::chrono::steady_clock::now() + kLinger;
        while (!found && !mClosing.load(std::memory_order_acquire)) {
            // Giving the core up rather than spinning on it: on a busy
            // machine the recording thread may be waiting for one.
            std::this_thread::yield();
            found = Takeable();
            if (std::chrono::steady_clock::now() > until)
                break;
        }
        if (found)
            continue;
        // Leaving: once counted out, look again, so that a batch published
        // meanwhile either finds this worker or sees it gone and posts another.
        std::lock_guard lock(mLock);
        mActive.fetch_sub(1, std::memory_order_seq_cst);
        if (Takeable()) {
            int active = mActive.load(std::memory_order_seq_cst);
            while (active < Workers() && !mActive.compare_exchange_weak(active, active + 1))
                ;
            if (active < Workers())
                continue;
        }
        // The last this worker touches of the renderer: it may be destroyed
        // as soon as the lock is let go.
        mRunning.fetch_sub(1, std::memory_order_seq_cst);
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
    AwaitWorkers(last);
    mClosing.store(false, std::memory_order_release);
    Recycle();
    const uint64_t drawn = mDrawNanos.exchange(0, std::memory_order_relaxed);
    mPeakNanos = std::max(drawn, mPeakNanos - mPeakNanos / 8);
    Want(mPeakNanos);
}

void GfxBandRenderer::Want(uint64_t nanos)
{
    const int want = mByWork ? int(std::min<uint64_t>(uint64_t(mBands), nanos / kWorkerNanos)) : mBands;
    mWant.store(want, std::memory_order_relaxed);
}

void GfxBandRenderer::Draw(const Batch& b, int band)
{
    GfxRasterizer& r = mRasters[size_t(band)];
    uint32_t current = UINT32_MAX;
    int floats = 0;
    const size_t count = b.Triangles();
    GfxRasterizer::Vertex v[6];
    const uint16_t mine = uint16_t(1u << band);
    // The batch was written on another core: its records are asked for a
    // few triangles ahead, so that their transfers overlap the drawing.
    size_t ahead = 0;
    auto prefetch = [&](size_t upTo) {
        for (upTo = std::min(upTo, count); ahead < upTo; ++ahead) {
            if (!(b.bands[ahead] & mine) || (b.setupOf[ahead] & kFillRecord))
                continue;
            const char* p = reinterpret_cast<const char*>(b.floats.get() + b.start[ahead]);
            const size_t bytes = 3 * sizeof(float) * size_t(VertexFloats(b.setups[b.setupOf[ahead]]));
            for (size_t k = 0; k < bytes; k += 64)
                __builtin_prefetch(p + k);
            __builtin_prefetch(p + bytes - 1);
        }
    };
    for (size_t i = 0; i < count;) {
        if (!(b.bands[i] & mine)) {
            ++i;
            continue;
        }
        if (mJobs > 1)
            prefetch(i + kPrefetchTriangles);
        if (b.setupOf[i] & kFillRecord) {
            GfxRasterizer::DrawFill(b.fills[b.setupOf[i] & ~kFillRecord], mJobs, band);
            ++i;
            continue;
        }
        if (b.setupOf[i] != current) {
            current = b.setupOf[i];
            r.Begin(b.setups[current], mJobs, band);
            floats = VertexFloats(b.setups[current]);
        }
        const float* f = b.floats.get() + b.start[i];
        for (int k = 0; k < 3; ++k)
            Unpack(f + k * floats, floats, v[k]);
        // Sprites come as two triangles of a rectangle (sides along the axes:
        // no more than two xs and two ys).
        auto twoValues = [](float p, float q, float s) { return p == q || p == s || q == s; };
        if (i + 1 < count && b.setupOf[i + 1] == current && (b.bands[i + 1] & mine) &&
            twoValues(v[0].x, v[1].x, v[2].x) && twoValues(v[0].y, v[1].y, v[2].y)) {
            const float* g = b.floats.get() + b.start[i + 1];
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

uint64_t GfxBandRenderer::TexelRowPixels() const
{
    uint64_t n = 0;
    for (const GfxRasterizer& r : mRasters)
        n += r.texelRowPixels;
    return n;
}

} // namespace plat
