// Modes the device is asked for that the adapter cannot take, and a device
// whose set-up fails after creation.
#include <gtest/gtest.h>

#include <cstdio>

#include "GraphicsRig.h"
#include "cDeviceResource.h"
#include "cDeviceResourceRegistry.h"
#include "GfxTexture.h"

namespace {

// Each case gets its own rig, so the log counts and the device never carry over between cases. The
// back buffer is checked against 1920 x 1080, the largest listed mode, even in cases where no
// correction is expected. Every case must still begin a frame and present with GFX_OK.
TEST(DisplayModeCheck, WantedModesAreCorrectedAndLogged)
{
    struct Case
    {
        const char* name;
        cDisplayMode wanted;
        int32_t width, height, bits; // base mode after Init
        const char* logged;          // the correction's line, naming the mode taken
        // The adapter's mode list for this case, handed to the rig together with the desktop
        // aspect below.
        std::vector<plat::GfxDisplayMode> modes;
        float desktopAspect;
    };
    // The widest entry here, 1920 x 1080, is the bound the back-buffer checks use for every case.
    const std::vector<plat::GfxDisplayMode> wide = Modes({{1024, 768}, {1280, 720}, {1920, 1080}});
    const float wideAspect = 16.0f / 9.0f;
    // A null logged value means no correction line is expected. For example, "larger than every
    // mode" expects the largest listed mode, 1920 x 1080, to become the base mode, and expects one
    // line naming both 4000 x 3000 and that mode.
    const Case cases[] = {
        {"fits", {1280, 720, 32, false, false}, 1280, 720, 32, nullptr, wide, wideAspect},
        {"24 bits kept", {1024, 768, 24, false, false}, 1024, 768, 24, nullptr, wide, wideAspect},
        {"larger than every mode", {4000, 3000, 32, false, false}, 1920, 1080, 32,
         "Display mode 4000 x 3000 x 32 cannot be used; 1920 x 1080 x 32 instead\n", wide, wideAspect},
        {"past the int range when widened", {2000000000, 2000000000, 32, true, true}, 1920, 1080, 32,
         "Display mode 2000000000 x 2000000000 x 32 cannot be used; 1920 x 1080 x 32 instead\n", wide, wideAspect},
        {"negative", {-5, -7, 32, false, false}, 1024, 768, 32,
         "Display mode -5 x -7 x 32 cannot be used; 1024 x 768 x 32 instead\n", wide, wideAspect},
        {"zero height", {800, 0, 32, false, false}, 1024, 768, 32,
         "Display mode 800 x 0 x 32 cannot be used; 1024 x 768 x 32 instead\n", wide, wideAspect},
        {"bits 7", {1024, 768, 7, false, false}, 1024, 768, 32,
         "Display mode 1024 x 768 x 7 cannot be used; 1024 x 768 x 32 instead\n", wide, wideAspect},
        {"bits -32", {1024, 768, -32, true, false}, 1024, 768, 32,
         "Display mode 1024 x 768 x -32 cannot be used; 1024 x 768 x 32 instead\n", wide, wideAspect},
        // A portrait screen: full screen takes the screen's own mode, and
        // the line names it, not the size bounded by it.
        {"portrait, full screen", {1024, 768, 32, true, false}, 768, 768, 32,
         "Display mode 1024 x 768 x 32 cannot be used; 768 x 1024 x 32 instead\n", Modes({{768, 1024}}), 0.75f},
        {"portrait, widescreen", {1024, 768, 32, true, true}, 600, 768, 32,
         "Display mode 1024 x 768 x 32 cannot be used; 600 x 800 x 32 instead\n", Modes({{600, 800}}), 0.75f},
        {"portrait, in a window", {1024, 768, 32, false, false}, 768, 768, 32,
         "Display mode 1024 x 768 x 32 cannot be used; 768 x 768 x 32 instead\n", Modes({{768, 1024}}), 0.75f},
    };
    for (const Case& c : cases) {
        // Labels any failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        GraphicsRig rig(c.desktopAspect, c.modes);
        ASSERT_TRUE(rig.Init(c.wanted));
        ASSERT_NE(rig.Device(), nullptr);
        EXPECT_EQ(rig.graphics->GetBaseMode().width, c.width);
        EXPECT_EQ(rig.graphics->GetBaseMode().height, c.height);
        EXPECT_EQ(rig.graphics->GetBaseMode().bits, c.bits);
        EXPECT_LE(rig.graphics->GetPresentParameters().backBufferWidth, 1920u);
        EXPECT_LE(rig.graphics->GetPresentParameters().backBufferHeight, 1080u);
        // Counting the shared phrase, not just the exact line, also catches a second correction or
        // one that is not expected.
        EXPECT_EQ(rig.log.Count("cannot be used"), c.logged ? 1 : 0) << rig.log.Text();
        if (c.logged) {
            EXPECT_EQ(rig.log.Count(c.logged), 1) << rig.log.Text();
            // Only in full screen must the line name the current mode. In "portrait, full screen"
            // that mode is 768 x 1024, while the base mode is 768 x 768.
            if (c.wanted.fullScreen) {
                const cDisplayMode& taken = rig.graphics->GetCurrentMode();
                char line[128];
                // The buffer holds the fixed text plus three int values of at most 11 characters
                // each, well under 128.
                std::snprintf(line, sizeof line, "; %i x %i x %i instead\n", int(taken.width), int(taken.height),
                              int(taken.bits));
                EXPECT_EQ(rig.log.Count(line), 1) << rig.log.Text();
            }
        }
        // The device must still render a frame after the correction.
        rig.graphics->BeginFrame();
        EXPECT_EQ(rig.graphics->Present(), plat::GFX_OK);
    }
}

// Keeps a default-pool texture through the reset, which makes it fail.
class cBlockingResource : public cDeviceResource
{
public:
    // Joining in the constructor and leaving in the destructor ties the blocking to this object's
    // lifetime.
    cBlockingResource() { JoinDeviceRegistry(); }
    ~cBlockingResource() override { LeaveDeviceRegistry(); }
    // On loss it creates a 4 x 4 default-pool render target and stores it in mResource, so the
    // resource outlives the loss.
    void OnLost() override
    {
        // With no device, nothing is created.
        if (plat::GfxDevice* device = GetGraphicsDevice()) {
            plat::GfxTexture* texture = nullptr;
            device->CreateTexture(4, 4, 1, plat::GFXUSAGE_RENDERTARGET, plat::GFXFMT_A8R8G8B8, plat::GFXPOOL_DEFAULT,
                                  &texture);
            mResource = texture;
        }
    }
};

TEST(DisplayModeCheck, FailedInitLeavesNoDevice)
{
    GraphicsRig rig;
    {
        // Kept in an inner scope, so the blocker leaves the registry before the second Init.
        cBlockingResource blocker;
        // The failed Init must leave no device and log exactly one line naming the mode.
        EXPECT_FALSE(rig.Init({1024, 768, 32, false, false}));
        EXPECT_EQ(rig.Device(), nullptr);
        EXPECT_EQ(rig.log.Count("The new device does not take the mode 1024 x 768; no device"), 1)
            << rig.log.Text();
    }
    // The object can try again once the obstacle is gone.
    EXPECT_TRUE(rig.Init({1024, 768, 32, false, false}));
    // This is the same rig as the failed attempt, so a failed Init must not block a later one.
    EXPECT_NE(rig.Device(), nullptr);
}

} // namespace
