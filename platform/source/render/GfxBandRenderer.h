#pragma once
#include "GfxRasterizer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

// Splits drawing over row bands on several cores (a few bands a worker).
// Triangles are recorded with the state they were drawn with, in batches;
// each band draws every batch, in submission order, clipped to its own
// rows. A pixel belongs to one band only and sees the same triangles in the
// same order, so the picture is byte for byte the picture of one band.
//
// The workers are pool threads; the recording thread only records and, at
// Flush, waits. It stands in for the workers not at work, as when the pool
// is busy with another device's frame or the system is slow to run a woken
// thread (on a virtual machine, an idle core can take milliseconds), so
// that no more threads than workers draw at once; with one worker it draws
// everything itself. Bands do not wait for each other: among the bands no
// one holds, a worker takes one of its own (band mod workers = its place in
// the pool) with the most work waiting (the pixels its triangles may cover),
// else another's; it draws that band's next batches in order and switches
// to its other band when that one has fallen further behind. Its bands stay
// in its cache from frame to frame and keep pace with each other while the
// frame is recorded, so at Flush the work left lies evenly over all bands
// and a worker done with its own takes over others'.
class GfxBandRenderer
{
public:
    GfxBandRenderer();
    ~GfxBandRenderer();

    // Workers, 1 .. 8 (1: the calling thread draws at Flush); changing it
    // draws what was recorded first. By work: no more workers are woken
    // than the work is worth (see kWorkerNanos); the bands, and so the
    // bytes drawn, stay those of `bands` workers.
    void SetBands(int bands, bool byWork = false);
    // Tests: a Flush's work taken as its batches' cost (pixels and set-ups)
    // times this many nanoseconds instead of the drawing threads' processor
    // time, which a busy or virtual machine stretches; 0: processor time.
    void SetNanosPerCost(uint64_t nanos) { mNanosPerCost = nanos; }
    int Bands() const { return mBands; }
    bool ByWork() const { return mByWork; }
    // Workers woken so far (tasks posted to the pool).
    uint64_t WorkersWoken() const { return mWoken; }

    void Begin(const GfxRasterizer::Setup& setup);
    void DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b, const GfxRasterizer::Vertex& c);
    // A clear, in order with the triangles: each band fills its own rows.
    // One that repeats the clear recorded just before it (the same planes
    // or more, the same rectangle) takes its place.
    void Fill(const GfxRasterizer::Fill& fill);
    // Draws everything recorded and forgets it.
    void Flush();

    uint64_t FastPixels() const;
    uint64_t GenericPixels() const;
    uint64_t TexelRowPixels() const;

    // Triangles recorded before the workers are handed a batch.
    static constexpr size_t kBatchTriangles = 128;
    // ... or this many while no worker is at work.
    static constexpr size_t kFirstTriangles = 2;
    // Batches recorded ahead of the slowest band at most (the recording
    // thread draws while the ring is full).
    static constexpr uint64_t kRing = 64;
    // By work, the drawing time that earns a worker: waking one, and its
    // taking bands over and waiting for batches, cost a good part of a
    // millisecond that it would save. The recording thread draws a frame of
    // less alone, at Flush. The time is what drawing took, summed over the
    // threads (processor time), in the costliest of the last Flushes (7/8 of it is kept a
    // Flush).
    static constexpr uint64_t kWorkerNanos = 1000000;

private:
    // A triangle: its state, then three vertices of the attributes that
    // state uses (x, y, z, q, then GfxRasterizer's attributes up to the
    // last stage's coordinates).
    static constexpr int kMaxJobs = 16; // bands of rows at most
    static constexpr uint32_t kFillRecord = 0x80000000u;
    struct Batch {
        std::vector<GfxRasterizer::Setup> setups;
        std::vector<uint32_t> setupOf; // a triangle's state, or kFillRecord | a clear's place in fills
        std::vector<GfxRasterizer::Fill> fills;
        std::vector<uint16_t> bands; // the bands whose rows it may touch, a bit each
        std::vector<uint32_t> start; // where a triangle's vertices begin in floats
        // Vertex floats: grown without clearing (every float is written once).
        std::unique_ptr<float[]> floats;
        size_t floatCount = 0, floatCapacity = 0;
        float* AddFloats(size_t n);
        uint64_t cost[kMaxJobs] = {}; // what it asks of each band: pixels its triangles may cover there, and a set-up each
        size_t Triangles() const { return setupOf.size(); }
    };
    struct alignas(64) Band {
        std::atomic<uint64_t> drawn{0}; // batches this band has drawn
        std::atomic<bool> held{false}; // a worker is drawing it
        std::atomic<uint64_t> done{0}; // cost drawn
        std::atomic<uint64_t> queued{0}; // cost published (by the recording thread)
    };

    void Draw(const Batch& batch, int band);
    void AddCost(Batch& batch, float y0, float y1, float y2, float width);
    void Publish();
    // The band not held with the most work waiting, one of the worker's own
    // first; -1 if none has any.
    int Pick(int worker, int except) const;
    bool Owns(int worker, int band) const { return worker >= 0 && band % mBands == worker % mBands; }
    int64_t Waiting(int band) const
    {
        return int64_t(mBand[band].queued.load(std::memory_order_relaxed) - mBand[band].done.load(std::memory_order_relaxed));
    }
    // Draws what it can take as pool thread `worker` (-1: another thread);
    // false if it found nothing.
    bool DrainOnce(int worker);
    // Waits until every band has drawn `batches`; draws itself while fewer
    // than mBands workers are at work.
    void AwaitWorkers(uint64_t batches);
    void DrainTask();
    bool AllDrawn(uint64_t published) const;
    // A band with batches to draw that no one holds.
    bool Takeable() const;
    void Recycle();
    void Notify();

    // Workers wanted now: mBands, or by work what the work is worth (0: the
    // recording thread draws alone).
    int Workers() const { return mWant.load(std::memory_order_relaxed); }
    void Want(uint64_t nanos);

    int mBands = 1; // workers
    bool mByWork = false;
    uint64_t mPeakNanos = 0; // recent Flushes' costliest drawing, decaying
    std::atomic<uint64_t> mNanosPerCost{0};
    uint64_t mWoken = 0;
    int mJobs = 1; // bands of rows
    std::vector<GfxRasterizer> mRasters; // one per band
    Band mBand[kMaxJobs];
    Batch* mRing[kRing] = {};
    std::vector<std::unique_ptr<Batch>> mBatches; // every batch, owned
    std::vector<Batch*> mFree;
    Batch* mRecording = nullptr;
    uint64_t mRecycled = 0; // batches before this one are back in mFree (recording thread)
    int mFloats = 0; // floats a vertex of the current state keeps
    bool mSetupUsed = false;

    std::function<void()> mDrainTask;

    // Batches published: written once a batch, read by waiting workers all
    // the time, so kept off the line of the fields written for every triangle.
    alignas(64) std::atomic<uint64_t> mPublished{0};

    // What the workers write, on cache lines of its own (the class's size
    // is a multiple of them too): the recording thread reads its own fields
    // above, and its owner's after this class, for every triangle.
    alignas(64) std::atomic<int> mActive{0}; // drain tasks posted and not finished; the renderer lives until it is 0
    std::atomic<int> mRunning{0}; // drain tasks started and not finished
    std::atomic<bool> mClosing{false}; // Flush is waiting: no more batches are coming
    std::atomic<uint64_t> mAwait{0}; // what the recording thread waits for: every band past this batch (0: nothing)
    std::atomic<int> mWant{1}; // set by the recording thread
    std::atomic<uint64_t> mDrawNanos{0}; // drawing since the last Flush, every thread's
    alignas(64) std::mutex mLock; // with mProgress: the flushing thread sleeps until a band is drawn or a task ends
    std::condition_variable mProgress;
};

} // namespace plat
