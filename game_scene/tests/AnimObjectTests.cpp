/*
 * Checks the anim_object type, a card whose cAnimTextureMaterial shows frames from the anim pack
 * named by its "source" property. Each case mounts AnimScene in a 32 x 32 draw rig, loads it and
 * finds the "card" child. It then drives the material through the object's animation list, Update,
 * seeking and property writes. Results are read back as the material's state, time and frame
 * index, or as one pixel of a rendered frame, since every frame is a single solid colour.
 */
#include <gtest/gtest.h>

#include "SceneDrawRig.h"
#include "cAnimObject.h"
#include "cAnimTextureMaterial.h"
#include "cGeometry.h"
#include "cSpriteMaterial.h"

namespace {

// Each frame fills its cell with one of these, so one sampled pixel tells which frame is shown.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// "cards": 4 x 4 frames of one colour each: red, green, blue; "count" plays
// the three frames in 3 s, "loop" the same looping, "broken" names frames
// past the pack, "still" has no length. "other" is a second pack.
SceneDescFixture AnimScene()
{
    SceneDescFixture f;
    f.sceneName = "anim_scene";
    f.AddSolidTexture("ao_white", 0xFFFFFFFF);
    SceneDescFixture::AddQuadModel(f.GScene("ao_models"), "card", 0, 0, 16, 16, "ao_white");
    // One record per frame: a 16-pixel block at cell offset 0, 0, matching the 4 x 4 frame size.
    auto frame = [](uint32_t colour) { return AnimPackFixtures::Record{{{0, 0, std::vector<uint32_t>(16, colour)}}}; };
    // Entries give name, loop, first frame, end frame and length in seconds. The end is exclusive:
    // "count" spans three frames with 0 and 3, and "broken" is read below as frames 2 to 5.
    f.AddAnimPack("cards", AnimPackFixtures::Pack(4, 4,
                                                  {{"count", false, 0, 3, 3.0f},
                                                   {"loop", true, 0, 3, 3.0f},
                                                   {"broken", false, 2, 6, 4.0f},
                                                   {"still", false, 1, 1, 0.0f}},
                                                  {frame(kRed), frame(kGreen), frame(kBlue)}));
    f.AddAnimPack("other", AnimPackFixtures::Pack(2, 2, {{"count", false, 0, 1, 1.0f}}, {frame(kBlue)}));
    SceneFixtureNode& card = SceneDescFixture::Object(f.root, "anim_object", "card");
    SceneDescFixture::Set(card, "model", "ao_models", "card");
    SceneDescFixture::Set(card, "source", "cards");
    // Presets the per-object length of "count" to 3 s, which the settings case reads back before
    // changing it.
    card.speeds.push_back({"count", 3.0f});
    return f;
}

struct AnimObjectTest : SceneTest
{
    SceneDrawRig rig{32, 32};
    cAnimObject* card = nullptr;
    void SetUp() override
    {
        rig.MountFolder(AnimScene(), "anims");
        cGameObject* tree = rig.Load("anim_scene");
        card = tree ? static_cast<cAnimObject*>(tree->FindChildByName("card")) : nullptr;
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->TypeName(), cName("anim_object"));
    }
    cAnimTextureMaterial& M() { return *card->GetMaterial(); }
    // Renders a frame and samples (8, 24), a pixel the card covers in the rig's output.
    uint32_t Shown() { return rig.At(rig.Frame(), 8, 24); }
};

TEST_F(AnimObjectTest, FramesAreShownToTheNearestFrameTime)
{
    EXPECT_TRUE(card->GetAnimations().Contains(&M()));
    card->GetAnimations().Play(cName("count"));
    EXPECT_EQ(Shown(), kRed);
    // Frame duration 1 s: the first frame stands for half a duration, the
    // middle one for one, the last for one and a half.
    const std::pair<float, uint32_t> steps[] = {{0.49f, kRed}, {0.02f, kGreen}, {0.98f, kGreen},
                                                {0.02f, kBlue}, {1.48f, kBlue},  {5.0f, kBlue}};
    // Cumulative times are 0.49, 0.51, 1.49, 1.51, 2.99 and 7.99 s. Adding half a frame and
    // truncating gives 0, 1, 1, 2, 3 and 8, and the last two are held at frame 2.
    for (const auto& [dt, colour] : steps) {
        M().Update(dt);
        EXPECT_EQ(Shown(), colour) << "at " << M().GetTime();
    }
    // A non-looping run stops by itself at the end, with the time clamped to the 3 s length rather
    // than 7.99.
    EXPECT_FALSE(M().HasState(cAnimation::kStatePlaying));
    EXPECT_FLOAT_EQ(M().GetTime(), 3.0f);
}

TEST_F(AnimObjectTest, DecodesOnlyWhenTheFrameChanges)
{
    card->GetAnimations().Play(cName("count"));
    // Two draws of one frame must decode the picture only once.
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(M().GetDecodeCount(), 1u);
    // Time 0.1 still rounds to frame 0, so drawing does not decode again.
    M().Update(0.1f);
    rig.Frame();
    EXPECT_EQ(M().GetDecodeCount(), 1u);
    // Time 0.6 rounds to frame 1, which costs exactly one more decode over two draws.
    M().Update(0.5f);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(M().GetDecodeCount(), 2u);
    EXPECT_EQ(M().GetShownFrame(), 1);
}

TEST_F(AnimObjectTest, LoopingReverseAndSeeking)
{
    const cName loop("loop");
    card->GetAnimations().Play(loop);
    EXPECT_TRUE(M().HasState(cAnimation::kStatePlaying | cAnimation::kStateLoop));
    M().Update(3.6f); // wraps to 0.6
    EXPECT_TRUE(M().HasState(cAnimation::kStatePlaying));
    // 0.6 plus half a frame is 1.1, hence frame 1.
    EXPECT_EQ(M().GetCurrentFrame(), 1);
    M().SetTime(-1.0f); // looping: index -0.5 truncates to 0
    EXPECT_EQ(M().GetCurrentFrame(), 0);
    M().SetTime(4.0f); // 4.5 -> 4 wraps to 1
    EXPECT_EQ(M().GetCurrentFrame(), 1);
    M().SetProgress(0.9f);
    EXPECT_EQ(M().GetCurrentFrame(), 0); // 3.2 wraps to 0
    M().SetReverse(true);
    EXPECT_TRUE(M().HasState(cAnimation::kStateReverse));

    card->GetAnimations().Play(cName("count"));
    M().SetReverse(true);
    M().Update(0.5f); // before the start: stops at time 0, first frame
    EXPECT_FALSE(M().HasState(cAnimation::kStatePlaying));
    EXPECT_EQ(M().GetCurrentFrame(), 0);
    M().SetReverse(false); // stopped: no effect
    // Resume keeps the reverse flag set before the stop, so the run continues backwards.
    card->GetAnimations().Resume(cName("count"));
    EXPECT_TRUE(M().HasState(cAnimation::kStateReverse));
    M().SetProgress(2.0f); // not looping: clamped to the last frame
    EXPECT_EQ(M().GetCurrentFrame(), 2);
}

TEST_F(AnimObjectTest, SettingsAreCopiesOfThePacksEntries)
{
    const cName count("count");
    EXPECT_FLOAT_EQ(M().GetLengthOf(count), 3.0f); // preset by the description
    // SetSpeed changes the length the material plays "count" over. These settings belong to the
    // material, while the pack's entry keeps its own loop flag.
    M().SetSpeed(count, 6.0f);
    M().SetLoop(count, true);
    // An unknown name is ignored, and its length reads as 0.
    M().SetSpeed(cName("absent"), 1.0f);
    EXPECT_FLOAT_EQ(M().GetLengthOf(count), 6.0f);
    EXPECT_EQ(M().GetLengthOf(cName("absent")), 0.0f);
    card->GetAnimations().Play(count);
    EXPECT_FLOAT_EQ(M().GetLength(), 6.0f);
    EXPECT_TRUE(M().HasState(cAnimation::kStateLoop));
    EXPECT_FALSE(M().GetPack()->FindEntry(count)->loop);
}

TEST_F(AnimObjectTest, SameSourceKeepsPlayingAnotherStops)
{
    card->GetAnimations().Play(cName("count"));
    SetPropertyString(card->GetProperties().Get(cName("source")), "cards");
    EXPECT_TRUE(M().HasState(cAnimation::kStatePlaying));
    // Another pack stops playback and clears the current name to id -1.
    SetPropertyString(card->GetProperties().Get(cName("source")), "other");
    EXPECT_FALSE(M().HasState(cAnimation::kStatePlaying));
    EXPECT_EQ(M().GetName(), cName::FromId(-1));
    card->GetAnimations().Play(cName("count"));
    // In "other", "count" is one blue frame, so the new pack is what is drawn.
    EXPECT_EQ(Shown(), kBlue);
    // A source with no pack leaves the material without one, and Play then starts nothing.
    SetPropertyString(card->GetProperties().Get(cName("source")), "missing");
    EXPECT_EQ(M().GetPack(), nullptr);
    card->GetAnimations().Play(cName("count"));
    EXPECT_FALSE(M().HasState(cAnimation::kStatePlaying));
}

TEST_F(AnimObjectTest, FramesPastThePackAndEmptyAnimationsAreSafe)
{
    // "still" has an empty frame range and no length; updating it keeps frame 1, the green one.
    card->GetAnimations().Play(cName("still"));
    M().Update(1.0f);
    EXPECT_EQ(M().GetCurrentFrame(), 1);
    EXPECT_EQ(Shown(), kGreen);
    card->GetAnimations().Play(cName("broken")); // frames 2 to 5 of 3
    // Four seconds through frames 2 to 5 ask for frames past the three the pack holds; the missing
    // frame is logged only once over those draws.
    for (int i = 0; i < 4; ++i) {
        M().Update(1.0f);
        rig.Frame();
    }
    EXPECT_EQ(rig.log.Count("Animation cards has no frame"), 1);
}

} // namespace
