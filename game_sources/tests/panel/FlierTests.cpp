/*
 * Tests of cFlier, which moves an item picture from a start matrix toward a target object.
 * Position, scale, fade and elapsed time read after fixed steps show the flight arc, the
 * shrinking, the fade after landing, the one-time hand-over of the item, and the waiting pulse of
 * a flier that keeps its size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cGameObject.h"
#include "panel/cFlier.h"

namespace FlierTests {

namespace {

// A matrix holding only a translation.
cMatrix4 At(float x, float y, float z)
{
    cMatrix4 m;
    m.SetTranslation({x, y, z});
    return m;
}

// Reads the flier's size as the length of the first matrix row.
float Scale(const cMatrix4& m)
{
    const cVector3 a = m.GetRow(0);
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

} // namespace

// A flier from (0, 0, 5) to a target 1000 units to the right: one second of
// flight on an arc that bulges 100 units to the left of its way, then 0.3 s
// of fading where it landed.
TEST(Flier, FliesAnArcShrinksIntoTheInventoryAndFadesWhereItLands)
{
    cGameObject target(cName("slot"), nullptr);
    target.SetLocal(At(1000, 0, 0));
    target.UpdateTree();
    cModelInstance model;
    cFlier flier("key", 2, model, At(0, 0, 5), &target, true);
    EXPECT_FLOAT_EQ(flier.GetFlightTime(), 1.0f);

    EXPECT_TRUE(flier.Step(0.5f));
    cVector3 p = flier.GetMatrix().GetTranslation();
    EXPECT_NEAR(p.x, 500.0f, 0.01f);
    EXPECT_NEAR(p.y, 100.0f, 0.01f) << "the top of the arc";
    EXPECT_FLOAT_EQ(p.z, 5.0f);
    // Half a second at 0.8 per second: 1 - 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(Scale(flier.GetMatrix()), 0.6f, 0.001f) << "shrinks by 0.8 per second";
    EXPECT_FALSE(flier.HasArrived());

    EXPECT_TRUE(flier.Step(0.45f));
    EXPECT_FALSE(flier.HasArrived());
    EXPECT_TRUE(flier.Step(0.1f));
    EXPECT_TRUE(flier.HasArrived());
    // Arrival comes during the step ending at 1.05 s, yet the whole 0.1 s step counts toward the
    // 0.3 s fade: 0.3 - 0.1 = 0.2.
    EXPECT_NEAR(flier.GetFade(), 0.2f, 1e-5f) << "the arriving step fades too";
    const cVector3 landed = flier.GetMatrix().GetTranslation();
    EXPECT_TRUE(flier.Step(0.1f));
    EXPECT_NEAR(flier.GetFade(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(flier.GetMatrix().GetTranslation().x, landed.x) << "stays where it landed";
    int32_t count = 0;
    EXPECT_EQ(flier.TakeItem(count), "key");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(flier.TakeItem(count), "") << "the item is taken once";
    // Only 0.1 s of fade is left, so a 0.2 s step ends the flier and Step returns false.
    EXPECT_FALSE(flier.Step(0.2f));
}

TEST(Flier, AFoundObjectWaitsPulsingAtItsStartAndKeepsItsSize)
{
    cGameObject target(cName("line"), nullptr);
    target.SetLocal(At(0, 2000, 0));
    target.UpdateTree();
    cModelInstance model;
    cFlier flier("", 1, model, At(0, 20, 0), &target, false, 0.8f);
    EXPECT_TRUE(flier.Step(0.2f));
    const cVector3 waiting = flier.GetMatrix().GetTranslation();
    EXPECT_FLOAT_EQ(waiting.y, 20.0f);
    EXPECT_FLOAT_EQ(waiting.z, -1700.0f) << "waits in front of everything";
    // sin(2π · 0.75) is -1, so the expected size is 1.2.
    EXPECT_NEAR(Scale(flier.GetMatrix()), 1.0f - 0.2f * std::sin(2.0f * 3.14159265f * 0.75f), 1e-4f);
    EXPECT_EQ(flier.GetElapsed(), 0.0f);
    EXPECT_TRUE(flier.Step(0.7f));
    EXPECT_NEAR(flier.GetElapsed(), 0.7f, 1e-5f);
    EXPECT_NEAR(Scale(flier.GetMatrix()), 1.0f, 1e-5f);
    // Straight up: no sideways sign, no bulge.
    EXPECT_NEAR(flier.GetMatrix().GetTranslation().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(flier.GetMatrix().GetTranslation().z, 0.0f);
}

} // namespace FlierTests
