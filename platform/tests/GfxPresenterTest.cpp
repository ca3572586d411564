// Presenting frames: in memory, as PNG, and in an SDL window.
#include "GfxSdlPresenter.h"
#include "GfxTestRig.h"
#include "GoldenImage.h"
#include "TempFolder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PRESENTER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRESENTER_TEST_ASAN 1
#endif
#endif

#if defined(PRESENTER_TEST_ASAN)
#include <sanitizer/lsan_interface.h>
// The X, D-Bus and GL client libraries keep allocations until exit; they are
// not ours to free.
struct LeakCheckPause {
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {
};
#endif

using namespace gfxtest;

TEST(GfxPresenter, HeadlessKeepsTheLastFrameAndWritesItAsPng)
{
    Rig rig(6, 4);
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF336699u, 1, 0);
    GfxRect r{1, 1, 3, 2};
    rig.device->Clear(1, &r, GFXCLEAR_TARGET, 0xFFFF0000u, 1, 0);
    EXPECT_FALSE(rig.presenter.SavePng("/nonexistent/never.png")) << "no frame yet";
    ASSERT_EQ(GFX_OK, rig.device->Present(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1u, rig.presenter.FrameCount());
    EXPECT_EQ(6u, rig.presenter.Width());
    EXPECT_EQ(0xFFFF0000u, rig.presenter.Pixel(2, 1));
    EXPECT_EQ(0xFF336699u, rig.presenter.Pixel(3, 1));
    TempFolder dir;
    ASSERT_TRUE(rig.presenter.SavePng(dir.File("frame.png")));
    std::vector<uint32_t> back;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(GoldenImage::ReadPng(dir.File("frame.png"), back, w, h));
    EXPECT_EQ(rig.presenter.LastFrame(), back);
    EXPECT_FALSE(rig.presenter.SavePng(dir.File("missing/folder/frame.png")));
}

TEST(GfxPresenter, FrameIsFittedIntoTheWindowWithItsAspect)
{
    struct Case {
        uint32_t fw, fh, ow, oh;
        int x, y, w, h;
    } cases[] = {
        {1024, 768, 1024, 768, 0, 0, 1024, 768},
        {1024, 768, 1920, 1080, 240, 0, 1440, 1080}, // pillar box
        {1024, 768, 1024, 1024, 0, 128, 1024, 768}, // letter box
        {64, 64, 200, 100, 50, 0, 100, 100},
        {0, 0, 10, 10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int x, y, w, h;
        GfxSdlPresenter::FitRect(c.fw, c.fh, c.ow, c.oh, x, y, w, h);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.w, w);
        EXPECT_EQ(c.h, h);
    }
}

namespace {

// A private Xvfb server for the length of a test, when there is no display.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        const char* exe = "/usr/bin/Xvfb";
        int fds[2];
        if (access(exe, X_OK) != 0 || pipe(fds) != 0)
            return;
        mPid = fork();
        if (mPid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(exe, exe, "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (mPid > 0 && poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            mDisplay = ":" + number;
            setenv("DISPLAY", mDisplay.c_str(), 1);
        }
    }
    ~PrivateXServer()
    {
        if (!mDisplay.empty())
            unsetenv("DISPLAY");
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    bool Running() const { return !mDisplay.empty(); }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

} // namespace

// Needs an X display: the desktop's, or a private Xvfb started here; skipped without either.
TEST(GfxPresenter, SdlWindowShowsTheFrame)
{
    const char* display = std::getenv("DISPLAY");
    std::unique_ptr<PrivateXServer> server;
    if (!display || !*display) {
        server = std::make_unique<PrivateXServer>();
        if (!server->Running())
            GTEST_SKIP() << "no X display and no Xvfb: the SDL window presenter is not tried";
    }
    [[maybe_unused]] LeakCheckPause pause;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "the X display cannot be opened: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 200, 100, 0);
    ASSERT_NE(nullptr, window) << SDL_GetError();
    {
        GfxSdlPresenter presenter(window);
        uint32_t cw = 0, ch = 0;
        ASSERT_TRUE(presenter.GetClientSize(cw, ch));
        EXPECT_EQ(200u, cw);
        GfxFactory* f = GfxFactory::Create(GFX_SDK_VERSION);
        GfxPresentParameters p{};
        p.backBufferWidth = 64;
        p.backBufferHeight = 64;
        p.windowed = true;
        p.deviceWindow = &presenter;
        GfxDevice* d = nullptr;
        ASSERT_EQ(GFX_OK, f->CreateDevice(0, GFXDEVTYPE_HAL, &presenter, 0x24, &p, &d));
        d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFFFF0000u, 1, 0);
        ASSERT_EQ(GFX_OK, d->Present(nullptr, nullptr, nullptr, nullptr));
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(presenter.Capture(pixels, w, h));
        ASSERT_EQ(200u, w);
        EXPECT_EQ(0xFF0000u, pixels[50 * w + 100] & 0xFFFFFFu) << "the frame in the middle";
        EXPECT_EQ(0u, pixels[50 * w + 10] & 0xFFFFFFu) << "a black bar at the side";

        // A frame of another size with padded rows, in a window grown wider:
        // fitted anew, with nothing of the last picture left in the bars.
        uint32_t told = 0;
        presenter.SetFrameSizeListener([&](uint32_t fw, uint32_t) { told = fw; });
        SDL_SetWindowSize(window, 300, 100);
        std::vector<uint32_t> frame(size_t(40) * 20, 0xFF00FF00u); // past the width: not the picture's
        for (size_t row = 0; row < 20; ++row)
            std::fill_n(frame.begin() + std::ptrdiff_t(row * 40), 20, 0x000000FFu);
        ASSERT_TRUE(presenter.Show(GfxFrame{frame.data(), 20, 20, 40}));
        EXPECT_EQ(20u, told);
        ASSERT_TRUE(presenter.Capture(pixels, w, h));
        ASSERT_EQ(300u, w);
        ASSERT_EQ(100u, h);
        for (uint32_t x : {101u, 150u, 198u})
            EXPECT_EQ(0xFFu, pixels[50 * w + x] & 0xFFFFFFu) << x << ": the frame, its width only";
        for (uint32_t x : {0u, 60u, 99u, 201u, 299u})
            EXPECT_EQ(0u, pixels[50 * w + x] & 0xFFFFFFu) << x << ": the bars";
        d->Release();
        f->Release();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(GfxPresenter, WideBackBufferRowsArePaddedAndShownInPlace)
{
    // 1024 pixels make rows of 4 KB: the back buffer pads them (a row drawn
    // right after the one above would wait on its stores); drawing, clears
    // and the presented frame must keep every pixel in its row.
    Rig rig(1024, 3, GFXFMT_A8R8G8B8);
    GfxSurface* back = nullptr;
    ASSERT_EQ(GFX_OK, rig.device->GetBackBuffer(0, 0, 0, &back));
    const uint32_t pitch = back->Image()->Pitch();
    back->Release();
    EXPECT_GT(pitch, 4096u);
    EXPECT_NE(0u, pitch % 4096);
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF336699u, 1, 0);
    GfxRect r{1020, 1, 1024, 2};
    rig.device->Clear(1, &r, GFXCLEAR_TARGET, 0xFFFF0000u, 1, 0);
    rig.SpriteState(false);
    GfxTexture* white = rig.Texture(1, 1, {0xFFFFFFFFu});
    rig.device->SetTexture(0, white);
    rig.Quad(0, 2, 4, 3, 0xFF00FF00u);
    ASSERT_EQ(GFX_OK, rig.device->Present(nullptr, nullptr, nullptr, nullptr));
    rig.device->SetTexture(0, nullptr);
    white->Release();
    const struct {
        uint32_t x, y, colour;
    } expected[] = {{1023, 0, 0xFF336699u}, {1020, 1, 0xFFFF0000u}, {1019, 1, 0xFF336699u}, {0, 2, 0xFF00FF00u},
        {3, 2, 0xFF00FF00u}, {4, 2, 0xFF336699u}, {0, 1, 0xFF336699u}};
    for (const auto& e : expected) {
        EXPECT_EQ(e.colour, rig.presenter.Pixel(e.x, e.y)) << e.x << ", " << e.y;
        EXPECT_EQ(e.colour, rig.Pixel(e.x, e.y)) << e.x << ", " << e.y;
    }
}

// The headless presenter is lent the back buffer instead of copying it: the
// shown frame must stay what was presented whatever the device does next
// (a part cleared, a quad drawn, the whole cleared, the back buffer read),
// the back buffer must read as it was drawn, and clears skipped because
// the target already holds their colour, or because a buffer traded back
// from the presenter still does, must never show an older picture.
TEST(GfxPresenter, LentFramesStayAsPresentedAndClearsSkipOnlyWhatHoldsTheirColour)
{
    Rig rig(8, 6, GFXFMT_A8R8G8B8);
    GfxDevice* d = rig.device;
    rig.SpriteState(false);
    GfxTexture* white = rig.Texture(1, 1, {0xFFFFFFFFu});
    d->SetTexture(0, white);
    auto present = [&] { ASSERT_EQ(GFX_OK, d->Present(nullptr, nullptr, nullptr, nullptr)); };
    auto clear = [&](uint32_t colour) { d->Clear(0, nullptr, GFXCLEAR_TARGET, colour, 1, 0); };
    auto all = [](const std::vector<uint32_t>& pixels, uint32_t colour) {
        return std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == colour; });
    };
    constexpr uint32_t kBlack = 0xFF000000u, kBlue = 0xFF2040C0u, kRed = 0xFFFF0000u;

    clear(kBlack);
    rig.Quad(1, 1, 3, 3, kRed);
    present();
    EXPECT_EQ(kRed, rig.presenter.Pixel(1, 1));
    GfxRect part{0, 0, 2, 2};
    d->Clear(1, &part, GFXCLEAR_TARGET, kBlue, 1, 0); // a part: the presenter copies the frame first
    rig.Quad(4, 4, 6, 6, kRed);
    EXPECT_EQ(kRed, rig.presenter.Pixel(1, 1));
    EXPECT_EQ(kBlack, rig.presenter.Pixel(4, 4));
    EXPECT_EQ(kBlue, rig.Pixel(1, 1));
    present();
    EXPECT_EQ(kBlue, rig.presenter.Pixel(1, 1));
    EXPECT_EQ(kRed, rig.presenter.Pixel(5, 5));
    EXPECT_EQ(kRed, rig.Pixel(5, 5)) << "the back buffer reads as presented";

    // Whole clears trade the shown frame's storage for the presenter's; a
    // buffer that comes back with a quad in it is cleared, one that comes
    // back holding the colour needs no clear. (Only the presenter is read
    // here: reading the back buffer ends the loan with a copy.)
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        clear(kBlack);
        clear(kBlack); // the game's second clear of a frame
        if (frame == 1)
            rig.Quad(2, 2, 4, 4, kRed);
        present();
        std::vector<uint32_t> shown = rig.presenter.LastFrame();
        if (frame == 1)
            EXPECT_EQ(kRed, shown[2 * 8 + 2]);
        else
            EXPECT_TRUE(all(shown, kBlack)) << "nothing of an older frame";
    }
    clear(kBlue);
    present();
    EXPECT_TRUE(all(rig.presenter.LastFrame(), kBlue));
    clear(kBlue);
    present();
    clear(kBlack);
    present();
    EXPECT_TRUE(all(rig.presenter.LastFrame(), kBlack));
    EXPECT_EQ(rig.presenter.LastFrame(), rig.Target());
    EXPECT_EQ(11u, rig.presenter.FrameCount());
    d->SetTexture(0, nullptr);
    white->Release();
}
