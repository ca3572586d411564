/*
 * Tests cFrustum's plane extraction from a view-projection matrix, and its box and point tests.
 * Planes come in the order left, right, top, bottom, far, near as (a, b, c, d) with inward
 * normals. A point counts as inside when a*x + b*y + c*z + d >= 0, so a point on a plane is
 * visible.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "PlatMatrixMath.h"
#include "cFrustum.h"
#include "cMatrix4.h"

namespace {

// sqrt(0.5) is each normal component of the 45-degree side planes of a 90-degree field of view.
const float kRoot = std::sqrt(0.5f);

// The scene root's default camera: ortho off-centre (0.5, -0.5, 1024 x 768,
// near 1, far 2000), placed at (0, 0, -1800) looking at the origin.
cMatrix4 SceneViewProjection()
{
    cMatrix4 placement, view, proj;
    placement.SetLookAt({0, 0, -1800}, {0, 0, 0});
    placement.GetInverse(view);
    // From z = -1800 this sees x 0.5..1024.5 and y -0.5..767.5. Near and far lie at z = -1799 and
    // z = 200, which the "behind the camera" and "beyond far" cases straddle.
    plat::MatrixOrthoOffCenterLH(&proj, 0.5f, 1024.5f, -0.5f, 767.5f, 1, 2000);
    return view * proj;
}

cMatrix4 PerspectiveViewProjection()
{
    cMatrix4 proj;
    // A 90-degree field of view with aspect 1, near 1 and far 100.
    plat::MatrixPerspectiveFovLH(&proj, std::numbers::pi_v<float> / 2, 1, 1, 100);
    return proj;
}

} // namespace

TEST(Frustum, PlanesFromColumnsInOrder)
{
    struct Case
    {
        const char* name;
        cMatrix4 vp;
        cPlane planes[6];
    };
    const Case cases[] = {
        {"identity (clip space)",
         cMatrix4(),
         {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, -1, 0, 1}, {0, 1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 0}}},
        {"perspective 90 degrees, near 1, far 100",
         PerspectiveViewProjection(),
         {{kRoot, 0, kRoot, 0},
          {-kRoot, 0, kRoot, 0},
          {0, -kRoot, kRoot, 0},
          {0, kRoot, kRoot, 0},
          {0, 0, -1, 100},
          {0, 0, 1, -1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cFrustum f;
        // As the identity case shows, left is column 3 + column 0, right is column 3 - column 0,
        // far is column 3 - column 2, and near is column 2 alone. The perspective case shows each
        // plane scaled so (a, b, c) has length one; its far plane (0, 0, -1/99, 100/99) becomes
        // (0, 0, -1, 100).
        f.FromViewProjection(c.vp);
        for (int i = 0; i < cFrustum::kPlaneCount; ++i)
            EXPECT_TRUE(Near(f.planes[i], c.planes[i], 1e-4f)) << "plane " << i;
    }
}

TEST(Frustum, BoxVisibilityTable)
{
    struct Case
    {
        const char* name;
        cMatrix4 vp;
        cBox box;
        bool visible;
    };
    const cMatrix4 scene = SceneViewProjection();
    const cMatrix4 persp = PerspectiveViewProjection();
    // A box is hidden only when it lies wholly outside one plane. Touching x = -1 stays visible,
    // while max x = -1.001 is culled. The cleared box is never visible.
    const Case cases[] = {
        {"touching left plane from inside", cMatrix4(), cBox({-3, 0, 0.5f}, {-1, 0.5f, 0.6f}), true},
        {"just outside left plane", cMatrix4(), cBox({-3, 0, 0.5f}, {-1.001f, 0.5f, 0.6f}), false},
        {"straddling", cMatrix4(), cBox({-3, -3, -3}, {3, 3, 3}), true},
        {"in front of near", cMatrix4(), cBox({0, 0, -2}, {0, 0, -0.01f}), false},
        {"beyond far", cMatrix4(), cBox({0, 0, 1.01f}, {0, 0, 2}), false},
        {"empty box", cMatrix4(), cBox(), false},
        {"scene: on screen", scene, cBox({100, 100, 0}, {200, 200, 10}), true},
        {"scene: left of screen", scene, cBox({-300, 100, 0}, {-1, 200, 10}), false},
        {"scene: above screen", scene, cBox({100, 800, 0}, {200, 900, 10}), false},
        {"scene: behind the camera", scene, cBox({100, 100, -1900}, {200, 200, -1801}), false},
        {"scene: beyond far", scene, cBox({100, 100, 250}, {200, 200, 300}), false},
        {"perspective: ahead", persp, cBox({-1, -1, 49}, {1, 1, 51}), true},
        {"perspective: off to the side", persp, cBox({60, 0, 49}, {70, 1, 51}), false},
        {"perspective: too near", persp, cBox({0, 0, 0.1f}, {0.01f, 0.01f, 0.5f}), false},
        {"perspective: too far", persp, cBox({0, 0, 150}, {1, 1, 160}), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cFrustum f;
        f.FromViewProjection(c.vp);
        EXPECT_EQ(f.IsBoxVisible(c.box), c.visible);
    }
}

TEST(Frustum, PointsAndTheDefaultFrustum)
{
    // The default frustum has all-zero planes, so every distance is 0 and nothing counts as
    // outside.
    cFrustum f;
    // Zero planes: nothing is outside.
    EXPECT_TRUE(f.IsBoxVisible(cBox({1e6f, 1e6f, 1e6f}, {2e6f, 2e6f, 2e6f})));
    f.FromViewProjection(PerspectiveViewProjection());
    EXPECT_TRUE(f.IsPointVisible({0, 0, 50}));
    // At z = 50 the right plane is x = 50, with distance zero, so the point is inside. x = 51
    // falls outside.
    EXPECT_TRUE(f.IsPointVisible({50, 0, 50})); // on the right plane
    EXPECT_FALSE(f.IsPointVisible({51, 0, 50}));
    EXPECT_FALSE(f.IsPointVisible({0, 0, -1}));
}
