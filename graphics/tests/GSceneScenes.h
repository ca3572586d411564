#pragma once
// Small scenes shared by the scene, node and instance tests and by the
// fuzz corpus.
#include <string>

#include "GSceneFixture.h"

// A square model "quad" of (0,0)-(w,h) in positions and texture
// coordinates (FVF XYZ | TEX1), two triangles in one subset using texture
// slot 0 (named `texture`); a motion "move" and a box shape "hit".
inline GSceneFixture QuadScene(float w = 1.0f, float h = 1.0f, const std::string& texture = "quad_tex")
{
    GSceneFixture f;
    f.Texture(texture);
    const uint32_t vb = f.AddFvfBuffer(0x2 | 0x100,
                                       {0, 0, 0, 0, 0, w, 0, 0, 1, 0, w, h, 0, 1, 1, 0, h, 0, 0, 1}, 4);
    const uint32_t ib = f.AddIndexBuffer({0, 1, 2, 0, 2, 3});
    const uint32_t subset = f.Add(5, GSceneFixture::SubsetRecord(0, 2, {0, 1}));
    GSceneFixture::Model m;
    m.name = f.Name("quad");
    m.subsets = {subset, subset + 1};
    m.vertexBuffer = vb;
    m.vertices = {0, 4};
    m.indexBuffer = ib;
    m.indices = {0, 6};
    f.Add(0, GSceneFixture::ModelRecord(m));
    const uint32_t k = f.Add(4, GSceneFixture::FloatRecord({0.0f}));
    f.Add(4, GSceneFixture::FloatRecord({1.0f}));
    const uint32_t p = f.Add(7, GSceneFixture::FloatRecord({0, 0, 0}));
    f.Add(7, GSceneFixture::FloatRecord({1, 2, 3}));
    GSceneFixture::Motion motion;
    motion.name = f.Name("move");
    motion.keyTimes = {k, k + 2};
    motion.positionKeys = {p, p + 2};
    f.Add(1, GSceneFixture::MotionRecord(motion));
    GSceneFixture::Shape shape;
    shape.name = f.Name("hit");
    f.Add(2, GSceneFixture::ShapeRecord(shape));
    return f;
}

// A scene using every table, so that each damage below reaches a check.
inline GSceneFixture FullScene()
{
    GSceneFixture f = QuadScene();
    // Vertex animation over the quad's texture coordinates: two keys.
    const uint32_t t2 = f.Add(6, GSceneFixture::FloatRecord({0, 0}));
    for (int i = 0; i < 7; ++i)
        f.Add(6, GSceneFixture::FloatRecord({float(i), 1}));
    const uint32_t k0 = f.Add(13, GSceneFixture::RangeRecord({t2, t2 + 4}));
    f.Add(13, GSceneFixture::RangeRecord({t2 + 4, t2 + 8}));
    const uint32_t ch = f.Add(14, GSceneFixture::VertexChannelRecord(1, 5, 0, k0));
    const uint32_t chr = f.Add(11, GSceneFixture::RangeRecord({ch, ch + 1}));
    const uint32_t anim = f.Add(9, GSceneFixture::AnimationRecord(f.Name("wave"), 0, 1, 2, 0));
    GSceneFixture::Model va;
    va.name = f.Name("waving");
    va.animKind = 1;
    va.kindIndex = chr;
    va.animations = {anim, anim + 1};
    va.keyTimes = {0, 2};
    va.vertices = {0, 4};
    va.indices = {0, 6};
    va.subsets = {0, 1};
    f.Add(0, GSceneFixture::ModelRecord(va));
    // Texture frames.
    const uint32_t frames = f.Add(10, GSceneFixture::FramesRecord(0.5f, 0.5f, 4, 2));
    GSceneFixture::Model tf = va;
    tf.name = f.Name("flip");
    tf.animKind = 2;
    tf.kindIndex = frames;
    f.Add(0, GSceneFixture::ModelRecord(tf));
    // A skin of one bone.
    const float one[3] = {1, 1, 1}, rot[4] = {0, 0, 0, 1}, zero[3] = {0, 0, 0};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint32_t bone = f.Add(16, GSceneFixture::BoneRecord(7, 0, one, rot, zero, {1, 1}));
    const uint32_t offset = f.Add(17, GSceneFixture::BoneOffsetRecord(f.Name("root"), identity));
    const uint32_t q = f.Add(8, GSceneFixture::FloatRecord({0, 0, 0, 1}));
    const uint32_t sc = f.Add(15, GSceneFixture::SkeletalChannelRecord(7, {}, {q, q + 1}, {}));
    const uint32_t skin = f.Add(12, GSceneFixture::SkinRecord({offset, offset + 1}, {bone, bone + 1}, {sc, sc + 1}));
    GSceneFixture::Model sk = va;
    sk.name = f.Name("skinned");
    sk.animKind = 3;
    sk.kindIndex = skin;
    f.Add(0, GSceneFixture::ModelRecord(sk));
    // An indexed collision shape.
    const uint32_t cv = f.Add(7, GSceneFixture::FloatRecord({0, 0, 0}));
    f.Add(7, GSceneFixture::FloatRecord({1, 0, 0}));
    f.Add(7, GSceneFixture::FloatRecord({0, 1, 0}));
    const uint32_t ci = f.Add(3, GSceneFixture::U16Record(0));
    f.Add(3, GSceneFixture::U16Record(1));
    f.Add(3, GSceneFixture::U16Record(2));
    GSceneFixture::Shape shape;
    shape.name = f.Name("tri");
    shape.kind = 2;
    shape.vertices = {cv, cv + 3};
    shape.indices = {ci, ci + 3};
    f.Add(2, GSceneFixture::ShapeRecord(shape));
    f.Add(18, std::string(8, '\x5A'));
    return f;
}


// QuadScene plus a texture-frame model "flip": grid steps (0.25, 0.5),
// `frames` frames in 2 columns; animation "run" from frame 0 to `endFrame`
// over `length` seconds.
inline GSceneFixture FramesScene(float endFrame, float length, uint32_t frames = 4)
{
    GSceneFixture f = QuadScene();
    const uint32_t grid = f.Add(10, GSceneFixture::FramesRecord(0.25f, 0.5f, frames, 2));
    const uint32_t anim = f.Add(9, GSceneFixture::AnimationRecord(f.Name("run"), 0, endFrame, length, 0));
    GSceneFixture::Model m;
    m.name = f.Name("flip");
    m.animKind = 2;
    m.kindIndex = grid;
    m.animations = {anim, anim + 1};
    m.subsets = {0, 1};
    m.vertices = {0, 4};
    m.indices = {0, 6};
    f.Add(0, GSceneFixture::ModelRecord(m));
    return f;
}

// QuadScene plus a skinned model "body": root bone (key 1, palette 0) with
// one child (key 2, palette 1, base position (0, 0, 1)); bone offsets
// "root" and "tip" are identities. Key times 0, 1, 2, 3; the root's only
// channel moves it (0,0,0) -> (3,0,0) over keys 0..1 and sits at (0,3,0)
// on keys 2..3. Animations "a" (key times 0..1) and "b" (2..3).
inline GSceneFixture SkinScene()
{
    GSceneFixture f = QuadScene();
    const uint32_t t = f.Count(4);
    for (float k : {0.0f, 1.0f, 2.0f, 3.0f})
        f.Add(4, GSceneFixture::FloatRecord({k}));
    const uint32_t p = f.Count(7);
    for (auto v : {std::vector<float>{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 3, 0}})
        f.Add(7, GSceneFixture::FloatRecord(v));
    const float one[3] = {1, 1, 1}, rot[4] = {0, 0, 0, 1}, zero[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint32_t root = f.Add(16, GSceneFixture::BoneRecord(1, 0, one, rot, zero, {1, 2}));
    f.Add(16, GSceneFixture::BoneRecord(2, 1, one, rot, up, {2, 2}));
    const uint32_t offsets = f.Add(17, GSceneFixture::BoneOffsetRecord(f.Name("root"), identity));
    f.Add(17, GSceneFixture::BoneOffsetRecord(f.Name("tip"), identity));
    const uint32_t channel = f.Add(15, GSceneFixture::SkeletalChannelRecord(1, {}, {}, {p, p + 4}));
    const uint32_t skin = f.Add(12, GSceneFixture::SkinRecord({offsets, offsets + 2}, {root, root + 1},
                                                              {channel, channel + 1}));
    const uint32_t anim = f.Add(9, GSceneFixture::AnimationRecord(f.Name("a"), 0, 1, 1, 0));
    f.Add(9, GSceneFixture::AnimationRecord(f.Name("b"), 2, 3, 1, 0));
    GSceneFixture::Model m;
    m.name = f.Name("body");
    m.animKind = 3;
    m.kindIndex = skin;
    m.animations = {anim, anim + 2};
    m.keyTimes = {t, t + 4};
    m.subsets = {0, 1};
    m.vertices = {0, 4};
    m.indices = {0, 6};
    f.Add(0, GSceneFixture::ModelRecord(m));
    return f;
}
