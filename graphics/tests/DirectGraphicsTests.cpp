/*
 * Tests cDirectGraphics on a GraphicsRig, whose factory can be given a desktop aspect, a mode
 * list, a device-creation hook and a monitor count, and whose headless presenter keeps the frames
 * drawn. The tests cover colour packing, device creation and its fallbacks, the choice of
 * full-screen mode and the bars around the picture, cached sampler and scissor state, the
 * render-target stack, repair of a lost device, display changes, and binding of the video
 * settings. Most tests call Init with a cDisplayMode and then read present parameters, the
 * viewport, render and sampler states and the captured log. ApplyMode runs the mode choice again
 * and resets the device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorReport.h"
#include "GfxSurface.h"
#include "GoldenImage.h"
#include "GraphicsRig.h"
#include "TempFolder.h"
#include "cResourceManager.h"
#include "PlatPath.h"
#include "cPropertyTable.h"
#include "win32.h"
#include "cDirectGraphicsTexture.h"
#include "cScreenQuad.h"

namespace {

// A 1024 × 768 mode, 32 bits, in a window, without widescreen; the fourth and fifth fields are the
// full-screen and wide flags.
const cDisplayMode kWindowed{1024, 768, 32, false, false};

TEST(DirectGraphics, PackColorClampsEachChannel)
{
    struct Case
    {
        cColor color;
        uint32_t packed;
    };
    // In the first case alpha 1 → FF, red 1 → FF, green 0.5 → 7F and blue 0 → 00, giving
    // 0xFFFF7F00.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF7F00u},
        {{0.0f, 0.0f, 1.0f, 0.5f}, 0x7F0000FFu},
        {{1.5f, -0.25f, 2.0f, 1.0f}, 0xFFFF00FFu}, // no spill into the neighbouring bytes
        {{-1.0f, 0.0f, 0.0f, 3.0f}, 0xFF000000u},
        {{NAN, 1.0f, 0.0f, 0.0f}, 0x0000FF00u},
    };
    // The hex value streamed after each check names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(cDirectGraphics::PackColor(c.color), c.packed) << std::hex << c.packed;
}

TEST(DirectGraphics, HeadlessInitPresentsABlackFrame)
{
    GraphicsRig rig;
    // Init with the windowed mode makes a device, sets the base and current modes and sizes the
    // window to the mode.
    ASSERT_TRUE(rig.Init(kWindowed));
    ASSERT_NE(rig.Device(), nullptr);
    EXPECT_EQ(rig.graphics->GetCurrentMode(), kWindowed);
    EXPECT_EQ(rig.graphics->GetBaseMode(), kWindowed);
    // 0x44 is the behavior value of the first creation attempt; CreationFallbacks lists the order
    // of attempts.
    EXPECT_EQ(rig.Device()->GetBehaviorFlags(), 0x44u);
    EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, 1024u);
    EXPECT_TRUE(rig.graphics->GetPresentParameters().windowed);
    // A 24-bit depth buffer with stencil and presentation without waiting are the first choices.
    EXPECT_EQ(rig.graphics->GetPresentParameters().autoDepthStencilFormat, uint32_t(plat::GFXFMT_D24S8));
    EXPECT_EQ(rig.graphics->GetPresentParameters().presentationInterval, plat::GFXPRESENT_INTERVAL_IMMEDIATE);
    // The window took the mode.
    EXPECT_EQ(TestWindow()->ClientRect().Width(), 1024);
    EXPECT_FALSE(cWin32Data::Instance()->IsFullScreen());

    // Default states after the closing mode change.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_LIGHTING), 0u);
    // Alpha blending with source alpha over inverse source alpha is on by default.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_SRCBLEND), uint32_t(plat::GFXBLEND_SRCALPHA));
    EXPECT_EQ(rig.RenderState(plat::GFXRS_DESTBLEND), uint32_t(plat::GFXBLEND_INVSRCALPHA));
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_ALPHAOP), uint32_t(plat::GFXTOP_MODULATE));
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_TEXTURETRANSFORMFLAGS), uint32_t(plat::GFXTTFF_COUNT2));
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MINFILTER), uint32_t(plat::GFXTEXF_LINEAR));
    // Stages 1 to 7 also get linear filtering, not only stage 0.
    for (uint32_t stage = 1; stage < 8; ++stage)
        EXPECT_EQ(rig.Sampler(stage, plat::GFXSAMP_MAGFILTER), uint32_t(plat::GFXTEXF_LINEAR));
    // Filter value 2 matches the linear setting checked above.
    EXPECT_EQ(rig.graphics->GetTextureFilter(), 2);

    rig.graphics->BeginFrame();
    // BeginFrame opens the scene and applies the remembered depth state.
    EXPECT_TRUE(rig.Device()->InScene());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ZENABLE), 1u); // the remembered depth state starts on
    EXPECT_EQ(rig.graphics->Present(), plat::GFX_OK);
    plat::GfxHeadlessPresenter* presenter = rig.Presenter();
    ASSERT_NE(presenter, nullptr);
    ASSERT_EQ(presenter->FrameCount(), 1u);
    ASSERT_EQ(presenter->Width(), 1024u);
    ASSERT_EQ(presenter->Height(), 768u);
    std::vector<uint32_t> frame = presenter->LastFrame();
    // Every pixel of the first frame must be opaque black.
    size_t black = 0;
    for (uint32_t p : frame)
        black += p == 0xFF000000u;
    EXPECT_EQ(black, frame.size());

    // No report on the way (shaders not asked for, one monitor) but the
    // mode's line.
    EXPECT_EQ(rig.log.Text(), "Display mode: 1024 x 768 in a window\n");
}

// Without a rig, the graphics object makes its own factory and presenter.
TEST(DirectGraphics, DefaultFactoryAndPresenter)
{
    TestWindow();
    LogCapture log;
    {
        cDirectGraphics g;
        // A desktop aspect of 4:3 matches the 320 × 240 mode, so no bars come into play.
        g.SetDesktopAspect(4.0f / 3.0f);
        ASSERT_TRUE(g.Init({320, 240, 32, false, false}, 0, 0, 320, 240, 0, 0));
        EXPECT_NE(g.GetFactory(), nullptr);
        // A window without a display gets a presenter that keeps the frames.
        auto* presenter = dynamic_cast<plat::GfxHeadlessPresenter*>(g.GetPresenter());
        ASSERT_NE(presenter, nullptr);
        g.BeginFrame();
        // A clear of 0xFF336699 must reach a pixel of the presented frame unchanged.
        g.Clear(0xFF336699u, false);
        EXPECT_EQ(g.Present(), plat::GFX_OK);
        EXPECT_EQ(presenter->Width(), 320u);
        EXPECT_EQ(presenter->Pixel(5, 5), 0xFF336699u);
    }
    // Destroying the graphics object clears the global device pointer.
    EXPECT_EQ(GetGraphicsDevice(), nullptr);
}

struct WideCase
{
    const char* name;
    float desktopAspect;
    // Modes offered by the adapter in this case.
    std::vector<plat::GfxDisplayMode> modes;
    int32_t width, height;
    // The expected horizontal offset and width of the picture inside the back buffer.
    uint32_t viewportX, viewportWidth;
};

TEST(DirectGraphics, WideFullScreenModeAndPillarBox)
{
    // In the first case the picture is 1080 × 4 / 3 = 1440 wide, centred at (1920 - 1440) / 2 =
    // 240; in the second it is 768 × 4 / 3 = 1024 wide, at (1365 - 1024) / 2 = 170.
    const WideCase cases[] = {
        // 1365x768 is asked for; the exact 16:9 modes win over it.
        {"16:9 desktop, 16:9 modes", 16.0f / 9.0f, Modes({{1024, 768}, {1280, 720}, {1365, 768}, {1920, 1080}}),
         1920, 1080, 240, 1440},
        // Without exact 16:9 modes the asked-for size is taken.
        {"16:9 desktop, 1365 offered", 16.0f / 9.0f, Modes({{1024, 768}, {1365, 768}, {1366, 768}, {1280, 1024}}),
         1365, 768, 170, 1024},
        // A desktop no wider than the picture: no widening, no pillar box.
        {"4:3 desktop", 4.0f / 3.0f, Modes({{1024, 768}, {1280, 720}, {1920, 1080}}), 1024, 768, 0, 1024},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh rig with its own desktop aspect and mode list.
        GraphicsRig rig(c.desktopAspect, c.modes);
        // Full screen with widescreen asked for, from a 1024 × 768 base mode.
        ASSERT_TRUE(rig.Init({1024, 768, 32, true, true}));
        const cDisplayMode& mode = rig.graphics->GetCurrentMode();
        EXPECT_EQ(mode.width, c.width);
        EXPECT_EQ(mode.height, c.height);
        EXPECT_TRUE(mode.fullScreen);
        EXPECT_TRUE(mode.wide);
        // The base mode keeps the size asked for while the current mode may be widened.
        EXPECT_EQ(rig.graphics->GetBaseMode().width, 1024);
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, uint32_t(c.width));
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferFormat, uint32_t(plat::GFXFMT_A8R8G8B8));
        EXPECT_FALSE(rig.graphics->GetPresentParameters().windowed);
        plat::GfxViewport vp = rig.Viewport();
        EXPECT_EQ(vp.x, c.viewportX);
        EXPECT_EQ(vp.width, c.viewportWidth);
        EXPECT_EQ(vp.height, uint32_t(c.height));
        // The graphics object's own viewport agrees with the device's.
        EXPECT_EQ(rig.graphics->GetViewport().x, c.viewportX);
        EXPECT_TRUE(cWin32Data::Instance()->IsFullScreen());
        // One readable line names the mode.
        char line[96];
        // The widened suffix appears only when the picture is offset, so the 4:3 case logs the
        // plain line.
        std::snprintf(line, sizeof line, "Display mode: %i x %i, 32 bits, full screen%s\n", c.width, c.height,
                      c.viewportX > 0 ? ", widened to the desktop's shape" : "");
        EXPECT_EQ(rig.log.Count(line), 1) << rig.log.Text();
        // Exactly one mode line, and no line starting with "da: ".
        EXPECT_EQ(rig.log.Count("Display mode: "), 1) << rig.log.Text();
        EXPECT_EQ(rig.log.Count("da: "), 0) << rig.log.Text();
    }
}

// Full screen on an adapter whose modes all have another shape than the
// picture (a 5:4 screen, a 16:9 one): the mode chosen is the screen's, and
// the picture keeps its shape in it, centred, with black bars where the
// shapes differ; back in a window, no bars.
TEST(DirectGraphics, FullScreenOfAnotherShapeKeepsThePictureShape)
{
    struct Case
    {
        const char* name;
        float desktopAspect;
        std::vector<plat::GfxDisplayMode> modes;
        bool wide;
        uint32_t width, height;
        plat::GfxViewport viewport;
    };
    // The picture keeps 4:3 within the screen: on 1280 × 1024 it is 1280 × 960 at y = (1024 - 960)
    // / 2 = 32, and on 1920 × 1080 it is 1440 × 1080 at x = 240. A 4:3 mode, when offered, is
    // taken and needs no bars.
    const Case cases[] = {
        {"5:4 screen", 1.25f, Modes({{1280, 1024}}), false, 1280, 1024, {0, 32, 1280, 960, 0.0f, 1.0f}},
        {"5:4 screen, widescreen asked", 1.25f, Modes({{1280, 1024}}), true, 1280, 1024,
         {0, 32, 1280, 960, 0.0f, 1.0f}},
        {"16:9 screen", 16.0f / 9.0f, Modes({{1920, 1080}}), false, 1920, 1080, {240, 0, 1440, 1080, 0.0f, 1.0f}},
        {"4:3 mode offered", 1.25f, Modes({{1024, 768}, {1280, 1024}}), false, 1024, 768,
         {0, 0, 1024, 768, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsRig rig(c.desktopAspect, c.modes);
        ASSERT_TRUE(rig.Init({1024, 768, 32, true, c.wide}));
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, c.width);
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferHeight, c.height);
        const plat::GfxViewport vp = rig.Viewport();
        EXPECT_EQ(vp.x, c.viewport.x);
        EXPECT_EQ(vp.y, c.viewport.y);
        EXPECT_EQ(vp.width, c.viewport.width);
        EXPECT_EQ(vp.height, c.viewport.height);
        EXPECT_EQ(rig.graphics->GetViewport().y, c.viewport.y);

        // A frame cleared white: the bars stay black.
        rig.graphics->BeginFrame();
        // Only the viewport is cleared white, so the bars show whatever the rest of the back
        // buffer holds, which is black.
        rig.graphics->Clear(0xFFFFFFFFu, false);
        ASSERT_EQ(rig.graphics->Present(), plat::GFX_OK);
        plat::GfxHeadlessPresenter* presenter = rig.Presenter();
        ASSERT_NE(presenter, nullptr);
        ASSERT_EQ(presenter->Width(), c.width);
        const uint32_t cx = c.width / 2, cy = c.height / 2;
        // The low 24 bits are compared, so the alpha byte does not decide.
        EXPECT_EQ(presenter->Pixel(cx, cy) & 0xFFFFFFu, 0xFFFFFFu);
        // The viewport's top-left pixel is inside the picture.
        EXPECT_EQ(presenter->Pixel(c.viewport.x, c.viewport.y) & 0xFFFFFFu, 0xFFFFFFu);
        const bool bars = c.viewport.x > 0 || c.viewport.y > 0;
        // Screen corners are black when there are bars and white otherwise.
        EXPECT_EQ(presenter->Pixel(0, 0) & 0xFFFFFFu, bars ? 0u : 0xFFFFFFu);
        EXPECT_EQ(presenter->Pixel(c.width - 1, c.height - 1) & 0xFFFFFFu, bars ? 0u : 0xFFFFFFu);
        if (bars) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "Display mode: %u x %u, 32 bits, full screen, the picture %u x %u between bars\n", c.width,
                          c.height, c.viewport.width, c.viewport.height);
            EXPECT_EQ(rig.log.Count(line), 1) << rig.log.Text();
        }

        // Back in a window the viewport covers the whole 1024 × 768 back buffer.
        ASSERT_TRUE(rig.graphics->ApplyMode({1024, 768, 32, false, false}));
        const plat::GfxViewport windowed = rig.Viewport();
        EXPECT_EQ(windowed.x, 0u);
        EXPECT_EQ(windowed.y, 0u);
        EXPECT_EQ(windowed.width, 1024u);
        EXPECT_EQ(windowed.height, 768u);
    }
}

TEST(DirectGraphics, FullScreenBackBufferFormatFollowsTheBits)
{
    // 16 bits give a 5-6-5 back buffer; 32 bits give one with an alpha byte even though the
    // adapter lists the mode without alpha.
    const std::pair<int32_t, uint32_t> cases[] = {
        {16, plat::GFXFMT_R5G6B5}, {32, plat::GFXFMT_A8R8G8B8}};
    for (auto [bits, format] : cases) {
        // The rig starts with both depths listed; the call below then leaves only the wanted
        // depth, with a 32-bit 1024 × 768 desktop.
        std::vector<plat::GfxDisplayMode> modes = Modes({{1024, 768}}, plat::GFXFMT_R5G6B5);
        modes.push_back({1024, 768, 60, plat::GFXFMT_X8R8G8B8});
        GraphicsRig rig(4.0f / 3.0f, modes);
        // Only the wanted depth on the adapter: the choice keeps it.
        rig.factory->SetDisplayModes(Modes({{1024, 768}}, bits == 16 ? plat::GFXFMT_R5G6B5 : plat::GFXFMT_X8R8G8B8),
                                     {1024, 768, 60, plat::GFXFMT_X8R8G8B8});
        ASSERT_TRUE(rig.Init({1024, 768, bits, true, false}));
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferFormat, format);
    }
}

TEST(DirectGraphics, CreationFallbacks)
{
    // What one creation attempt asked for: behavior flags, depth format and back-buffer format.
    struct Attempt
    {
        uint32_t flags;
        uint32_t depthFormat;
        uint32_t backFormat;
    };
    struct Case
    {
        const char* name;
        // A case's later fields: the behavior of the device made, and the expected counts of each
        // log line and of error boxes.
        int accepted; // index of the first attempt the device accepts, -1 none
        bool result;
        uint32_t behavior;
        int triedLines, d16Lines, errorLines, boxes;
    };
    // The hook accepts only the attempt at the given index; "nothing" refuses all four.
    const Case cases[] = {
        {"hardware", 0, true, 0x44, 0, 0, 0, 0},
        {"software", 1, true, 0x24, 0, 0, 0, 0},
        {"hardware with D16", 2, true, 0x44, 1, 0, 1, 0},
        {"software with D16", 3, true, 0x24, 1, 0, 1, 0},
        {"nothing", -1, false, 0, 1, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsRig rig(4.0f / 3.0f, Modes({{1024, 768}}));
        std::vector<Attempt> attempts;
        // Records each attempt and answers OK only for the accepted one, so the attempts seen stop
        // right after it.
        rig.factory->SetCreateDeviceHook([&](uint32_t flags, const plat::GfxPresentParameters& p) {
            attempts.push_back({flags, p.autoDepthStencilFormat, p.backBufferFormat});
            return int(attempts.size()) - 1 == c.accepted ? plat::GFX_OK : plat::GFXERR_NOTAVAILABLE;
        });
        int boxes = 0;
        // The error box must carry this text and caption, and the count checks that it appears
        // only when every attempt failed.
        rig.graphics->SetErrorBox([&](const char* text, const char* caption) {
            ++boxes;
            EXPECT_STREQ(text, "Unable to create D3D Device. Now exiting...");
            EXPECT_STREQ(caption, "Error");
        });
        EXPECT_EQ(rig.Init({1024, 768, 32, true, false}), c.result);
        EXPECT_EQ(boxes, c.boxes);
        // Failing both D24S8 attempts writes this line and one "Unable create 3d device" line;
        // failing the D16 pair as well adds the D16 line and a second error line.
        EXPECT_EQ(rig.log.Count("Error!Tried create device: ( 1024, 768, 15 )\n"), c.triedLines);
        EXPECT_EQ(rig.log.Count("Error!Tried D3DFMT_D16 create device: ( 1024, 768, 16 )\n"), c.d16Lines);
        EXPECT_EQ(rig.log.Count("Unable create 3d device"), c.errorLines);
        EXPECT_EQ(rig.log.Count("Error!Hasn't suitable D3D Device. Unable to continue..."), c.result ? 0 : 1);
        // The attempts stop at the one accepted, or all four are made.
        size_t expected = c.accepted < 0 ? 4u : size_t(c.accepted) + 1;
        ASSERT_EQ(attempts.size(), expected);
        // The two flag values are tried with D24S8 and an alpha back buffer, then both again with
        // D16 and a back buffer without alpha.
        const Attempt order[] = {{0x44, plat::GFXFMT_D24S8, plat::GFXFMT_A8R8G8B8},
                                 {0x24, plat::GFXFMT_D24S8, plat::GFXFMT_A8R8G8B8},
                                 {0x44, plat::GFXFMT_D16, plat::GFXFMT_X8R8G8B8},
                                 {0x24, plat::GFXFMT_D16, plat::GFXFMT_X8R8G8B8}};
        for (size_t i = 0; i < attempts.size(); ++i) {
            EXPECT_EQ(attempts[i].flags, order[i].flags) << i;
            EXPECT_EQ(attempts[i].depthFormat, order[i].depthFormat) << i;
            EXPECT_EQ(attempts[i].backFormat, order[i].backFormat) << i;
        }
        // On success the device keeps the flags of the accepted attempt; on failure there is no
        // device.
        if (c.result)
            EXPECT_EQ(rig.Device()->GetBehaviorFlags(), c.behavior);
        else
            EXPECT_EQ(rig.Device(), nullptr);
    }
}

TEST(DirectGraphics, ErrorBoxWithoutADesktopIsALogLine)
{
    GraphicsRig rig;
    // Every attempt fails, so the error box is needed; without one set, its text goes to the log.
    rig.factory->SetCreateDeviceHook([](uint32_t, const plat::GfxPresentParameters&) { return plat::GFXERR_NOTAVAILABLE; });
    EXPECT_FALSE(rig.Init(kWindowed));
    EXPECT_EQ(rig.log.Count("Unable to create D3D Device. Now exiting..."), 1);
}

TEST(DirectGraphics, NoFactoryIsFatal)
{
    // Made here, not in the dying child, so that its log folder is removed.
    GraphicsRig rig;
    // EXPECT_EXIT runs the block in a child process, which must end with kFatalExitCode and print
    // "Direct3D creation failed" when the factory source gives null.
    EXPECT_EXIT(
        {
            rig.graphics->SetFactorySource([](uint32_t) { return nullptr; });
            rig.Init(kWindowed);
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Direct3D creation failed");
}

TEST(DirectGraphics, ShaderRequest)
{
    {
        GraphicsRig rig;
        // The last two arguments are the pixel and vertex shader versions asked for; zero asks for
        // none and logs nothing.
        ASSERT_TRUE(rig.graphics->Init(kWindowed, 0, 0, 1024, 768, 0, 0));
        EXPECT_FALSE(GraphicsState().shadersEnabled);
        EXPECT_EQ(rig.log.Count("Could not enable shaders"), 0);
    }
    {
        GraphicsRig rig;
        // Versions 0x200 and 0x101 are asked for but the device supports none, so shaders stay off
        // and the log names both requests in hex.
        ASSERT_TRUE(rig.graphics->Init(kWindowed, 0, 0, 1024, 768, 0x200, 0x101));
        EXPECT_FALSE(GraphicsState().shadersEnabled);
        EXPECT_EQ(rig.log.Count("Could not enable shaders. Requested PS: 200, VS: 101. Supported PS: 0, VS; 0\n"), 1)
            << rig.log.Text();
    }
}

TEST(DirectGraphics, SeveralMonitorsFindNoCompositionSwitch)
{
    GraphicsRig rig;
    int asked = 0;
    // The counter reports two monitors and records that it was asked.
    rig.graphics->SetMonitorCounter([&] {
        ++asked;
        return 2;
    });
    ASSERT_TRUE(rig.Init({1024, 768, 32, true, false}));
    EXPECT_GE(asked, 1);
    // Switching from full screen to a window with two monitors must succeed without writing an
    // error line.
    EXPECT_TRUE(rig.graphics->ApplyMode(kWindowed));
    EXPECT_FALSE(rig.graphics->GetCurrentMode().fullScreen);
    EXPECT_EQ(rig.log.Count("Error"), 0);
}

TEST(DirectGraphics, ShrunkWindowTakesTheClientSizeAndLinearFiltering)
{
    GraphicsRig rig;
    // The work area is 40 pixels shorter than the screen, so a 1024 × 768 window does not fit and
    // is shrunk.
    TestWindow()->SetScreen({0, 0, 1024, 768}, {0, 0, 1024, 728});
    ASSERT_TRUE(rig.Init(kWindowed));
    // Asking for point filtering is overruled: a shrunk, scaled picture gets linear filtering
    // (value 2) when the mode is applied.
    rig.graphics->SetWantedTextureFilter(1);
    rig.graphics->SetTextureFilter(1);
    ASSERT_TRUE(rig.graphics->ApplyMode(kWindowed));
    EXPECT_EQ(rig.graphics->GetWantedTextureFilter(), 2);
    EXPECT_EQ(rig.graphics->GetTextureFilter(), 2);
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MAGFILTER), uint32_t(plat::GFXTEXF_LINEAR));
    int32_t w = 0, h = 0;
    TestWindow()->GetDrawableSize(w, h);
    EXPECT_LT(w, 1024);
    // The back buffer takes the window's drawable size, not the mode's.
    EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, uint32_t(w));
    EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferHeight, uint32_t(h));
    // The picture keeps its shape in the window's other one, centred.
    const plat::GfxViewport vp = rig.Viewport();
    // The picture is as tall as the back buffer, h × 4 / 3 wide and centred horizontally.
    EXPECT_EQ(vp.height, uint32_t(h));
    EXPECT_EQ(vp.width, uint32_t(h) * 4 / 3);
    EXPECT_EQ(vp.x, (uint32_t(w) - vp.width) / 2);
    char line[128];
    std::snprintf(line, sizeof line,
                  "Display mode: 1024 x 768 in a window, shrunk to %i x %i to fit the screen, the picture %u x %u "
                  "between bars\n",
                  w, h, vp.width, vp.height);
    EXPECT_GT(rig.log.Count(line), 0) << rig.log.Text();
}

// Asked to sample unscaled screens pixel for pixel, the device chooses the
// stage-0 filter with every mode applied: point for a back buffer of the
// screen rectangle's size, linear for any other, whichever came first.
TEST(DirectGraphics, PointFilterWhenUnscaledFollowsEveryMode)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init(kWindowed));
    EXPECT_EQ(rig.graphics->GetWantedTextureFilter(), 2);
    // From here, each mode applied picks point filtering (1) when the back buffer equals the
    // screen rectangle, 1024 × 768 here, and linear (2) when it does not.
    rig.graphics->SetPointFilterWhenUnscaled();
    const struct
    {
        cDisplayMode mode;
        int32_t filter;
    } steps[] = {
        {{800, 600, 32, false, false}, 2},
        {kWindowed, 1},
        {{800, 600, 32, false, false}, 2},
    };
    // Calling it with the unscaled 1024 × 768 mode in force switches at once to point.
    EXPECT_EQ(rig.graphics->GetWantedTextureFilter(), 1);
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MAGFILTER), uint32_t(plat::GFXTEXF_POINT));
    for (const auto& step : steps) {
        ASSERT_TRUE(rig.graphics->ApplyMode(step.mode));
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, uint32_t(step.mode.width));
        EXPECT_EQ(rig.graphics->GetWantedTextureFilter(), step.filter) << step.mode.width;
        EXPECT_EQ(rig.graphics->GetTextureFilter(), step.filter) << step.mode.width;
        // The filter number is compared directly with the sampler value, since 1 and 2 match the
        // point and linear values.
        EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MINFILTER), uint32_t(step.filter)) << step.mode.width;
    }
}

TEST(DirectGraphics, FilterAndScissorAreCached)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init(kWindowed));
    plat::GfxDevice* device = rig.Device();

    rig.graphics->SetTextureFilter(1);
    // Filter 1 sets point sampling on stage 0.
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MINFILTER), uint32_t(plat::GFXTEXF_POINT));
    // Changed behind the cache's back: an identical call must not touch the device.
    device->SetSamplerState(0, plat::GFXSAMP_MINFILTER, plat::GFXTEXF_ANISOTROPIC);
    // The cached value is 1, so this call sends nothing and the anisotropic value set straight on
    // the device stays.
    rig.graphics->SetTextureFilter(1);
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MINFILTER), uint32_t(plat::GFXTEXF_ANISOTROPIC));
    // Filter 3 sets anisotropic sampling, including the magnification filter.
    rig.graphics->SetTextureFilter(3);
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MAGFILTER), uint32_t(plat::GFXTEXF_ANISOTROPIC));

    // Scissor off while off: no call.
    device->SetRenderState(plat::GFXRS_SCISSORTESTENABLE, 1);
    // The cache records the scissor as off, so disabling it again sends nothing and the device
    // keeps the 1 set directly.
    rig.graphics->SetScissor(false, cBox());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_SCISSORTESTENABLE), 1u);
    device->SetRenderState(plat::GFXRS_SCISSORTESTENABLE, 0);

    // On twice: both rectangles are set (truncated toward zero).
    rig.graphics->SetScissor(true, cBox({10.9f, 20.2f, 0.0f}, {100.7f, 200.5f, 0.0f}));
    // Enabling sends the box's whole-number edges: 10.9 → 10, 20.2 → 20, 100.7 → 100, 200.5 → 200.
    plat::GfxRect rect{};
    device->GetScissorRect(&rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 200);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_SCISSORTESTENABLE), 1u);
    // A second enable with a new box sends the new rectangle.
    rig.graphics->SetScissor(true, cBox({1.0f, 2.0f, 0.0f}, {30.0f, 40.0f, 0.0f}));
    device->GetScissorRect(&rect);
    EXPECT_EQ(rect.right, 30);
    // Disabling after enabling does reach the device.
    rig.graphics->SetScissor(false, cBox());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_SCISSORTESTENABLE), 0u);
    EXPECT_FALSE(rig.graphics->GetScissor());
}

TEST(DirectGraphics, StateCalls)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init(kWindowed));
    cDirectGraphics& g = *rig.graphics;

    g.SetDepthTest(false);
    // Turning the depth test off also turns depth writes off.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ZENABLE), 0u);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ZWRITEENABLE), 0u);
    g.BeginFrame();
    // BeginFrame re-applies the remembered state, which is off.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ZENABLE), 0u); // the remembered state is re-applied
    g.Present();

    g.SetLighting(true);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_LIGHTING), 1u);
    EXPECT_TRUE(g.ApplyMode(kWindowed));
    // The lighting flag is re-applied after the reset of a mode change.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_LIGHTING), 1u); // survives a mode change
    // The reset put stage 0 back to point filtering; the wanted filter is set again.
    EXPECT_EQ(g.GetTextureFilter(), 2);
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MINFILTER), uint32_t(plat::GFXTEXF_LINEAR));
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MAGFILTER), uint32_t(plat::GFXTEXF_LINEAR));

    // Additive blend adds the source to the target, turns the alpha test on to pass alpha ≥ 1, and
    // takes the diffuse colour as colour argument 2 of stage 0; switching it off restores inverse
    // source alpha and turns the test off.
    g.SetAdditiveBlend(true);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_DESTBLEND), uint32_t(plat::GFXBLEND_ONE));
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHAREF), 1u);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHAFUNC), uint32_t(plat::GFXCMP_GREATEREQUAL));
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_COLORARG2), uint32_t(plat::GFXTA_DIFFUSE));
    g.SetAdditiveBlend(false);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_DESTBLEND), uint32_t(plat::GFXBLEND_INVSRCALPHA));
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHATESTENABLE), 0u);

    // Turns on separate alpha blending and sets its operation to the one given.
    g.SetSeparateAlphaBlend(true, plat::GFXBLENDOP_MAX);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_SEPARATEALPHABLENDENABLE), 1u);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_BLENDOPALPHA), uint32_t(plat::GFXBLENDOP_MAX));
    // Vertex blending uses three weights with indexed matrices; false turns blending off.
    g.SetVertexBlend(true);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_VERTEXBLEND), uint32_t(plat::GFXVBF_3WEIGHTS));
    EXPECT_EQ(rig.RenderState(plat::GFXRS_INDEXEDVERTEXBLENDENABLE), 1u);
    g.SetVertexBlend(false);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_VERTEXBLEND), uint32_t(plat::GFXVBF_DISABLE));

    cMatrix4 viewProjection;
    // A view-projection that scales by 2, written straight into the shared state.
    viewProjection.SetTranslationScale(cVector3{0.0f, 0.0f, 0.0f}, cVector3{2.0f, 2.0f, 2.0f});
    GraphicsState().viewProjection = viewProjection;
    cMatrix4 world;
    world.SetTranslation(cVector3{1.0f, 2.0f, 3.0f});
    // SetWorldMatrix sends the world matrix to the device and stores world × view-projection: the
    // z translation 3 becomes 6.
    g.SetWorldMatrix(world);
    plat::GfxMatrix onDevice{};
    rig.Device()->GetTransform(plat::GFXTS_WORLD, &onDevice);
    EXPECT_EQ(onDevice.m[3][1], 2.0f);
    EXPECT_EQ(GraphicsState().worldViewProjection.m[3][2], 6.0f);
    // Bone 5 goes to the device's world matrix slot 5.
    g.SetBoneMatrix(5, world);
    rig.Device()->GetTransform(plat::GfxWorldMatrix(5), &onDevice);
    EXPECT_EQ(onDevice.m[3][0], 1.0f);
    // The shared view-projection goes back to the identity so later tests start from it.
    GraphicsState().viewProjection = cMatrix4();
}

TEST(DirectGraphics, RenderTargetStack)
{
    // A 16:9 desktop with widescreen asked for gives a 1920 × 1080 back buffer with the picture at
    // x = 240, 1440 wide.
    GraphicsRig rig(16.0f / 9.0f, Modes({{1024, 768}, {1280, 720}, {1920, 1080}}));
    ASSERT_TRUE(rig.Init({1024, 768, 32, true, true}));
    cDirectGraphics& g = *rig.graphics;
    plat::GfxSurface* back = nullptr;
    // The test holds a reference to the back buffer to compare with later.
    rig.Device()->GetRenderTarget(0, &back);
    ASSERT_NE(back, nullptr);

    // Popping with nothing pushed returns null and changes nothing.
    EXPECT_EQ(g.PopRenderTarget(), nullptr); // nothing current: nothing changes
    EXPECT_EQ(g.GetRenderTargetIndex(), -1);

    g.BeginFrame();
    // A pushed target is a texture the size and format of the back buffer, and the viewport covers
    // it from x = 0.
    g.PushRenderTarget(0xFF00FF00u);
    cDirectGraphicsTexture* first = g.GetRenderTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDesc().width, 1920u); // the back buffer's size
    EXPECT_EQ(first->GetDesc().format, uint32_t(plat::GFXFMT_A8R8G8B8));
    EXPECT_EQ(rig.Viewport().x, 0u); // a texture target is covered whole
    g.PushRenderTarget(0);
    cDirectGraphicsTexture* second = g.GetRenderTarget();
    EXPECT_NE(second, first);
    // The index of the top entry: 1 after two pushes.
    EXPECT_EQ(g.GetRenderTargetIndex(), 1);

    // Each pop returns the texture taken off and makes the one below current; the last pop brings
    // back the back buffer and its pillar-box viewport.
    EXPECT_EQ(g.PopRenderTarget(), second);
    EXPECT_EQ(g.GetRenderTarget(), first);
    EXPECT_EQ(g.PopRenderTarget(), first);
    EXPECT_EQ(g.GetRenderTarget(), nullptr);
    EXPECT_EQ(g.GetRenderTargetIndex(), -1);
    plat::GfxSurface* now = nullptr;
    rig.Device()->GetRenderTarget(0, &now);
    EXPECT_EQ(now, back);
    // Drops the reference taken by the device's GetRenderTarget call just above.
    now->Release();
    plat::GfxViewport vp = rig.Viewport();
    EXPECT_EQ(vp.x, 240u);
    EXPECT_EQ(vp.width, 1440u);
    g.Present();

    // The textures are kept for the next frame.
    g.BeginFrame();
    // A push in the next frame gets the first texture again instead of a new one.
    g.PushRenderTarget(0);
    EXPECT_EQ(g.GetRenderTarget(), first);
    // Setting null while stack entries are in use pops.
    g.SetRenderTarget(nullptr);
    // The two textures stay in the stack after the current target is set to null.
    EXPECT_EQ(g.GetRenderTarget(), nullptr);
    EXPECT_EQ(g.GetRenderTargetStackSize(), 2u);
    g.Present();

    // A mode change destroys the stack (the textures live in video memory).
    back->Release();
    // Applying the same mode again still resets the device and empties the stack; the test drops
    // its back-buffer reference just before.
    EXPECT_TRUE(g.ApplyMode(g.GetCurrentMode()));
    EXPECT_EQ(g.GetRenderTargetStackSize(), 0u);
}

TEST(DirectGraphics, LostDeviceIsRepairedOnActivation)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init(kWindowed));
    // The push and pop leave a render-target texture in the stack when the device is lost.
    rig.graphics->PushRenderTarget(0);
    rig.graphics->PopRenderTarget();
    // The injected loss leaves the device waiting for a reset.
    rig.Device()->InjectDeviceLoss(true);
    EXPECT_EQ(rig.Device()->TestCooperativeLevel(), plat::GFXERR_DEVICENOTRESET);
    rig.graphics->OnActivate(false); // deactivation does nothing
    EXPECT_EQ(rig.Device()->TestCooperativeLevel(), plat::GFXERR_DEVICENOTRESET);
    // Activation resets the device, after which a frame can be drawn and presented.
    rig.graphics->OnActivate(true);
    EXPECT_EQ(rig.Device()->TestCooperativeLevel(), plat::GFX_OK);
    rig.graphics->BeginFrame();
    EXPECT_EQ(rig.graphics->Present(), plat::GFX_OK);
}

// The monitors changed under the window (another screen and work area, the
// adapter's modes those of the monitor it is on now): the mode in force is
// applied anew as a switch applies it, from the base mode.
TEST(DirectGraphics, DisplayChangeAppliesTheModeAnew)
{
    // In the window case the 1024 × 768 window no longer fits the 800 × 560 work area and is
    // shrunk; in the full-screen case 800 × 600 is 4:3, so no bars.
    const struct
    {
        const char* name;
        bool fullScreen;
        const char* line;
    } cases[] = {
        {"window", false, "Display mode: 1024 x 768 in a window, shrunk to 713 x 510 to fit the screen"},
        {"full screen", true, "Display mode: 800 x 600, 32 bits, full screen\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsRig rig;
        const cDisplayMode base{1024, 768, 32, c.fullScreen, false};
        ASSERT_TRUE(rig.Init(base));
        // The screen becomes 800 × 600 with an 800 × 560 work area, and the adapter offers only
        // that mode.
        TestWindow()->SetScreen({0, 0, 800, 600}, {0, 0, 800, 560});
        rig.factory->SetDisplayModes(Modes({{800, 600}}), plat::GfxDisplayMode{800, 600, 60, plat::GFXFMT_X8R8G8B8});
        TestWindow()->PushEvent(plat::EventType::DisplayChange);
        // The display-change event is handled as a pending window event, which re-applies the mode
        // from the base mode.
        cWin32Data::Instance()->HandlePendingEvents();
        EXPECT_EQ(cWin32Data::Instance()->GetScreenWidth(), 800);
        // The base mode stays as asked, and the full-screen flag is kept.
        EXPECT_EQ(rig.graphics->GetBaseMode(), base);
        EXPECT_EQ(rig.graphics->GetCurrentMode().fullScreen, c.fullScreen);
        // The new back buffer is no wider than the new screen.
        EXPECT_LE(rig.graphics->GetPresentParameters().backBufferWidth, 800u);
        EXPECT_EQ(rig.log.Count(c.line), 1) << rig.log.Text();
    }
}

// Full screen covers the monitor at its current mode (the desktop), never
// switching it: a larger mode the monitor lists (its largest, with the
// monitor run below it) is never taken, at the start nor after a change, and
// the mode line names the size drawn.
TEST(DirectGraphics, FullScreenTakesNoModeLargerThanTheDesktop)
{
    struct Size
    {
        uint32_t width, height;
    };
    const struct
    {
        const char* name;
        std::vector<plat::GfxDisplayMode> modes;
        Size desktop;
        bool wide;
        Size taken;
        const char* line;
        // A zero width skips the second half of the case.
        Size changed; // then the desktop becomes this (0: no change)
        const char* changedLine;
    } cases[] = {
        {"2560 x 1080 monitor run at 1920 x 1080", Modes({{2560, 1080}, {1920, 1080}, {1600, 900}}), {1920, 1080},
         false, {1920, 1080}, "Display mode: 1920 x 1080, 32 bits, full screen, the picture 1440 x 1080 between bars\n",
         {1600, 900}, "Display mode: 1600 x 900, 32 bits, full screen, the picture 1200 x 900 between bars\n"},
        {"the same shape, larger", Modes({{3840, 2160}, {2560, 1440}, {1920, 1080}}), {1920, 1080}, false,
         {1920, 1080}, "Display mode: 1920 x 1080, 32 bits, full screen, the picture 1440 x 1080 between bars\n",
         {0, 0}, nullptr},
        {"1280 x 800 with 5120 x 2160 listed", Modes({{5120, 2160}, {2560, 1600}, {1920, 1200}, {1280, 800}}),
         {1280, 800}, false, {1280, 800},
         "Display mode: 1280 x 800, 32 bits, full screen, the picture 1066 x 800 between bars\n", {0, 0}, nullptr},
        // Of the picture's shape but taller than the monitor.
        {"a 4:3 mode too tall", Modes({{1600, 1200}, {1920, 1080}}), {1920, 1080}, false, {1920, 1080},
         "Display mode: 1920 x 1080, 32 bits, full screen, the picture 1440 x 1080 between bars\n", {0, 0}, nullptr},
        {"widescreen", Modes({{2560, 1440}, {1920, 1080}, {1280, 720}}), {1920, 1080}, true, {1920, 1080},
         "Display mode: 1920 x 1080, 32 bits, full screen, widened to the desktop's shape\n", {0, 0}, nullptr},
        // Smaller modes stay offered.
        {"the picture's own mode", Modes({{1600, 1200}, {1280, 960}, {1024, 768}}), {1280, 960}, false, {1024, 768},
         "Display mode: 1024 x 768, 32 bits, full screen\n", {0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig's desktop aspect is the desktop's width over its height.
        GraphicsRig rig(float(c.desktop.width) / float(c.desktop.height), c.modes);
        // Sets the screen to the given size with a work area 40 pixels shorter, and the adapter's
        // desktop mode to that size with the case's list.
        auto desktop = [&](Size d) {
            const int32_t w = int32_t(d.width), h = int32_t(d.height);
            // Screen and work-area rectangles as left, top, right, bottom.
            TestWindow()->SetScreen({0, 0, w, h}, {0, 0, w, h - 40});
            rig.factory->SetDisplayModes(c.modes, plat::GfxDisplayMode{d.width, d.height, 60, plat::GFXFMT_X8R8G8B8});
        };
        desktop(c.desktop);
        // Full screen from a 1024 × 768 base mode, with the case's widescreen flag.
        ASSERT_TRUE(rig.Init({1024, 768, 32, true, c.wide}));
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, c.taken.width);
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferHeight, c.taken.height);
        // The pictures in the lines: 1080 × 4 / 3 = 1440, 900 × 4 / 3 = 1200, and 800 × 4 / 3 =
        // 1066.67, whose fraction is dropped to 1066.
        EXPECT_EQ(rig.log.Count(c.line), 1) << rig.log.Text();
        // The remaining steps run only for the case whose desktop changes.
        if (c.changed.width == 0)
            continue;
        desktop(c.changed);
        TestWindow()->PushEvent(plat::EventType::DisplayChange);
        cWin32Data::Instance()->HandlePendingEvents();
        // After the change the back buffer takes the new desktop size, not the larger modes
        // listed.
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferWidth, c.changed.width);
        EXPECT_EQ(rig.graphics->GetPresentParameters().backBufferHeight, c.changed.height);
        EXPECT_EQ(rig.log.Count(c.changedLine), 1) << rig.log.Text();
    }
}

TEST(DirectGraphics, SettingsReadTheModesThroughTheDevice)
{
    TestWindow();
    LogCapture log;
    // The temporary folder becomes the user data folder for the settings file and is restored at
    // the end.
    TempFolder user;
    std::string previous = GetUserDataFolder();
    SetUserDataFolder(plat::ToEnginePath(user.Path()));
    {
        cSettings settings("velkorine", "Ostrid_Morvance", false);
        SetPropertyString(settings.GetProperties().Get("video.width"), "1280");
        SetPropertyString(settings.GetProperties().Get("video.widescreen"), "true");
        // ModeFromSettings keeps the written width 1280 and fills the rest as 768 high, 32 bits,
        // full screen.
        EXPECT_EQ(cDirectGraphics::ModeFromSettings(settings.GetRequestedMode()),
                  (cDisplayMode{1280, 768, 32, true, true}));

        // From here the video properties are read through the graphics object.
        cDirectGraphics::BindSettings(settings);
        // The first read makes the singleton object, without a device; its
        // modes answer, the request stays as written.
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.width")), "1024");
        EXPECT_NE(cDirectGraphics::Existing(), nullptr);
        EXPECT_EQ(GetGraphicsDevice(), nullptr);
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.window")), "true");
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.widescreen")), "false");
        // The request itself keeps the written width.
        EXPECT_EQ(settings.GetRequestedMode().width, 1280);

        // Flags come from the mode in force, sizes from the base mode.
        cDirectGraphics::Existing()->ApplyMode({800, 600, 16, true, true});
        // After a full-screen, widescreen mode change the flags follow the mode in force, while
        // width and bits stay those of the base mode, 1024 and 32.
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.window")), "false");
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.widescreen")), "true");
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.width")), "1024");
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("video.bpp")), "32");
    }
    // Restores the user data folder in use before the test.
    SetUserDataFolder(previous);
}

} // namespace

namespace {

TEST(DirectGraphics, ShaderSourcesLoadAsStubs)
{
    GraphicsRig rig;
    for (const char* type : {"hlsl", "glsl"}) {
        // Each shader source type has a resource type in the manager, and CreateResource gives a
        // resource of that type.
        std::unique_ptr<cResource> r(cResourceManager::Instance()->CreateResource(type, cName("water"), nullptr));
        ASSERT_NE(r, nullptr) << type;
        EXPECT_EQ(r->TypeName(), cName(type));
        // AddRef on the new resource returns 1.
        EXPECT_EQ(r->AddRef(), 1);
        EXPECT_EQ(r->Release(), 1); // the stub's Unload answers true
    }
}

} // namespace
