/*
 * Tests the plane and ray-triangle helpers of PlatMath, which fill an out-parameter and, where the
 * tests dereference it, return that same pointer. A plane is (a, b, c, d) for a·x + b·y + c·z + d
 * = 0. Table tests run each row under SCOPED_TRACE, so a failure names its row.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "PlatMath.h"

using namespace plat;

TEST(PlatPlane, ConstructionTable)
{
    struct Case
    {
        const char* name;
        Plane made, expected;
    };
    // Wraps the out-parameter call so a table row holds a plain Plane. d comes out as minus the
    // dot of normal and point: (0,1,0)·(0,2,0) = 2 gives d = -2.
    auto fromPointNormal = [](Vec3 p, Vec3 n) {
        Plane out;
        return *PlaneFromPointNormal(&out, &p, &n);
    };
    // The normal follows the winding. For the cw row, (b-a)×(c-a) = (0,3,0)×(3,0,0) = (0,0,-9),
    // which normalizes to (0,0,-1), and then d = -(-1·5) = 5.
    auto fromPoints = [](Vec3 a, Vec3 b, Vec3 c) {
        Plane out;
        return *PlaneFromPoints(&out, &a, &b, &c);
    };
    const Case cases[] = {
        {"point normal", fromPointNormal({0, 2, 0}, {0, 1, 0}), {0, 1, 0, -2}},
        // The normal is used as given.
        {"long normal", fromPointNormal({1, 0, 0}, {2, 0, 0}), {2, 0, 0, -2}},
        {"points ccw", fromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), {0, 0, 1, 0}},
        {"points cw", fromPoints({0, 0, 5}, {0, 3, 5}, {3, 0, 5}), {0, 0, -1, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.made, c.expected));
    }
}

TEST(PlatPlane, DotsAndNormalize)
{
    const Plane p(0, 0, 2, -4);
    const Vec3 v(1, 1, 3);
    const Vec4 v4(1, 1, 3, 0.5f);
    // Coord adds d, giving 2·3 - 4 = 2. Normal drops d, giving 6. Dot scales d by w, giving 6 -
    // 4·0.5 = 4.
    EXPECT_FLOAT_EQ(PlaneDotCoord(&p, &v), 2);
    EXPECT_FLOAT_EQ(PlaneDotNormal(&p, &v), 6);
    EXPECT_FLOAT_EQ(PlaneDot(&p, &v4), 4);
    Plane n;
    PlaneNormalize(&n, &p);
    EXPECT_TRUE(Near(n, Plane(0, 0, 1, -2)));
    // A zero normal has no length to divide by, and the result must equal a default-constructed
    // Plane.
    const Plane degenerate(0, 0, 0, 3);
    PlaneNormalize(&n, &degenerate);
    EXPECT_EQ(n, Plane());
}

TEST(PlatPlane, IntersectLine)
{
    const Plane p(0, 0, 1, -1);
    Vec3 out(7, 7, 7);
    const Vec3 a(0, 0, 0), b(0, 0, 2), c(3, 4, 0), d(5, 4, 4);
    ASSERT_NE(PlaneIntersectLine(&out, &p, &a, &b), nullptr);
    EXPECT_TRUE(Near(out, Vec3(0, 0, 1)));
    // Beyond the two points: the line, not the segment.
    ASSERT_NE(PlaneIntersectLine(&out, &p, &c, &d), nullptr);
    // z rises by 4 from c to d, so z = 1 is reached at t = 0.25 and x = 3 + 0.25·2 = 3.5.
    EXPECT_TRUE(Near(out, Vec3(3.5f, 4, 1)));
    const Vec3 e(1, 0, 0);
    // This sentinel lets the next checks prove that a line parallel to the plane (a to e lies in z
    // = 0) returns null and leaves out unwritten.
    out = Vec3(7, 7, 7);
    EXPECT_EQ(PlaneIntersectLine(&out, &p, &a, &e), nullptr);
    EXPECT_EQ(out, Vec3(7, 7, 7));
}

TEST(PlatPlane, TransformWithInverseTranspose)
{
    // z = 1 moved by (0, 0, 3) becomes z = 4.
    Matrix move, inv, it;
    MatrixTranslation(&move, 0, 0, 3);
    MatrixInverse(&inv, nullptr, &move);
    MatrixTranspose(&it, &inv);
    const Plane p(0, 0, 1, -1);
    Plane out;
    // The plane is treated as a row vector times the inverse transpose. Its -3 sits in m[2][3], so
    // d' = 1·(-3) + (-1)·1 = -4.
    PlaneTransform(&out, &p, &it);
    EXPECT_TRUE(Near(out, Plane(0, 0, 1, -4)));
}

TEST(PlatIntersect, TriangleTable)
{
    // The triangle lies in z = 0 with corners at the origin, x and y, so u and v equal the hit's x
    // and y. dist counts lengths of dir: dir (0,0,2) reaches z = 0 after 0.5.
    const Vec3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    struct Case
    {
        const char* name;
        Vec3 pos, dir;
        bool hit;
        float u, v, dist;
    };
    // Back faces, edges and corners all count as hits. A triangle behind pos, or a ray parallel to
    // it, does not.
    const Case cases[] = {
        {"inside", {0.25f, 0.25f, -1}, {0, 0, 1}, true, 0.25f, 0.25f, 1},
        {"back face", {0.25f, 0.5f, 2}, {0, 0, -1}, true, 0.25f, 0.5f, 2},
        {"on the long edge", {0.5f, 0.5f, -1}, {0, 0, 1}, true, 0.5f, 0.5f, 1},
        {"on a corner", {0, 0, -1}, {0, 0, 1}, true, 0, 0, 1},
        {"parametric distance", {0.1f, 0.1f, -1}, {0, 0, 2}, true, 0.1f, 0.1f, 0.5f},
        {"outside", {1, 1, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"behind the origin", {0.25f, 0.25f, 1}, {0, 0, 1}, false, 0, 0, 0},
        {"parallel", {0.25f, 0.25f, 0}, {1, 0, 0}, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // These are sentinels: on a miss dist must still read -7.
        float u = -7, v = -7, dist = -7;
        EXPECT_EQ(IntersectTri(&p0, &p1, &p2, &c.pos, &c.dir, &u, &v, &dist), c.hit);
        if (c.hit)
        {
            EXPECT_NEAR(u, c.u, 1e-6f);
            EXPECT_NEAR(v, c.v, 1e-6f);
            EXPECT_NEAR(dist, c.dist, 1e-6f);
        }
        else
        {
            EXPECT_EQ(dist, -7);
        }
    }
    const Vec3 pos(0.25f, 0.25f, -1), dir(0, 0, 1);
    EXPECT_TRUE(IntersectTri(&p0, &p1, &p2, &pos, &dir, nullptr, nullptr, nullptr));
}

TEST(PlatIntersect, BoundingBoxOfStridedPoints)
{
    struct Vertex
    {
        Vec3 p;
        float extra[2];
    };
    // The ±99 extras sit between the positions and would widen the box if read, so the
    // sizeof(Vertex) stride must be honoured. An empty or null list reports failure.
    const Vertex v[] = {{{1, 5, -2}, {99, 99}}, {{-3, 0, 4}, {-99, -99}}, {{2, 2, 2}, {0, 0}}};
    Vec3 lo, hi;
    ASSERT_TRUE(ComputeBoundingBox(&v[0].p, 3, sizeof(Vertex), &lo, &hi));
    EXPECT_EQ(lo, Vec3(-3, 0, -2));
    EXPECT_EQ(hi, Vec3(2, 5, 4));
    EXPECT_FALSE(ComputeBoundingBox(&v[0].p, 0, sizeof(Vertex), &lo, &hi));
    EXPECT_FALSE(ComputeBoundingBox(nullptr, 3, sizeof(Vertex), &lo, &hi));
}
