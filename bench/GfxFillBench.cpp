// A frame of 60 alpha-blended 256x256 sprites on a 1024x768 target (about
// five times overdraw), drawn through the device and by pixman, 1:1 point
// sampled and 1.1x bilinear, each with a modulating colour. Prints our time
// over pixman's for both cases.
#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxImage.h"
#include "GfxSurface.h"
#include "GfxTexture.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSprite = 256, kSprites = 60;
constexpr uint32_t kTint = 0xF0FFD0A0u; // modulating colour, A8R8G8B8

struct Placement {
    float x, y;
};

std::vector<Placement> Placements(float size)
{
    std::vector<Placement> p;
    uint32_t seed = 2024;
    for (int i = 0; i < kSprites; ++i) {
        seed = seed * 1103515245u + 12345u;
        float x = float((seed >> 8) % uint32_t(kWidth - size));
        seed = seed * 1103515245u + 12345u;
        float y = float((seed >> 8) % uint32_t(kHeight - size));
        p.push_back({std::floor(x), std::floor(y)});
    }
    return p;
}

std::vector<uint32_t> SpritePixels()
{
    std::vector<uint32_t> px(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            float dx = x - 127.5f, dy = y - 127.5f;
            float r = std::sqrt(dx * dx + dy * dy) / 128.0f;
            uint32_t a = r >= 1.0f ? 0 : uint32_t((1.0f - r * r) * 255.0f);
            px[y * kSprite + x] = (a << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t((x ^ y) & 255);
        }
    return px;
}

class DeviceScene
{
public:
    DeviceScene()
    {
        mFactory = GfxFactory::Create(GFX_SDK_VERSION);
        GfxPresentParameters p{};
        p.backBufferWidth = kWidth;
        p.backBufferHeight = kHeight;
        p.backBufferFormat = GFXFMT_A8R8G8B8;
        p.windowed = true;
        mFactory->CreateDevice(0, GFXDEVTYPE_HAL, nullptr, GFXCREATE_HARDWARE_VERTEXPROCESSING, &p, &mDevice);
        mDevice->CreateTexture(kSprite, kSprite, 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &mTexture);
        std::vector<uint32_t> px = SpritePixels();
        std::memcpy(mTexture->Level(0)->Bytes(), px.data(), px.size() * 4);
        mTexture->Level(0)->MarkChanged();
        GfxDevice* d = mDevice;
        d->SetRenderState(GFXRS_LIGHTING, 0);
        d->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
        d->SetRenderState(GFXRS_ZENABLE, 0);
        d->SetRenderState(GFXRS_ALPHABLENDENABLE, 1);
        d->SetRenderState(GFXRS_SRCBLEND, GFXBLEND_SRCALPHA);
        d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_INVSRCALPHA);
        d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_MODULATE);
        d->SetTextureStageState(0, GFXTSS_COLORARG2, GFXTA_DIFFUSE);
        d->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_MODULATE);
        d->SetTextureStageState(0, GFXTSS_ALPHAARG2, GFXTA_DIFFUSE);
        d->SetTexture(0, mTexture);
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
    }
    ~DeviceScene()
    {
        mDevice->SetTexture(0, nullptr);
        mTexture->Release();
        mDevice->Release();
        mFactory->Release();
    }

    void Frame(bool bilinear)
    {
        GfxDevice* d = mDevice;
        uint32_t filter = bilinear ? GFXTEXF_LINEAR : GFXTEXF_POINT;
        d->SetSamplerState(0, GFXSAMP_MAGFILTER, filter);
        d->SetSamplerState(0, GFXSAMP_MINFILTER, filter);
        float size = bilinear ? kSprite * 1.1f : float(kSprite);
        struct V {
            float x, y, z;
            uint32_t c;
            float u, v;
        };
        for (const Placement& p : bilinear ? mScaled : mUnscaled) {
            V v[4] = {{p.x, p.y, 0, kTint, 0, 0}, {p.x + size, p.y, 0, kTint, 1, 0},
                {p.x + size, p.y + size, 0, kTint, 1, 1}, {p.x, p.y + size, 0, kTint, 0, 1}};
            d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(V));
        }
    }

    uint64_t FastPixels() const { return mDevice->FastPixels(); }
    uint64_t GenericPixels() const { return mDevice->GenericPixels(); }

private:
    GfxFactory* mFactory = nullptr;
    GfxDevice* mDevice = nullptr;
    GfxTexture* mTexture = nullptr;
    std::vector<Placement> mUnscaled = Placements(kSprite);
    std::vector<Placement> mScaled = Placements(kSprite * 1.1f);
};

class PixmanScene
{
public:
    PixmanScene() : mSpritePixels(SpritePixels()), mTarget(size_t(kWidth) * kHeight, 0xFF203040u)
    {
        // pixman works on premultiplied pixels.
        for (uint32_t& c : mSpritePixels) {
            uint32_t a = c >> 24;
            auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
            c = (a << 24) | (pm((c >> 16) & 255) << 16) | (pm((c >> 8) & 255) << 8) | pm(c & 255);
        }
        mSprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, mSpritePixels.data(), kSprite * 4);
        mDest = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, mTarget.data(), kWidth * 4);
        uint16_t a = 0xF0F0;
        pixman_color_t tint{uint16_t(0xFFFF * a / 0xFFFF), uint16_t(0xD0D0 * uint32_t(a) / 0xFFFF),
            uint16_t(0xA0A0 * uint32_t(a) / 0xFFFF), a};
        mMask = pixman_image_create_solid_fill(&tint);
        pixman_image_set_component_alpha(mMask, 1);
    }
    ~PixmanScene()
    {
        pixman_image_unref(mSprite);
        pixman_image_unref(mDest);
        pixman_image_unref(mMask);
    }

    void Frame(bool bilinear)
    {
        if (bilinear) {
            pixman_transform_t t;
            pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / 1.1), pixman_double_to_fixed(1.0 / 1.1));
            pixman_image_set_transform(mSprite, &t);
            pixman_image_set_filter(mSprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(mSprite, PIXMAN_REPEAT_NONE);
        } else {
            pixman_image_set_transform(mSprite, nullptr);
            pixman_image_set_filter(mSprite, PIXMAN_FILTER_NEAREST, nullptr, 0);
        }
        int size = bilinear ? int(kSprite * 1.1f) : kSprite;
        for (const Placement& p : bilinear ? mScaled : mUnscaled)
            pixman_image_composite32(PIXMAN_OP_OVER, mSprite, mMask, mDest, 0, 0, 0, 0, int(p.x), int(p.y), size, size);
    }

private:
    std::vector<uint32_t> mSpritePixels;
    std::vector<uint32_t> mTarget;
    pixman_image_t* mSprite = nullptr;
    pixman_image_t* mDest = nullptr;
    pixman_image_t* mMask = nullptr;
    std::vector<Placement> mUnscaled = Placements(kSprite);
    std::vector<Placement> mScaled = Placements(kSprite * 1.1f);
};

void DeviceFrame(benchmark::State& state)
{
    DeviceScene scene;
    bool bilinear = state.range(0) != 0;
    for (auto _ : state)
        scene.Frame(bilinear);
    state.counters["px/s"] = benchmark::Counter(double(scene.FastPixels() + scene.GenericPixels()), benchmark::Counter::kIsRate);
    state.counters["fast%"] = 100.0 * double(scene.FastPixels()) / double(std::max<uint64_t>(1, scene.FastPixels() + scene.GenericPixels()));
}

void PixmanFrame(benchmark::State& state)
{
    PixmanScene scene;
    bool bilinear = state.range(0) != 0;
    for (auto _ : state)
        scene.Frame(bilinear);
}

// Both in turns, frame by frame, so that a busy machine slows both alike:
// the ratio counter is our total time over pixman's.
void Interleaved(benchmark::State& state)
{
    DeviceScene device;
    PixmanScene pixman;
    bool bilinear = state.range(0) != 0;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        device.Frame(bilinear);
        auto t1 = std::chrono::steady_clock::now();
        pixman.Frame(bilinear);
        auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["pixman_ms"] = 1000.0 * theirs / double(std::max<int64_t>(1, state.iterations()));
}

BENCHMARK(DeviceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Interleaved)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Collects the times to print the ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The single run, or the median of repetitions.
        for (const Run& r : runs)
            if ((r.run_type == Run::RT_Iteration && !times.count(r.run_name.str())) ||
                (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")) {
                times[r.run_name.str()] = r.GetAdjustedCPUTime();
                auto ratio = r.counters.find("ratio");
                if (ratio != r.counters.end())
                    ratios[r.run_name.str()] = ratio->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> ratios;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* theirs) {
        auto a = reporter.times.find(ours), b = reporter.times.find(theirs);
        return (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) ? -1.0 : a->second / b->second;
    };
    auto interleaved = [&](const char* name) {
        auto it = reporter.ratios.find(name);
        return it == reporter.ratios.end() ? -1.0 : it->second;
    };
    std::printf("ratio device/pixman, 1:1 point sampled: %.2f separately, %.2f in turns (goal <= 1.0)\n",
        ratio("DeviceFrame/0", "PixmanFrame/0"), interleaved("Interleaved/0/min_time:2.000/manual_time"));
    std::printf("ratio device/pixman, 1.1x bilinear:     %.2f separately, %.2f in turns (goal <= 0.8)\n",
        ratio("DeviceFrame/1", "PixmanFrame/1"), interleaved("Interleaved/1/min_time:2.000/manual_time"));
    return 0;
}
