#include <gtest/gtest.h>

#include <cstdlib>

#include "GoldenImage.h"
#include "support/LocationRig.h"
#include "VideoStartup.h"

namespace LocationDemoTests {

namespace {

std::string DemoPack()
{
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    return std::string(source ? source : ".") + "/demo/game_pack";
}

bool HasLoop(LocationRig& rig, const char* name)
{
    for (const auto& voice : rig.snd->GetSoundGroup().GetVoices())
        if (voice->GetResource() && voice->GetResource()->GetName() == cName(name) && !voice->IsReleased())
            return true;
    return false;
}

// The demo's hall with its chest opened: the dark cover over the hall, the
// close-up on top and the panel below. Half size (2 x 2 averages) keeps the
// golden small.
TEST(LocationDemo, HallChestCloseUpAndWayToTheStudy)
{
    VideoStartup(); // knows the demo's movie
    LocationRig rig(false, 1024, 768, DemoPack());
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    rig.Tick();
    EXPECT_TRUE(HasLoop(rig, "hum"));
    EXPECT_EQ(LocationRig::Player().variables[cName("hall")]["arrivals"], "1");

    rig.Click(250, 150); // the chest
    ASSERT_NE(hall->GetOpenSubLocation(), nullptr);
    // Half way through its fade the close-up is drawn at half strength
    // over the hall: the gem's green blended with the hall's brown.
    rig.Tick(0.25f);
    {
        const std::vector<uint32_t> mid = rig.Frame(0.0f);
        ASSERT_EQ(mid.size(), size_t(1024) * 768);
        const uint32_t pixel = rig.At(mid, 512, 768 - 380);
        const int expected[3] = {(77 + 92) / 2, (217 + 69) / 2, (153 + 51) / 2};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(int((pixel >> (16 - 8 * c)) & 0xFF), expected[c], 6) << "channel " << c << std::hex << " " << pixel;
    }
    for (int i = 0; i < 40; ++i)
        rig.Tick();
    std::vector<uint32_t> frame = rig.Frame(0.0f);
    ASSERT_EQ(frame.size(), size_t(1024) * 768);
    const std::vector<uint32_t> half = GoldenImage::HalfSize(frame, 1024, 768);
    EXPECT_TRUE(GoldenImage::Matches("game_sources/tests/golden", "location_demo_closeup", half.data(), 512, 384, 2));

    rig.Click(280, 180); // "back"
    for (int i = 0; i < 40; ++i)
        rig.Tick();
    EXPECT_EQ(hall->GetOpenSubLocation(), nullptr);
    rig.Click(860, 300); // the door
    ASSERT_TRUE(rig.WaitFor("study"));
    rig.Tick();
    EXPECT_FALSE(HasLoop(rig, "hum"));
    EXPECT_EQ(rig.Reports().Count("Error"), 0) << rig.Reports().Text();
}

} // namespace

} // namespace LocationDemoTests
