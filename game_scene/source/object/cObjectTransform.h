#pragma once
#include <cstdint>

#include "cColor.h"
#include "cHitShape.h"
#include "cMatrix4.h"
#include "cRay.h"

// Placement, bounds and colour of a scene object. World values are derived
// top-down from the local ones once per frame, following the dirty bits.
class cObjectTransform
{
public:
    enum : uint32_t
    {
        kDirtyWorldBox = 0x01,
        kDirtyOrientedBox = 0x02,
        kDirtyPickPrism = 0x04,
        kDirtyInverse = 0x08,
        kDirtyWorld = 0x10,
        kDirtyColor = 0x20,
        // What a change of the local matrix or of the parent link sets.
        kDirtyPlacement = 0x17,
    };

    cObjectTransform() = default;
    cObjectTransform(const cObjectTransform&) = delete;
    cObjectTransform& operator=(const cObjectTransform&) = delete;

    cObjectTransform* GetParentLink() const { return mParent; }
    void SetParentLink(cObjectTransform* parent);

    const cMatrix4& GetLocal() const { return mLocal; }
    void SetLocal(const cMatrix4& local);
    const cMatrix4& GetWorld() const { return mWorld; }
    // The inverse of the world matrix, recomputed while 0x08 is set.
    const cMatrix4& GetInverseWorld();
    void RefreshInverse();
    // Places the object so its world matrix becomes m at once; the local
    // matrix follows from the parent's inverse.
    void SetWorldMatrix(const cMatrix4& m);

    const cColor& GetColor() const { return mColor; }
    void SetColor(const cColor& color);
    const cColor& GetWorldColor() const { return mWorldColor; }

    // World matrix from the parent's (dirty 0x10 or forced); sets 0x0F.
    void UpdateWorld(bool& force);
    // World colour: component-wise minimum with the parent's.
    void UpdateColor(bool& force);

    // The given scene ray carried into local space.
    cRay GetPickRay(const cRay& sceneRay);

    uint32_t GetDirty() const { return mDirty; }
    void SetDirty(uint32_t bits) { mDirty |= bits; }
    void ClearDirty(uint32_t bits) { mDirty &= ~bits; }

    cHitShape& GetBounds() { return mBounds; }
    const cHitShape& GetBounds() const { return mBounds; }

private:
    cObjectTransform* mParent = nullptr;
    cHitShape mBounds{this};
    cMatrix4 mWorld;
    cMatrix4 mLocal;
    cMatrix4 mInverseWorld;
    uint32_t mDirty = 0x3F;
    cColor mColor{1.0f, 1.0f, 1.0f, 1.0f};
    cColor mWorldColor{1.0f, 1.0f, 1.0f, 1.0f};
};
