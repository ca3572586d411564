#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class GfxImage;
class GfxBlendCache;
class GfxBlendRows;

// Triangle rasteriser behind GfxDevice: screen-space triangles in, pixels
// of a 32-bit render target out. Pixel centres lie at integer coordinates;
// positions are snapped to 1/256 pixel and covered by exact integer edge
// functions with the top-left rule. Attributes are evaluated per pixel from
// their plane equations (perspective-correct unless all 1/w are equal) and
// turned into fixed point, so every later step is integer arithmetic and the
// specialised span routines give the same bytes as the generic one:
// - a triangle of one colour (no stage reads a texel, or only texels of a
//   texture of one colour, and one diffuse colour) fills its spans with
//   that colour;
// - linear filtering that lands on texel centres (one texel per pixel, no
//   fraction) has all weights zero and reads the texels themselves;
// - bilinear rows filter each texel row across once (kept for the next
//   output row) and blend the two rows down straight into the target,
//   several pixels a step; the integer is the same;
// - rotated or sheared bilinear spans filter several pixels a step, each
//   with its own weights (texel pairs across an edge are addressed first);
// - the two halves of an axis-aligned rectangle are drawn as one span per
//   row, but only when their fixed-point planes agree at every pixel.
// The tests compare each against the generic path at every vector level.
class alignas(64) GfxRasterizer // aligned: the bands' rasterisers sit side by side in memory
{
public:
    static constexpr int kMaxStages = 8;
    // Vertex attributes: diffuse a, r, g, b (0..255), then u, v per stage
    // (texture coordinates in texture-size units).
    static constexpr int kDiffuse = 0;
    static constexpr int kStageUV = 4;
    static constexpr int kMaxAttributes = kStageUV + 2 * kMaxStages;

    struct Vertex {
        float x, y, z, q; // screen position, depth, 1/w
        float attr[kMaxAttributes];
    };

    struct Stage {
        uint32_t colorOp, colorArg1, colorArg2;
        uint32_t alphaOp, alphaArg1, alphaArg2;
        uint32_t constant;
        const uint32_t* texels; // A8R8G8B8 rows of texWidth; null: no texture
        uint32_t texWidth, texHeight;
        uint32_t addressU, addressV;
        uint32_t borderColor;
        bool linear; // magnification filter (the device does no minification of its own)
        // Every texel is this one colour (the device looks at small
        // textures): however the texture is addressed (save for a border)
        // and filtered, a sample is that colour.
        bool uniform;
        uint32_t uniformTexel;
        // The texture's rows made ready for normal blending (null: none).
        GfxBlendCache* blendCache;
    };

    struct Setup {
        uint32_t* target; // 32-bit pixels
        uint32_t targetPitch; // in pixels
        uint32_t targetWidth, targetHeight;
        bool targetHasAlpha; // false for X8R8G8B8: destination alpha reads and writes as 255
        float* depth; // null: no depth buffer
        uint32_t depthWidth, depthHeight;
        int clipX0, clipY0, clipX1, clipY1; // pixels drawn: x0 <= x < x1, y0 <= y < y1
        uint32_t cullMode;
        bool zEnable, zWrite;
        uint32_t zFunc;
        bool alphaTest;
        uint32_t alphaFunc, alphaRef;
        bool blend;
        uint32_t srcBlend, destBlend, blendOp;
        bool separateAlpha;
        uint32_t srcBlendAlpha, destBlendAlpha, blendOpAlpha;
        uint32_t blendFactor;
        uint32_t colorWrite;
        uint32_t textureFactor;
        int stageCount; // stages before the first disabled one
        Stage stages[kMaxStages];
        bool fastPaths; // false: per-pixel coverage and shading only (the reference)
        // Row bands: with bandCount > 1 only the rows of band bandIndex are
        // drawn (rows in runs of kBandRows, dealt out in turn). Everything
        // else about a triangle is worked out as for the whole target, so
        // the bands together give the bytes of one pass.
        int bandCount, bandIndex;
    };
    static constexpr int kBandRows = 32;

    // A clear: each plane given (non-null) filled with its value over
    // columns [x0, x1) of rows [y0, y1).
    struct Fill {
        uint32_t* target;
        uint32_t targetPitch; // in pixels
        uint32_t color;
        float* depth;
        uint8_t* stencil;
        uint32_t depthPitch; // in values
        float z;
        uint8_t stencilValue;
        int x0, y0, x1, y1; // the target's rectangle
        int depthX1, depthY1; // the depth planes' ends (they may be smaller)
    };
    // Fills the rows of band `bandIndex` of `bandCount` (all for one band).
    static void DrawFill(const Fill& fill, int bandCount, int bandIndex);
    // The first run [ya, yb) of band bandIndex's rows within [y, y1) (y >= 0);
    // false if none.
    static bool OwnedRun(int bandCount, int bandIndex, int y, int y1, int& ya, int& yb)
    {
        if (y >= y1)
            return false;
        if (bandCount <= 1) {
            ya = y;
            yb = y1;
            return true;
        }
        int unit = y / kBandRows;
        unit += (bandIndex - unit % bandCount + bandCount) % bandCount;
        ya = std::max(y, unit * kBandRows);
        yb = std::min(y1, (unit + 1) * kBandRows);
        return ya < yb;
    }

    void Begin(const Setup& setup);
    // The same, as band `bandIndex` of `bandCount`.
    void Begin(const Setup& setup, int bandCount, int bandIndex);
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Two triangles that split a rectangle with sides along the axes, drawn
    // as one: a span per row, set up once. Only when the halves give every
    // pixel the same values, so the bytes are those of the two triangles;
    // false (and nothing drawn) otherwise.
    bool DrawQuad(const Vertex* first, const Vertex* second);

    // Highest instruction set the span routines may use: 0 scalar, 1 SSE2,
    // 2 AVX2, 3 AVX-512 (each only where the processor has it). For tests.
    static void LimitVectorLevel(int level);

    // Pinned 8-bit product: round(a * b / 255).
    static uint32_t Mul8(uint32_t a, uint32_t b)
    {
        uint32_t t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    }

    // Pixels shaded by the specialised span routines and by the generic path
    // (with the fast paths off, every pixel).
    uint64_t fastPixels = 0;
    uint64_t genericPixels = 0;
    // Of the fast ones, pixels taken straight from a texel row (1:1).
    uint64_t texelRowPixels = 0;

    struct Plane {
        double a, b, c; // value = a + b * x + c * y
    };

private:
    struct Triangle;
    void ShadeGeneric(const Triangle& t, int x, int y);
    void DrawReference(const Triangle& t);
    void DrawSpans(const Triangle& t);
    bool SetUp(const Vertex& a, const Vertex& b, const Vertex& c, Triangle& t) const;
    void PrepareKind(const Triangle& t, int kind);
    void DrawRow(const Triangle& t, int kind, int y, int x0, int x1);
    // A quad's rows [y0, y1) read 1:1 from texel rows, blended in one call;
    // false (nothing drawn) where that does not hold.
    bool TexelRect(const Triangle& t, bool linear, int x0, int x1, int y0, int y1);
    // A quad that TexelRect draws whole, set up without SetUp; false (nothing
    // drawn) where that does not hold.
    bool DrawTexelQuad(const Vertex* first, const Vertex* second, const float xs[2], const float ys[2]);
    static constexpr int kRectRows = 64;
    // Sampling: 0 point, 1 linear, 2 one colour for the whole triangle.
    template <int Sampling, int BlendMode>
    void FastSpan(const Triangle& t, int y, int x0, int x1);
    // Which span routine draws the triangle: -1 the generic path, else its Sampling.
    int FastKind(const Triangle& t) const;
    uint32_t CombineStages(uint32_t diffuse, const uint32_t* texels) const;

    bool OwnsAnyRow(int y0, int y1) const;
    // A band skips the rows of the others instead of testing each.
    bool NextOwnedRun(int y, int y1, int& ya, int& yb) const
    {
        return OwnedRun(mS.bandCount, mS.bandIndex, y, y1, ya, yb);
    }

    Setup mS{};
    static constexpr int kChunk = 64; // pixels a span routine works on at a time
    static constexpr int kPad = 8; // pixels the kernels may work out beyond a chunk's end
    int mFastBlendMode = -1; // -1: the state has no specialised span routine
    bool mTextureSpans = false, mConstantSpans = false;
    uint32_t mModulator = 0xFFFFFFFFu; // what a span routine modulates the texels by (all ones: nothing)
    uint32_t mConstantRow[kChunk] = {}; // the colour of a one-colour triangle
    // Stage 0's rows made ready for normal blending with mModulator: asked
    // for at the triangle's first 1:1 span.
    std::shared_ptr<GfxBlendRows> mBlendRows;
    bool mBlendRowsAsked = false;
    // Narrower spans (a glyph's) blend as they are: a row made for them
    // would cost more than it saves, and a font page is drawn in many tints.
    static constexpr int kReadyRowsMin = 32;

    // Bilinear rows: each texel row filtered across once for a span's
    // columns (four biased 16-bit channels a pixel, see GfxSpanKernel.h),
    // then two of them blended down.
    struct RowPair {
        const int16_t* top;
        const int16_t* bottom;
        uint32_t fv;
    };
    // chunk: which chunk of its span the pixels are.
    void BilinearRows(const Stage& s, int64_t u, int64_t du, int64_t v, int n, int chunk, RowPair& rows);
    const int16_t* FilterRow(const Stage& s, int64_t iv, int64_t u, int64_t du, int n, int chunk);
    static constexpr int kCachedChunks = 16;
    struct FilteredRow {
        uint64_t generation = 0;
        const uint32_t* texels = nullptr;
        int64_t iv = 0, u = 0, du = 0;
        int n = 0;
        int16_t px[kChunk * 4] = {};
    };
    std::vector<FilteredRow> mRows; // texel rows filtered across, for BilinearRows
    struct ColumnPlan {
        uint64_t generation = 0;
        int64_t u = 0, du = 0;
        int n = 0;
        int insideFrom = 0, insideTo = 0; // pixels whose two columns lie inside the texture
        int64_t column[kChunk];
        uint32_t left[kChunk], right[kChunk], weights[kChunk];
    };
    std::vector<ColumnPlan> mPlans;
    uint64_t mGeneration = 0;
    // Bilinear filtering with weights of its own for each pixel: where its
    // texel pairs lie and the weights across and down.
    struct PointPlan {
        const uint32_t* top[kChunk + kPad];
        const uint32_t* bottom[kChunk + kPad];
        uint32_t wu[kChunk + kPad], wv[kChunk + kPad];
        uint32_t edge[kChunk * 4]; // pairs addressed across an edge of the texture
    };
    void BilinearPoints(const Stage& s, int64_t u, int64_t du, int64_t v, int64_t dv, int n, PointPlan& plan);
    PointPlan mPoints;
    // A span's filtered texels, kept beside the plan that fills them: on
    // the stack their distance to the plan followed the call path, and the
    // particle frame took 32 to 44 ms by where the stack happened to lie.
    uint32_t mSpanTexels[kChunk];
};

} // namespace plat
