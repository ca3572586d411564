#pragma once
#include "cCollisionRef.h"
#include "cGSceneResource.h"
#include "cHitMesh.h"
#include "cResourceRef.h"

// The "collision" property's shape: a named collision shape of a "gscene"
// resource, which stays loaded while the reference lives.
class cGSceneCollision : public cCollisionRef
{
public:
    explicit cGSceneCollision(const cResourceRef& ref);
    const cHitMesh* GetShape() const override { return mFound ? &mMesh : nullptr; }

private:
    cResourcePtr<cGSceneResource> mScene;
    cHitMesh mMesh;
    bool mFound = false;
};
