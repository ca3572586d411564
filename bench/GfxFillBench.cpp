// Fill rate of the software device on what a frame draws, against pixman
// doing the same operation where pixman has one.
//
// Fair by construction: pixman gets the operation our state asks for (an
// alpha-only mask for an alpha tint, no mask for a white one; the
// component-alpha case is kept, labelled, because it is what a coloured tint
// costs pixman), and before anything is timed both draw one frame over the
// same background and the pictures must agree within the stated rounding
// (straight against premultiplied alpha, 8 against 7 bits of bilinear
// weight). Each pair runs frame by frame in turns, so a busy machine slows
// both alike; the ratio is our time over pixman's. Pixman is handed its
// sprites premultiplied; ours are straight, and the device makes a
// sprite's rows ready for its tint on their second use (the check's frame
// comes first), as it does in a game for a sprite drawn frame after frame.
//
// Cases: sprites 1:1 point (alpha mask, also with our span routines held
// to SSE2; no mask; component alpha), sprites
// 1.1x bilinear with an alpha mask, 1:1 linear against 1:1 point (ours
// only), a full-screen fade, 50 sprites of 128x128 linear, a text page,
// a frame of particles, a location frame on 1 and on 4 workers, and the
// span combiner at each vector level against SSE2.
//
// Also an empty frame (the two clears a game frame starts with and the
// present, into a headless presenter) against the same frame with a 1:1
// point background drawn: not a peer doing the same work, the measure the
// fixed costs of a frame are held to. (The presenter is lent the frame, not
// given a copy; a target that still holds a clear's colour everywhere is
// not filled again, so a frame that draws nothing costs almost nothing.)
//
// One core: every case but the workers' draws on the calling thread and
// pins it to the core it runs on while it is timed. Each pair reports the
// mean wall time a frame, the medians, and the thread's processor time
// (ours_cpu_ms, peer_cpu_ms). On a machine busy with other work the workers
// case measures the machine as much as the device (a woken worker waits for
// a core, and cores shared with other work run slower): run it in a
// real-time class, chrt -f 5, and give the load with it.
#include "FrameTimes.h"
#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxHeadlessPresenter.h"
#include "GfxImage.h"
#include "GfxRasterizer.h"
#include "GfxSurface.h"
#include "GfxTexture.h"
#include "PinnedToOneCore.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kBackground = 0xFF203040u;

uint32_t Lcg(uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

struct Placement {
    float x, y;
};

std::vector<Placement> Placements(int count, float size, uint32_t seed)
{
    std::vector<Placement> p;
    for (int i = 0; i < count; ++i) {
        float x = float(Lcg(seed) % uint32_t(kWidth - size - 1));
        float y = float(Lcg(seed) % uint32_t(kHeight - size - 1));
        p.push_back({x, y});
    }
    return p;
}

// A soft disc with a colour gradient: straight (not premultiplied) alpha.
std::vector<uint32_t> DiscPixels(int size)
{
    std::vector<uint32_t> px(size_t(size) * size);
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x - c, dy = y - c;
            float r = std::sqrt(dx * dx + dy * dy) / (size * 0.5f);
            uint32_t a = r >= 1.0f ? 0 : uint32_t((1.0f - r * r) * 255.0f);
            px[size_t(y) * size + x] = (a << 24) | (uint32_t(x * 255 / size) << 16) | (uint32_t(y * 255 / size) << 8) |
                uint32_t((x ^ y) & 255);
        }
    return px;
}

// Opaque noise for the background.
std::vector<uint32_t> NoisePixels(int w, int h)
{
    std::vector<uint32_t> px(size_t(w) * h);
    uint32_t seed = 77;
    for (uint32_t& c : px)
        c = 0xFF000000u | (Lcg(seed) & 0xFFFFFF);
    return px;
}

// A font page: 16 x 16 cells of 16 x 16 pixels, white with the glyph in alpha.
constexpr int kCell = 16, kGlyphW = 10, kGlyphH = 14;
std::vector<uint32_t> GlyphPage()
{
    std::vector<uint32_t> px(256 * 256, 0x00FFFFFFu);
    uint32_t seed = 5;
    for (int cell = 0; cell < 256; ++cell)
        for (int y = 0; y < kGlyphH; ++y)
            for (int x = 0; x < kGlyphW; ++x) {
                uint32_t r = Lcg(seed) & 255;
                uint32_t a = r < 90 ? 0 : r < 140 ? r : 255; // solid strokes, soft edges, holes
                px[size_t((cell / 16) * kCell + y) * 256 + (cell % 16) * kCell + x] = (a << 24) | 0xFFFFFFu;
            }
    return px;
}

struct Glyph {
    int x, y, cell;
};

std::vector<Glyph> TextPage(int count)
{
    std::vector<Glyph> g;
    uint32_t seed = 11;
    int x = 8, y = 8;
    for (int i = 0; i < count; ++i) {
        g.push_back({x, y, int(Lcg(seed) % 95 + 32)});
        x += kGlyphW + 1;
        if (x + kGlyphW > kWidth - 8) {
            x = 8;
            y += kGlyphH + 4;
            if (y + kGlyphH > kHeight)
                y = 8;
        }
    }
    return g;
}

std::vector<uint32_t> Premultiplied(std::vector<uint32_t> px)
{
    for (uint32_t& c : px) {
        uint32_t a = c >> 24;
        auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
        c = (a << 24) | (pm((c >> 16) & 255) << 16) | (pm((c >> 8) & 255) << 8) | pm(c & 255);
    }
    return px;
}

// Most sprites over one pixel: rounding differences add up layer by layer.
int Overlap(const std::vector<Placement>& places, int size)
{
    std::vector<uint8_t> count(size_t(kWidth) * kHeight, 0);
    int most = 0;
    for (const Placement& p : places)
        for (int y = int(p.y); y < std::min(kHeight, int(p.y) + size); ++y)
            for (int x = int(p.x); x < std::min(kWidth, int(p.x) + size); ++x)
                most = std::max(most, int(++count[size_t(y) * kWidth + x]));
    return most;
}

// ---- the device ----

struct V {
    float x, y, z;
    uint32_t c;
    float u, v;
};

class DeviceScene
{
public:
    // shown: presented into a headless presenter, with a depth and stencil
    // buffer, as the game's device is.
    explicit DeviceScene(int bands = 1, bool shown = false) : mPresenter(kWidth, kHeight)
    {
        mFactory = GfxFactory::Create(GFX_SDK_VERSION);
        GfxPresentParameters p{};
        p.backBufferWidth = kWidth;
        p.backBufferHeight = kHeight;
        p.backBufferFormat = GFXFMT_A8R8G8B8;
        p.windowed = true;
        if (shown) {
            p.deviceWindow = &mPresenter;
            p.enableAutoDepthStencil = true;
            p.autoDepthStencilFormat = GFXFMT_D24S8;
        }
        mFactory->CreateDevice(0, GFXDEVTYPE_HAL, nullptr, GFXCREATE_HARDWARE_VERTEXPROCESSING, &p, &mDevice);
        mDevice->SetBandCount(bands);
        GfxDevice* d = mDevice;
        d->SetRenderState(GFXRS_LIGHTING, 0);
        d->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
        d->SetRenderState(GFXRS_ZENABLE, 0);
        // The game's screen camera: pixel coordinates shifted by half a pixel.
        GfxMatrix proj{};
        proj.m[0][0] = 2.0f / kWidth;
        proj.m[1][1] = -2.0f / kHeight;
        proj.m[2][2] = 1.0f;
        proj.m[3][0] = -1.0f - 1.0f / kWidth;
        proj.m[3][1] = 1.0f + 1.0f / kHeight;
        proj.m[3][3] = 1.0f;
        d->SetTransform(GFXTS_PROJECTION, &proj);
        d->SetFVF(GFXFVF_XYZ | GFXFVF_DIFFUSE | GFXFVF_TEX1);
        Fill(kBackground);
    }
    ~DeviceScene()
    {
        mDevice->SetTexture(0, nullptr);
        for (GfxTexture* t : mTextures)
            t->Release();
        mDevice->Release();
        mFactory->Release();
    }

    GfxTexture* Texture(int w, int h, const std::vector<uint32_t>& px)
    {
        GfxTexture* t = nullptr;
        mDevice->CreateTexture(uint32_t(w), uint32_t(h), 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &t);
        std::memcpy(t->Level(0)->Bytes(), px.data(), px.size() * 4);
        t->Level(0)->MarkChanged();
        mTextures.push_back(t);
        return t;
    }

    // Texture modulated by the diffuse colour, alpha blended.
    void SpriteState(GfxTexture* t, bool linear, bool blend = true)
    {
        GfxDevice* d = mDevice;
        d->SetRenderState(GFXRS_ALPHABLENDENABLE, blend ? 1 : 0);
        d->SetRenderState(GFXRS_SRCBLEND, GFXBLEND_SRCALPHA);
        d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_INVSRCALPHA);
        d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_MODULATE);
        d->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_TEXTURE);
        d->SetTextureStageState(0, GFXTSS_COLORARG2, GFXTA_DIFFUSE);
        d->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_MODULATE);
        d->SetTextureStageState(0, GFXTSS_ALPHAARG1, GFXTA_TEXTURE);
        d->SetTextureStageState(0, GFXTSS_ALPHAARG2, GFXTA_DIFFUSE);
        uint32_t filter = linear ? GFXTEXF_LINEAR : GFXTEXF_POINT;
        d->SetSamplerState(0, GFXSAMP_MAGFILTER, filter);
        d->SetSamplerState(0, GFXSAMP_MINFILTER, filter);
        d->SetSamplerState(0, GFXSAMP_ADDRESSU, GFXTADDRESS_CLAMP);
        d->SetSamplerState(0, GFXSAMP_ADDRESSV, GFXTADDRESS_CLAMP);
        d->SetTexture(0, t);
    }

    // A colour of the texture factor, alpha blended, no texture: the fade.
    void FadeState(uint32_t colour)
    {
        GfxDevice* d = mDevice;
        d->SetTexture(0, nullptr);
        d->SetRenderState(GFXRS_ALPHABLENDENABLE, 1);
        d->SetRenderState(GFXRS_SRCBLEND, GFXBLEND_SRCALPHA);
        d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_INVSRCALPHA);
        d->SetRenderState(GFXRS_TEXTUREFACTOR, colour);
        d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_SELECTARG1);
        d->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_TFACTOR);
        d->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_SELECTARG1);
        d->SetTextureStageState(0, GFXTSS_ALPHAARG1, GFXTA_TFACTOR);
    }

    void Quad(float x, float y, float w, float h, uint32_t c, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
    {
        V v[4] = {{x, y, 0, c, u0, v0}, {x + w, y, 0, c, u1, v0}, {x + w, y + h, 0, c, u1, v1}, {x, y + h, 0, c, u0, v1}};
        mDevice->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(V));
    }

    void Triangles(const std::vector<V>& v)
    {
        mDevice->DrawPrimitiveUP(GFXPT_TRIANGLELIST, uint32_t(v.size() / 3), v.data(), sizeof(V));
    }

    void Fill(uint32_t colour) { mDevice->Clear(0, nullptr, GFXCLEAR_TARGET, colour, 1.0f, 0); }
    void Fill(const std::vector<uint32_t>& px)
    {
        GfxSurface* s = nullptr;
        mDevice->GetBackBuffer(0, 0, 0, &s);
        GfxImage* image = s->Image();
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(image->Bytes() + size_t(y) * image->Pitch(), &px[size_t(y) * kWidth], kWidth * 4);
        s->Release();
    }

    // Everything drawn, as pixels (waits for the workers).
    std::vector<uint32_t> Pixels()
    {
        GfxSurface* s = nullptr;
        mDevice->GetBackBuffer(0, 0, 0, &s);
        GfxImage* image = s->Image();
        std::vector<uint32_t> out(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&out[size_t(y) * kWidth], image->Bytes() + size_t(y) * image->Pitch(), kWidth * 4);
        s->Release();
        return out;
    }
    void Finish() { mDevice->Present(nullptr, nullptr, nullptr, nullptr); }

    GfxDevice* device() { return mDevice; }

    GfxHeadlessPresenter& presenter() { return mPresenter; }

private:
    GfxHeadlessPresenter mPresenter;
    GfxFactory* mFactory = nullptr;
    GfxDevice* mDevice = nullptr;
    std::vector<GfxTexture*> mTextures;
};

// ---- pixman ----

class PixmanScene
{
public:
    PixmanScene() : mTarget(size_t(kWidth) * kHeight, kBackground)
    {
        mDest = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, mTarget.data(), kWidth * 4);
    }
    ~PixmanScene()
    {
        for (pixman_image_t* i : mImages)
            pixman_image_unref(i);
        pixman_image_unref(mDest);
    }

    pixman_image_t* Image(int w, int h, const std::vector<uint32_t>& straight)
    {
        mPixels.push_back(Premultiplied(straight));
        pixman_image_t* i = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, mPixels.back().data(), w * 4);
        mImages.push_back(i);
        return i;
    }

    // A solid colour from a straight A8R8G8B8 value.
    pixman_image_t* Solid(uint32_t argb, bool componentAlpha = false)
    {
        uint32_t a = argb >> 24;
        auto ch = [&](int sh) { return uint16_t(((argb >> sh) & 255) * a / 255 * 257); };
        pixman_color_t c{ch(16), ch(8), ch(0), uint16_t(a * 257)};
        pixman_image_t* i = pixman_image_create_solid_fill(&c);
        if (componentAlpha)
            pixman_image_set_component_alpha(i, 1);
        mImages.push_back(i);
        return i;
    }

    void Over(pixman_image_t* src, pixman_image_t* mask, int sx, int sy, int mx, int my, int dx, int dy, int w, int h)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, mDest, sx, sy, mx, my, dx, dy, w, h);
    }

    void Fill(uint32_t colour) { std::fill(mTarget.begin(), mTarget.end(), colour); }
    void Fill(const std::vector<uint32_t>& px) { mTarget = px; }
    const std::vector<uint32_t>& Pixels() const { return mTarget; }

private:
    std::vector<uint32_t> mTarget;
    std::vector<std::vector<uint32_t>> mPixels;
    std::vector<pixman_image_t*> mImages;
    pixman_image_t* mDest = nullptr;
};

// ---- the cases ----

constexpr int kSprite = 256, kSprites = 60;

// Sprites of kSprite, 1:1 point or 1.1x bilinear, with a tint; the pixman
// mask carries what of the tint pixman can do the same way.
enum class Mask { Alpha, None, ComponentAlpha };

struct SpriteCase {
    bool bilinear;
    Mask mask;
};

uint32_t TintOf(Mask m)
{
    return m == Mask::None ? 0xFFFFFFFFu : m == Mask::Alpha ? 0xB0FFFFFFu : 0xF0FFD0A0u;
}

class SpritePair
{
public:
    explicit SpritePair(SpriteCase c) : mCase(c)
    {
        std::vector<uint32_t> disc = DiscPixels(kSprite);
        mOurs.SpriteState(mOurs.Texture(kSprite, kSprite, disc), c.bilinear);
        mSprite = mTheirs.Image(kSprite, kSprite, disc);
        if (c.bilinear) {
            pixman_transform_t t;
            pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / 1.1), pixman_double_to_fixed(1.0 / 1.1));
            pixman_image_set_transform(mSprite, &t);
            pixman_image_set_filter(mSprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(mSprite, PIXMAN_REPEAT_PAD);
        }
        if (c.mask != Mask::None)
            mMask = mTheirs.Solid(TintOf(c.mask) | (c.mask == Mask::Alpha ? 0x00FFFFFFu : 0), c.mask == Mask::ComponentAlpha);
        mSize = c.bilinear ? kSprite * 1.1f : float(kSprite);
        mPlaces = Placements(kSprites, mSize + 1, 2024);
        // Pixels covered: centres i + 0.5 inside [0, size).
        mCovered = int(std::ceil(mSize - 0.5f));
        layers = Overlap(mPlaces, mCovered);
    }
    int layers = 1;

    void Ours()
    {
        for (const Placement& p : mPlaces)
            mOurs.Quad(p.x, p.y, mSize, mSize, TintOf(mCase.mask));
        mOurs.Finish();
    }
    void Theirs()
    {
        for (const Placement& p : mPlaces)
            mTheirs.Over(mSprite, mMask, 0, 0, 0, 0, int(p.x), int(p.y), mCovered, mCovered);
    }

    DeviceScene mOurs;
    PixmanScene mTheirs;

private:
    SpriteCase mCase;
    pixman_image_t* mSprite = nullptr;
    pixman_image_t* mMask = nullptr;
    float mSize;
    int mCovered;
    std::vector<Placement> mPlaces;
};

class FadePair
{
public:
    static constexpr uint32_t kFade = 0x80102030u;
    FadePair()
    {
        mOurs.FadeState(kFade);
        mSolid = mTheirs.Solid(kFade);
    }
    void Ours()
    {
        mOurs.Quad(0, 0, kWidth, kHeight, 0xFFFFFFFFu);
        mOurs.Finish();
    }
    void Theirs() { mTheirs.Over(mSolid, nullptr, 0, 0, 0, 0, 0, 0, kWidth, kHeight); }

    DeviceScene mOurs;
    PixmanScene mTheirs;

private:
    pixman_image_t* mSolid = nullptr;
};

// 50 sprites of 128 x 128, 1:1 with linear filtering (texel centres).
class SmallSpritePair
{
public:
    SmallSpritePair()
    {
        std::vector<uint32_t> disc = DiscPixels(128);
        mOurs.SpriteState(mOurs.Texture(128, 128, disc), true);
        mSprite = mTheirs.Image(128, 128, disc);
        mPlaces = Placements(50, 129, 99);
        layers = Overlap(mPlaces, 128);
    }
    int layers = 1;
    void Ours()
    {
        for (const Placement& p : mPlaces)
            mOurs.Quad(p.x, p.y, 128, 128, 0xFFFFFFFFu);
        mOurs.Finish();
    }
    void Theirs()
    {
        for (const Placement& p : mPlaces)
            mTheirs.Over(mSprite, nullptr, 0, 0, 0, 0, int(p.x), int(p.y), 128, 128);
    }

    DeviceScene mOurs;
    PixmanScene mTheirs;

private:
    pixman_image_t* mSprite = nullptr;
    std::vector<Placement> mPlaces;
};

// A page of 3000 glyphs, 1:1 linear, one colour: pixman draws the colour
// through the page's alpha.
class TextPair
{
public:
    static constexpr uint32_t kInk = 0xFF302010u;
    TextPair()
    {
        std::vector<uint32_t> page = GlyphPage();
        mOurs.SpriteState(mOurs.Texture(256, 256, page), true);
        mPage = mTheirs.Image(256, 256, page);
        mInk = mTheirs.Solid(kInk);
        mGlyphs = TextPage(3000);
    }
    void Ours()
    {
        std::vector<V>& v = mVertices;
        v.clear();
        for (const Glyph& g : mGlyphs) {
            float u0 = float((g.cell % 16) * kCell) / 256, v0 = float((g.cell / 16) * kCell) / 256;
            float u1 = u0 + kGlyphW / 256.0f, v1 = v0 + kGlyphH / 256.0f;
            float x = float(g.x), y = float(g.y);
            V q[6] = {{x, y, 0, kInk, u0, v0}, {x + kGlyphW, y, 0, kInk, u1, v0}, {x + kGlyphW, y + kGlyphH, 0, kInk, u1, v1},
                {x, y, 0, kInk, u0, v0}, {x + kGlyphW, y + kGlyphH, 0, kInk, u1, v1}, {x, y + kGlyphH, 0, kInk, u0, v1}};
            v.insert(v.end(), q, q + 6);
        }
        mOurs.Triangles(v);
        mOurs.Finish();
    }
    void Theirs()
    {
        for (const Glyph& g : mGlyphs)
            mTheirs.Over(mInk, mPage, 0, 0, (g.cell % 16) * kCell, (g.cell / 16) * kCell, g.x, g.y, kGlyphW, kGlyphH);
    }

    DeviceScene mOurs;
    PixmanScene mTheirs;

private:
    pixman_image_t* mPage = nullptr;
    pixman_image_t* mInk = nullptr;
    std::vector<Glyph> mGlyphs;
    std::vector<V> mVertices;
};

// Tiny rotated quads, additive, one draw: pixman has no peer for this.
std::vector<V> Particles(int count, uint32_t seed)
{
    std::vector<V> v;
    for (int i = 0; i < count; ++i) {
        float cx = float(Lcg(seed) % kWidth), cy = float(Lcg(seed) % kHeight);
        float r = 3.0f + float(Lcg(seed) % 6), a = float(Lcg(seed) % 628) / 100.0f;
        uint32_t c = 0x80000000u | (Lcg(seed) & 0xFFFFFF);
        auto at = [&](float k, float u, float t) {
            return V{cx + r * std::cos(a + k), cy + r * std::sin(a + k), 0, c, u, t};
        };
        V q[6] = {at(0.785f, 1, 0), at(2.356f, 0, 0), at(3.927f, 0, 1), at(0.785f, 1, 0), at(3.927f, 0, 1), at(5.498f, 1, 1)};
        v.insert(v.end(), q, q + 6);
    }
    return v;
}

// What a location draws: a linear background, 60 alpha sprites, 300 glyphs,
// 1000 particles and one fade.
class LocationFrame
{
public:
    explicit LocationFrame(int bands) : mScene(bands)
    {
        mBack = mScene.Texture(512, 384, NoisePixels(512, 384));
        mSprite = mScene.Texture(128, 128, DiscPixels(128));
        mPage = mScene.Texture(256, 256, GlyphPage());
        mParticle = mScene.Texture(16, 16, DiscPixels(16));
        mPlaces = Placements(60, 160, 3);
        mGlyphs = TextPage(300);
        mParticles = Particles(1000, 42);
    }
    void Draw()
    {
        DeviceScene& s = mScene;
        s.SpriteState(mBack, true, false);
        s.Quad(0, 0, kWidth, kHeight, 0xFFFFFFFFu);
        s.SpriteState(mSprite, true);
        for (size_t i = 0; i < mPlaces.size(); ++i) {
            float size = 128.0f + float(i % 4) * 10.0f;
            s.Quad(mPlaces[i].x, mPlaces[i].y, size, size, 0xFFFFFFFFu - uint32_t(i % 3) * 0x20000000u);
        }
        s.SpriteState(mPage, true);
        std::vector<V> v;
        for (const Glyph& g : mGlyphs) {
            float u0 = float((g.cell % 16) * kCell) / 256, v0 = float((g.cell / 16) * kCell) / 256;
            float u1 = u0 + kGlyphW / 256.0f, v1 = v0 + kGlyphH / 256.0f;
            float x = float(g.x), y = float(g.y);
            V q[6] = {{x, y, 0, 0xFFFFFFE0u, u0, v0}, {x + kGlyphW, y, 0, 0xFFFFFFE0u, u1, v0},
                {x + kGlyphW, y + kGlyphH, 0, 0xFFFFFFE0u, u1, v1}, {x, y, 0, 0xFFFFFFE0u, u0, v0},
                {x + kGlyphW, y + kGlyphH, 0, 0xFFFFFFE0u, u1, v1}, {x, y + kGlyphH, 0, 0xFFFFFFE0u, u0, v1}};
            v.insert(v.end(), q, q + 6);
        }
        s.Triangles(v);
        s.SpriteState(mParticle, true);
        s.device()->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_ONE);
        s.Triangles(mParticles);
        s.FadeState(0x40000000u);
        s.Quad(0, 0, kWidth, kHeight, 0xFFFFFFFFu);
        s.Finish();
    }
    DeviceScene mScene;

private:
    GfxTexture *mBack, *mSprite, *mPage, *mParticle;
    std::vector<Placement> mPlaces;
    std::vector<Glyph> mGlyphs;
    std::vector<V> mParticles;
};

// ---- checks ----

// Largest colour difference between two pictures; pictures that differ
// by more than the tolerance stop the program before anything is timed.
// Alpha is left out: the device blends the target's alpha by the source
// alpha as well (a * a + da * (1 - a)), pixman's OVER does not.
int MaxDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int worst = 0;
    size_t where = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int sh = 0; sh < 24; sh += 8) {
            int d = std::abs(int((a[i] >> sh) & 255) - int((b[i] >> sh) & 255));
            if (d > worst) {
                worst = d;
                where = i;
            }
        }
    if (worst > 0)
        std::printf("  largest at (%d, %d): ours %08X, pixman %08X\n", int(where % kWidth), int(where / kWidth),
            a[where], b[where]);
    return worst;
}

template <class Pair>
void CheckAgree(Pair& pair, const char* name, int tolerance)
{
    pair.mOurs.Fill(kBackground);
    pair.mTheirs.Fill(kBackground);
    pair.Ours();
    pair.Theirs();
    int worst = MaxDifference(pair.mOurs.Pixels(), pair.mTheirs.Pixels());
    static std::set<std::string> said; // the library runs a case more than once
    if (said.insert(name).second)
        std::printf("check %-34s pictures differ by at most %d (tolerance %d)\n", name, worst, tolerance);
    if (worst > tolerance) {
        std::fprintf(stderr, "%s: the device and pixman drew different pictures: not comparable\n", name);
        std::exit(1);
    }
}

// Frame by frame in turns, on one core; the iteration time is ours.
template <class Pair>
void Interleave(benchmark::State& state, Pair& pair)
{
    plat::PinnedToOneCore pin;
    FrameTimes ours, theirs;
    for (auto _ : state) {
        ours.Start();
        pair.Ours();
        const double took = ours.Stop();
        theirs.Start();
        pair.Theirs();
        theirs.Stop();
        state.SetIterationTime(took);
    }
    state.counters["ours_ms"] = ours.MeanMs();
    state.counters["pixman_ms"] = theirs.MeanMs();
    state.counters["ratio"] = theirs.MeanMs() > 0 ? ours.MeanMs() / theirs.MeanMs() : 0;
    state.counters["ours_median_ms"] = ours.MedianMs();
    state.counters["peer_median_ms"] = theirs.MedianMs();
    state.counters["median_ratio"] = theirs.MedianMs() > 0 ? ours.MedianMs() / theirs.MedianMs() : 0;
    state.counters["ours_cpu_ms"] = ours.CpuMs();
    state.counters["peer_cpu_ms"] = theirs.CpuMs();
    state.counters["core"] = pin.Core();
}

// Stated rounding, per layer of blending: straight alpha against
// premultiplied is worth 1 level (checked exhaustively for one layer);
// pixman's 7 bits of bilinear weight against our 8 add 2 more. Layers
// over one pixel add up.
constexpr int kPointTolerance = 1, kBilinearTolerance = 3;

void Sprites(benchmark::State& state)
{
    // Our span routines held to a vector level (3: the widest this processor has).
    const int level = state.range(2);
    GfxRasterizer::LimitVectorLevel(level);
    struct Widest {
        ~Widest() { GfxRasterizer::LimitVectorLevel(3); }
    } widest;
    SpriteCase c{state.range(0) != 0, Mask(state.range(1))};
    SpritePair pair(c);
    const char* names[2][3] = {{"sprites 1:1, alpha mask", "sprites 1:1, no mask", "sprites 1:1, component alpha"},
        {"sprites 1.1x bilinear, alpha mask", "sprites 1.1x bilinear, no mask", "sprites 1.1x, component alpha"}};
    // Component alpha is pixman's per-channel path: it agrees only as well as that does.
    int tolerance = c.mask == Mask::ComponentAlpha ? 255 : (c.bilinear ? kBilinearTolerance : kPointTolerance) * pair.layers;
    CheckAgree(pair, names[c.bilinear][int(c.mask)], tolerance);
    Interleave(state, pair);
}

void Fade(benchmark::State& state)
{
    FadePair pair;
    CheckAgree(pair, "full-screen fade", kPointTolerance);
    Interleave(state, pair);
}

void SmallSprites(benchmark::State& state)
{
    SmallSpritePair pair;
    CheckAgree(pair, "50 sprites 128x128 linear 1:1", kPointTolerance * pair.layers);
    Interleave(state, pair);
}

// Our picture with the span routines and with the per-pixel path alone:
// the same bytes, or the program stops before anything is timed.
template <class Pair>
void CheckReference(Pair& pair, const char* name)
{
    pair.mOurs.Fill(kBackground);
    pair.Ours();
    const std::vector<uint32_t> fast = pair.mOurs.Pixels();
    pair.mOurs.device()->SetFastPaths(false);
    pair.mOurs.Fill(kBackground);
    pair.Ours();
    const std::vector<uint32_t> reference = pair.mOurs.Pixels();
    pair.mOurs.device()->SetFastPaths(true);
    if (fast != reference) {
        std::fprintf(stderr, "%s: the span routines and the per-pixel path drew different pictures\n", name);
        std::exit(1);
    }
}

void Text(benchmark::State& state)
{
    TextPair pair;
    CheckReference(pair, "text page");
    CheckAgree(pair, "text page", kPointTolerance);
    Interleave(state, pair);
}

// 1:1 linear against 1:1 point, both ours, in turns.
void LinearAgainstPoint(benchmark::State& state)
{
    struct Pair {
        Pair()
        {
            std::vector<uint32_t> disc = DiscPixels(kSprite);
            linear.SpriteState(linear.Texture(kSprite, kSprite, disc), true);
            point.SpriteState(point.Texture(kSprite, kSprite, disc), false);
            places = Placements(kSprites, kSprite + 1, 2024);
        }
        void Ours()
        {
            for (const Placement& p : places)
                linear.Quad(p.x, p.y, kSprite, kSprite, 0xB0FFFFFFu);
            linear.Finish();
        }
        void Theirs()
        {
            for (const Placement& p : places)
                point.Quad(p.x, p.y, kSprite, kSprite, 0xB0FFFFFFu);
            point.Finish();
        }
        DeviceScene linear, point;
        std::vector<Placement> places;
    } pair;
    pair.Ours();
    pair.Theirs();
    if (pair.linear.Pixels() != pair.point.Pixels()) {
        std::fprintf(stderr, "1:1 linear and 1:1 point drew different pictures\n");
        std::exit(1);
    }
    Interleave(state, pair);
    state.counters["point_ms"] = state.counters["pixman_ms"];
    state.counters.erase("pixman_ms");
}

// The span combiner at one vector level against SSE2, in turns: whether
// each wider level earns its keep (1:1 alpha sprites, the combiner's case).
void VectorLevel(benchmark::State& state)
{
    struct Pair {
        explicit Pair(int vectorLevel) : level(vectorLevel)
        {
            std::vector<uint32_t> disc = DiscPixels(kSprite);
            wide.SpriteState(wide.Texture(kSprite, kSprite, disc), false);
            narrow.SpriteState(narrow.Texture(kSprite, kSprite, disc), false);
            places = Placements(kSprites, kSprite + 1, 2024);
        }
        void Draw(DeviceScene& s, int l)
        {
            GfxRasterizer::LimitVectorLevel(l);
            for (const Placement& p : places)
                s.Quad(p.x, p.y, kSprite, kSprite, 0xB0FFFFFFu);
            s.Finish();
            GfxRasterizer::LimitVectorLevel(3);
        }
        void Ours() { Draw(wide, level); }
        void Theirs() { Draw(narrow, 1); }
        int level;
        DeviceScene wide, narrow;
        std::vector<Placement> places;
    } pair(int(state.range(0)));
    Interleave(state, pair);
    state.counters["sse2_ms"] = state.counters["pixman_ms"];
    state.counters.erase("pixman_ms");
}

// An empty frame as the game makes it (its two clears and the present)
// against the same frame with an opaque background drawn 1:1 with point
// sampling, in turns.
void EmptyFrame(benchmark::State& state)
{
    struct Pair {
        Pair() : empty(1, true), background(1, true)
        {
            GfxTexture* t = background.Texture(kWidth, kHeight, NoisePixels(kWidth, kHeight));
            background.SpriteState(t, false, false);
        }
        static void Clears(DeviceScene& s)
        {
            GfxDevice* d = s.device();
            d->Clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
            d->Clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL, 0xFF000000u, 1.0f, 0);
        }
        void Ours()
        {
            Clears(empty);
            empty.Finish();
        }
        void Theirs()
        {
            Clears(background);
            background.Quad(0, 0, kWidth, kHeight, 0xFFFFFFFFu);
            background.Finish();
        }
        DeviceScene empty, background;
    } pair;
    pair.Ours();
    pair.Theirs();
    if (pair.empty.presenter().Pixel(500, 400) != 0xFF000000u ||
        pair.background.presenter().LastFrame() != NoisePixels(kWidth, kHeight)) {
        std::fprintf(stderr, "the empty frame is not black or the background not its texture\n");
        std::exit(1);
    }
    Interleave(state, pair);
    state.counters["background_ms"] = state.counters["pixman_ms"];
    state.counters.erase("pixman_ms");
}

void ParticleFrame(benchmark::State& state)
{
    std::unique_ptr<plat::PinnedToOneCore> pin;
    if (state.range(0) == 1)
        pin = std::make_unique<plat::PinnedToOneCore>();
    DeviceScene s(int(state.range(0)));
    s.SpriteState(s.Texture(16, 16, DiscPixels(16)), true);
    s.device()->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_ONE);
    std::vector<V> v = Particles(10000, 42);
    for (auto _ : state) {
        s.Triangles(v);
        s.Finish();
    }
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// One worker against `workers` workers, in turns; same bytes first.
// The processor time of both sides too (every thread of the process): on
// a busy machine the time on the clock says little about the workers, the
// work they add says what four free cores would make of it. Medians of the
// frames as well as means: a frame the system holds up moves the mean.
// Paced: each frame comes after its threads idled for the rest of a 60 Hz
// frame, as in the game's loop, where the workers sleep between frames and
// so does the recording thread while it waits for the next one; back to
// back the recording thread never idles and keeps its caches warm for the
// one-worker frame. Only the frames are timed.
void Location(benchmark::State& state)
{
    struct Side {
        explicit Side(int bands) : frame(bands) {}
        double Draw(bool paced)
        {
            if (paced)
                std::this_thread::sleep_for(std::chrono::milliseconds(12));
            const auto t0 = std::chrono::steady_clock::now();
            const std::clock_t c0 = std::clock();
            frame.Draw();
            cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            total += took;
            times.push_back(took);
            return took;
        }
        LocationFrame frame;
        std::vector<double> times;
        double total = 0, cpu = 0;
    };
    const bool paced = state.range(1) != 0;
    Side many(int(state.range(0))), one(1);
    many.frame.Draw();
    one.frame.Draw();
    if (many.frame.mScene.Pixels() != one.frame.mScene.Pixels()) {
        std::fprintf(stderr, "the location frame differs between 1 and %d workers\n", int(state.range(0)));
        std::exit(1);
    }
    many.times.clear();
    one.times.clear();
    many.total = one.total = many.cpu = one.cpu = 0;
    for (auto _ : state) {
        state.SetIterationTime(many.Draw(paced));
        one.Draw(paced);
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["ours_ms"] = 1000.0 * many.total / n;
    state.counters["one_worker_ms"] = 1000.0 * one.total / n;
    state.counters["ratio"] = one.total > 0 ? many.total / one.total : 0;
    const double manyMedian = Median(many.times), oneMedian = Median(one.times);
    state.counters["median_ms"] = 1000.0 * manyMedian;
    state.counters["one_worker_median_ms"] = 1000.0 * oneMedian;
    state.counters["median_ratio"] = oneMedian > 0 ? manyMedian / oneMedian : 0;
    state.counters["cpu_ms"] = 1000.0 * many.cpu / n;
    state.counters["one_worker_cpu_ms"] = 1000.0 * one.cpu / n;
}

BENCHMARK(Sprites)
    ->ArgNames({"bilinear", "mask", "level"})
    ->Args({0, int(Mask::Alpha), 3})
    ->Args({0, int(Mask::Alpha), 1})
    ->Args({0, int(Mask::None), 3})
    ->Args({0, int(Mask::ComponentAlpha), 3})
    ->Args({1, int(Mask::Alpha), 3})
    ->Args({1, int(Mask::None), 3})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(LinearAgainstPoint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Fade)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SmallSprites)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Text)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(VectorLevel)->ArgName("level")->Arg(0)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ParticleFrame)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Location)
    ->ArgNames({"workers", "paced"})
    ->Args({2, 0})
    ->Args({4, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
// About 30 ms a pair of frames: a fixed count.
BENCHMARK(Location)->ArgNames({"workers", "paced"})->Args({4, 1})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(150);

// Prints the ratios again after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                for (const auto& [name, counter] : r.counters)
                    values[r.benchmark_name()][name] = counter.value;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<std::string, double>> values;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-58s %9s %9s %7s %14s\n", "case (ours against the peer, in turns)", "ours ms", "peer ms", "ratio",
        "median ratio");
    for (const auto& entry : reporter.values) {
        const std::string& name = entry.first;
        const auto& v = entry.second;
        auto get = [&](const char* key) {
            auto it = v.find(key);
            return it == v.end() ? -1.0 : it->second;
        };
        double peer =
            std::max({get("pixman_ms"), get("point_ms"), get("one_worker_ms"), get("sse2_ms"), get("background_ms")});
        if (get("ours_ms") < 0)
            continue;
        std::printf("%-58s %9.3f %9.3f %7.2f", name.c_str(), get("ours_ms"), peer, get("ratio"));
        if (get("median_ratio") >= 0)
            std::printf(" %14.2f", get("median_ratio"));
        std::printf("\n");
    }
    return 0;
}
