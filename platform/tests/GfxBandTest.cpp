// Drawing in row bands on several workers must give the bytes of one
// worker, for every vector level, and recorded draws must be finished
// before anything reads or rewrites the images they use.
#include "GfxTestRig.h"
#include "GfxWorkerPool.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

using namespace gfxtest;

namespace {

uint64_t Hash(const std::vector<uint32_t>& pixels)
{
    uint64_t h = 1469598103934665603ull; // FNV-1a over the pixel words
    for (uint32_t p : pixels) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<uint32_t> Noise(uint32_t w, uint32_t h, uint32_t seed)
{
    std::vector<uint32_t> p(size_t(w) * h);
    for (uint32_t& c : p) {
        seed = seed * 1103515245u + 12345u;
        c = seed ^ (seed >> 13);
    }
    return p;
}

// A frame of what a location draws, over 96 x 80 so that it crosses
// several bands: a linear background, alpha sprites, glyphs with an alpha
// test, rotated particles, a fade, and a depth-tested perspective pair.
std::vector<uint32_t> LocationFrame(int bands, int vectorLevel)
{
    GfxRasterizer::LimitVectorLevel(vectorLevel);
    Rig rig(96, 80, GFXFMT_A8R8G8B8);
    GfxDevice* d = rig.device;
    d->SetBandCount(bands);
    EXPECT_EQ(bands, d->BandCount());
    rig.SpriteState(true);
    d->Clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, 0xFF102030u, 1.0f, 0);
    GfxTexture* back = rig.Texture(32, 32, Noise(32, 32, 7));
    GfxTexture* sprite = rig.Texture(16, 16, Noise(16, 16, 99));
    d->SetTexture(0, back);
    rig.Quad(0, 0, 96, 80); // 3x stretched
    rig.NormalBlend();
    d->SetTexture(0, sprite);
    for (int i = 0; i < 12; ++i)
        rig.Quad(float(i * 7 % 80), float(i * 13 % 64), float(i * 7 % 80 + 16), float(i * 13 % 64 + 16),
            0xFFFFFFFFu - uint32_t(i) * 0x10203040u);
    d->SetSamplerState(0, GFXSAMP_MAGFILTER, GFXTEXF_POINT);
    d->SetRenderState(GFXRS_ALPHATESTENABLE, 1);
    d->SetRenderState(GFXRS_ALPHAREF, 0x40);
    d->SetRenderState(GFXRS_ALPHAFUNC, GFXCMP_GREATEREQUAL);
    for (int i = 0; i < 30; ++i)
        rig.Quad(float(i % 10 * 9), float(40 + i / 10 * 11), float(i % 10 * 9 + 8), float(51 + i / 10 * 11),
            0xFFE0E0FFu, float(i % 4) / 4, 0, float(i % 4 + 1) / 4, 0.5f);
    d->SetRenderState(GFXRS_ALPHATESTENABLE, 0);
    d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_ONE);
    d->SetSamplerState(0, GFXSAMP_MAGFILTER, GFXTEXF_LINEAR);
    // Enough triangles that the workers start on a batch while the rest is recorded.
    std::vector<ColorTexVertex> particles;
    for (int i = 0; i < 200; ++i) {
        float cx = float(i * 37 % 96), cy = float(i * 23 % 80), a = float(i) * 0.7f, r = 2.0f + float(i % 5);
        auto at = [&](float k) {
            return ColorTexVertex{cx + r * std::cos(a + k), cy + r * std::sin(a + k), 0, 0x80FFC080u,
                0.5f + 0.5f * std::cos(k), 0.5f + 0.5f * std::sin(k)};
        };
        ColorTexVertex q[6] = {at(0), at(1.6f), at(3.1f), at(0), at(3.1f), at(4.7f)};
        particles.insert(particles.end(), q, q + 6);
    }
    d->DrawPrimitiveUP(GFXPT_TRIANGLELIST, 400, particles.data(), sizeof(ColorTexVertex));
    // The fade: no texture, the texture factor's colour.
    d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_INVSRCALPHA);
    d->SetTexture(0, nullptr);
    d->SetRenderState(GFXRS_TEXTUREFACTOR, 0x60000010u);
    d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_SELECTARG1);
    d->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_TFACTOR);
    d->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_SELECTARG1);
    d->SetTextureStageState(0, GFXTSS_ALPHAARG1, GFXTA_TFACTOR);
    rig.Quad(0, 0, 96, 80);
    // Perspective and depth.
    rig.SpriteState(true);
    d->SetTexture(0, back);
    d->SetRenderState(GFXRS_ZENABLE, GFXZB_TRUE);
    GfxMatrix proj = PerspectiveFov(1.0f, 96.0f / 80.0f, 0.5f, 20.0f), view = GfxMatrix::Identity();
    d->SetTransform(GFXTS_PROJECTION, &proj);
    d->SetTransform(GFXTS_VIEW, &view);
    ColorTexVertex floor[4] = {{-3, -1, 1.5f, 0xFFFFFFFFu, 0, 0}, {3, -1, 1.5f, 0xFFFFFFFFu, 4, 0},
        {3, -1, 9, 0xFF808080u, 4, 4}, {-3, -1, 9, 0xFF808080u, 0, 4}};
    d->SetFVF(kColorTexFvf);
    d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, floor, sizeof(ColorTexVertex));
    ColorTexVertex wall[4] = {{-2, -1.5f, 3, 0xFFFF8080u, 0, 1}, {2, -1.5f, 6, 0xFF80FF80u, 1, 1},
        {2, 2, 6, 0xFF8080FFu, 1, 0}, {-2, 2, 3, 0xFFFFFFFFu, 0, 0}};
    d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, wall, sizeof(ColorTexVertex));
    std::vector<uint32_t> out = rig.Target();
    GfxSurface* z = nullptr;
    d->GetDepthStencilSurface(&z);
    const float* depth = z->Image()->Depth();
    for (size_t i = 0; i < size_t(96) * 80; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &depth[i], 4);
        out.push_back(bits);
    }
    z->Release();
    d->SetTexture(0, nullptr);
    back->Release();
    sprite->Release();
    GfxRasterizer::LimitVectorLevel(3);
    return out;
}

// Small blended quads at random places; `read` runs once the picture is read
// back, before the device goes.
uint64_t QuadsFrame(int bands, size_t quads, const std::function<void()>& read = {})
{
    Rig rig(96, 80, GFXFMT_A8R8G8B8);
    rig.device->SetBandCount(bands);
    rig.SpriteState(false);
    rig.NormalBlend();
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    GfxTexture* tex = rig.Texture(8, 8, Noise(8, 8, 11));
    rig.device->SetTexture(0, tex);
    std::vector<ColorTexVertex> v;
    uint32_t seed = 3;
    for (size_t i = 0; i < quads; ++i) {
        seed = seed * 1103515245u + 12345u;
        float x = float(seed % 90), y = float((seed >> 8) % 74), s = float(1 + (seed >> 16) % 6);
        uint32_t c = 0x40000000u | (seed & 0xFFFFFF);
        ColorTexVertex q[6] = {{x, y, 0, c, 0, 0}, {x + s, y, 0, c, 1, 0}, {x + s, y + s, 0, c, 1, 1},
            {x, y, 0, c, 0, 0}, {x + s, y + s, 0, c, 1, 1}, {x, y + s, 0, c, 0, 1}};
        v.insert(v.end(), q, q + 6);
    }
    GfxMatrix proj = ScreenProjection(96, 80);
    rig.device->SetTransform(GFXTS_PROJECTION, &proj);
    rig.device->SetFVF(kColorTexFvf);
    rig.device->DrawPrimitiveUP(GFXPT_TRIANGLELIST, uint32_t(v.size() / 3), v.data(), sizeof(ColorTexVertex));
    rig.device->SetTexture(0, nullptr);
    tex->Release();
    const uint64_t hash = Hash(rig.Target());
    if (read)
        read();
    return hash;
}

} // namespace

TEST(GfxBands, EveryBandCountAndVectorLevelGivesTheBytesOfOneWorker)
{
    const uint64_t one = Hash(LocationFrame(1, 3));
    for (int level = 0; level <= 3; ++level)
        for (int bands : {1, 2, 3, 4, 8}) {
            SCOPED_TRACE(testing::Message() << bands << " bands, vector level " << level);
            EXPECT_EQ(one, Hash(LocationFrame(bands, level)));
        }
}

TEST(GfxBands, ByWorkWorkersAreWokenOnlyForFramesWorthThem)
{
    // Frames of four bands by work: a light one (a few small sprites) is
    // drawn by the recording thread alone, frame after frame; a heavy one
    // (bilinear stretched layers over the whole target, far more than a
    // worker's worth of drawing) wakes workers for the frames after it.
    // Either way the bytes are those of one worker. The work is counted in
    // pixels and set-ups (a nanosecond each), not in processor time, which
    // a busy machine stretches.
    auto frames = [](bool heavy, int bands, bool byWork, uint64_t& woken) {
        const uint32_t size = heavy ? 256 : 32;
        Rig rig(size, size, GFXFMT_A8R8G8B8);
        GfxDevice* d = rig.device;
        d->SetBandCount(bands, byWork, 1);
        rig.SpriteState(heavy);
        rig.NormalBlend();
        GfxTexture* tex = rig.Texture(8, 8, Noise(8, 8, 5));
        d->SetTexture(0, tex);
        uint64_t hash = 0;
        for (int frame = 0; frame < (heavy ? 4 : 20); ++frame) {
            d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
            for (int i = 0; i < (heavy ? 40 : 4); ++i) {
                const float at = heavy ? float(i % 3) : float(i * 6);
                const float side = heavy ? float(size) : 4.0f;
                rig.Quad(at, at, at + side, at + side, 0x80FFFFFFu - uint32_t(i) * 0x00030507u);
            }
            d->Present(nullptr, nullptr, nullptr, nullptr);
            hash = Hash(rig.Target());
        }
        woken = d->WorkersWoken();
        d->SetTexture(0, nullptr);
        tex->Release();
        return hash;
    };
    for (bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "heavy frames" : "light frames");
        uint64_t fixedWoken = 0, byWorkWoken = 0;
        const uint64_t one = frames(heavy, 1, false, fixedWoken);
        EXPECT_EQ(one, frames(heavy, 4, true, byWorkWoken));
        if (heavy)
            EXPECT_GT(byWorkWoken, 0u);
        else
            EXPECT_EQ(0u, byWorkWoken);
        // Four fixed workers are woken for any frame.
        EXPECT_EQ(one, frames(heavy, 4, false, fixedWoken));
        EXPECT_GT(fixedWoken, 0u);
    }
}

TEST(GfxBands, RowsMadeReadyForBlendingAreSharedByTheBands)
{
    // One sprite blended 1:1 at many heights across the bands' rows, with one
    // tint: the bands make its rows ready for blending and read each
    // other's. The bytes are those of one worker.
    auto frame = [](int bands) {
        Rig rig(64, 256, GFXFMT_A8R8G8B8);
        GfxDevice* d = rig.device;
        d->SetBandCount(bands);
        rig.SpriteState(false);
        rig.NormalBlend();
        d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF336699u, 1.0f, 0);
        GfxTexture* tex = rig.Texture(48, 48, Noise(48, 48, 21));
        d->SetTexture(0, tex);
        for (int i = 0; i < 40; ++i) {
            const float x = float(i % 3 * 8), y = float(i * 37 % 208);
            rig.Quad(x, y, x + 48, y + 48, 0xC0FFFFFFu);
        }
        const uint64_t hash = Hash(rig.Target());
        d->SetTexture(0, nullptr);
        tex->Release();
        return hash;
    };
    const uint64_t one = frame(1);
    EXPECT_EQ(one, frame(4));
    EXPECT_EQ(one, frame(8));
}

TEST(GfxBands, AFrameOfMoreBatchesThanTheWorkersKeepInFlight)
{
    // Far more than the ring of recorded batches holds: the recording
    // thread waits for the workers to make room.
    const size_t quads = GfxBandRenderer::kBatchTriangles * GfxBandRenderer::kRing;
    const uint64_t one = QuadsFrame(1, quads);
    EXPECT_EQ(one, QuadsFrame(4, quads));
    EXPECT_EQ(one, QuadsFrame(8, quads));
}

TEST(GfxBands, TheRecordingThreadDrawsWhileThePoolIsBusyElsewhere)
{
    // Pool threads held by another device's long task: the recording thread
    // stands in for the workers that cannot start (all of them, or two of
    // four, drawing beside the two that do) instead of waiting for them.
    const size_t quads = 3 * GfxBandRenderer::kBatchTriangles;
    const uint64_t one = QuadsFrame(1, quads);
    constexpr int kThreads = 8; // the most a device asks of the pool
    for (int held : {kThreads, kThreads - 2}) {
        SCOPED_TRACE(testing::Message() << held << " pool threads held");
        std::atomic<int> started{0}, finished{0};
        std::atomic<bool> release{false};
        const std::function<void()> hold = [&] {
            ++started;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++finished;
        };
        GfxWorkerPool::Shared().Post(&hold, held, kThreads);
        while (started < held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The picture is read while the pool is still held; the device's
        // tasks left waiting run once it is let go (it waits for them as it goes).
        EXPECT_EQ(one, QuadsFrame(4, quads, [&] {
            EXPECT_EQ(0, finished.load());
            release = true;
        }));
        while (finished < held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(GfxBands, RecordedDrawsFinishBeforeTheirImagesAreUsed)
{
    // Each case, drawn with one and with four bands, must give the same target.
    struct Case {
        const char* name;
        void (*draw)(Rig& rig, GfxTexture* tex);
    };
    const Case cases[] = {
        {"texture rewritten between two draws",
            [](Rig& rig, GfxTexture* tex) {
                rig.Quad(0, 0, 40, 40);
                GfxLockedRect lr{};
                ASSERT_EQ(GFX_OK, tex->LockRect(0, &lr, nullptr, 0));
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch)[x] = 0xFF00FF00u;
                tex->UnlockRect(0);
                rig.Quad(20, 20, 60, 60);
            }},
        {"texture rewritten while a batch is drawn",
            [](Rig& rig, GfxTexture* tex) {
                for (int i = 0; i < 300; ++i)
                    rig.Quad(float(i % 60), float(i / 5), float(i % 60 + 4), float(i / 5 + 4), 0xC0FFFFFFu);
                GfxLockedRect lr{};
                ASSERT_EQ(GFX_OK, tex->LockRect(0, &lr, nullptr, 0));
                std::memset(lr.bits, 0x80, size_t(lr.pitch) * 8);
                tex->UnlockRect(0);
                for (int i = 0; i < 300; ++i)
                    rig.Quad(float(i / 5), float(i % 60), float(i / 5 + 3), float(i % 60 + 3), 0x80FFFFFFu);
            }},
        {"target read back between draws",
            [](Rig& rig, GfxTexture*) {
                rig.Quad(0, 0, 64, 64);
                EXPECT_NE(0xFF000000u, rig.Pixel(10, 50));
                rig.Quad(8, 8, 30, 60, 0x80FFFFFFu);
            }},
        {"texture drawn into, then sampled",
            [](Rig& rig, GfxTexture*) {
                GfxDevice* d = rig.device;
                GfxTexture* target = nullptr;
                ASSERT_EQ(GFX_OK, d->CreateTexture(64, 64, 1, GFXUSAGE_RENDERTARGET, GFXFMT_A8R8G8B8,
                                      GFXPOOL_DEFAULT, &target));
                GfxSurface* back = nullptr, *level = nullptr;
                d->GetRenderTarget(0, &back);
                target->GetSurfaceLevel(0, &level);
                d->SetRenderTarget(0, level);
                d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF400000u, 1.0f, 0);
                rig.Quad(4, 4, 60, 60, 0xFF80FFFFu);
                d->SetRenderTarget(0, back);
                d->SetTexture(0, target);
                rig.Quad(0, 0, 64, 64);
                // And back again: the texture is drawn into while draws that read it are pending.
                d->SetRenderTarget(0, level);
                rig.Quad(0, 30, 64, 40, 0xFF0000FFu);
                d->SetRenderTarget(0, back);
                rig.Quad(32, 0, 64, 64);
                d->SetTexture(0, nullptr);
                level->Release();
                back->Release();
                target->Release();
            }},
        {"texture released with draws pending",
            [](Rig& rig, GfxTexture*) {
                GfxTexture* t = rig.Texture(4, 4, Noise(4, 4, 5));
                rig.device->SetTexture(0, t);
                rig.Quad(0, 0, 64, 64);
                rig.device->SetTexture(0, nullptr);
                t->Release();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t hashes[2];
        for (int run = 0; run < 2; ++run) {
            Rig rig(64, 64, GFXFMT_A8R8G8B8);
            rig.device->SetBandCount(run == 0 ? 1 : 4);
            rig.SpriteState(false);
            rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
            GfxTexture* tex = rig.Texture(8, 8, Noise(8, 8, 3));
            rig.device->SetTexture(0, tex);
            c.draw(rig, tex);
            rig.device->SetTexture(0, nullptr);
            tex->Release();
            hashes[run] = Hash(rig.Target());
        }
        EXPECT_EQ(hashes[0], hashes[1]);
    }
}

TEST(GfxBands, LoaderThreadFillsTexturesWhileFramesAreDrawn)
{
    // A loader thread creates and fills textures (one of them drawn with
    // once it is ready) while the main thread draws on four bands.
    Rig rig(64, 64, GFXFMT_A8R8G8B8);
    GfxDevice* d = rig.device;
    d->SetBandCount(4);
    rig.SpriteState(true);
    rig.NormalBlend();
    GfxTexture* shared = rig.Texture(8, 8, Noise(8, 8, 1));
    // An X8R8G8B8 texture is sampled through a decoded copy, refreshed by
    // whichever thread asks first after a change.
    GfxTexture* opaque = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateTexture(8, 8, 1, 0, GFXFMT_X8R8G8B8, GFXPOOL_MANAGED, &opaque));
    std::atomic<bool> stop{false};
    std::thread loader([&] {
        for (uint8_t fill = 0; !stop.load(); ++fill) {
            GfxLockedRect olr{};
            ASSERT_EQ(GFX_OK, opaque->LockRect(0, &olr, nullptr, 0));
            std::memset(olr.bits, fill, size_t(olr.pitch) * 8);
            opaque->UnlockRect(0);
            EXPECT_EQ(0xFF000000u | fill * 0x010101u, opaque->Level(0)->Argb()[9] | 0xFF000000u);
            GfxTexture* t = nullptr;
            ASSERT_EQ(GFX_OK, d->CreateTexture(16, 16, 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &t));
            GfxLockedRect lr{};
            ASSERT_EQ(GFX_OK, t->LockRect(0, &lr, nullptr, 0));
            std::memset(lr.bits, 0x40, size_t(lr.pitch) * 16);
            t->UnlockRect(0);
            t->Release();
            std::vector<uint32_t> copy(shared->Level(0)->Argb(), shared->Level(0)->Argb() + 64); // reads a drawn texture
        }
    });
    for (int frame = 0; frame < 30; ++frame) {
        d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->SetTexture(0, shared);
        for (int i = 0; i < 8; ++i)
            rig.Quad(float(i * 5), float(i * 7), float(i * 5 + 20), float(i * 7 + 20), 0xC0FFFFFFu);
        d->SetTexture(0, opaque);
        rig.Quad(40, 40, 60, 60, 0x80FFFFFFu);
        d->Present(nullptr, nullptr, nullptr, nullptr);
    }
    stop.store(true);
    loader.join();
    d->SetTexture(0, nullptr);
    shared->Release();
    opaque->Release();
    EXPECT_NE(0xFF000000u, rig.Pixel(12, 12));
}
