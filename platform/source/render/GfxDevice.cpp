/*
 * A software device. It checks calls, keeps render, texture-stage and sampler state, and records
 * clears and triangles into the band renderer mBands; FinishPending draws that recorded work out.
 * An image written or read by recorded work is marked pending with this device. MarkPending draws
 * the recorded work first when a new draw would read an image still to be written, or write one
 * still to be read. Present lends the back buffer to the window where the window accepts it.
 * ReclaimShownFrame takes the buffer back, trading storage instead of copying when the whole frame
 * is about to be cleared.
 */
#include "GfxDeviceState.h"
#include "GfxImage.h"
#include "GfxIndexBuffer.h"
#include "GfxPixelFormat.h"
#include "GfxPresenter.h"
#include "GfxResourceTracker.h"
#include "GfxSurface.h"
#include "GfxTexture.h"
#include "GfxVertexBuffer.h"
#include "GfxVertexDeclaration.h"
#include "GfxWorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

using gfxdevice::ReadU32;

namespace {

using Mat = GfxMatrix;

// r = a·b: r.m[i][j] is the dot product of a's row i and b's column j.
Mat Multiply(const Mat& a, const Mat& b)
{
    Mat r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// Reinterprets the float's bits, as render states keep floats such as the point size as 32-bit
// values.
uint32_t BitsOf(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

bool IsDepthFormat(uint32_t f)
{
    return f == GFXFMT_D16 || f == GFXFMT_D24S8 || f == GFXFMT_D24X8 || f == GFXFMT_D32;
}

// The number of mip levels down to 1x1, with each side halved but kept at least 1. For 8x2 the
// levels are 8x2, 4x1, 2x1 and 1x1, so 4.
uint32_t Log2Levels(uint32_t w, uint32_t h)
{
    uint32_t n = 1;
    while (w > 1 || h > 1) {
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
        ++n;
    }
    return n;
}

bool IsPow2(uint32_t v)
{
    // Clearing the lowest set bit leaves zero only for a power of two; 0 itself is ruled out
    // separately.
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

GfxDevice::GfxDevice(const GfxCaps& caps, uint32_t behaviorFlags, GfxPresentParameters& params, GfxResult& result)
    : mTracker(std::make_shared<GfxResourceTracker>()), mCaps(caps), mBehaviorFlags(behaviorFlags),
      mState(std::make_unique<State>())
{
    // The bands are sized to the machine's workers, and workers are woken by how much work a frame
    // is worth.
    mBands.SetBands(GfxWorkerPool::MachineWorkers(), true);
    result = CreateSwapChain(params);
    if (result == GFX_OK)
        ResetStates();
}

GfxDevice::~GfxDevice()
{
    FinishPending();
    ReclaimShownFrame(false);
    ReleaseBindings();
    if (mBackBuffer)
        mBackBuffer->ReleaseBind();
    if (mAutoDepth)
        mAutoDepth->ReleaseBind();
}

GfxResult GfxDevice::CreateSwapChain(GfxPresentParameters& params)
{
    GfxPresentParameters p = params;
    // A windowed device given a zero side takes that side from the window's client size; a
    // full-screen device needs both sides given.
    if (p.windowed && (p.backBufferWidth == 0 || p.backBufferHeight == 0)) {
        uint32_t w = 0, h = 0;
        if (!p.deviceWindow || !p.deviceWindow->GetClientSize(w, h) || w == 0 || h == 0)
            return GFXERR_INVALIDCALL;
        if (p.backBufferWidth == 0)
            p.backBufferWidth = w;
        if (p.backBufferHeight == 0)
            p.backBufferHeight = h;
    }
    // Both sides must be 1 .. 16384.
    if (p.backBufferWidth == 0 || p.backBufferHeight == 0 || p.backBufferWidth > 16384 || p.backBufferHeight > 16384)
        return GFXERR_INVALIDCALL;
    // An unknown format is accepted only when windowed, and then becomes X8R8G8B8.
    if (p.backBufferFormat == GFXFMT_UNKNOWN) {
        if (!p.windowed)
            return GFXERR_INVALIDCALL;
        p.backBufferFormat = GFXFMT_X8R8G8B8;
    }
    if (p.enableAutoDepthStencil && !IsDepthFormat(p.autoDepthStencilFormat))
        return GFXERR_INVALIDCALL;
    if (p.backBufferCount == 0)
        p.backBufferCount = 1;

    // Every back buffer is kept as 32-bit pixels; only A8R8G8B8 keeps its alpha.
    auto back = std::make_shared<GfxImage>();
    back->Allocate(p.backBufferFormat == GFXFMT_A8R8G8B8 ? GFXFMT_A8R8G8B8 : GFXFMT_X8R8G8B8, p.backBufferWidth,
        p.backBufferHeight, true);
    GfxSurface* backSurface = new GfxSurface(back, GFXUSAGE_RENDERTARGET);
    backSurface->AddBind();
    backSurface->Release(); // the device's binding keeps it
    GfxSurface* depthSurface = nullptr;
    if (p.enableAutoDepthStencil) {
        auto depth = std::make_shared<GfxImage>();
        depth->Allocate(p.autoDepthStencilFormat, p.backBufferWidth, p.backBufferHeight);
        depthSurface = new GfxSurface(depth, GFXUSAGE_DEPTHSTENCIL);
        depthSurface->AddBind();
        depthSurface->Release();
    }
    // The previous surfaces are let go only here, after every check has passed, so an invalid call
    // leaves the old swap chain bound.
    if (mBackBuffer)
        mBackBuffer->ReleaseBind();
    if (mAutoDepth)
        mAutoDepth->ReleaseBind();
    mBackBuffer = backSurface;
    mAutoDepth = depthSurface;
    mParams = p;
    // The caller's parameters are written back with the sizes and format actually chosen.
    params = p;
    // A presenter that is lent the frames hands storage of its own back
    // for the next: made (and its pages touched) now rather than in the
    // frame after the first.
    mSpareFrame.clear();
    if (p.deviceWindow && p.deviceWindow->Lends())
        mSpareFrame.assign(back->DrawStorage().size(), 0u);
    if (p.deviceWindow)
        p.deviceWindow->ExpectFrames(p.backBufferWidth, p.backBufferHeight);
    return GFX_OK;
}

// Drops every binding the state holds, so bound resources are unreferenced before a reset or
// before the device goes.
void GfxDevice::ReleaseBindings()
{
    State& s = *mState;
    for (auto& t : s.textures)
        GfxRebind<GfxTexture>(t, nullptr);
    GfxRebind<GfxVertexBuffer>(s.stream, nullptr);
    GfxRebind<GfxIndexBuffer>(s.indices, nullptr);
    GfxRebind<GfxVertexDeclaration>(s.declaration, nullptr);
    GfxRebind<GfxSurface>(s.renderTarget, nullptr);
    GfxRebind<GfxSurface>(s.depthStencil, nullptr);
}

void GfxDevice::ResetStates()
{
    ReleaseBindings();
    State& s = *mState;
    // Every render state starts at zero; only the states with other defaults are set below.
    std::fill(std::begin(s.rs), std::end(s.rs), 0u);
    uint32_t* rs = s.rs;
    // The depth test is on by default only when the swap chain has its own depth surface.
    rs[GFXRS_ZENABLE] = mParams.enableAutoDepthStencil ? GFXZB_TRUE : GFXZB_FALSE;
    rs[GFXRS_FILLMODE] = GFXFILL_SOLID;
    rs[GFXRS_SHADEMODE] = GFXSHADE_GOURAUD;
    rs[GFXRS_ZWRITEENABLE] = 1;
    rs[GFXRS_LASTPIXEL] = 1;
    rs[GFXRS_SRCBLEND] = GFXBLEND_ONE;
    rs[GFXRS_DESTBLEND] = GFXBLEND_ZERO;
    rs[GFXRS_CULLMODE] = GFXCULL_CCW;
    rs[GFXRS_ZFUNC] = GFXCMP_LESSEQUAL;
    rs[GFXRS_ALPHAFUNC] = GFXCMP_ALWAYS;
    rs[GFXRS_STENCILFAIL] = GFXSTENCILOP_KEEP;
    rs[GFXRS_STENCILZFAIL] = GFXSTENCILOP_KEEP;
    rs[GFXRS_STENCILPASS] = GFXSTENCILOP_KEEP;
    rs[GFXRS_STENCILFUNC] = GFXCMP_ALWAYS;
    rs[GFXRS_STENCILMASK] = 0xFFFFFFFFu;
    rs[GFXRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    rs[GFXRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[GFXRS_CLIPPING] = 1;
    rs[GFXRS_LIGHTING] = 1;
    rs[GFXRS_COLORVERTEX] = 1;
    rs[GFXRS_LOCALVIEWER] = 1;
    rs[GFXRS_DIFFUSEMATERIALSOURCE] = GFXMCS_COLOR1;
    rs[GFXRS_SPECULARMATERIALSOURCE] = GFXMCS_COLOR2;
    rs[GFXRS_AMBIENTMATERIALSOURCE] = GFXMCS_MATERIAL;
    rs[GFXRS_EMISSIVEMATERIALSOURCE] = GFXMCS_MATERIAL;
    rs[GFXRS_VERTEXBLEND] = GFXVBF_DISABLE;
    rs[GFXRS_POINTSIZE] = BitsOf(1.0f);
    rs[GFXRS_MULTISAMPLEANTIALIAS] = 1;
    rs[GFXRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
    rs[GFXRS_COLORWRITEENABLE] = 0xF;
    rs[GFXRS_BLENDOP] = GFXBLENDOP_ADD;
    rs[GFXRS_BLENDFACTOR] = 0xFFFFFFFFu;
    rs[GFXRS_SRCBLENDALPHA] = GFXBLEND_ONE;
    rs[GFXRS_DESTBLENDALPHA] = GFXBLEND_ZERO;
    rs[GFXRS_BLENDOPALPHA] = GFXBLENDOP_ADD;
    for (uint32_t st = 0; st < GFX_STAGE_COUNT; ++st) {
        uint32_t* t = s.tss[st];
        std::fill(t, t + GFX_TSS_COUNT, 0u);
        // Stage 0 modulates the texture by the current colour and takes its alpha from the
        // texture. Every later stage starts disabled, which ends the run of stages that
        // PrepareRaster counts.
        t[GFXTSS_COLOROP] = st == 0 ? GFXTOP_MODULATE : GFXTOP_DISABLE;
        t[GFXTSS_ALPHAOP] = st == 0 ? GFXTOP_SELECTARG1 : GFXTOP_DISABLE;
        t[GFXTSS_COLORARG1] = GFXTA_TEXTURE;
        t[GFXTSS_COLORARG2] = GFXTA_CURRENT;
        t[GFXTSS_ALPHAARG1] = GFXTA_TEXTURE;
        t[GFXTSS_ALPHAARG2] = GFXTA_CURRENT;
        t[GFXTSS_COLORARG0] = GFXTA_CURRENT;
        t[GFXTSS_ALPHAARG0] = GFXTA_CURRENT;
        t[GFXTSS_RESULTARG] = GFXTA_CURRENT;
        // By default each stage reads its own texture coordinate set.
        t[GFXTSS_TEXCOORDINDEX] = st;
        t[GFXTSS_TEXTURETRANSFORMFLAGS] = GFXTTFF_DISABLE;
        uint32_t* sm = s.samp[st];
        std::fill(sm, sm + GFX_SAMP_COUNT, 0u);
        sm[GFXSAMP_ADDRESSU] = sm[GFXSAMP_ADDRESSV] = sm[GFXSAMP_ADDRESSW] = GFXTADDRESS_WRAP;
        sm[GFXSAMP_MAGFILTER] = sm[GFXSAMP_MINFILTER] = GFXTEXF_POINT;
        sm[GFXSAMP_MIPFILTER] = GFXTEXF_NONE;
        sm[GFXSAMP_MAXANISOTROPY] = 1;
        s.texture[st] = Mat::Identity();
    }
    for (Mat& m : s.world)
        m = Mat::Identity();
    s.view = s.projection = Mat::Identity();
    s.material = GfxMaterial{};
    s.lights.clear();
    s.lightEnabled.clear();
    s.fvf = 0;
    s.streamOffset = s.streamStride = 0;
    // The back buffer and the automatic depth surface are bound again, and the viewport and
    // scissor rectangle cover the whole back buffer.
    GfxRebind(s.renderTarget, mBackBuffer);
    GfxRebind(s.depthStencil, mAutoDepth);
    GfxImage* target = mBackBuffer->Image();
    s.viewport = GfxViewport{0, 0, target->Width(), target->Height(), 0.0f, 1.0f};
    s.scissor = GfxRect{0, 0, int32_t(target->Width()), int32_t(target->Height())};
}

// ---- life cycle ----

GfxResult GfxDevice::TestCooperativeLevel()
{
    std::lock_guard lock(mLock);
    // A lost device reports whether Reset can recover it.
    if (!mLost)
        return GFX_OK;
    return mLossResettable ? GFXERR_DEVICENOTRESET : GFXERR_DEVICELOST;
}

// Marks the device lost as a real loss would, either resettable or not.
void GfxDevice::InjectDeviceLoss(bool resettable)
{
    std::lock_guard lock(mLock);
    mLost = true;
    mLossResettable = resettable;
}

void GfxDevice::SetLossResettable(bool resettable)
{
    std::lock_guard lock(mLock);
    mLossResettable = resettable;
}

void GfxDevice::FinishPending()
{
    std::lock_guard lock(mLock);
    mBands.Flush();
    // Unmarked only once drawn: another thread that finds an image unmarked
    // may rewrite it (or its decoded copy) at once. (Drawing reads the
    // images through the device's own accessors, which do not wait.)
    for (GfxImage* image : mPendingWrites)
        image->SetPending(nullptr);
    for (GfxImage* image : mPendingReads)
        image->SetPending(nullptr);
    mPendingWrites.clear();
    mPendingReads.clear();
}

// Takes the back buffer back from the presenter it was lent to. With `overwritten`, the caller is
// about to clear the whole image, so the storage the presenter hands back is taken in place of a
// copy. Each such exchange remembers the pointer and held colour it handed over; the next exchange
// uses them to know what the storage handed back contains.
void GfxDevice::ReclaimShownFrame(bool overwritten)
{
    std::lock_guard lock(mLock);
    if (!mLentTo)
        return;
    GfxPresenter* presenter = mLentTo;
    GfxImage* image = mLentImage;
    mLentTo = nullptr;
    mLentImage = nullptr;
    // Only the mark this loan set is cleared; a mark set by a pending draw stays.
    if (image->Pending() == &mShownFrame)
        image->SetPending(nullptr);
    // A locked image keeps its storage; only the loan is ended.
    if (overwritten && !image->locked) {
        // The storage coming back still holds what it held when handed over.
        uint32_t colour = 0;
        const bool held = image->HeldColour(colour);
        std::vector<uint32_t>& storage = image->DrawStorage();
        const size_t size = storage.size();
        const uint32_t* handed = storage.data();
        // `same` is true when the storage coming back is the one handed over at the previous
        // exchange, at the same size.
        const bool same = presenter->EndLoan(&storage) && storage.data() == mHandedPixels && storage.size() == size;
        // Storage too small for the frame is swapped for the spare made in CreateSwapChain before
        // it is resized; the small storage becomes the spare.
        if (storage.capacity() < size && mSpareFrame.size() >= size)
            storage.swap(mSpareFrame);
        storage.resize(size);
        // The returned pixels are known to be one colour only if they are that earlier buffer and
        // it held a colour when handed over; otherwise nothing is assumed about them.
        same && mHandedHeld ? image->HoldColour(mHandedColour) : image->ForgetColour();
        // What this exchange handed over is remembered for the next one.
        mHandedHeld = held;
        mHandedColour = colour;
        mHandedPixels = handed;
    } else {
        // No storage is exchanged, so no handed-over colour is remembered.
        presenter->EndLoan(nullptr);
        mHandedHeld = false;
    }
}

// Registers a draw's target and depth as pending writes and its textures as pending reads. It
// draws the recorded work first when the new draw would read an image still to be written, or
// write one still to be read. Example: a texture rendered into and then sampled is found in
// mPendingWrites, so the earlier draws are done before this one is recorded. Two writes to one
// image need no flush, since recorded work is drawn in order.
void GfxDevice::MarkPending(GfxImage* target, GfxImage* depth, GfxImage* const* textures, int textureCount)
{
    // A target or depth image still lent to the presenter is taken back first, so drawing does not
    // write into the frame being shown.
    if (mLentImage && (target == mLentImage || depth == mLentImage))
        ReclaimShownFrame(false);
    // Drawing will change the target, so its one-colour mark no longer holds.
    if (target)
        target->ForgetColour();
    auto has = [](const std::vector<GfxImage*>& list, GfxImage* image) {
        return std::find(list.begin(), list.end(), image) != list.end();
    };
    // Reading what recorded draws write, or writing what they read, must wait for them.
    bool hazard = has(mPendingReads, target) || (depth && has(mPendingReads, depth));
    for (int i = 0; i < textureCount && !hazard; ++i)
        hazard = textures[i] && has(mPendingWrites, textures[i]);
    if (hazard)
        FinishPending();
    auto mark = [&](std::vector<GfxImage*>& list, GfxImage* image) {
        if (image && !has(list, image)) {
            list.push_back(image);
            // SetPending(this) marks the image as waiting on this device's recorded work.
            image->SetPending(this);
        }
    };
    mark(mPendingWrites, target);
    mark(mPendingWrites, depth);
    for (int i = 0; i < textureCount; ++i)
        mark(mPendingReads, textures[i]);
}

// The counters are read only after everything recorded has been drawn; the two methods below do
// the same.
uint64_t GfxDevice::FastPixels()
{
    std::lock_guard lock(mLock);
    FinishPending();
    return mBands.FastPixels();
}

uint64_t GfxDevice::TexelRowPixels()
{
    std::lock_guard lock(mLock);
    FinishPending();
    return mBands.TexelRowPixels();
}

uint64_t GfxDevice::GenericPixels()
{
    std::lock_guard lock(mLock);
    FinishPending();
    return mBands.GenericPixels();
}

void GfxDevice::SetBandCount(int bands, bool byWork, uint64_t nanosPerCost)
{
    std::lock_guard lock(mLock);
    // FinishPending first, so the images marked pending are unmarked as well as drawn before the
    // bands change.
    FinishPending();
    mBands.SetNanosPerCost(nanosPerCost);
    mBands.SetBands(bands, byWork);
}

uint64_t GfxDevice::WorkersWoken()
{
    std::lock_guard lock(mLock);
    return mBands.WorkersWoken();
}

int GfxDevice::BandCount()
{
    std::lock_guard lock(mLock);
    return mBands.Bands();
}

void GfxDevice::SetFastPaths(bool enabled)
{
    std::lock_guard lock(mLock);
    mFastPaths = enabled;
}

GfxResult GfxDevice::Reset(GfxPresentParameters* params)
{
    std::lock_guard lock(mLock);
    if (!params)
        return GFXERR_INVALIDCALL;
    if (mLost && !mLossResettable)
        return GFXERR_DEVICELOST;
    // Video-memory resources and held device surfaces must be released first.
    bool held = mBackBuffer->RefCount() > 0 || (mAutoDepth && mAutoDepth->RefCount() > 0);
    // A refused reset leaves the device lost but resettable, so the caller can release what it
    // holds and try again.
    if (mTracker->DefaultPoolCount() > 0 || held) {
        mLost = true;
        mLossResettable = true;
        return GFXERR_INVALIDCALL;
    }
    // The recorded work, the lent frame and every binding are let go before the swap chain is
    // replaced.
    FinishPending();
    ReclaimShownFrame(false);
    ReleaseBindings();
    GfxResult r = CreateSwapChain(*params);
    // On failure the old surfaces stay, the states are still reset onto them, and the device stays
    // lost until a Reset succeeds.
    if (r != GFX_OK) {
        mLost = true;
        mLossResettable = true;
        ResetStates();
        return r;
    }
    ResetStates();
    mLost = false;
    // A scene begun before the reset is ended.
    mInScene = false;
    return GFX_OK;
}

GfxResult GfxDevice::BeginScene()
{
    std::lock_guard lock(mLock);
    // Scenes do not nest: a second BeginScene fails until EndScene.
    if (mInScene)
        return GFXERR_INVALIDCALL;
    mInScene = true;
    return GFX_OK;
}

GfxResult GfxDevice::EndScene()
{
    std::lock_guard lock(mLock);
    if (!mInScene)
        return GFXERR_INVALIDCALL;
    mInScene = false;
    return GFX_OK;
}

GfxResult GfxDevice::Present(const GfxRect*, const GfxRect*, GfxPresenter* overrideWindow, const void*)
{
    std::lock_guard lock(mLock);
    if (mLost)
        return GFXERR_DEVICELOST;
    // The frame is drawn in full before it is shown.
    FinishPending();
    GfxPresenter* window = overrideWindow ? overrideWindow : mParams.deviceWindow;
    GfxImage* image = mBackBuffer->Image();
    ++mPresentCount;
    if (window) {
        // The same frame lent again (nothing drawn since) needs no copy first.
        if (mLentTo != window || mLentImage != image)
            ReclaimShownFrame(false);
        mLentTo = nullptr;
        mLentImage = nullptr;
        if (image->Pending() == &mShownFrame)
            image->SetPending(nullptr);
        // The pitch is in bytes, so dividing by 4 gives the row length in pixels.
        GfxFrame frame{image->DrawPixels(), image->Width(), image->Height(), image->Pitch() / 4};
        // A presenter that takes the frame on loan shows the image's own storage. The image is
        // then marked pending on mShownFrame until it is taken back. Otherwise Show is given the
        // frame, and nothing is lent.
        if (window->Lend(frame)) {
            mLentTo = window;
            mLentImage = image;
            image->SetPending(&mShownFrame);
        } else {
            window->Show(frame);
        }
    }
    return GFX_OK;
}

GfxResult GfxDevice::GetDeviceCaps(GfxCaps* caps) const
{
    if (!caps)
        return GFXERR_INVALIDCALL;
    *caps = mCaps;
    return GFX_OK;
}

GfxResult GfxDevice::GetPresentParameters(GfxPresentParameters* params)
{
    std::lock_guard lock(mLock);
    if (!params)
        return GFXERR_INVALIDCALL;
    *params = mParams;
    return GFX_OK;
}

// ---- targets ----

GfxImage* GfxDevice::TargetImage()
{
    // Null when no render target is bound.
    return mState->renderTarget ? mState->renderTarget->Image() : nullptr;
}

GfxResult GfxDevice::Clear(uint32_t count, const GfxRect* rects, uint32_t flags, GfxColor color, float z,
    uint32_t stencil)
{
    std::lock_guard lock(mLock);
    State& s = *mState;
    GfxImage* target = TargetImage();
    GfxImage* depth = s.depthStencil ? s.depthStencil->Image() : nullptr;
    // Depth or stencil clears need a depth surface, and rects must be given when count is not
    // zero.
    if ((flags & (GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL)) && !depth)
        return GFXERR_INVALIDCALL;
    if (count > 0 && !rects)
        return GFXERR_INVALIDCALL;
    // A lost device accepts the call but draws nothing.
    if (mLost)
        return GFX_OK;
    // The clear area is the viewport, narrowed by the scissor rectangle when scissoring is on,
    // then by each rect, and then by the target's bounds.
    GfxRect area{int32_t(s.viewport.x), int32_t(s.viewport.y), int32_t(s.viewport.x + s.viewport.width),
        int32_t(s.viewport.y + s.viewport.height)};
    if (s.rs[GFXRS_SCISSORTESTENABLE]) {
        area.left = std::max(area.left, s.scissor.left);
        area.top = std::max(area.top, s.scissor.top);
        area.right = std::min(area.right, s.scissor.right);
        area.bottom = std::min(area.bottom, s.scissor.bottom);
    }
    // A target without alpha stores opaque alpha, so the colour is compared and held as it will be
    // written.
    const uint32_t pixel = target->Format() == GFXFMT_A8R8G8B8 ? color : (color | 0xFF000000u);
    const float zValue = std::clamp(z, 0.0f, 1.0f);
    const uint8_t stencilValue = uint8_t(stencil);
    // count 0 clears the whole area once.
    const uint32_t n = count == 0 ? 1 : count;
    for (uint32_t i = 0; i < n; ++i) {
        GfxRect r = area;
        if (count > 0) {
            r.left = std::max(r.left, rects[i].left);
            r.top = std::max(r.top, rects[i].top);
            r.right = std::min(r.right, rects[i].right);
            r.bottom = std::min(r.bottom, rects[i].bottom);
        }
        GfxRasterizer::Fill f{};
        f.x0 = std::max(r.left, 0);
        f.y0 = std::max(r.top, 0);
        f.x1 = std::min<int32_t>(r.right, int32_t(target->Width()));
        f.y1 = std::min<int32_t>(r.bottom, int32_t(target->Height()));
        // An area left empty after clipping records nothing.
        if (f.x0 >= f.x1 || f.y0 >= f.y1)
            continue;
        if (flags & GFXCLEAR_TARGET) {
            // `whole` means every pixel of the target is covered, as with a 640x480 viewport on a
            // 640x480 target and no rects.
            const bool whole = f.x0 == 0 && f.y0 == 0 && f.x1 >= int32_t(target->Width()) &&
                f.y1 >= int32_t(target->Height());
            // A shown frame about to be overwritten whole is traded, not copied.
            if (whole && target == mLentImage)
                ReclaimShownFrame(true);
            // A target that already holds the colour everywhere is left as it is.
            if (!target->HoldsColour(pixel)) {
                // Marked before recording, so recorded draws that still read the target are drawn
                // first.
                MarkPending(target, nullptr, nullptr, 0);
                f.target = target->DrawPixels();
                f.targetPitch = target->Pitch() / 4;
                f.color = pixel;
                // Only a whole clear lets the target be known to hold one colour.
                if (whole)
                    target->HoldColour(pixel);
            }
        }
        if (depth) {
            // The depth plane's bounds come from the depth surface's own size, which may differ
            // from the target's.
            f.depthPitch = depth->Width();
            f.depthX1 = int(depth->Width());
            f.depthY1 = int(depth->Height());
            f.z = zValue;
            f.stencilValue = stencilValue;
            const bool whole = f.x0 == 0 && f.y0 == 0 && f.x1 >= f.depthX1 && f.y1 >= f.depthY1;
            // A plane that already holds the value everywhere is left as it is.
            if ((flags & GFXCLEAR_ZBUFFER) && !depth->HoldsDepth(zValue)) {
                f.depth = depth->DrawDepth();
                // A partial clear forgets the held value; a whole clear records it, so the next
                // identical clear is skipped.
                whole ? depth->HoldDepth(zValue) : depth->ForgetDepth();
            }
            if ((flags & GFXCLEAR_STENCIL) && !depth->HoldsStencil(stencilValue)) {
                f.stencil = depth->DrawStencil();
                whole ? depth->HoldStencil(stencilValue) : depth->ForgetStencil();
            }
        }
        // Every plane was skipped, so no fill is recorded.
        if (!f.target && !f.depth && !f.stencil)
            continue;
        // The depth image is marked pending only when its depth or stencil plane is actually
        // written.
        MarkPending(nullptr, f.depth || f.stencil ? depth : nullptr, nullptr, 0);
        mBands.Fill(f);
    }
    // The target is marked changed even when every clear was skipped.
    target->MarkChanged();
    return GFX_OK;
}

GfxResult GfxDevice::ColorFill(GfxSurface* surface, const GfxRect* rect, GfxColor color)
{
    std::lock_guard lock(mLock);
    // Only default-pool colour surfaces qualify: no depth and no compressed formats.
    if (!surface || surface->Pool() != GFXPOOL_DEFAULT || surface->Image()->IsDepth() ||
        GfxPixelFormat::IsCompressed(surface->Image()->Format()))
        return GFXERR_INVALIDCALL;
    GfxImage* image = surface->Image();
    GfxRect r{0, 0, int32_t(image->Width()), int32_t(image->Height())};
    if (rect) {
        // The rect must lie within the surface and must not be inverted; an empty rect is accepted
        // and fills nothing.
        if (rect->left < 0 || rect->top < 0 || rect->right > r.right || rect->bottom > r.bottom ||
            rect->left > rect->right || rect->top > rect->bottom)
            return GFXERR_INVALIDCALL;
        r = *rect;
    }
    if (mLost)
        return GFX_OK;
    // The colour is written as it is, alpha included.
    uint32_t bpp = GfxPixelFormat::BitsPerPixel(image->Format()) / 8;
    uint8_t encoded[8] = {};
    // The colour is encoded once into the surface's format and then copied to each pixel.
    GfxPixelFormat::EncodeFromArgb(image->Format(), &color, 1, 1, encoded, bpp);
    // 32-bit pixels (every render target) a value at a time: a copy of
    // four bytes a pixel made a full-screen layer's fill cost a millisecond.
    uint32_t value32 = 0;
    std::memcpy(&value32, encoded, 4);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* row = image->Bytes() + size_t(y) * image->Pitch();
        // 4-byte pixels on an aligned row are filled a value at a time; any other row gets a byte
        // copy per pixel.
        if (bpp == 4 && (reinterpret_cast<uintptr_t>(row) & 3) == 0) {
            std::fill_n(reinterpret_cast<uint32_t*>(row) + r.left, size_t(r.right - r.left), value32);
            continue;
        }
        for (int32_t x = r.left; x < r.right; ++x)
            std::memcpy(row + size_t(x) * bpp, encoded, bpp);
    }
    image->MarkChanged();
    return GFX_OK;
}

GfxResult GfxDevice::GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t, GfxSurface** surface)
{
    std::lock_guard lock(mLock);
    if (!surface || swapChain != 0 || index != 0)
        return GFXERR_INVALIDCALL;
    // The caller gets a reference of its own, which it must release.
    mBackBuffer->AddRef();
    *surface = mBackBuffer;
    return GFX_OK;
}

GfxResult GfxDevice::GetRenderTarget(uint32_t index, GfxSurface** surface)
{
    std::lock_guard lock(mLock);
    if (!surface || index != 0)
        return GFXERR_INVALIDCALL;
    *surface = mState->renderTarget;
    // A bound target is returned with a reference of the caller's own; with none bound the call
    // still succeeds, with null.
    if (*surface)
        (*surface)->AddRef();
    return GFX_OK;
}

GfxResult GfxDevice::SetRenderTarget(uint32_t index, GfxSurface* surface)
{
    std::lock_guard lock(mLock);
    // Only index 0, and only a surface made as a render target whose image can be rendered to.
    if (index != 0 || !surface || !(surface->Usage() & GFXUSAGE_RENDERTARGET) || !surface->Image()->IsRenderable())
        return GFXERR_INVALIDCALL;
    State& s = *mState;
    GfxRebind(s.renderTarget, surface);
    // A new target is covered whole by the viewport and the scissor rectangle.
    GfxImage* image = surface->Image();
    s.viewport = GfxViewport{0, 0, image->Width(), image->Height(), 0.0f, 1.0f};
    s.scissor = GfxRect{0, 0, int32_t(image->Width()), int32_t(image->Height())};
    return GFX_OK;
}

GfxResult GfxDevice::GetDepthStencilSurface(GfxSurface** surface)
{
    std::lock_guard lock(mLock);
    if (!surface)
        return GFXERR_INVALIDCALL;
    *surface = mState->depthStencil;
    // With no depth surface bound, the call fails and *surface is null.
    if (!*surface)
        return GFXERR_NOTAVAILABLE;
    (*surface)->AddRef();
    return GFX_OK;
}

GfxResult GfxDevice::SetDepthStencilSurface(GfxSurface* surface)
{
    std::lock_guard lock(mLock);
    // Null unbinds the depth surface; any other surface must hold a depth image.
    if (surface && !surface->Image()->IsDepth())
        return GFXERR_INVALIDCALL;
    GfxRebind(mState->depthStencil, surface);
    return GFX_OK;
}

// ---- resources ----

GfxResult GfxDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
    uint32_t pool, GfxTexture** texture, void*)
{
    if (!texture)
        return GFXERR_INVALIDCALL;
    *texture = nullptr;
    // The sides must be within the caps, the format must be a texture format, and the pool must be
    // at most scratch.
    if (width == 0 || height == 0 || width > mCaps.maxTextureWidth || height > mCaps.maxTextureHeight ||
        !GfxPixelFormat::IsTextureFormat(format) || pool > GFXPOOL_SCRATCH)
        return GFXERR_INVALIDCALL;
    // Under the power-of-two cap, a 100x64 texture is refused.
    if ((mCaps.textureCaps & GFXPTEXTURECAPS_POW2) && (!IsPow2(width) || !IsPow2(height)))
        return GFXERR_INVALIDCALL;
    // Render targets are made only in the default pool, and only in the two 32-bit formats that
    // back buffers use.
    if ((usage & GFXUSAGE_RENDERTARGET) &&
        (pool != GFXPOOL_DEFAULT || (format != GFXFMT_A8R8G8B8 && format != GFXFMT_X8R8G8B8)))
        return GFXERR_INVALIDCALL;
    if ((usage & GFXUSAGE_DYNAMIC) && pool == GFXPOOL_MANAGED)
        return GFXERR_INVALIDCALL;
    uint32_t maxLevels = Log2Levels(width, height);
    // A levels value of 0, or one too large, means the whole chain: 256x256 gets 9 levels.
    if (levels == 0 || levels > maxLevels)
        levels = maxLevels;
    // More than 2^26 texels is refused as out of memory: 16384x8192 is 2^27.
    if (uint64_t(width) * height > (uint64_t(1) << 26))
        return GFXERR_OUTOFVIDEOMEMORY;
    *texture = new GfxTexture(mTracker, width, height, levels, usage, format, pool);
    return GFX_OK;
}

GfxResult GfxDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
    GfxVertexBuffer** buffer, void*)
{
    if (!buffer)
        return GFXERR_INVALIDCALL;
    *buffer = nullptr;
    // Lengths are 1 byte to 2^28 bytes, in a pool up to scratch; dynamic buffers are not allowed
    // in the managed pool.
    if (length == 0 || length > (1u << 28) || pool > GFXPOOL_SCRATCH ||
        ((usage & GFXUSAGE_DYNAMIC) && pool == GFXPOOL_MANAGED))
        return GFXERR_INVALIDCALL;
    // With an FVF, the buffer must hold at least one vertex.
    if (fvf != 0 && length < GfxVertexLayout::FvfSize(fvf))
        return GFXERR_INVALIDCALL;
    *buffer = new GfxVertexBuffer(mTracker, length, usage, fvf, pool);
    return GFX_OK;
}

GfxResult GfxDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
    GfxIndexBuffer** buffer, void*)
{
    if (!buffer)
        return GFXERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || length > (1u << 28) || pool > GFXPOOL_SCRATCH ||
        (format != GFXFMT_INDEX16 && format != GFXFMT_INDEX32) || ((usage & GFXUSAGE_DYNAMIC) && pool == GFXPOOL_MANAGED))
        return GFXERR_INVALIDCALL;
    *buffer = new GfxIndexBuffer(mTracker, length, usage, format, pool);
    return GFX_OK;
}

GfxResult GfxDevice::CreateVertexDeclaration(const GfxVertexElement* elements, GfxVertexDeclaration** declaration)
{
    if (!elements || !declaration)
        return GFXERR_INVALIDCALL;
    *declaration = nullptr;
    std::vector<GfxVertexElement> list;
    // The list ends at an element whose stream is 0xFF; it may hold at most 64 elements, each of a
    // type with a known size.
    for (const GfxVertexElement* e = elements; e->stream != 0xFF; ++e) {
        if (list.size() >= 64 || GfxVertexDeclaration::TypeSize(e->type) == 0)
            return GFXERR_INVALIDCALL;
        list.push_back(*e);
    }
    *declaration = new GfxVertexDeclaration(std::move(list));
    return GFX_OK;
}

// ---- drawing ----

namespace {

bool TrianglePrimitive(uint32_t type)
{
    return type == GFXPT_TRIANGLELIST || type == GFXPT_TRIANGLESTRIP || type == GFXPT_TRIANGLEFAN;
}

// The vertices or indices that a primitive count uses: 4 triangles take 6 as a strip or fan and 12
// as a list.
size_t IndexCount(uint32_t type, uint32_t primitives)
{
    switch (type) {
    case GFXPT_TRIANGLELIST: return size_t(primitives) * 3;
    case GFXPT_TRIANGLESTRIP:
    case GFXPT_TRIANGLEFAN: return size_t(primitives) + 2;
    case GFXPT_LINELIST: return size_t(primitives) * 2;
    case GFXPT_LINESTRIP: return size_t(primitives) + 1;
    default: return primitives;
    }
}

} // namespace

GfxResult GfxDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount)
{
    std::lock_guard lock(mLock);
    State& s = *mState;
    if (!s.stream)
        return GFXERR_INVALIDCALL;
    // A vertex declaration, when one is bound, takes precedence over the FVF.
    GfxVertexLayout layout = s.declaration ? GfxVertexLayout::FromElements(s.declaration->Elements())
                                           : GfxVertexLayout::FromFvf(s.fvf);
    // An offset past the end is refused; the draw may read the rest of the buffer from the offset
    // on.
    if (s.streamOffset > s.stream->Size())
        return GFXERR_INVALIDCALL;
    return Draw(type, primitiveCount, s.stream->Data() + s.streamOffset, s.stream->Size() - s.streamOffset,
        s.streamStride, layout, nullptr, 0, IndexCount(type, primitiveCount), startVertex);
}

GfxResult GfxDevice::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
    uint32_t startIndex, uint32_t primitiveCount)
{
    std::lock_guard lock(mLock);
    State& s = *mState;
    if (!s.stream || !s.indices)
        return GFXERR_INVALIDCALL;
    GfxVertexLayout layout = s.declaration ? GfxVertexLayout::FromElements(s.declaration->Elements())
                                           : GfxVertexLayout::FromFvf(s.fvf);
    uint32_t indexSize = s.indices->Format() == GFXFMT_INDEX32 ? 4 : 2;
    size_t count = IndexCount(type, primitiveCount);
    // The indices must lie within the index buffer. For example, 100 list triangles from index 30
    // with 16-bit indices need (30 + 300) * 2 = 660 bytes.
    if ((size_t(startIndex) + count) * indexSize > s.indices->Size() || s.streamOffset > s.stream->Size())
        return GFXERR_INVALIDCALL;
    return Draw(type, primitiveCount, s.stream->Data() + s.streamOffset, s.stream->Size() - s.streamOffset,
        s.streamStride, layout, s.indices->Data() + size_t(startIndex) * indexSize, indexSize, count, baseVertex);
}

GfxResult GfxDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
    std::lock_guard lock(mLock);
    State& s = *mState;
    if (!vertices)
        return GFXERR_INVALIDCALL;
    GfxVertexLayout layout = s.declaration ? GfxVertexLayout::FromElements(s.declaration->Elements())
                                           : GfxVertexLayout::FromFvf(s.fvf);
    size_t count = IndexCount(type, primitiveCount);
    // The vertex bytes are counted as count * stride, which is exactly the vertices the primitives
    // use.
    GfxResult r = Draw(type, primitiveCount, static_cast<const uint8_t*>(vertices), count * stride, stride, layout,
        nullptr, 0, count, 0);
    // Like the platform: the stream and index bindings are cleared after a user-pointer draw.
    GfxRebind<GfxVertexBuffer>(s.stream, nullptr);
    s.streamOffset = s.streamStride = 0;
    return r;
}

GfxResult GfxDevice::DrawIndexedPrimitiveUP(uint32_t type, uint32_t minIndex, uint32_t vertexCount,
    uint32_t primitiveCount, const void* indices, uint32_t indexFormat, const void* vertices, uint32_t stride)
{
    std::lock_guard lock(mLock);
    State& s = *mState;
    if (!vertices || !indices || (indexFormat != GFXFMT_INDEX16 && indexFormat != GFXFMT_INDEX32))
        return GFXERR_INVALIDCALL;
    GfxVertexLayout layout = s.declaration ? GfxVertexLayout::FromElements(s.declaration->Elements())
                                           : GfxVertexLayout::FromFvf(s.fvf);
    // The vertex bytes are counted as (minIndex + vertexCount) * stride; fetch drops any triangle
    // whose index points past them.
    GfxResult r = Draw(type, primitiveCount, static_cast<const uint8_t*>(vertices),
        (size_t(minIndex) + vertexCount) * stride, stride, layout, static_cast<const uint8_t*>(indices),
        indexFormat == GFXFMT_INDEX32 ? 4 : 2, IndexCount(type, primitiveCount), 0);
    GfxRebind<GfxVertexBuffer>(s.stream, nullptr);
    GfxRebind<GfxIndexBuffer>(s.indices, nullptr);
    s.streamOffset = s.streamStride = 0;
    return r;
}

// Builds the rasteriser setup from the current state for one draw and marks the images the draw
// touches. It then starts a new state in the band renderer, and works out the view-projection and
// up to 8 enabled lights.
void GfxDevice::PrepareRaster()
{
    State& s = *mState;
    GfxImage* target = TargetImage();
    GfxImage* depth = s.depthStencil ? s.depthStencil->Image() : nullptr;
    GfxRasterizer::Setup r{};
    r.target = target->DrawPixels();
    r.targetPitch = target->Pitch() / 4;
    r.targetWidth = target->Width();
    r.targetHeight = target->Height();
    r.targetHasAlpha = target->Format() == GFXFMT_A8R8G8B8;
    if (depth) {
        r.depth = depth->DrawDepth();
        r.depthWidth = depth->Width();
        r.depthHeight = depth->Height();
    }
    // The clip rectangle is the viewport, narrowed by the scissor rectangle when scissoring is on.
    r.clipX0 = int(s.viewport.x);
    r.clipY0 = int(s.viewport.y);
    r.clipX1 = int(s.viewport.x + s.viewport.width);
    r.clipY1 = int(s.viewport.y + s.viewport.height);
    if (s.rs[GFXRS_SCISSORTESTENABLE]) {
        r.clipX0 = std::max(r.clipX0, int(s.scissor.left));
        r.clipY0 = std::max(r.clipY0, int(s.scissor.top));
        r.clipX1 = std::min(r.clipX1, int(s.scissor.right));
        r.clipY1 = std::min(r.clipY1, int(s.scissor.bottom));
    }
    const uint32_t* rs = s.rs;
    r.cullMode = rs[GFXRS_CULLMODE];
    r.zEnable = rs[GFXRS_ZENABLE] != GFXZB_FALSE;
    // Depth writes need the depth test on.
    r.zWrite = rs[GFXRS_ZWRITEENABLE] != 0 && r.zEnable;
    // A depth plane that will be written no longer holds a single value.
    if (depth && r.zWrite)
        depth->ForgetDepth();
    r.zFunc = rs[GFXRS_ZFUNC];
    r.alphaTest = rs[GFXRS_ALPHATESTENABLE] != 0;
    r.alphaFunc = rs[GFXRS_ALPHAFUNC];
    r.alphaRef = rs[GFXRS_ALPHAREF];
    r.blend = rs[GFXRS_ALPHABLENDENABLE] != 0;
    r.srcBlend = rs[GFXRS_SRCBLEND];
    r.destBlend = rs[GFXRS_DESTBLEND];
    r.blendOp = rs[GFXRS_BLENDOP];
    r.separateAlpha = rs[GFXRS_SEPARATEALPHABLENDENABLE] != 0;
    r.srcBlendAlpha = rs[GFXRS_SRCBLENDALPHA];
    r.destBlendAlpha = rs[GFXRS_DESTBLENDALPHA];
    r.blendOpAlpha = rs[GFXRS_BLENDOPALPHA];
    r.blendFactor = rs[GFXRS_BLENDFACTOR];
    // Only the four channel bits are kept.
    r.colorWrite = rs[GFXRS_COLORWRITEENABLE] & 0xF;
    r.textureFactor = rs[GFXRS_TEXTUREFACTOR];
    r.fastPaths = mFastPaths;
    int count = 0;
    // Stages count up to the first disabled colour op, so stage 1 disabled with stage 2 set still
    // gives 1.
    while (count < int(GFX_STAGE_COUNT) && s.tss[count][GFXTSS_COLOROP] != GFXTOP_DISABLE)
        ++count;
    r.stageCount = count;
    s.stageCount = count;
    GfxImage* textures[GFX_STAGE_COUNT] = {};
    for (int i = 0; i < count; ++i) {
        GfxImage* level = s.textures[i] ? s.textures[i]->Level(0) : nullptr;
        // A texture whose top level is the render target is sampled as no texture, so a draw never
        // reads the image it writes.
        textures[i] = level != target ? level : nullptr;
    }
    // Marked before the setup reads texels, so a texture still to be written by recorded draws is
    // drawn first.
    MarkPending(target, depth, textures, count);
    for (int i = 0; i < count; ++i) {
        GfxRasterizer::Stage& st = r.stages[i];
        const uint32_t* t = s.tss[i];
        const uint32_t* sm = s.samp[i];
        st.colorOp = t[GFXTSS_COLOROP];
        st.colorArg1 = t[GFXTSS_COLORARG1];
        st.colorArg2 = t[GFXTSS_COLORARG2];
        st.alphaOp = t[GFXTSS_ALPHAOP];
        st.alphaArg1 = t[GFXTSS_ALPHAARG1];
        st.alphaArg2 = t[GFXTSS_ALPHAARG2];
        st.constant = t[GFXTSS_CONSTANT];
        st.addressU = sm[GFXSAMP_ADDRESSU];
        st.addressV = sm[GFXSAMP_ADDRESSV];
        st.borderColor = sm[GFXSAMP_BORDERCOLOR];
        // Linear filtering follows the magnification filter alone.
        st.linear = sm[GFXSAMP_MAGFILTER] >= GFXTEXF_LINEAR;
        st.texels = nullptr;
        st.uniform = false;
        st.blendCache = nullptr;
        if (GfxImage* level = textures[i]) {
            st.texels = level->DrawArgb();
            st.blendCache = &level->BlendCache();
            st.texWidth = level->Width();
            st.texHeight = level->Height();
            // A small texture of one colour (a white square tinted by the
            // vertex colour, say) draws as that colour: looked at anew each
            // draw, as its texels may have been rewritten.
            constexpr size_t kLookedAt = 1024;
            const size_t texels = size_t(st.texWidth) * st.texHeight;
            // Textures of up to 1024 texels (32x32) are compared with their first texel; larger
            // ones keep uniform false.
            if (texels > 0 && texels <= kLookedAt) {
                st.uniformTexel = st.texels[0];
                st.uniform = std::all_of(st.texels, st.texels + texels,
                    [first = st.texels[0]](uint32_t texel) { return texel == first; });
            }
        }
    }
    // The setup is handed over before this draw's triangles are recorded.
    mBands.Begin(r);

    // Worked out per draw, from the view and projection as they are set now.
    s.viewProjection = Multiply(s.view, s.projection);
    s.activeLights = 0;
    if (rs[GFXRS_LIGHTING]) {
        // Lights are taken in lightEnabled's order; enabled lights past the eighth, and those with
        // no stored light, are skipped.
        for (const auto& [index, enabled] : s.lightEnabled) {
            if (!enabled || s.activeLights >= 8)
                continue;
            auto it = s.lights.find(index);
            if (it != s.lights.end())
                s.lit[s.activeLights++] = it->second;
        }
    }
}

// Draws triangle lists, strips and fans. Vertices are processed at most once per draw through a
// stamped cache, and each triangle is clipped and handed to the band renderer.
GfxResult GfxDevice::Draw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, size_t vertexBytes,
    uint32_t stride, const GfxVertexLayout& layout, const uint8_t* indices, uint32_t indexSize, size_t indexCount,
    int64_t baseVertex)
{
    if (primitiveCount == 0)
        return GFX_OK;
    // The stride must cover the layout, and the layout must have a position.
    if (!TargetImage() || layout.position < 0 || stride < layout.stride || stride == 0)
        return GFXERR_INVALIDCALL;
    // A lost device, or a point or line type, returns success without drawing.
    if (mLost || !TrianglePrimitive(type))
        return GFX_OK; // points and lines are not drawn
    PrepareRaster();
    // Counts the vertices that fit, as the last one needs only layout.stride bytes. For 100 bytes,
    // a stride of 32 and a layout of 24: (100 - 24) / 32 + 1 = 3.
    size_t available = vertexBytes >= layout.stride ? (vertexBytes - layout.stride) / stride + 1 : 0;
    if (mVertexCache.size() < available) {
        mVertexCache.resize(available);
        mVertexStamp.resize(available, 0);
    }
    // A new stamp marks every cached vertex stale without clearing the cache; when the stamp wraps
    // to 0, the stamps are cleared so that no old entry can match.
    if (++mStamp == 0) {
        std::fill(mVertexStamp.begin(), mVertexStamp.end(), 0u);
        mStamp = 1;
    }
    auto fetch = [&](size_t i) -> const Vertex* {
        int64_t index = baseVertex;
        if (indices) {
            // 16-bit indices are read little-endian from two bytes.
            index += indexSize == 4 ? int64_t(ReadU32(indices + i * 4))
                                    : int64_t(uint16_t(indices[i * 2] | (indices[i * 2 + 1] << 8)));
        } else {
            index += int64_t(i);
        }
        if (index < 0 || uint64_t(index) >= available)
            return nullptr; // outside the buffer: the triangle is dropped
        // Each index is processed at most once per draw, however many triangles share it.
        if (mVertexStamp[index] != mStamp) {
            ProcessVertex(vertices + size_t(index) * stride, layout, mVertexCache[index]);
            mVertexStamp[index] = mStamp;
        }
        return &mVertexCache[index];
    };
    mDrawPretransformed = layout.pretransformed;
    auto triangle = [&](size_t i0, size_t i1, size_t i2) {
        const Vertex* a = fetch(i0);
        const Vertex* b = fetch(i1);
        const Vertex* c = fetch(i2);
        if (a && b && c)
            DrawClipped(*a, *b, *c);
    };
    (void)indexCount; // the callers checked the index range
    for (uint32_t p = 0; p < primitiveCount; ++p) {
        if (type == GFXPT_TRIANGLELIST)
            triangle(size_t(p) * 3, size_t(p) * 3 + 1, size_t(p) * 3 + 2);
        else if (type == GFXPT_TRIANGLESTRIP)
            (p & 1) ? triangle(p + 1, p, p + 2) : triangle(p, p + 1, p + 2);
        else
            triangle(0, p + 1, p + 2);
    }
    TargetImage()->MarkChanged();
    return GFX_OK;
}

// Clips a triangle in clip space against seven planes and passes the resulting polygon on;
// pretransformed vertices skip clipping.
void GfxDevice::DrawClipped(const Vertex& a, const Vertex& b, const Vertex& c)
{
    if (mDrawPretransformed) {
        Vertex poly[3] = {a, b, c};
        EmitPolygon(poly, 3);
        return;
    }
    // Near (z >= 0), far (z <= w), w > 0 and a guard band far outside the
    // viewport that keeps screen positions in the rasteriser's range.
    const GfxViewport& vp = mState->viewport;
    // The guard band's half-width: with a 1024-pixel viewport g is 512, so x may reach 512 w on
    // either side.
    const float g = 524288.0f / float(std::max(vp.width, vp.height));
    auto dist = [g](const Vertex& v, int plane) -> float {
        switch (plane) {
        case 0: return v.z;
        case 1: return v.w - v.z;
        // w must stay above a tiny positive value so that 1/w is finite.
        case 2: return v.w - 1.0e-6f;
        case 3: return g * v.w - v.x;
        case 4: return g * v.w + v.x;
        case 5: return g * v.w - v.y;
        default: return g * v.w + v.y;
        }
    };
    constexpr int kPlanes = 7;
    const Vertex* tri[3] = {&a, &b, &c};
    bool allInside = true;
    for (int p = 0; p < kPlanes; ++p) {
        int outside = 0;
        for (const Vertex* v : tri)
            if (!(dist(*v, p) >= 0.0f))
                ++outside;
        // All three vertices outside one plane: the triangle is dropped whole.
        if (outside == 3)
            return;
        if (outside)
            allInside = false;
    }
    // No vertex is outside any plane, so the triangle is emitted without clipping.
    if (allInside) {
        Vertex poly[3] = {a, b, c};
        EmitPolygon(poly, 3);
        return;
    }
    // Each plane adds at most one vertex to a convex polygon, so 3 + 7 = 10 fits in 12.
    Vertex bufA[12], bufB[12];
    Vertex* in = bufA;
    Vertex* out = bufB;
    int n = 3;
    in[0] = a;
    in[1] = b;
    in[2] = c;
    for (int p = 0; p < kPlanes && n > 0; ++p) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vertex& v0 = in[i];
            const Vertex& v1 = in[(i + 1) % n];
            float d0 = dist(v0, p), d1 = dist(v1, p);
            bool in0 = d0 >= 0.0f, in1 = d1 >= 0.0f;
            if (in0)
                out[m++] = v0;
            if (in0 != in1 && m < 12) {
                // t is where the edge crosses the plane: d0 = 3 and d1 = -1 give t = 0.75.
                float t = d0 / (d0 - d1);
                Vertex& r = out[m++];
                r.x = v0.x + (v1.x - v0.x) * t;
                r.y = v0.y + (v1.y - v0.y) * t;
                r.z = v0.z + (v1.z - v0.z) * t;
                r.w = v0.w + (v1.w - v0.w) * t;
                for (int k = 0; k < GfxRasterizer::kMaxAttributes; ++k)
                    r.attr[k] = v0.attr[k] + (v1.attr[k] - v0.attr[k]) * t;
            }
        }
        std::swap(in, out);
        n = m;
    }
    // A polygon with fewer than 3 vertices left has nothing to draw.
    if (n >= 3)
        EmitPolygon(in, n);
}

// Maps clip-space vertices to viewport pixels and fans the polygon into triangles for the band
// renderer.
void GfxDevice::EmitPolygon(const Vertex* poly, int count)
{
    const GfxViewport& vp = mState->viewport;
    GfxRasterizer::Vertex r[12];
    count = std::min(count, 12);
    for (int i = 0; i < count; ++i) {
        const Vertex& v = poly[i];
        GfxRasterizer::Vertex& o = r[i];
        if (mDrawPretransformed) {
            o.x = v.x;
            o.y = v.y;
            o.z = v.z;
            // Pretransformed positions pass as they are; w becomes q only when it is positive and
            // finite, and 1 otherwise.
            o.q = (v.w > 0.0f && std::isfinite(v.w)) ? v.w : 1.0f;
        } else {
            // Perspective divide, then the viewport: x/w from -1 to 1 maps to vp.x .. vp.x +
            // width, and y is flipped so that +1 is the top. With width 640 and vp.x 0, x/w = 0
            // gives 320.
            float q = 1.0f / v.w;
            o.x = float(vp.x) + (v.x * q + 1.0f) * float(vp.width) * 0.5f;
            o.y = float(vp.y) + (1.0f - v.y * q) * float(vp.height) * 0.5f;
            // Depth z/w is mapped into minZ .. maxZ.
            o.z = vp.minZ + v.z * q * (vp.maxZ - vp.minZ);
            o.q = q;
        }
        std::memcpy(o.attr, v.attr, sizeof(o.attr));
    }
    // A polygon of n vertices becomes n - 2 triangles that share its first vertex.
    for (int i = 1; i + 1 < count; ++i)
        mBands.DrawTriangle(r[0], r[i], r[i + 1]);
}

} // namespace plat
