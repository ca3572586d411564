/*
 * Free vector and colour functions that read their inputs through pointers, build the result in a
 * temporary and only then assign it to *out, so out may alias an input. Transforms treat a vector
 * as a row multiplied by the matrix, with m[row][col] and translation in row 3. The coordinate
 * transforms divide by the resulting w. Vec3Project and Vec3Unproject first fold world, view and
 * projection into one matrix, then apply the viewport mapping or its inverse.
 */
#include "PlatVectorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PlatMatrixMath.h"

namespace plat {

float Vec2Dot(const Vec2* a, const Vec2* b) { return a->x * b->x + a->y * b->y; }
float Vec2LengthSq(const Vec2* v) { return Vec2Dot(v, v); }
float Vec2Length(const Vec2* v) { return std::sqrt(Vec2LengthSq(v)); }

Vec2* Vec2Normalize(Vec2* out, const Vec2* v)
{
    const float len = Vec2Length(v);
    *out = len > 0.0f ? *v / len : Vec2();
    return out;
}

Vec2* Vec2Lerp(Vec2* out, const Vec2* a, const Vec2* b, float s)
{
    *out = *a + (*b - *a) * s;
    return out;
}

Vec2* Vec2Minimize(Vec2* out, const Vec2* a, const Vec2* b)
{
    *out = Vec2(std::min(a->x, b->x), std::min(a->y, b->y));
    return out;
}

Vec2* Vec2Maximize(Vec2* out, const Vec2* a, const Vec2* b)
{
    *out = Vec2(std::max(a->x, b->x), std::max(a->y, b->y));
    return out;
}

Vec2* Vec2TransformCoord(Vec2* out, const Vec2* v, const Matrix* m)
{
    // z is taken as 0, so row 2 is skipped, and the implied w of 1 adds row 3, the translation.
    const float x = v->x * m->m[0][0] + v->y * m->m[1][0] + m->m[3][0];
    const float y = v->x * m->m[0][1] + v->y * m->m[1][1] + m->m[3][1];
    const float w = v->x * m->m[0][3] + v->y * m->m[1][3] + m->m[3][3];
    *out = Vec2(x / w, y / w);
    return out;
}

float Vec3Dot(const Vec3* a, const Vec3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

Vec3* Vec3Cross(Vec3* out, const Vec3* a, const Vec3* b)
{
    *out = Vec3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    return out;
}

float Vec3LengthSq(const Vec3* v) { return Vec3Dot(v, v); }
float Vec3Length(const Vec3* v) { return std::sqrt(Vec3LengthSq(v)); }

Vec3* Vec3Normalize(Vec3* out, const Vec3* v)
{
    const float len = Vec3Length(v);
    *out = len > 0.0f ? *v / len : Vec3();
    return out;
}

Vec3* Vec3Lerp(Vec3* out, const Vec3* a, const Vec3* b, float s)
{
    *out = *a + (*b - *a) * s;
    return out;
}

Vec3* Vec3Minimize(Vec3* out, const Vec3* a, const Vec3* b)
{
    *out = Vec3(std::min(a->x, b->x), std::min(a->y, b->y), std::min(a->z, b->z));
    return out;
}

Vec3* Vec3Maximize(Vec3* out, const Vec3* a, const Vec3* b)
{
    *out = Vec3(std::max(a->x, b->x), std::max(a->y, b->y), std::max(a->z, b->z));
    return out;
}

Vec3* Vec3Scale(Vec3* out, const Vec3* v, float s)
{
    *out = *v * s;
    return out;
}

Vec4* Vec3Transform(Vec4* out, const Vec3* v, const Matrix* m)
{
    // w = 1 makes row 3 (translation) apply.
    const Vec4 p(v->x, v->y, v->z, 1.0f);
    return Vec4Transform(out, &p, m);
}

Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Matrix* m)
{
    Vec4 p;
    Vec3Transform(&p, v, m);
    *out = Vec3(p.x / p.w, p.y / p.w, p.z / p.w);
    return out;
}

Vec3* Vec3TransformNormal(Vec3* out, const Vec3* v, const Matrix* m)
{
    // Only the upper 3x3 block is read, so translation and the projective column have no effect; a
    // scaling matrix leaves the result unnormalised.
    const auto& a = m->m;
    *out = Vec3(v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0],
                v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1],
                v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2]);
    return out;
}

Vec3* Vec3TransformCoordArray(Vec3* out, size_t outStride, const Vec3* v, size_t inStride,
                              const Matrix* m, size_t count)
{
    // Strides count bytes, so each Vec3 may sit inside a larger vertex record; a packed array
    // passes sizeof(Vec3).
    auto* dst = reinterpret_cast<uint8_t*>(out);
    const auto* src = reinterpret_cast<const uint8_t*>(v);
    for (size_t i = 0; i < count; ++i)
    {
        Vec3 p;
        // The transform goes into a local first, which keeps in-place use (out == v, equal
        // strides) correct.
        Vec3TransformCoord(&p, reinterpret_cast<const Vec3*>(src + i * inStride), m);
        *reinterpret_cast<Vec3*>(dst + i * outStride) = p;
    }
    return out;
}

namespace {

// world x view x projection, null matrices left out.
Matrix CombineWorldViewProjection(const Matrix* projection, const Matrix* view, const Matrix* world)
{
    Matrix m;
    // World is applied first and projection last, as required for row vectors multiplied on the
    // left.
    if (world)
        m = *world;
    if (view)
        MatrixMultiply(&m, &m, view);
    if (projection)
        MatrixMultiply(&m, &m, projection);
    return m;
}

} // namespace

Vec3* Vec3Project(Vec3* out, const Vec3* v, const MathViewport* viewport, const Matrix* projection,
                  const Matrix* view, const Matrix* world)
{
    const Matrix m = CombineWorldViewProjection(projection, view, world);
    Vec3 clip;
    Vec3TransformCoord(&clip, v, &m);
    const MathViewport vp = viewport ? *viewport : MathViewport();
    *out = Vec3(static_cast<float>(vp.x) + (1.0f + clip.x) * static_cast<float>(vp.width) * 0.5f,
                static_cast<float>(vp.y) + (1.0f - clip.y) * static_cast<float>(vp.height) * 0.5f,
                vp.minZ + clip.z * (vp.maxZ - vp.minZ));
    return out;
}

Vec3* Vec3Unproject(Vec3* out, const Vec3* v, const MathViewport* viewport, const Matrix* projection,
                    const Matrix* view, const Matrix* world)
{
    Matrix m = CombineWorldViewProjection(projection, view, world);
    // The matrix is inverted in place; on failure the function returns before writing to out.
    if (!MatrixInverse(&m, nullptr, &m))
        return nullptr;
    const MathViewport vp = viewport ? *viewport : MathViewport();
    // Each line inverts the mapping in Vec3Project: screen x 400 with x = 0 and width 800 gives
    // clip.x = 0.
    const Vec3 clip(2.0f * (v->x - static_cast<float>(vp.x)) / static_cast<float>(vp.width) - 1.0f,
                    1.0f - 2.0f * (v->y - static_cast<float>(vp.y)) / static_cast<float>(vp.height),
                    (v->z - vp.minZ) / (vp.maxZ - vp.minZ));
    return Vec3TransformCoord(out, &clip, &m);
}

float Vec4Dot(const Vec4* a, const Vec4* b) { return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w; }
float Vec4LengthSq(const Vec4* v) { return Vec4Dot(v, v); }
float Vec4Length(const Vec4* v) { return std::sqrt(Vec4LengthSq(v)); }

Vec4* Vec4Normalize(Vec4* out, const Vec4* v)
{
    const float len = Vec4Length(v);
    *out = len > 0.0f ? *v / len : Vec4();
    return out;
}

Vec4* Vec4Lerp(Vec4* out, const Vec4* a, const Vec4* b, float s)
{
    *out = *a + (*b - *a) * s;
    return out;
}

Vec4* Vec4Minimize(Vec4* out, const Vec4* a, const Vec4* b)
{
    *out = Vec4(std::min(a->x, b->x), std::min(a->y, b->y), std::min(a->z, b->z), std::min(a->w, b->w));
    return out;
}

Vec4* Vec4Maximize(Vec4* out, const Vec4* a, const Vec4* b)
{
    *out = Vec4(std::max(a->x, b->x), std::max(a->y, b->y), std::max(a->z, b->z), std::max(a->w, b->w));
    return out;
}

Vec4* Vec4Transform(Vec4* out, const Vec4* v, const Matrix* m)
{
    const auto& a = m->m;
    *out = Vec4(v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0] + v->w * a[3][0],
                v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1] + v->w * a[3][1],
                v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2] + v->w * a[3][2],
                v->x * a[0][3] + v->y * a[1][3] + v->z * a[2][3] + v->w * a[3][3]);
    return out;
}

Color* ColorLerp(Color* out, const Color* a, const Color* b, float s)
{
    *out = *a + (*b - *a) * s;
    return out;
}

Color* ColorModulate(Color* out, const Color* a, const Color* b)
{
    *out = Color(a->r * b->r, a->g * b->g, a->b * b->b, a->a * b->a);
    return out;
}

Color* ColorScale(Color* out, const Color* c, float s)
{
    *out = *c * s;
    return out;
}

uint32_t Color::ToArgb() const
{
    auto channel = [](float v) -> uint32_t {
        // NaN packs as 0.
        const float c = std::clamp(v, 0.0f, 1.0f);
        // std::clamp passes NaN through because every comparison with it fails, and c == c is
        // false only for NaN. The + 0.5 rounds to nearest: 0.5 gives 128.
        return c == c ? static_cast<uint32_t>(c * 255.0f + 0.5f) : 0u;
    };
    // Alpha occupies the top byte, then red, green and blue, so opaque red (1, 0, 0, 1) packs to
    // 0xFFFF0000.
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

} // namespace plat
