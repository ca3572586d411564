#pragma once
#include "GfxRasterizer.h"

#include <cstdint>
#include <vector>

namespace plat {

// Splits drawing over row bands on several cores. Triangles are recorded
// with the state they were drawn with, and Flush has each band's worker
// draw every recorded triangle, in submission order, clipped to its own
// rows. A pixel belongs to one band only and sees the same triangles in
// the same order, so the picture is byte for byte the picture of one band.
// (One band draws on the calling thread.)
class GfxBandRenderer
{
public:
    GfxBandRenderer();

    // 1 .. 8; changing it draws what was recorded first.
    void SetBands(int bands);
    int Bands() const { return mBands; }

    void Begin(const GfxRasterizer::Setup& setup);
    void DrawTriangle(const GfxRasterizer::Vertex& a, const GfxRasterizer::Vertex& b, const GfxRasterizer::Vertex& c);
    bool HasPending() const { return !mTriangles.empty(); }
    // Draws everything recorded and forgets it.
    void Flush();

    uint64_t FastPixels() const;
    uint64_t GenericPixels() const;

private:
    struct Recorded {
        uint32_t setup;
        GfxRasterizer::Vertex v[3];
    };

    int mBands = 1;
    std::vector<GfxRasterizer> mRasters; // one per band
    std::vector<GfxRasterizer::Setup> mSetups;
    std::vector<Recorded> mTriangles;
    bool mSetupUsed = false;
};

} // namespace plat
