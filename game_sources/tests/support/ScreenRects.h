#pragma once
// Where objects stand on the screen, for tests of a window's layout: an
// object's box placed in the world, and where a text object's lines are
// drawn. Only for objects that are neither turned nor scaled.
#include <algorithm>
#include <ostream>

#include "cGameObject.h"
#include "cTextMaterial.h"
#include "cTextMesh.h"

// A rectangle of the screen, y up.
struct ScreenRect
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float CentreX() const { return (x0 + x1) * 0.5f; }
    bool OverlapsRows(const ScreenRect& other) const { return y0 < other.y1 && other.y0 < y1; }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r)
{
    return out << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1;
}

inline ScreenRect PlacedBox(const cGameObject& object)
{
    const cBox& box = object.GetTransform().GetBounds().GetLocalBox();
    const cVector3 a = object.GetWorld().TransformPoint(box.min), b = object.GetWorld().TransformPoint(box.max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The lines of a text object as its drawing places them: in its box widened
// by 4, aligned as the object says.
inline ScreenRect DrawnLines(const cGameObject& object, cTextMaterial& text)
{
    const cBox& box = object.GetTransform().GetBounds().GetLocalBox();
    const cTextMesh& mesh = text.GetMesh();
    const cMatrix4 place =
        mesh.PlacementMatrix({0, 0, box.max.x - box.min.x + 4, box.max.y - box.min.y + 4}, cMatrix4());
    const cVector3 corner = object.GetWorld().TransformPoint(box.min);
    const float x = corner.x + place.m[3][0], y = corner.y + place.m[3][1];
    const cBox& lines = mesh.GetExtents();
    return {x + lines.min.x, y + lines.min.y, x + lines.max.x, y + lines.max.y};
}
