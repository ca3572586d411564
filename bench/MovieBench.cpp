// Movie frames: decoding a 640x480 Theora stream and converting each frame
// into the frame texture, on one core (frames per second in "fps"). The
// peer decodes with libtheora directly and converts with plain clamped
// arithmetic into memory; both must give the same pixels.
#include <benchmark/benchmark.h>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "GfxFactory.h"
#include "GraphicsLink.h"
#include "MovieFixtures.h"
#include "PlatHeadlessWindow.h"
#include "cDirectGraphics.h"
#include "cImageTexture.h"
#include "cMemoryStream.h"
#include "cMovieClip.h"
#include "cWin32Data.h"

namespace {

constexpr uint32_t kWidth = 640, kHeight = 480, kFrames = 50;

// Builds the Theora test movie once, on first call, and hands every caller the same bytes, so the
// engine and the peer always decode an identical stream.
const std::string& Movie()
{
    static const std::string bytes = [] {
        MovieFixtureOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.frames = kFrames;
        o.detail = true;
        return WriteMovieFixture(o);
    }();
    return bytes;
}

cDirectGraphics* Device()
{
    // Set up on first call only: a headless window with a 1920x1080 screen and a 1920x1040 work
    // area, then a 1024x768 device registered as the graphics object, which the texture path needs
    // before any cImageTexture is made.
    static cDirectGraphics* graphics = [] {
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        cWin32Data::Instance()->Create(cStartupInfo{}, "MovieBench", false);
        auto* g = new cDirectGraphics;
        g->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0);
        SetGraphicsObject(g);
        return g;
    }();
    return graphics;
}

// The engine's clip, one frame per step of 1/25 s.
struct EngineFrames
{
    // Members are built in declaration order: the stream must exist before the window that reads
    // it, and the window before the clip, so reordering these lines would hand each one an unbuilt
    // neighbour.
    cMemoryStream stream{Movie()};
    cSoundStreamWindow window{&stream, nullptr, 0, int32_t(Movie().size())};
    cMovieClip clip{window, "bench"};
    cSoundCursor cursor;

    EngineFrames() { Restart(); }
    // Rewinds the clip, silences it and zeroes its clock, so afterwards frames move on only
    // through Advance in Next.
    void Restart()
    {
        clip.Reset(cursor);
        clip.StopAudio(cursor);
        clip.ResetClock(cursor);
    }
    // False at the end of the movie.
    bool Next(cImageTexture* texture, std::vector<uint32_t>* pixels)
    {
        if (!clip.IsActive(cursor))
            return false;
        // Sync, then convert, then step the clock by 0.04 s (1/25 s): one decoded frame per call.
        clip.Sync(cursor);
        // With no texture the pixels go to memory with a pitch of kWidth * 4, 2560 bytes per row;
        // the result is whether a frame was ready, not whether the movie goes on.
        bool ready = texture ? clip.UpdateRGB(cursor, texture)
                             : clip.UpdatePixels(cursor, pixels->data(), kWidth * 4, kWidth, kHeight, false);
        clip.Advance(cursor, 0.04f);
        return ready;
    }
};

// libtheora straight over the file in memory.
struct PeerFrames
{
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;

    PeerFrames()
    {
        ogg_sync_init(&sync);
        // The whole file is copied into the sync buffer once; Next then only pulls pages from it,
        // so the peer cannot rewind and must be rebuilt to restart.
        char* buffer = ogg_sync_buffer(&sync, long(Movie().size()));
        std::copy(Movie().begin(), Movie().end(), buffer);
        ogg_sync_wrote(&sync, long(Movie().size()));
        th_info_init(&info);
        th_comment_init(&comment);
        ogg_page page;
        bool started = false;
        int headers = 0;
        // Reads pages until the three Theora header packets are in, opening the stream on the
        // first page's serial number.
        while (headers < 3 && ogg_sync_pageout(&sync, &page) == 1) {
            if (!started) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                started = true;
            }
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            while (headers < 3 && ogg_stream_packetout(&stream, &packet) == 1)
                if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    ++headers;
        }
        decoder = th_decode_alloc(&info, setup);
        int level = 0;
        // Sets post-processing to the highest level this decoder reports.
        th_decode_ctl(decoder, TH_DECCTL_GET_PPLEVEL_MAX, &level, sizeof level);
        th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof level);
    }
    ~PeerFrames()
    {
        th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    static uint32_t Clamp(int v) { return uint32_t(std::clamp(v, 0, 255)); }
    bool Next(std::vector<uint32_t>& pixels)
    {
        ogg_packet packet;
        // Takes the next packet, pulling in another page whenever the stream runs dry; returns
        // false once the file has no more pages.
        for (;;) {
            if (ogg_stream_packetout(&stream, &packet) == 1)
                break;
            ogg_page page;
            if (ogg_sync_pageout(&sync, &page) != 1)
                return false;
            ogg_stream_pagein(&stream, &page);
        }
        ogg_int64_t granule = 0;
        if (th_decode_packetin(decoder, &packet, &granule) < 0)
            return false;
        th_ycbcr_buffer p;
        th_decode_ycbcr_out(decoder, p);
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                // Limited-range YCbCr to RGB in 8-bit fixed point: luma 16 gives (298 * 0) >> 8 =
                // 0, luma 235 gives (298 * 219) >> 8 = 254, and Clamp keeps every channel in
                // 0..255.
                int Y = (298 * (p[0].data[y * p[0].stride + x] - 16)) >> 8;
                // Chroma is read at half resolution both ways (y / 2, x / 2), one sample for each
                // 2x2 block of pixels.
                int cb = p[1].data[(y / 2) * p[1].stride + x / 2] - 128;
                int cr = p[2].data[(y / 2) * p[2].stride + x / 2] - 128;
                pixels[y * kWidth + x] = 0xFF000000u | Clamp(Y + ((409 * cr) >> 8)) << 16 |
                                         Clamp(Y - ((100 * cb) >> 8) - ((208 * cr) >> 8)) << 8 |
                                         Clamp(Y + ((516 * cb) >> 8));
            }
        }
        return true;
    }
};

bool SameResults()
{
    // Computed once per process: each of the 50 frames must come out equal from both paths, and
    // the first one that differs is printed and fails the check for both benchmarks.
    static const bool same = [] {
        EngineFrames engine;
        PeerFrames peer;
        std::vector<uint32_t> a(kWidth * kHeight), b(kWidth * kHeight);
        for (uint32_t i = 0; i < kFrames; ++i) {
            if (!engine.Next(nullptr, &a) || !peer.Next(b) || a != b) {
                std::fprintf(stderr, "frame %u differs from the peer's\n", i);
                return false;
            }
        }
        return true;
    }();
    return same;
}

void BM_MovieFrameIntoTexture(benchmark::State& state)
{
    Device();
    if (!SameResults()) {
        state.SkipWithError("results differ");
        return;
    }
    cImageTexture texture(kWidth, kHeight, 2, 1, false);
    EngineFrames engine;
    for (auto _ : state) {
        // At the end of the movie the rewind is left out of the timing, but the first frame after
        // it is timed like any other.
        if (!engine.Next(&texture, nullptr)) {
            state.PauseTiming();
            engine.Restart();
            state.ResumeTiming();
            engine.Next(&texture, nullptr);
        }
    }
    // A rate counter, so fps is iterations divided by the run's time, one frame per iteration.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MovieFrameIntoTexture)->Unit(benchmark::kMillisecond);

void BM_PeerFrameIntoMemory(benchmark::State& state)
{
    if (!SameResults()) {
        state.SkipWithError("results differ");
        return;
    }
    std::vector<uint32_t> pixels(kWidth * kHeight);
    auto peer = std::make_unique<PeerFrames>();
    for (auto _ : state) {
        if (!peer->Next(pixels)) {
            state.PauseTiming();
            // The peer has used up its copy of the file, so a new one is built with the timing
            // paused.
            peer = std::make_unique<PeerFrames>();
            state.ResumeTiming();
            peer->Next(pixels);
        }
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PeerFrameIntoMemory)->Unit(benchmark::kMillisecond);

} // namespace
