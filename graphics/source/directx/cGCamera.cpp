/*
 * Keeps a camera's projection, view and placement consistent. Each setter derives the other side,
 * with placement as the inverse of view. UpdateDerived then rebuilds view-projection, its inverse,
 * the frustum and, when enabled, the pixel scissor rectangle. The projection setters call
 * SetView(mView) only to rerun that derivation. Apply publishes the matrices to the shared
 * graphics state that shader Begin reads and to the device's fixed-function transforms. It also
 * hands the scissor and the camera itself to the graphics object.
 */
#include "cGCamera.h"

#include <algorithm>

#include "GfxDevice.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "PlatMatrixMath.h"
#include "PlatVectorMath.h"
#include "cDirectGraphics.h"

namespace {

plat::GfxMatrix ToDeviceMatrix(const cMatrix4& m)
{
    plat::GfxMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m.m[r][c];
    return out;
}

plat::GfxViewport CurrentViewport()
{
    // Used when there is no device: a zero-size viewport with depth 0 to 1, so every scissor
    // rectangle collapses to the origin.
    plat::GfxViewport vp{0, 0, 0, 0, 0.0f, 1.0f};
    if (plat::GfxDevice* device = GetGraphicsDevice())
        device->GetViewport(&vp);
    return vp;
}

} // namespace

void cGCamera::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    plat::MatrixPerspectiveFovLH(&mProjection, fovY, aspect, zNear, zFar);
    // Passes mView itself, which is why SetView copies its argument before writing.
    SetView(mView);
}

void cGCamera::SetOrtho(float width, float height, float zNear, float zFar)
{
    plat::MatrixOrthoLH(&mProjection, width, height, zNear, zFar);
    SetView(mView);
}

void cGCamera::SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar)
{
    plat::MatrixOrthoOffCenterLH(&mProjection, x, x + width, y, y + height, zNear, zFar);
    SetView(mView);
}

void cGCamera::SetTransform(const cMatrix4& world)
{
    mPlacement = world;
    plat::MatrixInverse(&mView, nullptr, &world);
    UpdateDerived();
}

void cGCamera::SetView(const cMatrix4& view)
{
    const cMatrix4 copy = view; // view may be mView itself
    mView = copy;
    plat::MatrixInverse(&mPlacement, nullptr, &copy);
    UpdateDerived();
}

void cGCamera::UpdateDerived()
{
    // Row-vector order: the view is applied first, then the projection.
    mViewProjection = mView * mProjection;
    plat::MatrixInverse(&mInverseViewProjection, nullptr, &mViewProjection);
    mFrustum.FromViewProjection(mViewProjection);
    if (mScissorEnabled)
        UpdateScissorRect();
}

void cGCamera::SetScissorBox(bool enabled, const cBox& box)
{
    mScissorEnabled = enabled;
    mScissorBox = box;
    if (enabled)
        UpdateScissorRect();
}

void cGCamera::UpdateScissorRect()
{
    // Only the two stored corners are projected.
    float sx[2], sy[2];
    const cVector3 corners[2] = {mScissorBox.min, mScissorBox.max};
    for (int i = 0; i < 2; ++i) {
        const plat::Vec4 in{corners[i].x, corners[i].y, corners[i].z, 1.0f};
        plat::Vec4 out;
        plat::Vec4Transform(&out, &in, &mViewProjection);
        // A w of 0 is taken as 1 to avoid dividing by zero.
        const float w = out.w != 0.0f ? out.w : 1.0f;
        // Clip space to 0..1 with y flipped for screen rows: NDC (0.5, 0.5) becomes (0.75, 0.25).
        sx[i] = 0.5f + 0.5f * (out.x / w);
        sy[i] = 0.5f - 0.5f * (out.y / w);
    }
    const plat::GfxViewport vp = CurrentViewport();
    const float x = float(vp.x), y = float(vp.y), width = float(vp.width), height = float(vp.height);
    // min and max order the rectangle whichever corner lands left or top: in an 800x600 viewport
    // at the origin, sx values of 0.75 and 0.25 give x from 200 to 600.
    mScissorRect.min = {x + width * std::min(sx[0], sx[1]), y + height * std::min(sy[0], sy[1]), 0.0f};
    mScissorRect.max = {x + width * std::max(sx[0], sx[1]), y + height * std::max(sy[0], sy[1]), 0.0f};
}

cRay cGCamera::GetPickRay(float x, float y, float z) const
{
    return GetPickRay(x, y, z, CurrentViewport());
}

cRay cGCamera::GetPickRay(float x, float y, float z, const plat::GfxViewport& viewport) const
{
    const plat::MathViewport vp{viewport.x, viewport.y, viewport.width, viewport.height, viewport.minZ, viewport.maxZ};
    // The far point uses depth 1, the far plane when the viewport's depth range is 0 to 1; the
    // direction b - a is left unnormalised.
    const plat::Vec3 nearPoint{x, y, z}, farPoint{x, y, 1.0f};
    cVector3 a, b;
    // A null world matrix, so both points come out in world space.
    plat::Vec3Unproject(&a, &nearPoint, &vp, &mProjection, &mView, nullptr);
    plat::Vec3Unproject(&b, &farPoint, &vp, &mProjection, &mView, nullptr);
    return {a, {b.x - a.x, b.y - a.y, b.z - a.z}};
}

void cGCamera::Apply()
{
    cGraphicsState& state = GraphicsState();
    state.view = mView;
    state.projection = mProjection;
    state.viewProjection = mViewProjection;
    // Built from the world matrix already in the state; a later world change is not reflected
    // here.
    state.worldViewProjection = state.world * mViewProjection;
    if (plat::GfxDevice* device = GetGraphicsDevice()) {
        const plat::GfxMatrix view = ToDeviceMatrix(mView), projection = ToDeviceMatrix(mProjection);
        device->SetTransform(plat::GFXTS_VIEW, &view);
        device->SetTransform(plat::GFXTS_PROJECTION, &projection);
    }
    if (cDirectGraphics* graphics = GetGraphicsObject()) {
        graphics->SetScissor(mScissorEnabled, mScissorRect);
        graphics->SetCamera(this);
    }
}

// Cached results are copied as they are, without recomputing, so the scissor rectangle stays in
// the other camera's viewport pixels.
void cGCamera::CopyFrom(const cGCamera& other)
{
    mProjection = other.mProjection;
    mView = other.mView;
    mPlacement = other.mPlacement;
    mViewProjection = other.mViewProjection;
    mInverseViewProjection = other.mInverseViewProjection;
    mScissorBox = other.mScissorBox;
    mScissorRect = other.mScissorRect;
    mScissorEnabled = other.mScissorEnabled;
    mFrustum = other.mFrustum;
}
