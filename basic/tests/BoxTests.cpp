/*
 * Tests cBox, an axis-aligned box held as min and max corners, and cTransformedBox, a local box
 * with a placement matrix. The cleared box has min at FLT_MAX and max at -FLT_MAX, so the first
 * merged point sets both corners. Table tests cover transforming, ray and segment hits, and
 * clamping a move offset inside an area, with each case named through SCOPED_TRACE. The
 * transformed-box tests check that the world box is recomputed lazily: dirty after a change, clean
 * after the first read.
 */
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "PlatMatrixMath.h"
#include "cBox.h"
#include "cTransformedBox.h"

namespace {

// An origin-centred cube whose side is 2 * half.
cBox Cube(float half) { return cBox({-half, -half, -half}, {half, half, half}); }

void ExpectCleared(const cBox& b)
{
    // Default construction, Clear, and transforming an empty box must all give exactly this state.
    EXPECT_EQ(b.min, cVector3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(b.max, cVector3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_TRUE(b.IsEmpty());
}

} // namespace

TEST(Box, EmptyMergeAndPoint)
{
    cBox b;
    ExpectCleared(b);
    b.Merge(cVector3(1, 2, 3));
    EXPECT_EQ(b.min, cVector3(1, 2, 3));
    EXPECT_EQ(b.max, cVector3(1, 2, 3));
    EXPECT_FALSE(b.IsEmpty());
    // A one-point box is not empty even though its size is zero.
    EXPECT_EQ(b.GetSize(), cVector3(0, 0, 0));
    b.Merge(cVector3(-1, 5, 3));
    b.Merge(cVector3(0, 0, 4));
    EXPECT_EQ(b.min, cVector3(-1, 0, 3));
    EXPECT_EQ(b.max, cVector3(1, 5, 4));
    EXPECT_EQ(b.GetCenter(), cVector3(0, 2.5f, 3.5f));

    cBox other;
    // Merging an empty box adds nothing, and merging into an empty box copies the other exactly,
    // because the FLT_MAX corners lose every min and max comparison.
    b.Merge(other); // empty adds nothing
    EXPECT_EQ(b.max, cVector3(1, 5, 4));
    other.Merge(b);
    EXPECT_EQ(other.min, b.min);
    EXPECT_EQ(other.max, b.max);

    b.SetPoint({7, 8, 9});
    EXPECT_EQ(b.min, cVector3(7, 8, 9));
    EXPECT_EQ(b.max, cVector3(7, 8, 9));
    b.Clear();
    ExpectCleared(b);
}

TEST(Box, CornerOrder)
{
    const cBox b({1, 2, 3}, {4, 5, 6});
    // The order is min first, then the one-axis corners in z, x, y order, then the two-axis
    // corners xy, xz, yz, then max. Indices 8 and -1 both give max.
    const cVector3 expected[] = {{1, 2, 3}, {1, 2, 6}, {4, 2, 3}, {1, 5, 3}, {4, 5, 3}, {4, 2, 6}, {1, 5, 6}, {4, 5, 6}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(b.Corner(i), expected[i]) << "corner " << i;
    EXPECT_EQ(b.Corner(8), cVector3(4, 5, 6));
    EXPECT_EQ(b.Corner(-1), cVector3(4, 5, 6));
}

TEST(Box, TransformTable)
{
    cMatrix4 move, turn, scaleMove;
    move.SetTranslation({10, 20, 30});
    plat::MatrixRotationZ(&turn, std::numbers::pi_v<float> / 2);
    scaleMove.SetTranslationScale({1, 0, 0}, {2, -1, 1});
    struct Case
    {
        const char* name;
        cMatrix4 m;
        cBox in, out;
    };
    // The quarter turn maps (x, y) to (-y, x), so x 0..2, y 0..1 becomes x -1..0, y 0..2. For the
    // mirror case, x 0..2 scales to 0..4 and moves to 1..5, while y 0..1 flips to -1..0 with min
    // and max re-sorted.
    const Case cases[] = {
        {"identity", cMatrix4(), cBox({0, 0, 0}, {2, 1, 1}), cBox({0, 0, 0}, {2, 1, 1})},
        {"move", move, cBox({0, 0, 0}, {2, 1, 1}), cBox({10, 20, 30}, {12, 21, 31})},
        {"quarter turn", turn, cBox({0, 0, 0}, {2, 1, 1}), cBox({-1, 0, 0}, {0, 2, 1})},
        {"mirror and scale", scaleMove, cBox({0, 0, 0}, {2, 1, 1}), cBox({1, -1, 0}, {5, 0, 1})},
        {"point box", move, cBox({1, 1, 1}, {1, 1, 1}), cBox({11, 21, 31}, {11, 21, 31})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cBox b = c.in;
        b.Transform(c.m);
        // Near allows for rounding in the rotation's sine and cosine.
        EXPECT_TRUE(Near(b.min, c.out.min));
        EXPECT_TRUE(Near(b.max, c.out.max));
    }
}

TEST(Box, EmptyBoxStaysEmptyUnderTransform)
{
    cMatrix4 turnMove;
    plat::MatrixRotationY(&turnMove, 0.7f);
    turnMove.SetTranslationRow({5, 6, 7});
    cMatrix4 scale;
    scale.SetTranslationScale({0, 0, 0}, {3, 3, 3});
    // Whatever the matrix, the empty box must come back in the cleared state rather than as
    // transformed FLT_MAX corners.
    for (const cMatrix4& m : {cMatrix4(), turnMove, scale})
    {
        cBox b;
        b.Transform(m);
        ExpectCleared(b);
        // Still usable: the next point sets it.
        b.Merge(cVector3(1, 1, 1));
        EXPECT_EQ(b.min, cVector3(1, 1, 1));
    }
}

TEST(Box, IntersectRayTable)
{
    struct Case
    {
        const char* name;
        cVector3 origin, direction;
        bool hit;
        float distance;
    };
    // The distance is the ray parameter, so it scales with direction length. Direction (2, 0, 0)
    // from x = -5 reaches x = -1 at t = 2. From inside, the exit parameter 1 is reported. In
    // "passing the corner", x enters the slab for t from 4 to 6 and y for t from -1 to 1; those
    // ranges never overlap, so it misses. A ray along the face y = 1 counts as a hit.
    const Case cases[] = {
        {"head on", {-5, 0, 0}, {1, 0, 0}, true, 4},
        {"from the far side", {5, 0, 0}, {-1, 0, 0}, true, 4},
        {"diagonal", {-3, -3, -3}, {1, 1, 1}, true, 2},
        {"parametric distance", {-5, 0, 0}, {2, 0, 0}, true, 2},
        {"inside: exit distance", {0, 0, 0}, {1, 0, 0}, true, 1},
        {"box behind: negative exit", {5, 0, 0}, {1, 0, 0}, true, -4},
        {"beside in y", {-5, 3, 0}, {1, 0, 0}, false, 0},
        {"beside in z", {-5, 0, 3}, {1, 0, 0}, false, 0},
        {"passing the corner", {-5, 0, 0}, {1, 1, 0}, false, 0},
        {"grazing a face", {-5, 1, 0}, {1, 0, 0}, true, 4},
    };
    const cBox box = Cube(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sentinel shows that a miss leaves the distance untouched.
        float d = 12345;
        EXPECT_EQ(box.IntersectRay({c.origin, c.direction}, d), c.hit);
        if (c.hit)
            EXPECT_FLOAT_EQ(d, c.distance);
        else
            EXPECT_EQ(d, 12345);
    }
    float d = 0;
    // A cleared box is never hit, whatever the ray.
    EXPECT_FALSE(cBox().IntersectRay({{-5, 0, 0}, {1, 0, 0}}, d));
    EXPECT_FALSE(cBox().IntersectRay({{0, 0, 0}, {1, 1, 1}}, d));
}

TEST(Box, IntersectSegmentTable)
{
    struct Case
    {
        const char* name;
        cVector3 start, extent;
        bool hit;
    };
    // A segment is its start plus its extent, so the end is start + extent. Starting at -15 with
    // extent 10 ends at -5, a gap of 4 to the face at -1, which is 0.4 of the length. The "across
    // the corner" line y = x + 1.5 enters the square.
    const Case cases[] = {
        {"through", {-5, 0, 0}, {10, 0, 0}, true},
        {"inside", {-0.5f, 0, 0}, {1, 0, 0}, true},
        {"beside", {-5, 3, 0}, {10, 0, 0}, false},
        // Full length in the axis test: reaching within half the length
        // beyond the end still counts.
        {"0.4 of its length short", {-15, 0, 0}, {10, 0, 0}, true},
        {"exactly half short (equal)", {-16, 0, 0}, {10, 0, 0}, true},
        {"0.6 of its length short", {-17, 0, 0}, {10, 0, 0}, false},
        {"pointing away, behind", {-15, 0, 0}, {-10, 0, 0}, false},
        // Slab tests pass, the cross-axis test separates: the line
        // y = x + 3 runs past the corner (-1, 1).
        {"past the corner", {-3, 0, 0}, {3, 3, 0}, false},
        {"across the corner", {-2.5f, -1, 0}, {3, 3, 0}, true},
        {"zero length inside", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, true},
        {"zero length outside", {3, 0, 0}, {0, 0, 0}, false},
    };
    const cBox box = Cube(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.IntersectSegment({c.start, c.extent}), c.hit);
    }
    EXPECT_FALSE(cBox().IntersectSegment({{-5, 0, 0}, {10, 0, 0}}));
}

TEST(Box, ClampOffsetTable)
{
    // The area spans 0..10 in x and y. "left" clamps -5 to -2 so min reaches 0, and "right" clamps
    // 8 to 6 so max reaches 10. In "too wide", max 12 is pulled back to 10 with -2, even though
    // min then leaves the area.
    const cBox area({0, 0, 0}, {10, 10, 0});
    struct Case
    {
        const char* name;
        cBox moving;
        cVector2 offset, clamped;
    };
    const Case cases[] = {
        {"free", cBox({2, 2, 0}, {4, 4, 0}), {1, 1}, {1, 1}},
        {"left", cBox({2, 2, 0}, {4, 4, 0}), {-5, 0}, {-2, 0}},
        {"right", cBox({2, 2, 0}, {4, 4, 0}), {8, 0}, {6, 0}},
        {"down", cBox({2, 2, 0}, {4, 4, 0}), {0, -3}, {0, -2}},
        {"up and left", cBox({2, 2, 0}, {4, 4, 0}), {-9, 9}, {-2, 6}},
        // Wider than the area: the maximum side wins.
        {"too wide", cBox({-1, 2, 0}, {12, 4, 0}), {0, 0}, {-2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cVector2 offset = c.offset;
        area.ClampOffset(c.moving, offset);
        EXPECT_EQ(offset, c.clamped);
        // A 3D offset is clamped in x and y only; its z passes through unchanged.
        cVector3 offset3(c.offset.x, c.offset.y, 99);
        area.ClampOffset(c.moving, offset3);
        EXPECT_EQ(offset3, cVector3(c.clamped.x, c.clamped.y, 99));
    }
}

TEST(TransformedBox, StartsDirtyWithIdentityAndEmptyBox)
{
    cTransformedBox t;
    // A fresh box is dirty; reading the world box recomputes it and clears the flag.
    EXPECT_TRUE(t.IsDirty());
    EXPECT_FALSE(t.HasInverse());
    EXPECT_EQ(t.GetMatrix(), cMatrix4::Identity());
    EXPECT_TRUE(t.GetLocalBox().IsEmpty());
    ExpectCleared(t.GetWorldBox());
    EXPECT_FALSE(t.IsDirty());
}

TEST(TransformedBox, SetMatrixMarksDirtyAndDropsInverse)
{
    cTransformedBox t;
    cMatrix4 move, back;
    move.SetTranslation({5, 0, 0});
    back.SetTranslation({-5, 0, 0});
    t.SetBox(Cube(1));
    // With the inverse supplied, HasInverse holds. Cube(1) moved by 5 in x gives world min (4, -1,
    // -1).
    t.SetMatrix(move, back);
    EXPECT_TRUE(t.HasInverse());
    EXPECT_TRUE(t.IsDirty());
    EXPECT_EQ(t.GetWorldBox().min, cVector3(4, -1, -1));
    EXPECT_FALSE(t.IsDirty());

    cMatrix4 turn;
    plat::MatrixRotationZ(&turn, std::numbers::pi_v<float> / 4);
    turn.SetTranslationRow({5, 0, 0});
    t.SetMatrix(turn);
    EXPECT_FALSE(t.HasInverse());
    EXPECT_TRUE(t.IsDirty());
    // Turned 45 degrees, the cube's corners lie sqrt(2) from the centre, so world x spans 5 - r..5
    // + r. GetWorldCorner(7) is local corner (1, 1, 1) turned to (0, r, 1) and moved, not the
    // world box's max.
    const float r = std::sqrt(2.0f);
    EXPECT_TRUE(Near(t.GetWorldBox().min, cVector3(5 - r, -r, -1)));
    EXPECT_TRUE(Near(t.GetWorldCorner(7), cVector3(5, r, 1)));

    // SetBox puts the identity placement back.
    t.SetBox(Cube(2));
    EXPECT_EQ(t.GetMatrix(), cMatrix4::Identity());
    EXPECT_TRUE(t.IsDirty());
}

TEST(TransformedBox, WorldSegmentAgainstTheOrientedBox)
{
    cTransformedBox t;
    t.SetBox(cBox({-1, -1, -1}, {1, 1, 1}));
    cMatrix4 turn;
    plat::MatrixRotationZ(&turn, std::numbers::pi_v<float> / 4);
    turn.SetTranslationRow({10, 0, 0});
    t.SetMatrix(turn);
    // Seen along z the turned cube is a diamond; its axis-aligned world box
    // also covers (11.2, 1.2), the diamond does not.
    EXPECT_TRUE(t.IntersectSegment({{10, -5, 0}, {0, 10, 0}}));
    EXPECT_TRUE(t.GetWorldBox().IntersectSegment({{11.2f, 1.2f, -5}, {0, 0, 10}}));
    EXPECT_FALSE(t.IntersectSegment({{11.2f, 1.2f, -5}, {0, 0, 10}}));

    cMatrix4 flat;
    // A zero y scale flattens the cube. A segment along y through the origin is expected not to
    // hit it.
    flat.SetTranslationScale({0, 0, 0}, {1, 0, 1});
    t.SetMatrix(flat);
    EXPECT_FALSE(t.IntersectSegment({{0, -5, 0}, {0, 10, 0}}));
}
