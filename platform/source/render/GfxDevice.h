#pragma once
#include "GfxBandRenderer.h"
#include "GfxImage.h"
#include "GfxRasterizer.h"
#include "GfxTypes.h"
#include "GfxUnknown.h"
#include "GfxVertexLayout.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

class GfxImage;
class GfxIndexBuffer;
class GfxResourceTracker;
class GfxSurface;
class GfxTexture;
class GfxVertexBuffer;
class GfxVertexDeclaration;

// The rendering device: the fixed-function pipeline of the platform's
// device interface, drawn by a software rasteriser. Made by
// GfxFactory::CreateDevice. Every setter has a getter so that tests can
// check state without pixels. Calls are serialised by the device's own
// lock, so loader threads may create resources while the main thread draws.
//
// Draws are recorded and drawn on several cores in row bands (see
// GfxBandRenderer) when Present, a Clear or any access to an image they
// draw into or read from needs them; images carry a mark until then.
class GfxDevice : public GfxUnknown, private GfxPendingWork
{
public:
    GfxDevice(const GfxCaps& caps, uint32_t behaviorFlags, GfxPresentParameters& params, GfxResult& result);

    // Life cycle.
    GfxResult TestCooperativeLevel();
    GfxResult Reset(GfxPresentParameters* params);
    GfxResult BeginScene();
    GfxResult EndScene();
    GfxResult Present(const GfxRect* source, const GfxRect* dest, GfxPresenter* overrideWindow, const void* dirty);
    GfxResult GetDeviceCaps(GfxCaps* caps) const;
    GfxResult GetPresentParameters(GfxPresentParameters* params);
    uint32_t GetBehaviorFlags() const { return mBehaviorFlags; }

    // Targets.
    GfxResult Clear(uint32_t count, const GfxRect* rects, uint32_t flags, GfxColor color, float z, uint32_t stencil);
    GfxResult ColorFill(GfxSurface* surface, const GfxRect* rect, GfxColor color);
    GfxResult GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, GfxSurface** surface);
    GfxResult GetRenderTarget(uint32_t index, GfxSurface** surface);
    GfxResult SetRenderTarget(uint32_t index, GfxSurface* surface);
    GfxResult GetDepthStencilSurface(GfxSurface** surface);
    GfxResult SetDepthStencilSurface(GfxSurface* surface);
    GfxResult SetViewport(const GfxViewport* viewport);
    GfxResult GetViewport(GfxViewport* viewport);
    GfxResult SetScissorRect(const GfxRect* rect);
    GfxResult GetScissorRect(GfxRect* rect);

    // State.
    GfxResult SetRenderState(uint32_t state, uint32_t value);
    GfxResult GetRenderState(uint32_t state, uint32_t* value);
    GfxResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    GfxResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value);
    GfxResult SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
    GfxResult GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value);
    GfxResult SetTransform(uint32_t state, const GfxMatrix* matrix);
    GfxResult GetTransform(uint32_t state, GfxMatrix* matrix);
    GfxResult SetMaterial(const GfxMaterial* material);
    GfxResult GetMaterial(GfxMaterial* material);
    GfxResult SetLight(uint32_t index, const GfxLight* light);
    GfxResult GetLight(uint32_t index, GfxLight* light);
    GfxResult LightEnable(uint32_t index, bool enable);
    GfxResult GetLightEnable(uint32_t index, bool* enable);
    GfxResult SetTexture(uint32_t stage, GfxTexture* texture);
    GfxResult GetTexture(uint32_t stage, GfxTexture** texture); // adds a reference

    // Resources.
    GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
        uint32_t pool, GfxTexture** texture, void* sharedHandle = nullptr);
    GfxResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
        GfxVertexBuffer** buffer, void* sharedHandle = nullptr);
    GfxResult CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
        GfxIndexBuffer** buffer, void* sharedHandle = nullptr);
    GfxResult CreateVertexDeclaration(const GfxVertexElement* elements, GfxVertexDeclaration** declaration);

    // Input.
    GfxResult SetVertexDeclaration(GfxVertexDeclaration* declaration);
    GfxResult GetVertexDeclaration(GfxVertexDeclaration** declaration);
    GfxResult SetFVF(uint32_t fvf);
    GfxResult GetFVF(uint32_t* fvf);
    GfxResult SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride);
    GfxResult GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* offset, uint32_t* stride);
    GfxResult SetIndices(GfxIndexBuffer* buffer);
    GfxResult GetIndices(GfxIndexBuffer** buffer);

    // Drawing.
    GfxResult DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
    GfxResult DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
        uint32_t startIndex, uint32_t primitiveCount);
    GfxResult DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride);
    GfxResult DrawIndexedPrimitiveUP(uint32_t type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
        const void* indices, uint32_t indexFormat, const void* vertices, uint32_t stride);

    // Test and diagnosis hooks.
    // The device becomes lost: TestCooperativeLevel answers DEVICELOST, or
    // DEVICENOTRESET once the loss can be repaired by Reset.
    void InjectDeviceLoss(bool resettable);
    void SetLossResettable(bool resettable);
    // Off: every pixel goes through the generic per-pixel path (the reference
    // the specialised span routines are compared against).
    void SetFastPaths(bool enabled);
    uint64_t PresentCount() const { return mPresentCount; }
    // Pixels drawn so far by the specialised span routines and by the generic
    // path (every pixel while the fast paths are off).
    uint64_t FastPixels();
    uint64_t GenericPixels();
    // Of the first, pixels taken texel for texel from a row of the texture (1:1).
    uint64_t TexelRowPixels();
    // Row bands drawn in parallel (1 .. 8; by default the machine's cores,
    // with no more workers woken than the work is worth: byWork).
    // nanosPerCost: see GfxBandRenderer::SetNanosPerCost.
    void SetBandCount(int bands, bool byWork = false, uint64_t nanosPerCost = 0);
    int BandCount();
    // Workers woken so far to draw bands.
    uint64_t WorkersWoken();
    bool InScene() const { return mInScene; }

protected:
    ~GfxDevice() override;

private:
    struct State;
    struct Vertex;
    void ResetStates();
    void ReleaseBindings();
    GfxResult CreateSwapChain(GfxPresentParameters& params);
    GfxImage* TargetImage();
    GfxResult Draw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, size_t vertexBytes,
        uint32_t stride, const GfxVertexLayout& layout, const uint8_t* indices, uint32_t indexSize,
        size_t indexCount, int64_t baseVertex);
    // The vertex pipeline (GfxDeviceVertex.cpp).
    bool ProcessVertex(const uint8_t* data, const GfxVertexLayout& layout, Vertex& out);
    void BlendToWorld(const uint8_t* data, const GfxVertexLayout& layout, const float pos[4], const float normal[3],
        float worldPos[3], float worldNormal[3]) const;
    void LightVertex(const uint8_t* data, const GfxVertexLayout& layout, uint32_t diffuse, const float worldPos[3],
        const float worldNormal[3], float* attr) const;
    void TextureCoordinates(const uint8_t* data, const GfxVertexLayout& layout, float* attr) const;
    // The get/set pairs of plain state (GfxDeviceState.cpp).
    template <class T, class Find>
    GfxResult SetSlot(Find find, const T* value);
    template <class T, class Find>
    GfxResult GetSlot(Find find, T* value);
    void PrepareRaster();
    void DrawClipped(const Vertex& a, const Vertex& b, const Vertex& c);
    void EmitPolygon(const Vertex* poly, int count);
    void FinishPending() override;
    // The presenter lent the last frame gives it back before the back
    // buffer changes: its storage traded for the presenter's own when all
    // of it is about to be overwritten, else copied.
    void ReclaimShownFrame(bool overwritten);
    void MarkPending(GfxImage* target, GfxImage* depth, GfxImage* const* textures, int textureCount);

    mutable std::recursive_mutex mLock;
    std::shared_ptr<GfxResourceTracker> mTracker;
    GfxCaps mCaps;
    uint32_t mBehaviorFlags;
    GfxPresentParameters mParams{};
    bool mLost = false;
    bool mLossResettable = true;
    bool mInScene = false;
    bool mFastPaths = true;
    uint64_t mPresentCount = 0;
    bool mDrawPretransformed = false;

    GfxSurface* mBackBuffer = nullptr; // implicit surfaces: bound by the device
    GfxSurface* mAutoDepth = nullptr;
    std::unique_ptr<State> mState;

    // Any access to a lent back buffer from outside ends the loan first.
    struct ShownFrame final : GfxPendingWork {
        GfxDevice* device;
        explicit ShownFrame(GfxDevice* d) : device(d) {}
        void FinishPending() override { device->ReclaimShownFrame(false); }
    };
    ShownFrame mShownFrame{this};
    GfxPresenter* mLentTo = nullptr;
    GfxImage* mLentImage = nullptr;
    // The colour every pixel of the storage last handed to the presenter holds, if one.
    bool mHandedHeld = false;
    uint32_t mHandedColour = 0;
    const uint32_t* mHandedPixels = nullptr; // which storage that was
    std::vector<uint32_t> mSpareFrame; // storage for the frame after the first loan

    GfxBandRenderer mBands;
    std::vector<GfxImage*> mPendingWrites, mPendingReads; // images marked by recorded draws
    // Per-draw scratch, kept between draws so that drawing allocates nothing.
    std::vector<Vertex> mVertexCache;
    std::vector<uint32_t> mVertexStamp;
    uint32_t mStamp = 0;
};

} // namespace plat
