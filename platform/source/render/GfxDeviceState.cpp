/*
 * Keeps the device's fixed-function state in *mState and copies it in and out: render, stage and
 * sampler values, transforms, viewport, scissor, material, lights, bound textures and the vertex
 * input. Plain values go through SetSlot and GetSlot. A small lambda maps the caller's index to a
 * field of State, or to null when it names none, so locking, range checks and the null refusal are
 * written once. Bound objects are swapped through GfxRebind under mLock. Each getter of an object
 * adds a reference that the caller then holds.
 */
#include "GfxDeviceState.h"
#include "GfxImage.h"
#include "GfxIndexBuffer.h"
#include "GfxSurface.h"
#include "GfxTexture.h"
#include "GfxVertexBuffer.h"
#include "GfxVertexDeclaration.h"

namespace plat {

// The get/set pairs of plain state: find the slot under the lock (null when
// the index names none), then copy the value in or out. A null value is
// refused either way.
template <class T, class Find>
GfxResult GfxDevice::SetSlot(Find find, const T* value)
{
    // The lock is taken before find runs, because a find may insert into the lights map and the
    // slot pointer must stay valid until the copy is done.
    std::lock_guard lock(mLock);
    T* slot = find(*mState);
    if (!slot || !value)
        return GFXERR_INVALIDCALL;
    *slot = *value;
    return GFX_OK;
}

template <class T, class Find>
GfxResult GfxDevice::GetSlot(Find find, T* value)
{
    std::lock_guard lock(mLock);
    T* slot = find(*mState);
    if (!slot || !value)
        return GFXERR_INVALIDCALL;
    *value = *slot;
    return GFX_OK;
}

namespace {

// An index at or above GFX_RENDERSTATE_COUNT yields null, which SetSlot and GetSlot turn into
// GFXERR_INVALIDCALL.
auto RenderStateSlot(uint32_t state)
{
    return [state](auto& s) -> uint32_t* { return state < GFX_RENDERSTATE_COUNT ? &s.rs[state] : nullptr; };
}

// Both indexes are checked, and either one out of range refuses the call.
auto StageSlot(uint32_t stage, uint32_t type)
{
    return [stage, type](auto& s) -> uint32_t* {
        return stage < GFX_STAGE_COUNT && type < GFX_TSS_COUNT ? &s.tss[stage][type] : nullptr;
    };
}

// Samplers are bounded by GFX_STAGE_COUNT, the same bound the texture stages use.
auto SamplerSlot(uint32_t sampler, uint32_t type)
{
    return [sampler, type](auto& s) -> uint32_t* {
        return sampler < GFX_STAGE_COUNT && type < GFX_SAMP_COUNT ? &s.samp[sampler][type] : nullptr;
    };
}

// Maps a transform id to its matrix, for example GFXTS_WORLD + 2 to world[2] and GFXTS_TEXTURE3 to
// texture[3]. An id in none of these ranges gives null.
auto TransformSlot(uint32_t state)
{
    return [state](auto& s) -> GfxMatrix* {
        if (state == GFXTS_VIEW)
            return &s.view;
        if (state == GFXTS_PROJECTION)
            return &s.projection;
        if (state >= GFXTS_TEXTURE0 && state <= GFXTS_TEXTURE7)
            return &s.texture[state - GFXTS_TEXTURE0];
        if (state >= GFXTS_WORLD && state < GFXTS_WORLD + GFX_WORLD_MATRIX_COUNT)
            return &s.world[state - GFXTS_WORLD];
        return nullptr;
    };
}

} // namespace

// ---- viewport ----

GfxResult GfxDevice::SetViewport(const GfxViewport* viewport)
{
    // The viewport is checked against the current target image, so without a target every viewport
    // is refused.
    std::lock_guard lock(mLock);
    GfxImage* target = TargetImage();
    // The sums are taken in 64 bits so a large x or y cannot wrap past the limit. With a 640-wide
    // target, x = 600 and width = 100 give 700 > 640 and are refused. The !(>=) and !(<=) forms
    // also refuse a NaN depth.
    if (!viewport || !target || viewport->width == 0 || viewport->height == 0 ||
        uint64_t(viewport->x) + viewport->width > target->Width() ||
        uint64_t(viewport->y) + viewport->height > target->Height() || !(viewport->minZ >= 0.0f) ||
        !(viewport->maxZ <= 1.0f))
        return GFXERR_INVALIDCALL;
    mState->viewport = *viewport;
    return GFX_OK;
}

GfxResult GfxDevice::GetViewport(GfxViewport* viewport)
{
    return GetSlot([](State& s) { return &s.viewport; }, viewport);
}

GfxResult GfxDevice::SetScissorRect(const GfxRect* rect)
{
    // The scissor rectangle is stored as given, with no check against the target.
    return SetSlot([](State& s) { return &s.scissor; }, rect);
}

GfxResult GfxDevice::GetScissorRect(GfxRect* rect)
{
    return GetSlot([](State& s) { return &s.scissor; }, rect);
}

// ---- state ----

GfxResult GfxDevice::SetRenderState(uint32_t state, uint32_t value)
{
    // The value's address is a local, so the null test in SetSlot never fails here; only the index
    // can refuse the call.
    return SetSlot(RenderStateSlot(state), &value);
}

GfxResult GfxDevice::GetRenderState(uint32_t state, uint32_t* value)
{
    return GetSlot(RenderStateSlot(state), value);
}

GfxResult GfxDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value)
{
    return SetSlot(StageSlot(stage, type), &value);
}

GfxResult GfxDevice::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value)
{
    return GetSlot(StageSlot(stage, type), value);
}

GfxResult GfxDevice::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value)
{
    return SetSlot(SamplerSlot(sampler, type), &value);
}

GfxResult GfxDevice::GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value)
{
    return GetSlot(SamplerSlot(sampler, type), value);
}

GfxResult GfxDevice::SetTransform(uint32_t state, const GfxMatrix* matrix)
{
    return SetSlot(TransformSlot(state), matrix);
}

GfxResult GfxDevice::GetTransform(uint32_t state, GfxMatrix* matrix)
{
    return GetSlot(TransformSlot(state), matrix);
}

GfxResult GfxDevice::SetMaterial(const GfxMaterial* material)
{
    return SetSlot([](State& s) { return &s.material; }, material);
}

GfxResult GfxDevice::GetMaterial(GfxMaterial* material)
{
    return GetSlot([](State& s) { return &s.material; }, material);
}

GfxResult GfxDevice::SetLight(uint32_t index, const GfxLight* light)
{
    // The type is checked before the lock. A null light passes this test and is refused inside
    // SetSlot.
    if (light && (light->type < GFXLIGHT_POINT || light->type > GFXLIGHT_DIRECTIONAL))
        return GFXERR_INVALIDCALL;
    // For a null light the lambda returns null before operator[] runs, so a refused call adds no
    // empty entry. A valid light at any index creates or overwrites that entry.
    return SetSlot([index, light](State& s) { return light ? &s.lights[index] : nullptr; }, light);
}

GfxResult GfxDevice::GetLight(uint32_t index, GfxLight* light)
{
    return GetSlot(
        [index](State& s) {
            // find is used rather than operator[], so reading an index never set adds nothing and
            // returns GFXERR_INVALIDCALL.
            auto it = s.lights.find(index);
            return it == s.lights.end() ? nullptr : &it->second;
        },
        light);
}

GfxResult GfxDevice::LightEnable(uint32_t index, bool enable)
{
    std::lock_guard lock(mLock);
    State& s = *mState;
    // Enabling a light never set gives it the default light: white, directional, along +z.
    if (enable && s.lights.find(index) == s.lights.end()) {
        GfxLight l{};
        l.type = GFXLIGHT_DIRECTIONAL;
        l.diffuse = {1, 1, 1, 0};
        l.direction = {0, 0, 1};
        s.lights[index] = l;
    }
    // Disabling an index that has no light records false but creates no light, so GetLightEnable
    // still refuses that index.
    s.lightEnabled[index] = enable;
    return GFX_OK;
}

GfxResult GfxDevice::GetLightEnable(uint32_t index, bool* enable)
{
    std::lock_guard lock(mLock);
    // A light must exist for the query to succeed, even if an enable flag was stored for it.
    if (!enable || mState->lights.find(index) == mState->lights.end())
        return GFXERR_INVALIDCALL;
    // An index with no recorded flag reads as disabled.
    auto it = mState->lightEnabled.find(index);
    *enable = it != mState->lightEnabled.end() && it->second;
    return GFX_OK;
}

GfxResult GfxDevice::SetTexture(uint32_t stage, GfxTexture* texture)
{
    std::lock_guard lock(mLock);
    if (stage >= GFX_STAGE_COUNT)
        return GFXERR_INVALIDCALL;
    // Only the stage is range-checked; the texture itself may be null.
    GfxRebind(mState->textures[stage], texture);
    return GFX_OK;
}

GfxResult GfxDevice::GetTexture(uint32_t stage, GfxTexture** texture)
{
    std::lock_guard lock(mLock);
    if (stage >= GFX_STAGE_COUNT || !texture)
        return GFXERR_INVALIDCALL;
    *texture = mState->textures[stage];
    // The caller receives its own reference and must release it. An empty stage gives null with
    // GFX_OK.
    if (*texture)
        (*texture)->AddRef();
    return GFX_OK;
}

// ---- input ----

GfxResult GfxDevice::SetVertexDeclaration(GfxVertexDeclaration* declaration)
{
    std::lock_guard lock(mLock);
    GfxRebind(mState->declaration, declaration);
    // A declaration and an FVF never hold at once: setting a declaration zeroes fvf, and SetFVF
    // clears the declaration.
    mState->fvf = 0;
    return GFX_OK;
}

GfxResult GfxDevice::GetVertexDeclaration(GfxVertexDeclaration** declaration)
{
    std::lock_guard lock(mLock);
    if (!declaration)
        return GFXERR_INVALIDCALL;
    *declaration = mState->declaration;
    if (*declaration)
        (*declaration)->AddRef();
    return GFX_OK;
}

GfxResult GfxDevice::SetFVF(uint32_t fvf)
{
    std::lock_guard lock(mLock);
    GfxRebind<GfxVertexDeclaration>(mState->declaration, nullptr);
    mState->fvf = fvf;
    return GFX_OK;
}

GfxResult GfxDevice::GetFVF(uint32_t* fvf)
{
    return GetSlot([](State& s) { return &s.fvf; }, fvf);
}

GfxResult GfxDevice::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride)
{
    std::lock_guard lock(mLock);
    // Only stream 0 exists. Offset and stride are stored unchecked.
    if (stream != 0)
        return GFXERR_INVALIDCALL;
    GfxRebind(mState->stream, buffer);
    mState->streamOffset = offset;
    mState->streamStride = stride;
    return GFX_OK;
}

GfxResult GfxDevice::GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* offset, uint32_t* stride)
{
    std::lock_guard lock(mLock);
    // All three outputs are required, or nothing is written.
    if (stream != 0 || !buffer || !offset || !stride)
        return GFXERR_INVALIDCALL;
    *buffer = mState->stream;
    if (*buffer)
        (*buffer)->AddRef();
    *offset = mState->streamOffset;
    *stride = mState->streamStride;
    return GFX_OK;
}

GfxResult GfxDevice::SetIndices(GfxIndexBuffer* buffer)
{
    std::lock_guard lock(mLock);
    GfxRebind(mState->indices, buffer);
    return GFX_OK;
}

GfxResult GfxDevice::GetIndices(GfxIndexBuffer** buffer)
{
    std::lock_guard lock(mLock);
    if (!buffer)
        return GFXERR_INVALIDCALL;
    *buffer = mState->indices;
    // As with GetTexture, the caller must release the buffer returned here.
    if (*buffer)
        (*buffer)->AddRef();
    return GFX_OK;
}
} // namespace plat
