/*
 * Covers the 2-, 3- and 4-component vector helpers and Color: products and lengths, normalizing,
 * lerp and component-wise min/max, matrix transforms, strided arrays, viewport projection in both
 * directions, and ARGB packing. Matrices use the row-vector layout with translation in row 3, so
 * m.m[3][0] is the x move. Each helper writes its out-parameter and returns it, as the Vec3Cross
 * check confirms.
 */
#include <cmath>
#include <cstdint>
#include <numbers>

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "PlatMath.h"

using namespace plat;

namespace {
constexpr float kVecHalfPi = std::numbers::pi_v<float> / 2;
}

TEST(PlatVector, CrossDotLengthTable)
{
    struct Case
    {
        Vec3 a, b, cross;
        float dot;
    };
    // (1,2,3)×(4,5,6) = (2·6-3·5, 3·4-1·6, 1·5-2·4) = (-3,6,-3), and the dot is 4+10+18 = 32.
    // Parallel vectors cross to zero.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, 32},
        {{2, 0, 0}, {3, 0, 0}, {0, 0, 0}, 6},
    };
    for (const Case& c : cases)
    {
        Vec3 out;
        EXPECT_EQ(Vec3Cross(&out, &c.a, &c.b), &out);
        EXPECT_EQ(out, c.cross);
        EXPECT_FLOAT_EQ(Vec3Dot(&c.a, &c.b), c.dot);
        Vec3 inPlace = c.a;
        // The output aliases the first input, so all reads must come before any write.
        Vec3Cross(&inPlace, &inPlace, &c.b);
        EXPECT_EQ(inPlace, c.cross);
    }
    const Vec3 v(1, 2, 2);
    // √(1+4+4) = 3. The 4D length of four ones is 2.
    EXPECT_FLOAT_EQ(Vec3Length(&v), 3);
    EXPECT_FLOAT_EQ(Vec3LengthSq(&v), 9);
    const Vec4 v4(1, 1, 1, 1);
    EXPECT_FLOAT_EQ(Vec4Length(&v4), 2);
    const Vec2 v2(3, 4);
    EXPECT_FLOAT_EQ(Vec2Length(&v2), 5);
}

TEST(PlatVector, NormalizeTable)
{
    struct Case
    {
        Vec3 in, out;
    };
    // 1e-20 squared is 1e-40, below the smallest normal float, yet the result must still be the
    // unit x axis.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, -2}, {0, 0, -1}},
        {{1e-20f, 0, 0}, {1, 0, 0}},
        // Zero stays zero instead of becoming NaN.
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Vec3 out;
        Vec3Normalize(&out, &c.in);
        EXPECT_TRUE(Near(out, c.out));
    }
    Vec2 v2(0, 0);
    Vec2Normalize(&v2, &v2);
    EXPECT_EQ(v2, Vec2(0, 0));
    // w counts toward the length, so (0,0,0,5) becomes (0,0,0,1).
    Vec4 v4(0, 0, 0, 5);
    Vec4Normalize(&v4, &v4);
    EXPECT_EQ(v4, Vec4(0, 0, 0, 1));
}

TEST(PlatVector, LerpMinMax)
{
    const Vec3 a(0, 0, 0), b(10, 20, 30);
    Vec3 out;
    // The formula is a + t(b-a): t = 0.25 gives (2.5,5,7.5), and t = 1.5 extrapolates to
    // (15,30,45).
    Vec3Lerp(&out, &a, &b, 0.25f);
    EXPECT_TRUE(Near(out, Vec3(2.5f, 5, 7.5f)));
    Vec3Lerp(&out, &a, &b, 1.5f); // not clamped
    EXPECT_TRUE(Near(out, Vec3(15, 30, 45)));

    const Vec3 p(1, 5, -3), q(2, -1, -4);
    Vec3Minimize(&out, &p, &q);
    EXPECT_EQ(out, Vec3(1, -1, -4));
    Vec3Maximize(&out, &p, &q);
    EXPECT_EQ(out, Vec3(2, 5, -3));

    const Vec4 p4(1, 5, -3, 0), q4(2, -1, -4, 1);
    Vec4 out4;
    Vec4Minimize(&out4, &p4, &q4);
    EXPECT_EQ(out4, Vec4(1, -1, -4, 0));
    Vec4Lerp(&out4, &p4, &q4, 0.5f);
    EXPECT_TRUE(Near(out4, Vec4(1.5f, 2, -3.5f, 0.5f)));
}

TEST(PlatVector, TransformsTable)
{
    Matrix m;
    // A quarter turn about z sends x to y. TransformCoord adds the move and gives (10,1,0), while
    // TransformNormal skips row 3 and gives (0,1,0). Vec4 with w = 0 also skips the move, but Vec2
    // points get it.
    MatrixRotationZ(&m, kVecHalfPi);
    m.m[3][0] = 10; // then move along x
    Matrix proj;
    // With fov a quarter turn, aspect 1, near 1 and far 3, x and y scale by 1, z' = 1.5z - 1.5 and
    // w = z. So (1,2,3) becomes (1,2,3,3), which divides to (1/3,2/3,1), the far plane's depth of
    // 1.
    MatrixPerspectiveFovLH(&proj, kVecHalfPi, 1.0f, 1.0f, 3.0f);

    Vec3 out;
    const Vec3 x(1, 0, 0);
    Vec3TransformCoord(&out, &x, &m);
    EXPECT_TRUE(Near(out, Vec3(10, 1, 0)));
    Vec3TransformNormal(&out, &x, &m);
    EXPECT_TRUE(Near(out, Vec3(0, 1, 0)));

    // The homogeneous divide.
    const Vec3 far(1, 2, 3);
    Vec4 clip;
    Vec3Transform(&clip, &far, &proj);
    EXPECT_TRUE(Near(clip, Vec4(1, 2, 3, 3)));
    Vec3TransformCoord(&out, &far, &proj);
    EXPECT_TRUE(Near(out, Vec3(1.0f / 3, 2.0f / 3, 1)));

    const Vec4 dir(1, 0, 0, 0);
    Vec4 out4;
    Vec4Transform(&out4, &dir, &m);
    EXPECT_TRUE(Near(out4, Vec4(0, 1, 0, 0)));

    const Vec2 p2(1, 0);
    Vec2 out2;
    Vec2TransformCoord(&out2, &p2, &m);
    EXPECT_TRUE(Near(out2, Vec2(10, 1)));
}

TEST(PlatVector, TransformCoordArrayHonoursStrides)
{
    struct Vertex
    {
        Vec3 position;
        float u, v;
    };
    Vertex vertices[3] = {{{1, 0, 0}, 7, 8}, {{0, 1, 0}, 7, 8}, {{0, 0, 1}, 7, 8}};
    Matrix m;
    MatrixTranslation(&m, 1, 2, 3);
    // Source and destination are the same strided array. Only the position inside each Vertex may
    // change, so u and v keep 7 and 8.
    Vec3TransformCoordArray(&vertices[0].position, sizeof(Vertex), &vertices[0].position, sizeof(Vertex), &m, 3);
    EXPECT_EQ(vertices[0].position, Vec3(2, 2, 3));
    EXPECT_EQ(vertices[1].position, Vec3(1, 3, 3));
    EXPECT_EQ(vertices[2].position, Vec3(1, 2, 4));
    EXPECT_EQ(vertices[2].u, 7);
    EXPECT_EQ(vertices[2].v, 8);
}

TEST(PlatVector, ProjectUnprojectTable)
{
    // Screen x = 100 + (1+x)·400 and screen y = 50 + (1-y)·300. Null matrices act as the identity,
    // so (0,0,0) lands at (500,350).
    const MathViewport vp{100, 50, 800, 600, 0.0f, 1.0f};
    struct Case
    {
        Vec3 object, screen;
    };
    // Identity matrices: clip space straight onto the viewport, y down.
    const Case cases[] = {
        {{0, 0, 0}, {500, 350, 0}},
        {{-1, 1, 0.5f}, {100, 50, 0.5f}},
        {{1, -1, 1}, {900, 650, 1}},
    };
    for (const Case& c : cases)
    {
        Vec3 s, o;
        Vec3Project(&s, &c.object, &vp, nullptr, nullptr, nullptr);
        EXPECT_TRUE(Near(s, c.screen));
        ASSERT_NE(Vec3Unproject(&o, &c.screen, &vp, nullptr, nullptr, nullptr), nullptr);
        EXPECT_TRUE(Near(o, c.object));
    }

    // Through a camera and a world placement: the round trip is exact.
    Matrix proj, view, world;
    MatrixPerspectiveFovLH(&proj, 1.0f, 4.0f / 3, 1.0f, 100.0f);
    const Vec3 eye(3, 4, -10), at(0, 0, 0), up(0, 1, 0);
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixRotationY(&world, 0.7f);
    const Vec3 p(1, 2, 3);
    Vec3 s, back;
    Vec3Project(&s, &p, &vp, &proj, &view, &world);
    Vec3Unproject(&back, &s, &vp, &proj, &view, &world);
    EXPECT_TRUE(Near(back, p, 1e-4f));
}

TEST(PlatVector, UnprojectThroughViewportCentreLooksForward)
{
    const MathViewport vp{0, 0, 1024, 768, 0.0f, 1.0f};
    Matrix proj, placement, view;
    MatrixPerspectiveFovLH(&proj, 0.8f, 1024.0f / 768, 1.0f, 1000.0f);
    MatrixRotationY(&placement, 0.5f);
    placement.m[3][0] = 5;
    // The view is the inverse of the placement, so the ray through the screen centre, from depth 0
    // to depth 1, must point along the placement's z row.
    MatrixInverse(&view, nullptr, &placement);
    Vec3 a, b;
    const Vec3 nearPt(512, 384, 0), farPt(512, 384, 1);
    Vec3Unproject(&a, &nearPt, &vp, &proj, &view, nullptr);
    Vec3Unproject(&b, &farPt, &vp, &proj, &view, nullptr);
    Vec3 dir = b - a;
    Vec3Normalize(&dir, &dir);
    // The placement's z axis.
    EXPECT_TRUE(Near(dir, Vec3(placement.m[2][0], placement.m[2][1], placement.m[2][2]), 1e-4f));

    // Row 2 is all zeros, so this matrix is singular. Unproject must return null and leave its
    // output untouched.
    const Matrix flat(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Vec3 untouched(9, 9, 9);
    EXPECT_EQ(Vec3Unproject(&untouched, &nearPt, &vp, &flat, nullptr, nullptr), nullptr);
    EXPECT_EQ(untouched, Vec3(9, 9, 9));
}

TEST(PlatColor, PackUnpackTable)
{
    struct Case
    {
        uint32_t argb;
        Color color;
    };
    // Packing is in ARGB order: 0x80FF4000 is alpha 128, red 255, green 64 and blue 0, while Color
    // takes r, g, b, a.
    const Case cases[] = {
        {0xFFFFFFFFu, {1, 1, 1, 1}},
        {0x00000000u, {0, 0, 0, 0}},
        {0x80FF4000u, {1, 64 / 255.0f, 0, 128 / 255.0f}},
        {0x01020304u, {2 / 255.0f, 3 / 255.0f, 4 / 255.0f, 1 / 255.0f}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(Color(c.argb), c.color));
        EXPECT_EQ(c.color.ToArgb(), c.argb);
    }
    // Out of range channels clamp; NaN packs as 0.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToArgb(), 0xFFFF0080u);
    // The clamp check above needs 0.5 to pack as 0x80, which is 127.5 rounded up. Here a NaN red
    // packs as 0, leaving only the full alpha byte.
    EXPECT_EQ(Color(std::nanf(""), 0, 0, 1).ToArgb(), 0xFF000000u);
}

TEST(PlatColor, LerpModulateScale)
{
    const Color a(0, 0.5f, 1, 1), b(1, 0.5f, 0, 0);
    Color out;
    // Lerp and Scale include alpha, which moves from 1 to 0.75 and from 1 to 0.5. Modulate
    // multiplies per channel, so (0,.5,1,1)·(1,.5,0,0) = (0,.25,0,0).
    ColorLerp(&out, &a, &b, 0.25f);
    EXPECT_TRUE(Near(out, Color(0.25f, 0.5f, 0.75f, 0.75f)));
    ColorModulate(&out, &a, &b);
    EXPECT_TRUE(Near(out, Color(0, 0.25f, 0, 0)));
    ColorScale(&out, &a, 0.5f);
    EXPECT_TRUE(Near(out, Color(0, 0.25f, 0.5f, 0.5f)));
}
