#pragma once
#include <cstdint>

#include "cBox.h"
#include "cRay.h"
#include "cTransformedBox.h"

class cObjectTransform;
class cPickModel;
struct cHitMesh;

// The bounds of an object: local box, world box, oriented box, and the
// optional finer shape picking tests against (a collision mesh or the drawn
// model; at most one of them).
class cHitShape
{
public:
    explicit cHitShape(cObjectTransform* transform) : mTransform(transform) {}

    // World box := local box placed by the world matrix; clears dirty 0x01.
    void Update();
    const cBox& GetWorldBox();
    const cBox& GetLocalBox() const { return mLocalBox; }
    void SetLocalBox(const cBox& box);
    // Oriented box from the local box and the world matrix; clears 0x02.
    void RefreshOrientedBox();
    // The same with the z range [-1000, 1000]; clears 0x04.
    void RefreshPickPrism();
    cTransformedBox& GetOrientedBox() { return mOrientedBox; }

    void SetModel(cPickModel* model);
    void SetCollisionShape(const cHitMesh* shape);
    cPickModel* GetModel() const { return mModel; }
    const cHitMesh* GetCollisionShape() const { return mShape; }

    // Segment test against the local box, then the triangles (first hit).
    bool Test(const cRay& localRay) const;
    // Every triangle; the nearest distance along the ray (10000 when none).
    bool TestNearest(const cRay& localRay, float& distance) const;

    // One triangle; `distance` receives the plane distance even on a miss.
    static bool IntersectTriangle(const cVector3& p0, const cVector3& p1, const cVector3& p2, const cRay& ray,
                                  float& distance);

private:
    template <class Visit>
    bool WalkTriangles(Visit&& visit) const;

    cObjectTransform* mTransform;
    const cHitMesh* mShape = nullptr;
    cPickModel* mModel = nullptr;
    cBox mLocalBox;
    cBox mWorldBox;
    cTransformedBox mOrientedBox;
};
