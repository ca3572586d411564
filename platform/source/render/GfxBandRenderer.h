#pragma once
#include "GfxRasterizer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

// Splits drawing over row bands on several cores (two bands a core). Triangles are recorded
// with the state they were drawn with, and each band's worker draws every
// recorded triangle, in submission order, clipped to its own rows. A pixel
// belongs to one band only and sees the same triangles in the same order,
// so the picture is byte for byte the picture of one band. (One band draws
// on the calling thread.)
//
// With several bands the workers start on a batch as soon as enough is
// recorded and the batch before is done, so recording the rest of a frame
// overlaps drawing its start; Flush finishes everything.
class GfxBandRenderer
{
public:
    GfxBandRenderer();
    ~GfxBandRenderer();

    // 1 .. 8; changing it draws what was recorded first.
    void SetBands(int bands);
    int Bands() const { return mBands; }

    void Begin(const GfxRasterizer::Setup& setup);
    void DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b, const GfxRasterizer::Vertex& c);
    bool HasPending() const { return mRecording.Triangles() != 0 || mTicket != 0; }
    // Draws everything recorded and forgets it.
    void Flush();

    uint64_t FastPixels() const;
    uint64_t GenericPixels() const;

    // Triangles recorded before the workers are handed a batch.
    static constexpr size_t kBatchTriangles = 256;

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
    void Draw(int band);
    void Kick();
    void StartRecording();

    int mBands = 1; // workers
    int mJobs = 1; // bands of rows, handed out to the workers in turn
    std::vector<GfxRasterizer> mRasters; // one per band
    Batch mRecording, mDrawing;
    int mFloats = 0; // floats a vertex of the current state keeps
    bool mSetupUsed = false;
    uint64_t mTicket = 0; // the batch on the workers (0: none)
    std::function<void(int)> mJob; // draws mDrawing's band
};

} // namespace plat
