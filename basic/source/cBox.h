#pragma once
#include "PlatMatrix.h"
#include "cRay.h"
#include "cSegment.h"
#include "cVector2.h"
#include "cVector3.h"

// Axis-aligned box. Empty: every minimum +FLT_MAX and every maximum
// -FLT_MAX, so the first merged point sets both.
class cBox
{
public:
    cVector3 min;
    cVector3 max;

    cBox() { Clear(); }
    cBox(const cVector3& lo, const cVector3& hi) : min(lo), max(hi) {}

    void Clear();
    // True when some minimum exceeds its maximum (the cleared state).
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void SetPoint(const cVector3& p) { min = max = p; }
    // Grows the box to hold p.
    void Merge(const cVector3& p);
    // Grows the box to hold another box (an empty one adds nothing).
    void Merge(const cBox& other);

    cVector3 GetCenter() const { return (min + max) * 0.5f; }
    cVector3 GetSize() const { return max - min; }

    // 0 (min x, min y, min z), 1 (min, min, max z), 2 (max x, min, min),
    // 3 (min, max y, min), 4 (max x, max y, min z), 5 (max x, min y, max z),
    // 6 (min x, max y, max z), other (max, max, max).
    cVector3 Corner(int index) const;

    // The smallest box around the eight corners placed by m (no divide).
    // An empty box stays empty.
    void Transform(const plat::Matrix& m);

    // Slab test. Hit distance: the entry distance when it is >= 0, else the
    // exit distance (negative when the box is wholly behind the origin,
    // still a hit).
    bool IntersectRay(const cRay& ray, float& distance) const;
    // Separating-axis test of start .. start + extent. The axis tests use
    // the full length, so segments reaching the box within half their
    // length beyond either end also count.
    bool IntersectSegment(const cSegment& segment) const;

    // Shortens a 2-D move so that `other` moved by it stays inside this
    // box; when both sides of an axis apply, the maximum wins. z is not
    // touched by the 3-D form.
    void ClampOffset(const cBox& other, cVector2& offset) const;
    void ClampOffset(const cBox& other, cVector3& offset) const;
};

static_assert(sizeof(cBox) == 24);
