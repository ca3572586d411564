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

// Splits drawing over row bands on several cores (two bands a core).
// Triangles are recorded with the state they were drawn with, in batches;
// each band draws every batch, in submission order, clipped to its own
// rows. A pixel belongs to one band only and sees the same triangles in the
// same order, so the picture is byte for byte the picture of one band.
//
// Bands do not wait for each other: a worker takes any band that has
// batches it has not drawn yet and no other worker holds, and draws them in
// order. So the workers start on a frame as soon as its first batch is
// recorded, a slow band holds up nobody until the end, and the recording
// thread joins in once the frame is flushed. (One band draws on the calling
// thread at Flush.)
class GfxBandRenderer
{
public:
    GfxBandRenderer();
    ~GfxBandRenderer();

    // Workers, 1 .. 8; changing it draws what was recorded first.
    void SetBands(int bands);
    int Bands() const { return mBands; }

    void Begin(const GfxRasterizer::Setup& setup);
    void DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b, const GfxRasterizer::Vertex& c);
    // Draws everything recorded and forgets it.
    void Flush();

    uint64_t FastPixels() const;
    uint64_t GenericPixels() const;

    // Triangles recorded before the workers are handed a batch.
    static constexpr size_t kBatchTriangles = 128;
    // ... or this many while no worker is at work.
    static constexpr size_t kFirstTriangles = 2;
    // Batches recorded ahead of the slowest band at most (the recording
    // thread draws while the ring is full).
    static constexpr uint64_t kRing = 64;

private:
    // A triangle: its state, then three vertices of the attributes that
    // state uses (x, y, z, q, then GfxRasterizer's attributes up to the
    // last stage's coordinates).
    struct Batch {
        std::vector<GfxRasterizer::Setup> setups;
        std::vector<uint32_t> setupOf; // a triangle's state
        std::vector<uint16_t> bands; // the bands whose rows it may touch, a bit each
        std::vector<uint32_t> start; // where a triangle's vertices begin in floats
        std::vector<float> floats;
        size_t Triangles() const { return setupOf.size(); }
    };
    // Published batches wait in a ring until every band has drawn them.
    static constexpr int kMaxJobs = 16;
    struct alignas(64) Band {
        std::atomic<uint64_t> drawn{0}; // batches this band has drawn
        std::atomic<bool> held{false}; // a worker is drawing it
    };

    void Draw(const Batch& batch, int band);
    void Publish();
    // Draws what it can take; false if it found nothing.
    bool DrainOnce(int first);
    void DrainTask();
    bool AllDrawn(uint64_t published) const;
    void Recycle();
    void Notify();

    int mBands = 1; // workers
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
    std::atomic<bool> mClosing{false}; // Flush is waiting: no more batches are coming
    std::atomic<unsigned> mNextFirst{0};
    alignas(64) std::mutex mLock; // with mProgress: the flushing thread sleeps until a band is drawn or a task ends
    std::condition_variable mProgress;
};

} // namespace plat
