/*
 * Builds and queries axis-aligned boxes: merging points and boxes, placing a box through a matrix,
 * testing rays and segments, and limiting a move so one box stays in another. The cleared state of
 * +FLT_MAX minima and -FLT_MAX maxima is what IsEmpty detects, and Merge and Transform keep it
 * from leaking into results.
 */
#include "cBox.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Math3D.h"

void cBox::Clear()
{
    min = cVector3(FLT_MAX, FLT_MAX, FLT_MAX);
    max = cVector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void cBox::Merge(const cVector3& p)
{
    min = cVector3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = cVector3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

void cBox::Merge(const cBox& other)
{
    // An empty box's corners are +-FLT_MAX; merging them would stretch this box across almost all
    // of space.
    if (other.IsEmpty())
        return;
    Merge(other.min);
    Merge(other.max);
}

cVector3 cBox::Corner(int index) const
{
    switch (index)
    {
    case 0: return {min.x, min.y, min.z};
    case 1: return {min.x, min.y, max.z};
    case 2: return {max.x, min.y, min.z};
    case 3: return {min.x, max.y, min.z};
    case 4: return {max.x, max.y, min.z};
    case 5: return {max.x, min.y, max.z};
    case 6: return {min.x, max.y, max.z};
    default: return {max.x, max.y, max.z};
    }
}

void cBox::Transform(const plat::Matrix& m)
{
    // The corners of an empty box are +-FLT_MAX: placing them would give
    // infinities and NaN instead of an empty box.
    if (IsEmpty())
    {
        Clear();
        return;
    }
    // A copy is needed because Clear overwrites the min and max that Corner reads.
    const cBox source = *this;
    Clear();
    for (int i = 0; i < 8; ++i)
    {
        const cVector3 c = source.Corner(i);
        // Row-vector convention: the point multiplies the first three columns of m, row 3 adds the
        // translation, and there is no divide by w.
        Merge(cVector3(c.x * m.m[0][0] + c.y * m.m[1][0] + c.z * m.m[2][0] + m.m[3][0],
                       c.x * m.m[0][1] + c.y * m.m[1][1] + c.z * m.m[2][1] + m.m[3][1],
                       c.x * m.m[0][2] + c.y * m.m[1][2] + c.z * m.m[2][2] + m.m[3][2]));
    }
}

bool cBox::IntersectRay(const cRay& ray, float& distance) const
{
    const cVector3& o = ray.origin;
    const cVector3& d = ray.direction;
    auto slab = [](float lo, float hi, float origin, float dir, float& t0, float& t1) {
        // With a negative direction the far plane is met first, so the bounds swap to keep t0 the
        // entry and t1 the exit.
        if (dir >= 0.0f)
        {
            t0 = (lo - origin) / dir;
            t1 = (hi - origin) / dir;
        }
        else
        {
            t0 = (hi - origin) / dir;
            t1 = (lo - origin) / dir;
        }
    };
    float t0, t1, ty0, ty1, tz0, tz1;
    slab(min.x, max.x, o.x, d.x, t0, t1);
    slab(min.y, max.y, o.y, d.y, ty0, ty1);
    // Entry-exit intervals that do not overlap mean the ray misses the box.
    if (ty1 < t0 || t1 < ty0)
        return false;
    t0 = std::max(t0, ty0);
    t1 = std::min(t1, ty1);
    slab(min.z, max.z, o.z, d.z, tz0, tz1);
    if (tz1 < t0 || t1 < tz0)
        return false;
    t0 = std::max(t0, tz0);
    t1 = std::min(t1, tz1);
    distance = t0 >= 0.0f ? t0 : t1;
    return true;
}

bool cBox::IntersectSegment(const cSegment& segment) const
{
    const cVector3 mid = segment.start + segment.extent * 0.5f;
    cVector3 d = segment.extent;
    Normalize3(d);
    const float len = std::sqrt(segment.extent.x * segment.extent.x + segment.extent.y * segment.extent.y +
                                segment.extent.z * segment.extent.z);
    // Half-sizes and the offset from the segment's midpoint to the box centre; the first three
    // tests use the box axes, the last three the cross products of the direction with them.
    const cVector3 h = (max - min) * 0.5f;
    const cVector3 t = (max + min) * 0.5f - mid;

    if (std::fabs(t.x) > h.x + std::fabs(d.x) * len)
        return false;
    if (std::fabs(t.y) > h.y + std::fabs(d.y) * len)
        return false;
    if (std::fabs(t.z) > h.z + std::fabs(d.z) * len)
        return false;

    if (std::fabs(t.y * d.z - t.z * d.y) > h.y * std::fabs(d.z) + h.z * std::fabs(d.y))
        return false;
    if (std::fabs(t.z * d.x - t.x * d.z) > h.x * std::fabs(d.z) + h.z * std::fabs(d.x))
        return false;
    if (std::fabs(t.x * d.y - t.y * d.x) > h.x * std::fabs(d.y) + h.y * std::fabs(d.x))
        return false;
    return true;
}

void cBox::ClampOffset(const cBox& other, cVector2& offset) const
{
    // With this box x 0..10, other x 2..4 and offset.x -5, other would reach -3, so offset.x
    // becomes -2.
    if (other.min.x + offset.x < min.x)
        offset.x = min.x - other.min.x;
    if (other.max.x + offset.x > max.x)
        offset.x = max.x - other.max.x;
    if (other.min.y + offset.y < min.y)
        offset.y = min.y - other.min.y;
    if (other.max.y + offset.y > max.y)
        offset.y = max.y - other.max.y;
}

void cBox::ClampOffset(const cBox& other, cVector3& offset) const
{
    cVector2 xy(offset.x, offset.y);
    ClampOffset(other, xy);
    offset.x = xy.x;
    offset.y = xy.y;
}
