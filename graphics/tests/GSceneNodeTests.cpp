/*
 * Tests the three animation node kinds a cModelInstance takes from its model. Texture-frame nodes
 * move subset uv offsets across a grid, vertex-animation nodes blend key texture coordinates into
 * per-instance vertices, and skinned nodes blend skeletal tracks into bone matrices. Each test
 * writes a scene from GSceneScenes through NodeRig and sets a model on an instance. It then drives
 * the node with Play, PlayLayer, SetPlayFlags and Update and checks offsets, texture coordinates
 * or bone matrices.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GSceneRig.h"
#include "cModelInstance.h"
#include "cSkinnedNode.h"
#include "cTextureFrameNode.h"
#include "cVertexAnimNode.h"
#include "cVertexBuffer.h"

namespace {

struct NodeRig : GSceneRig
{
    // "quad_tex" is the texture QuadScene names, so every scene's subset finds it.
    NodeRig() { Texture("quad_tex", 0xFFFFFFFF); }
};

// Texture coordinates of the instance's vertices (FVF XYZ | TEX1).
std::vector<std::pair<float, float>> TexCoords(cModelInstance& instance)
{
    std::vector<std::pair<float, float>> out;
    // LockVertices may give null; the loop then reads nothing and the result is empty.
    auto* p = static_cast<const uint8_t*>(instance.LockVertices());
    for (uint32_t i = 0; p && i < 4; ++i) {
        float uv[2];
        // Each vertex is 20 bytes: 12 of position and then the 8-byte uv pair.
        std::memcpy(uv, p + 20 * i + 12, 8);
        out.emplace_back(uv[0], uv[1]);
    }
    instance.UnlockVertices();
    return out;
}

using UV = std::vector<std::pair<float, float>>;
// FullScene's two vertex keys: key 0 is its first four texture-coordinate records, key 1 the next
// four.
const UV kKey0 = {{0, 0}, {0, 1}, {1, 1}, {2, 1}};
const UV kKey1 = {{3, 1}, {4, 1}, {5, 1}, {6, 1}};
// Midpoint of the keys, e.g. the first uv is ((0+3)/2, (0+1)/2) = (1.5, 0.5).
const UV kHalf = {{1.5f, 0.5f}, {2, 1}, {3, 1}, {4, 1}};

TEST(TextureFrameNode, FramesStepOverTheGridAndClampOnlyInUpdate)
{
    NodeRig rig;
    rig.Scene("frames", FramesScene(3, 3).Write());
    cModelInstance instance;
    instance.SetModel(cName("frames"), cName("flip"));
    auto* node = dynamic_cast<cTextureFrameNode*>(instance.GetNode());
    ASSERT_NE(node, nullptr);
    // Frame nodes only move subset offsets, so no own vertex buffer is made.
    EXPECT_FALSE(node->NeedsOwnVertices());
    EXPECT_EQ(instance.GetOwnVertexBuffer(), nullptr);
    node->Play(cName("run"));
    EXPECT_TRUE(node->IsPlaying());
    struct Step { float dt; int frame; float u, v; };
    // The grid has 2 columns and steps of (0.25, 0.5): frame 1 is column 1, row 0; frame 2 is
    // column 0, row 1; frame 3 is (0.25, 0.5).
    for (Step s : {Step{1.0f, 1, 0.25f, 0.0f}, Step{1.0f, 2, 0.0f, 0.5f}, Step{1.0f, 3, 0.25f, 0.5f}}) {
        node->Update(s.dt);
        EXPECT_EQ(node->GetFrame(), s.frame);
        EXPECT_FLOAT_EQ(instance.GetSubsets()[0].uOffset, s.u);
        EXPECT_FLOAT_EQ(instance.GetSubsets()[0].vOffset, s.v);
    }
    EXPECT_TRUE(node->IsPlaying()); // exactly at the end
    node->Update(0.5f);
    EXPECT_FALSE(node->IsPlaying()); // not looping: stopped at the end
    EXPECT_EQ(node->GetFrame(), 3);

    rig.Scene("frames_far", FramesScene(9, 1).Write());
    cModelInstance far;
    far.SetModel(cName("frames_far"), cName("flip"));
    far.GetNode()->Play(cName("run"));
    // 0.9 s of a 1 s run to frame 9 would be frame 8.1, but Update clamps to 4 frames - 1 = 3.
    far.GetNode()->Update(0.9f);
    auto* farNode = static_cast<cTextureFrameNode*>(far.GetNode());
    EXPECT_EQ(farNode->GetFrame(), 3); // at most frame count - 1
    farNode->SetTime(1.0f);
    EXPECT_EQ(farNode->GetFrame(), 9); // SetTime does not clamp

    rig.Scene("frames_still", FramesScene(3, 0).Write());
    cModelInstance still;
    still.SetModel(cName("frames_still"), cName("flip"));
    still.GetNode()->Play(cName("run"));
    still.GetNode()->Update(0.5f);
    // A zero length keeps the first frame.
    EXPECT_EQ(static_cast<cTextureFrameNode*>(still.GetNode())->GetFrame(), 0);
}

TEST(VertexAnimNode, BlendsKeysIntoItsOwnVertices)
{
    NodeRig rig;
    rig.Scene("va", FullScene().Write());
    cModelInstance instance;
    instance.SetModel(cName("va"), cName("waving"));
    auto* node = dynamic_cast<cVertexAnimNode*>(instance.GetNode());
    ASSERT_NE(node, nullptr);
    ASSERT_NE(instance.GetOwnVertexBuffer(), nullptr);
    // The instance draws from its own four vertices, not from the scene's buffer.
    EXPECT_EQ(instance.GetVertexBuffer(), instance.GetOwnVertexBuffer());
    EXPECT_EQ(instance.GetFirstVertex(), 0u);
    EXPECT_EQ(instance.GetEndVertex(), 4u);
    node->Play(cName("wave"));
    EXPECT_EQ(TexCoords(instance), kKey0);
    // "wave" lasts 2 s, so 1 s lands on kHalf.
    node->Update(1.0f); // half of the 2 s length
    EXPECT_EQ(TexCoords(instance), kHalf);
    node->Update(1.0f);
    EXPECT_EQ(TexCoords(instance), kKey1);
    // Without looping the time stops at the 2 s length.
    node->Update(0.5f);
    EXPECT_FALSE(node->IsPlaying());
    EXPECT_FLOAT_EQ(node->GetTime(), 2.0f);
    EXPECT_EQ(TexCoords(instance), kKey1);

    // A second instance animates on its own.
    cModelInstance other;
    other.SetModel(cName("va"), cName("waving"));
    other.GetNode()->Play(cName("wave"));
    EXPECT_EQ(TexCoords(other), kKey0);
    EXPECT_EQ(TexCoords(instance), kKey1);
    // The scene's own vertices are untouched.
    cModelInstance plain;
    plain.SetModel(cName("va"), cName("quad"));
    EXPECT_EQ(TexCoords(plain), (UV{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(VertexAnimNode, LoopingPlayKeepsRunningAndOtherPlaysRestart)
{
    NodeRig rig;
    rig.Scene("va_loop", FullScene().Write());
    cModelInstance instance;
    instance.SetModel(cName("va_loop"), cName("waving"));
    cSceneNode* node = instance.GetNode();
    node->SetPlayFlags(cName("wave"), cSceneNode::kLoop);
    node->Play(cName("wave"));
    node->Update(1.0f);
    // Playing the same looping animation again does not restart it; the time stays at 1 s.
    node->Play(cName("wave"));
    EXPECT_FLOAT_EQ(node->GetTime(), 1.0f);
    EXPECT_EQ(TexCoords(instance), kHalf);
    // 1 s + 1.5 s = 2.5 s wraps over the 2 s length to 0.5 s.
    node->Update(1.5f); // wraps to 0.5 s
    EXPECT_TRUE(node->IsPlaying());
    EXPECT_FLOAT_EQ(node->GetTime(), 0.5f);

    node->SetPlayFlags(cName("wave"), 0);
    // After Stop, Play starts again from 0.
    node->Stop();
    node->Play(cName("wave"));
    EXPECT_FLOAT_EQ(node->GetTime(), 0.0f);
    EXPECT_EQ(TexCoords(instance), kKey0);

    node->SetPlayFlags(cName("wave"), cSceneNode::kReverse);
    // With the flags changed, Play starts over, and reversed it begins at key 1.
    node->Play(cName("wave"));
    EXPECT_EQ(TexCoords(instance), kKey1); // reverse starts at the end
    node->Update(1.0f);
    EXPECT_EQ(TexCoords(instance), kHalf);
}

TEST(VertexAnimNode, StepAnimationsTakeTheNearestKeyAndZeroLengthShowsTheFirst)
{
    NodeRig rig;
    GSceneFixture f = FullScene();
    // Second animation of the waving model: flags 2, and a third of length 0.
    GSceneFixture::Layout layout;
    std::string bytes = f.Write(&layout);
    // Offset 16 of the first animation record is its flags field; 2 makes "wave" step between
    // keys.
    PokeU32(bytes, layout.table[9] + 16, 2); // "wave" steps
    rig.Scene("va_step", bytes);
    cModelInstance instance;
    instance.SetModel(cName("va_step"), cName("waving"));
    instance.GetNode()->Play(cName("wave"));
    // 0.9 s of 2 s is 0.45, nearer key 0; the next 0.2 s gives 0.55, nearer key 1.
    instance.GetNode()->Update(0.9f); // 0.45 of the way: the first key
    EXPECT_EQ(TexCoords(instance), kKey0);
    instance.GetNode()->Update(0.2f); // 0.55: the next key
    EXPECT_EQ(TexCoords(instance), kKey1);

    // With a length of 0, playing shows key 0.
    instance.GetNode()->SetPlayLength(cName("wave"), 0.0f);
    instance.GetNode()->Play(cName("wave"));
    instance.GetNode()->Update(0.5f);
    EXPECT_EQ(TexCoords(instance), kKey0);
}

cVector3 Translation(const cMatrix4& m)
{
    return m.GetTranslation();
}

TEST(SkinnedNode, TracksBlendByNormalisedWeightAndBonesWithoutChannelsKeepTheirPose)
{
    NodeRig rig;
    rig.Scene("skin", SkinScene().Write());
    cModelInstance instance;
    instance.SetModel(cName("skin"), cName("body"));
    auto* node = dynamic_cast<cSkinnedNode*>(instance.GetNode());
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->NeedsOwnVertices());
    ASSERT_EQ(node->GetPalette().size(), 2u);

    node->Play(cName("a"));
    node->Update(0.5f);
    // Halfway through "a" the root's channel gives (1.5, 0, 0), midway between (0,0,0) and
    // (3,0,0).
    EXPECT_NEAR(Translation(node->GetBoneMatrix(cName("root"))).x, 1.5f, 1e-5f);
    // The tip has no channel: base pose (0, 0, 1) under its parent.
    const cVector3 tip = Translation(node->GetBoneMatrix(cName("tip")));
    EXPECT_NEAR(tip.x, 1.5f, 1e-5f);
    EXPECT_NEAR(tip.z, 1.0f, 1e-5f);
    // An unknown bone name returns the identity matrix.
    EXPECT_EQ(node->GetBoneMatrix(cName("nobody")).m[3][0], 0.0f);
    EXPECT_EQ(node->GetBoneMatrix(cName("nobody")).m[0][0], 1.0f);

    // Layer 0 already plays "a", so nothing changes and one track stays active.
    node->PlayLayer(0, cName("a"), {2.0f, 0, 0, 1});  // already active: nothing
    EXPECT_EQ(node->GetActiveCount(), 1u);
    node->PlayLayer(1, cName("b"), {1.0f, 0, 0, 1});
    EXPECT_EQ(node->GetActiveCount(), 2u);
    EXPECT_TRUE(node->IsLayerPlaying(1));
    EXPECT_FLOAT_EQ(node->GetLayerLength(1), 1.0f);
    // Layer 5 plays nothing, so its length is 0.
    EXPECT_FLOAT_EQ(node->GetLayerLength(5), 0.0f);
}

TEST(SkinnedNode, TwoToOneWeightsCountTwoThirdsAndOneThird)
{
    NodeRig rig;
    rig.Scene("skin_blend", SkinScene().Write());
    cModelInstance instance;
    instance.SetModel(cName("skin_blend"), cName("body"));
    auto* node = static_cast<cSkinnedNode*>(instance.GetNode());
    node->PlayLayer(0, cName("a"), {2.0f, 0, 0, 1});
    node->PlayLayer(1, cName("b"), {1.0f, 0, 0, 1});
    node->Update(0.5f); // a at (1.5, 0, 0), b at (0, 3, 0)
    const cVector3 root = Translation(node->GetBoneMatrix(cName("root")));
    // Weights 2 and 1 normalise to 2/3 and 1/3: x = 1.5 * 2/3 = 1 and y = 3 * 1/3 = 1.
    EXPECT_NEAR(root.x, 1.0f, 1e-5f);
    EXPECT_NEAR(root.y, 1.0f, 1e-5f);
    EXPECT_TRUE(node->IsPlaying());
}

TEST(SkinnedNode, ASecondNameOnALayerFadesTheFirstOut)
{
    NodeRig rig;
    rig.Scene("skin_fade", SkinScene().Write());
    cModelInstance instance;
    instance.SetModel(cName("skin_fade"), cName("body"));
    auto* node = static_cast<cSkinnedNode*>(instance.GetNode());
    node->PlayLayer(0, cName("a"), {1.0f, 0.0f, 0.5f, 1});
    node->Update(0.25f);
    // The third value (0.5) is the fade-out time; a different name on layer 0 starts "a" fading.
    node->PlayLayer(0, cName("b"), {1.0f, 0.0f, 0.5f, 1});
    EXPECT_EQ(node->FindTrack(cName("a"))->state, cSkeletalTrack::kFadingOut);
    node->Update(0.25f);
    EXPECT_EQ(node->GetActiveCount(), 2u);
    // 0.25 s + 0.3 s = 0.55 s passes the 0.5 s fade, so "a" is dropped and b's (0, 3, 0) remains.
    node->Update(0.3f); // past the 0.5 s fade-out
    EXPECT_EQ(node->GetActiveCount(), 1u);
    EXPECT_NEAR(Translation(node->GetBoneMatrix(cName("root"))).y, 3.0f, 1e-5f);
    node->Stop();
    // After Stop the remaining track also fades out over 0.5 s.
    node->Update(0.6f);
    EXPECT_EQ(node->GetActiveCount(), 0u);
    EXPECT_FALSE(node->IsPlaying());
}

TEST(SkinnedNode, FixedFunctionDrawBlendsWithThePaletteThenTurnsBlendingOff)
{
    NodeRig rig;
    rig.Scene("skin_draw", SkinScene().Write());
    cModelInstance instance;
    instance.SetModel(cName("skin_draw"), cName("body"));
    auto* node = static_cast<cSkinnedNode*>(instance.GetNode());
    node->Play(cName("b"));
    node->Update(0.1f);
    rig.graphics->BeginFrame();
    cMatrix4 world;
    world.SetTranslation({10, 0, 0});
    rig.graphics->SetWorldMatrix(world);
    // With no effect, the fixed-function path turns on indexed vertex blending and loads the
    // palette into the world matrices.
    node->BindEffect(nullptr);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_INDEXEDVERTEXBLENDENABLE), 1u);
    plat::GfxMatrix bone0;
    rig.Device()->GetTransform(plat::GfxWorldMatrix(0), &bone0);
    // Bone 0 is b's root pose (0, 3, 0) after the world's translation of 10 in x.
    EXPECT_NEAR(bone0.m[3][0], 10.0f, 1e-5f);
    EXPECT_NEAR(bone0.m[3][1], 3.0f, 1e-5f);
    instance.Draw({1, 1, 1, 1});
    // Drawing turns blending off again when it is done.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_INDEXEDVERTEXBLENDENABLE), 0u);
}

TEST(SkinnedNode, BonesListedTwiceOrInACycleJoinTheTreeOnce)
{
    NodeRig rig;
    GSceneFixture::Layout layout;
    std::string bytes = SkinScene().Write(&layout);
    const size_t root = layout.table[16], tip = root + GSceneFixture::kRecordSize[16];
    // Offset 48 is the start of each bone's child range: the root now lists itself and the tip,
    // and the tip lists both.
    PokeU32(bytes, root + 48, 0);  // the root lists itself and the tip as children
    PokeU32(bytes, tip + 48, 0);   // the tip lists both again
    PokeU32(bytes, tip + 52, 2);
    // Offset 4 sets the tip's palette index to 99, outside the 2-entry palette.
    PokeU32(bytes, tip + 4, 99);   // and a palette index beyond the palette
    rig.Scene("skin_cycle", bytes);
    cModelInstance instance;
    instance.SetModel(cName("skin_cycle"), cName("body"));
    auto* node = dynamic_cast<cSkinnedNode*>(instance.GetNode());
    ASSERT_NE(node, nullptr);
    node->Play(cName("a"));
    node->Update(0.5f);
    // The root still follows "a" even though the tree contains cycles.
    EXPECT_NEAR(node->GetBoneMatrix(cName("root")).m[3][0], 1.5f, 1e-5f);
    // No bone drives palette entry 1, so the "tip" matrix has no z translation.
    EXPECT_EQ(node->GetBoneMatrix(cName("tip")).m[3][2], 0.0f); // no bone drives palette 1
}

} // namespace
