#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GfxTypes.h"
#include "cBox.h"
#include "cCallback.h"
#include "cColor.h"
#include "cDisplayMode.h"
#include "cMatrix4.h"
#include "cSettings.h"
#include "cSingleton.h"

namespace plat {
class GfxDevice;
class GfxFactory;
class GfxPresenter;
class GfxSurface;
}
class cDirectGraphicsTexture;
class cGCamera;
class cScreenQuad;

// The one rendering device of the program: made from a wanted display mode,
// switched between window and full screen (and widescreen, pillar-boxed),
// repaired after device loss on reactivation. It caches a few states, owns
// the render-target stack and the screen quad, and offers the draw and
// state calls every other graphics class renders through.
class cDirectGraphics : public tSingleton<cDirectGraphics>
{
public:
    // Seams: what the device is made from and what it tells the desktop.
    using FactorySource = std::function<plat::GfxFactory*(uint32_t sdkVersion)>;
    using MonitorCounter = std::function<int()>;
    using ErrorBox = std::function<void(const char* text, const char* caption)>;

    cDirectGraphics();
    ~cDirectGraphics() override;
    const char* GetClassName() const override { return "cDirectGraphics"; }

    // Packs four 0..1 floats to A8R8G8B8; each channel is clamped first.
    static uint32_t PackColor(const cColor& color);

    bool Init(const cDisplayMode& wanted, int32_t left, int32_t top, int32_t right, int32_t bottom,
              int32_t pixelShaderVersion, int32_t vertexShaderVersion);
    // Switches to the mode and resets the device; true when the reset worked.
    bool ApplyMode(const cDisplayMode& mode);

    void Clear(uint32_t color, bool depthOnly);
    void BeginFrame();
    plat::GfxResult Present();

    // Indexed triangle lists from index 0. Draws of more than 65536 vertices
    // (the reach of 16-bit indices) are split into runs of 16384 quads, each
    // with its own base vertex, for the repeating quad index list.
    void DrawIndexedColored(uint32_t vertexCount, uint32_t triangleCount);
    void DrawIndexedTinted(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount, const cColor& color);

    void SetWorldMatrix(const cMatrix4& world);
    void SetBoneMatrix(uint32_t index, const cMatrix4& matrix);
    void SetVertexBlend(bool on);
    void SetLighting(bool on);
    void SetDepthTest(bool on);
    void SetAlphaBlend(bool on);
    void SetSeparateAlphaBlend(bool on, uint32_t blendOp);
    void SetAdditiveBlend(bool on);
    // 1 point, 2 linear, 3 anisotropic; no device call when it is in force.
    void SetTextureFilter(int32_t filter);
    void SetScissor(bool enable, const cBox& box);

    // Draws into the next texture of the stack (made at the current target's
    // size on first use), filled with the colour unless it is 0.
    void PushRenderTarget(uint32_t color);
    // Leaves the current render target and returns it (null when none).
    cDirectGraphicsTexture* PopRenderTarget();
    void SetRenderTarget(cDirectGraphicsTexture* texture);

    // Activation listener of the application window: repairs a lost device.
    void OnActivate(bool active);
    // Display-change listener of the application window: the monitors
    // changed under it, and the mode in force is applied anew as a switch
    // applies it (the base mode, full screen or not), so that full screen
    // takes the modes of the monitor the window is on now and a window fits
    // its work area.
    void OnDisplayChange();

    // State.
    const cDisplayMode& GetCurrentMode() const { return mCurrentMode; }
    const cDisplayMode& GetBaseMode() const { return mBaseMode; }
    bool GetDepthTest() const { return mDepthTest; }
    bool GetDepthWrite() const { return mDepthWrite; }
    bool GetLighting() const { return mLighting; }
    bool GetScissor() const { return mScissor; }
    int32_t GetTextureFilter() const { return mCurrentFilter; }
    int32_t GetWantedTextureFilter() const { return mWantedFilter; }
    void SetWantedTextureFilter(int32_t filter) { mWantedFilter = filter; }
    // From now on every mode applied chooses the wanted filter by its back
    // buffer: point when it has the screen rectangle's size (unscaled, the
    // picture sampled pixel for pixel), linear otherwise; the mode in force
    // chooses at once. So a window looks the same whichever mode the game
    // started in.
    void SetPointFilterWhenUnscaled();
    float GetDesktopAspect() const { return mDesktopAspect; }
    const plat::GfxViewport& GetViewport() const { return mViewport; }
    cDirectGraphicsTexture* GetRenderTarget() const { return mRenderTarget; }
    int32_t GetRenderTargetIndex() const { return mStackIndex; }
    size_t GetRenderTargetStackSize() const { return mStack.size(); }
    const plat::GfxPresentParameters& GetPresentParameters() const { return mPresent; }
    cScreenQuad* GetScreenQuad() const { return mScreenQuad.get(); }
    cGCamera* GetCamera() const { return mCamera; }
    void SetCamera(cGCamera* camera) { mCamera = camera; }
    plat::GfxFactory* GetFactory() const { return mFactory; }
    plat::GfxPresenter* GetPresenter() const { return mPresenter.get(); }
    static plat::GfxDevice* GetDevice();

    // The settings read "video.width", "video.height" and "video.bpp" from
    // the base mode and "video.window" and "video.widescreen" from the mode
    // in force, so a full-screen mode the device picked is never saved as
    // the wanted size. Reading creates the singleton object (not the device);
    // after it is destroyed the modes it had last are read.
    static void BindSettings(cSettings& settings);
    static cSettings::VideoMode GetSettingsBaseMode();
    static cSettings::VideoMode GetSettingsCurrentMode();
    // The settings' request as the mode Init takes.
    static cDisplayMode ModeFromSettings(const cSettings::VideoMode& mode);

    // Seams, set before Init. The factory source defaults to the platform
    // factory; the monitor counter to the desktop's monitors (one when
    // headless); the error box to a message box over the application window
    // on a desktop, else a log line; the presenter to one made for the
    // application window.
    void SetFactorySource(FactorySource source) { mFactorySource = std::move(source); }
    void SetMonitorCounter(MonitorCounter counter) { mMonitorCounter = std::move(counter); }
    void SetErrorBox(ErrorBox box) { mErrorBox = std::move(box); }
    void SetPresenter(std::unique_ptr<plat::GfxPresenter> presenter);
    void SetDesktopAspect(float aspect) { mDesktopAspect = aspect; }

private:
    // The wanted mode with what the adapter cannot take corrected: bits 16,
    // 24 or 32, sizes from 1 up to the largest mode the adapter lists.
    cDisplayMode CheckedMode(const cDisplayMode& wanted);
    // The mode ApplyMode takes for that one: full screen, the adapter's mode
    // chosen for it (widened to the desktop's shape when asked).
    cDisplayMode ModeTaken(const cDisplayMode& mode) const;
    // Undoes a device creation whose set-up failed.
    void DropDevice();
    void FillPresentParameters(const cDisplayMode& mode);
    // One line in the log: the mode in force and the back buffer's size.
    void LogMode(float baseAspect) const;
    void EnsurePresenter();
    plat::GfxResult CreateDevice();
    void UpdateDesktopComposition(bool fullScreen);
    int CountMonitors() const;
    void ReleaseBackBuffer();
    void FetchBackBuffer();
    void DestroyRenderTargets();
    void SetStage0Filter(int32_t filter);
    // The wanted filter for the back buffer in force, when the game asked
    // for point filtering of unscaled screens.
    void ChooseWantedFilter();
    void SetBackBufferTarget();
    cDirectGraphicsTexture* CreateRenderTarget();
    void DrawIndexed(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount);

    plat::GfxFactory* mFactory = nullptr;
    plat::GfxSurface* mBackBuffer = nullptr;
    plat::GfxPresentParameters mPresent{};
    std::unique_ptr<cScreenQuad> mScreenQuad;
    cGCamera* mCamera = nullptr;
    bool mDepthTest = true;
    bool mDepthWrite = false;
    bool mLighting = false;
    bool mScissor = false;
    int32_t mWantedFilter = plat::GFXTEXF_LINEAR;
    int32_t mCurrentFilter = plat::GFXTEXF_POINT;
    bool mPointWhenUnscaled = false;
    cDisplayMode mCurrentMode{1024, 768, 32, false, false};
    cDisplayMode mBaseMode{1024, 768, 32, false, false};
    cDirectGraphicsTexture* mRenderTarget = nullptr;
    std::vector<cDirectGraphicsTexture*> mStack;
    int32_t mStackIndex = -1;
    float mDesktopAspect = 0.0f;
    plat::GfxViewport mViewport{};

    FactorySource mFactorySource;
    MonitorCounter mMonitorCounter;
    ErrorBox mErrorBox;
    std::unique_ptr<plat::GfxPresenter> mPresenter;
    cSharedPtr<cCallback<void(bool)>> mActivationListener;
    cSharedPtr<cCallback<void()>> mDisplayChangeListener;
};
