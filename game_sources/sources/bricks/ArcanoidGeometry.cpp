/*
 * Plane helpers for the brick-breaker: a point-in-box test, distances to axis-aligned segments,
 * vector normalizing and moving a box.
 */
#include "bricks/ArcanoidGeometry.h"

#include <algorithm>
#include <cmath>

namespace arcanoid {

bool PointInRect(const sRectF& r, sVec2 p)
{
    // Top and bottom may come in either order, and points on the edges count as inside.
    return r.left <= p.x && p.x <= r.right && std::min(r.top, r.bottom) <= p.y &&
           p.y <= std::max(r.top, r.bottom);
}

float DistToHorizontalSegment(sVec2 p, sVec2 a, sVec2 b)
{
    // A point past the segment's ends gets kFar, so a caller looking for the nearest side does not
    // pick that segment.
    if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x))
        return kFar;
    return std::fabs(p.y - a.y);
}

float DistToVerticalSegment(sVec2 p, sVec2 a, sVec2 b)
{
    if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y))
        return kFar;
    return std::fabs(p.x - a.x);
}

sVec2 NormalizeVector2(sVec2 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Vectors shorter than 0.0001 come back unchanged instead of being divided by nearly zero.
    if (len >= 0.0001f) {
        v.x /= len;
        v.y /= len;
    }
    return v;
}

sRectF MovedBy(const sRectF& half, sVec2 p)
{
    return {half.left + p.x, half.top + p.y, half.right + p.x, half.bottom + p.y};
}

} // namespace arcanoid
