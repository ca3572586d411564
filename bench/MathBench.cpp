// Per-frame math costs: world boxes, culling, picking, matrix products,
// inverses and skinning rotations.
#include <vector>

#include <benchmark/benchmark.h>

#include "PlatMatrixMath.h"
#include "PlatQuatMath.h"
#include "cBox.h"
#include "cFrustum.h"
#include "Math3D.h"
#include "cMatrix4.h"

namespace {

cMatrix4 Placement(float angle, float x)
{
    // The rotation uses yaw = angle, pitch = angle/2 and roll = angle/4, then a uniform scale of
    // 1.5 and a translation of (x, x/2, 10). For example, Placement(0.3, 5) gives yaw 0.3, pitch
    // 0.15, roll 0.075 and translation (5, 2.5, 10).
    cMatrix4 m;
    plat::MatrixRotationYawPitchRoll(&m, angle, angle * 0.5f, angle * 0.25f);
    ScaleMatrixAxes(m, {1.5f, 1.5f, 1.5f});
    m.SetTranslationRow({x, x * 0.5f, 10});
    return m;
}

// Boxes spread over and beyond a perspective view, about half culled.
std::vector<cBox> SceneBoxes(int count)
{
    std::vector<cBox> boxes;
    for (int i = 0; i < count; ++i)
    {
        // x covers -200..199 and z covers -50..249, and each box is 5 units on a side. For
        // example, i = 10 gives x = 370 - 200 = 170 and z = 110 - 50 = 60.
        const float x = static_cast<float>((i * 37) % 400) - 200;
        const float z = static_cast<float>((i * 11) % 300) - 50;
        boxes.emplace_back(cVector3(x, 0, z), cVector3(x + 5, 5, z + 5));
    }
    return boxes;
}

} // namespace

static void BM_BoxTransform(benchmark::State& state)
{
    const cMatrix4 m = Placement(0.3f, 5);
    const cBox local({-1, -2, -3}, {1, 2, 3});
    for (auto _ : state)
    {
        // The box is copied each iteration, so every Transform starts from the same local box.
        cBox b = local;
        b.Transform(m);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_BoxTransform);

static void BM_FrustumIsBoxVisible(benchmark::State& state)
{
    cMatrix4 proj;
    // This uses a 1-radian field of view, a 4/3 aspect ratio, a near plane at 1 and a far plane at
    // 200. Boxes with z below 1 or beyond 200 fall outside this range.
    plat::MatrixPerspectiveFovLH(&proj, 1.0f, 4.0f / 3, 1, 200);
    cFrustum f;
    // The frustum is built from the projection alone, with no view matrix.
    f.FromViewProjection(proj);
    const std::vector<cBox> boxes = SceneBoxes(1024);
    for (auto _ : state)
    {
        int visible = 0;
        for (const cBox& b : boxes)
            visible += f.IsBoxVisible(b);
        benchmark::DoNotOptimize(visible);
    }
    // The items counted are box tests, 1024 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boxes.size()));
}
BENCHMARK(BM_FrustumIsBoxVisible);

static void BM_FrustumFromViewProjection(benchmark::State& state)
{
    cMatrix4 proj;
    plat::MatrixPerspectiveFovLH(&proj, 1.0f, 4.0f / 3, 1, 200);
    // The frustum is rebuilt each iteration from a fixed matrix that mixes the placement and the
    // projection.
    const cMatrix4 vp = Placement(0.2f, 3) * proj;
    for (auto _ : state)
    {
        cFrustum f;
        f.FromViewProjection(vp);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_FrustumFromViewProjection);

static void BM_MatrixMultiply(benchmark::State& state)
{
    const cMatrix4 a = Placement(0.3f, 5), b = Placement(-0.7f, 2);
    for (auto _ : state)
    {
        cMatrix4 r;
        plat::MatrixMultiply(&r, &a, &b);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MatrixMultiply);

static void BM_MatrixInverse(benchmark::State& state)
{
    const cMatrix4 a = Placement(0.3f, 5);
    for (auto _ : state)
    {
        cMatrix4 r;
        // DoNotOptimize on the result keeps the inverse from being dropped as unused.
        benchmark::DoNotOptimize(plat::MatrixInverse(&r, nullptr, &a));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MatrixInverse);

static void BM_BoxIntersectRay(benchmark::State& state)
{
    const cBox box({-1, -1, -1}, {1, 1, 1});
    // Followed along its direction, the ray meets the plane x = -1 at y = 0.5 and z = 0.28. That
    // point lies inside the box's face, so the hit case is timed.
    const cRay ray{{-5, 0.3f, 0.2f}, {1, 0.05f, 0.02f}};
    for (auto _ : state)
    {
        float d = 0;
        benchmark::DoNotOptimize(box.IntersectRay(ray, d));
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_BoxIntersectRay);

static void BM_BoxIntersectSegment(benchmark::State& state)
{
    const cBox box({-1, -1, -1}, {1, 1, 1});
    // The segment starts at x = -5, outside the box.
    const cSegment seg{{-5, 0.3f, 0.2f}, {10, 0.5f, 0.2f}};
    for (auto _ : state)
        benchmark::DoNotOptimize(box.IntersectSegment(seg));
}
BENCHMARK(BM_BoxIntersectSegment);

static void BM_QuaternionSlerp(benchmark::State& state)
{
    plat::Quat a, b;
    const plat::Vec3 axis(1, 2, 3);
    plat::QuaternionRotationAxis(&a, &axis, 0.4f);
    plat::QuaternionRotationAxis(&b, &axis, 1.9f);
    // t steps from 0 to 1 by 0.001 and then wraps to 0, so each call interpolates at a different
    // point.
    float t = 0;
    for (auto _ : state)
    {
        plat::Quat r;
        plat::QuaternionSlerp(&r, &a, &b, t);
        benchmark::DoNotOptimize(r);
        t = t < 1 ? t + 0.001f : 0;
    }
}
BENCHMARK(BM_QuaternionSlerp);
