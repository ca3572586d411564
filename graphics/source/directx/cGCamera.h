#pragma once
#include "GfxTypes.h"
#include "cBox.h"
#include "cFrustum.h"
#include "cMatrix4.h"
#include "cRay.h"

// The graphics layer's camera: a projection, a placement and what follows
// from them, and an optional world-space scissor box turned into pixels.
// Applying it writes its matrices into the device's shared matrix state.
// Projections are left-handed; matrices are row-vector.
class cGCamera
{
public:
    cGCamera() = default;
    virtual ~cGCamera() = default;

    void SetPerspective(float fovY, float aspect, float zNear, float zFar);
    void SetOrtho(float width, float height, float zNear, float zFar);
    // left x, right x + width, bottom y, top y + height.
    void SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar);
    // Placement := world; view := its inverse.
    void SetTransform(const cMatrix4& world);
    void SetView(const cMatrix4& view);

    // The rectangle reaches the device at the next Apply. A disabled
    // scissor keeps its box.
    void SetScissorBox(bool enabled, const cBox& box);
    // Through a screen point: origin at depth z, direction towards depth 1
    // (not normalised); the device's current viewport or a given one.
    cRay GetPickRay(float x, float y, float z) const;
    cRay GetPickRay(float x, float y, float z, const plat::GfxViewport& viewport) const;

    // Makes the camera current (the world matrix is left as it is).
    void Apply();
    // The matrices, scissor state and frustum of another camera.
    void CopyFrom(const cGCamera& other);

    const cMatrix4& GetProjection() const { return mProjection; }
    const cMatrix4& GetView() const { return mView; }
    const cMatrix4& GetTransform() const { return mPlacement; }
    const cMatrix4& GetViewProjection() const { return mViewProjection; }
    const cMatrix4& GetInverseViewProjection() const { return mInverseViewProjection; }
    const cFrustum& GetFrustum() const { return mFrustum; }
    const cBox& GetScissorBox() const { return mScissorBox; }
    // min = (left, top), max = (right, bottom) in pixels.
    const cBox& GetScissorRect() const { return mScissorRect; }
    bool IsScissorEnabled() const { return mScissorEnabled; }

private:
    void UpdateDerived();
    void UpdateScissorRect();

    cMatrix4 mProjection;
    cMatrix4 mView;
    cMatrix4 mPlacement;
    cMatrix4 mViewProjection;
    cMatrix4 mInverseViewProjection;
    cBox mScissorBox;
    cBox mScissorRect;
    bool mScissorEnabled = false;
    cFrustum mFrustum;
};
