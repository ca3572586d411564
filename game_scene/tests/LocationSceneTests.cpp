#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "SceneDrawRig.h"
#include "cDirectGraphicsText.h"

namespace {

// The location fixture drawn after half a second: the flag on its second
// frame, a few sparks, the text, the tinted sprite and the lit panel.
std::vector<uint32_t> DrawLocation(SceneDrawRig& rig)
{
    cDirectGraphicsText::Instance()->GetRender().SetFont(0, cName("scene_font"));
    cGameObject* tree = rig.Load("location");
    if (!tree)
        return {};
    tree->GetAnimations().Play(cName("wave"));
    tree->GetAnimations().Play(cName("burst"));
    rig.Frame(0.0f);
    rig.Frame(0.25f);
    return rig.Frame(0.3f);
}

// Software rasteriser output is exact; 2 levels absorb rounding differences
// between compilers.
constexpr int kTolerance = 2;

TEST(LocationScene, DescriptionDrawsTheGoldenPicture)
{
    SceneDrawRig rig;
    rig.MountFolder(SceneDescFixture::Location(), "location");
    const std::vector<uint32_t> frame = DrawLocation(rig);
    ASSERT_EQ(frame.size(), size_t(rig.width) * rig.height);
    EXPECT_TRUE(GoldenImage::Matches("game_scene/tests/golden", "location_scene", frame.data(), rig.width,
                                     rig.height, kTolerance));
    // Spot checks that do not depend on the golden file.
    EXPECT_EQ(rig.At(frame, 208, 192 - 124), 0xFF00FF00u); // the flag's second frame
    EXPECT_EQ(rig.log.Count("not found"), 0) << rig.log.Text();
}

TEST(LocationScene, TheSameSceneFromAPackGivesTheSamePixels)
{
    std::vector<uint32_t> fromFolder, fromPack;
    {
        SceneDrawRig rig;
        rig.MountFolder(SceneDescFixture::Location(), "location");
        fromFolder = DrawLocation(rig);
    }
    {
        SceneDrawRig rig;
        rig.MountPack(SceneDescFixture::Location(), "location.pak");
        fromPack = DrawLocation(rig);
        EXPECT_EQ(rig.log.Count("damaged"), 0) << rig.log.Text();
    }
    ASSERT_FALSE(fromFolder.empty());
    EXPECT_EQ(fromPack, fromFolder);
}

} // namespace
