#pragma once

struct cHitMesh;

// What the "collision" property holds: the 3-D scene kept loaded and the
// named shape in it (null when the scene or the shape was not found).
class cCollisionRef
{
public:
    virtual ~cCollisionRef() = default;
    virtual const cHitMesh* GetShape() const = 0;
};
