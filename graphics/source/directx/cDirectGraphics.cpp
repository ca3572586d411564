/*
 * Owns the graphics device. Init checks a display mode, creates the device through a factory
 * (hardware vertex processing first, then software, then both again with a 16-bit depth buffer)
 * and applies the mode. ApplyMode resets the device while the device-resource registry releases
 * and remakes its objects under the registry lock. The device lives in the shared GraphicsState,
 * which every setter reads; the back buffer, a stack of render-target textures and the stage-0
 * filter are cached here and rebuilt after each reset. Window activation and display changes apply
 * a mode again, and the last modes are kept for the settings after destruction.
 */
#include "cDirectGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DisplayModes.h"
#include "ErrorReport.h"
#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxWindowPresenter.h"
#include "GfxSurface.h"
#include "GraphicsReportSites.h"
#include "PlatMessageBox.h"
#include "GraphicsState.h"
#include "cDeviceResourceRegistry.h"
#include "cDirectGraphicsTexture.h"
#include "cScreenQuad.h"
#include "cShaderStubResource.h"
#include "cEffectResource.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cParticlesResource.h"
#include "cShaderResource.h"
#include "cTextureResource.h"
#include "cWin32Data.h"

namespace {

// Both flag sets ask for a multithreaded device; CreateDevice tries them in this order.
constexpr uint32_t kHardwareFlags = plat::GFXCREATE_HARDWARE_VERTEXPROCESSING | plat::GFXCREATE_MULTITHREADED;
constexpr uint32_t kSoftwareFlags = plat::GFXCREATE_SOFTWARE_VERTEXPROCESSING | plat::GFXCREATE_MULTITHREADED;

// 16-bit indices reach 65536 vertices: 16384 quads, 32768 triangles.
constexpr uint32_t kIndexRange = 65536;
// 65536 / 2 = 32768 triangles per run, as each quad of 4 vertices makes 2 triangles.
constexpr uint32_t kTrianglesPerRange = kIndexRange / 2;

// Maps a 0..1 channel to 0..255 by truncation: 0.5 gives 127, negatives and NaN give 0, and 1 or
// more gives 255.
uint32_t PackChannel(float v)
{
    if (!(v > 0.0f)) // NaN too
        return 0;
    if (v >= 1.0f)
        return 255;
    return uint32_t(v * 255.0f);
}

// The full-screen width that gives `height` the desktop's aspect, kept
// within the sizes a mode can have.
int32_t WidenedWidth(int32_t height, float aspect)
{
    // Computed in double so a large height times the aspect cannot overflow; e.g. height 768 at
    // aspect 16/9 gives 1365.33, truncated to 1365, and NaN or anything under 1 gives 1.
    double w = double(height) * double(aspect);
    if (!(w >= 1.0))
        return 1;
    return w >= double(cSettings::kMaxSide) ? cSettings::kMaxSide : int32_t(w);
}

// Copies element by element in the same row and column order, so the matrix is not transposed.
plat::GfxMatrix ToDevice(const cMatrix4& m)
{
    plat::GfxMatrix d;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            d.m[r][c] = m.m[r][c];
    return d;
}

// Desktop composition is switched through a system library this platform
// does not have; the lookup finds nothing and the switch is skipped.
void* FindSystemLibrary(const char* name)
{
    (void)name;
    return nullptr;
}

} // namespace

namespace {

// What the settings read once the singleton object is gone (the settings
// may be saved after the singletons are destroyed).
struct cLastModes
{
    // Set by the destructor of the singleton; until then the settings read the live object.
    bool destroyed = false;
    cDisplayMode base{1024, 768, 32, false, false};
    cDisplayMode current{1024, 768, 32, false, false};
};

cLastModes& LastModes()
{
    // Allocated and never freed, so it outlives the other statics at exit.
    static cLastModes* modes = new cLastModes;
    return *modes;
}

cSettings::VideoMode ToSettings(const cDisplayMode& m)
{
    cSettings::VideoMode v;
    v.width = m.width;
    v.height = m.height;
    v.bpp = m.bits;
    v.fullscreen = m.fullScreen;
    v.widescreen = m.wide;
    return v;
}

} // namespace

cDirectGraphics::cDirectGraphics() : mScreenQuad(std::make_unique<cScreenQuad>(this))
{
    cWin32Data* window = cWin32Data::Instance();
    int32_t w = window->GetScreenWidth();
    int32_t h = window->GetScreenHeight();
    // The aspect stays 0 when the screen size is unknown, and then no mode is widened.
    mDesktopAspect = (w > 0 && h > 0) ? float(w) / float(h) : 0.0f;
    // Scenes and particles join here as their classes are added.
    cShaderStubResource::Register();
    // Resource types are registered before any device exists; the real shader type is registered
    // only in Init, once shaders are found.
    RegisterTextureResourceTypes();
    RegisterFontResourceType();
    RegisterEffectResourceTypes();
    RegisterGSceneResourceType();
    RegisterParticlesResourceType();
    // Both listeners are removed in the destructor if the window object still exists then.
    mActivationListener = MakeCallback(this, &cDirectGraphics::OnActivate);
    window->AddActivationListener(mActivationListener);
    mDisplayChangeListener = MakeCallback(this, &cDirectGraphics::OnDisplayChange);
    window->AddDisplayChangeListener(mDisplayChangeListener);
}

cDirectGraphics::~cDirectGraphics()
{
    // Only the registered singleton saves its modes, so destroying any other object leaves the
    // saved modes as they are.
    if (Existing() == this) {
        LastModes().destroyed = true;
        LastModes().base = mBaseMode;
        LastModes().current = mCurrentMode;
    }
    if (cWin32Data* window = cWin32Data::Existing()) {
        window->RemoveActivationListener(mActivationListener);
        window->RemoveDisplayChangeListener(mDisplayChangeListener);
    }
    // Render targets and the back buffer are released before the device itself.
    DestroyRenderTargets();
    ReleaseBackBuffer();
    cGraphicsState& state = GraphicsState();
    state.boundVertexBuffer = nullptr;
    // exchange clears the shared pointer before Release, so the shared state never holds a
    // released device.
    if (plat::GfxDevice* device = state.device.exchange(nullptr))
        device->Release();
    if (mFactory) {
        mFactory->Release();
        mFactory = nullptr;
    }
    mScreenQuad.reset();
    mPresenter.reset();
}

uint32_t cDirectGraphics::PackColor(const cColor& color)
{
    // ARGB in 32 bits, alpha in the top byte; e.g. r 1, g 0.5, b 0, a 1 gives 0xFFFF7F00.
    return (PackChannel(color.a) << 24) | (PackChannel(color.r) << 16) | (PackChannel(color.g) << 8) |
           PackChannel(color.b);
}

plat::GfxDevice* cDirectGraphics::GetDevice()
{
    return GetGraphicsDevice();
}

cSettings::VideoMode cDirectGraphics::GetSettingsBaseMode()
{
    // The live object first, then the modes saved when it was destroyed, and only when neither
    // applies the object from Instance().
    if (cDirectGraphics* g = Existing())
        return ToSettings(g->GetBaseMode());
    if (LastModes().destroyed)
        return ToSettings(LastModes().base);
    return ToSettings(Instance()->GetBaseMode());
}

cSettings::VideoMode cDirectGraphics::GetSettingsCurrentMode()
{
    // Same three-way choice as GetSettingsBaseMode, for the current mode.
    if (cDirectGraphics* g = Existing())
        return ToSettings(g->GetCurrentMode());
    if (LastModes().destroyed)
        return ToSettings(LastModes().current);
    return ToSettings(Instance()->GetCurrentMode());
}

void cDirectGraphics::BindSettings(cSettings& settings)
{
    // The settings read modes through these static functions, which also answer after the object
    // is gone.
    settings.HookVideoModes(&cDirectGraphics::GetSettingsBaseMode, &cDirectGraphics::GetSettingsCurrentMode);
}

cDisplayMode cDirectGraphics::ModeFromSettings(const cSettings::VideoMode& mode)
{
    return cDisplayMode{mode.width, mode.height, mode.bpp, mode.fullscreen, mode.widescreen};
}

void cDirectGraphics::SetPresenter(std::unique_ptr<plat::GfxPresenter> presenter)
{
    // A presenter is taken only before a device exists; a later one is dropped with the argument.
    if (!GetGraphicsDevice())
        mPresenter = std::move(presenter);
}

void cDirectGraphics::EnsurePresenter()
{
    // The window presenter is made on first need, unless SetPresenter gave one.
    if (mPresenter)
        return;
    mPresenter = plat::CreateWindowPresenter(cWin32Data::Instance()->GetWindow());
}

void cDirectGraphics::FillPresentParameters(const cDisplayMode& mode)
{
    EnsurePresenter();
    // The parameters are rebuilt from nothing on every call, so the D16 and X8R8G8B8 fallbacks of
    // a failed first attempt in Init do not carry into later resets.
    mPresent = plat::GfxPresentParameters{};
    // Negative sizes become 0.
    mPresent.backBufferWidth = uint32_t(std::max(mode.width, 0));
    mPresent.backBufferHeight = uint32_t(std::max(mode.height, 0));
    // The window of this platform is never a child: it presents itself.
    mPresent.deviceWindow = mPresenter.get();
    mPresent.enableAutoDepthStencil = true;
    mPresent.autoDepthStencilFormat = plat::GFXFMT_D24S8;
    mPresent.multiSampleType = 0;
    mPresent.swapEffect = plat::GFXSWAPEFFECT_FLIP;
    mPresent.presentationInterval = plat::GFXPRESENT_INTERVAL_IMMEDIATE;
    // Full screen picks the back-buffer format from the bit depth, and an unlisted depth gives
    // UNKNOWN; a window always leaves the format UNKNOWN.
    if (mode.fullScreen) {
        switch (mode.bits) {
        case 16: mPresent.backBufferFormat = plat::GFXFMT_R5G6B5; break;
        case 24: mPresent.backBufferFormat = plat::GFXFMT_R8G8B8; break;
        case 32: mPresent.backBufferFormat = plat::GFXFMT_A8R8G8B8; break;
        default: mPresent.backBufferFormat = plat::GFXFMT_UNKNOWN; break;
        }
        mPresent.windowed = false;
    } else {
        mPresent.backBufferFormat = plat::GFXFMT_UNKNOWN;
        mPresent.windowed = true;
    }
    // The window is placed at (0, 0) and sized to the mode on every fill, so Init and every
    // ApplyMode resize it.
    cWin32Data::Instance()->SetMode(0, 0, mode.width, mode.height, mode.fullScreen);
}

plat::GfxResult cDirectGraphics::CreateDevice()
{
    // last starts as an error, so the function can return OK only with a device in hand.
    plat::GfxResult last = plat::GFXERR_INVALIDCALL;
    for (uint32_t flags : {kHardwareFlags, kSoftwareFlags}) {
        // Each attempt gets a fresh copy of the parameters, which the factory receives by pointer;
        // only the copy of the attempt that succeeds is kept.
        plat::GfxPresentParameters params = mPresent;
        plat::GfxDevice* device = nullptr;
        last = mFactory->CreateDevice(0, plat::GFXDEVTYPE_HAL, mPresenter.get(), flags, &params, &device);
        if (last == plat::GFX_OK && device) {
            mPresent = params;
            GraphicsState().device = device;
            return plat::GFX_OK;
        }
    }
    // A factory that reports OK without giving a device still fails, as INVALIDCALL.
    return last == plat::GFX_OK ? plat::GFXERR_INVALIDCALL : last;
}

cDisplayMode cDirectGraphics::CheckedMode(const cDisplayMode& wanted)
{
    const cDisplayMode defaults{1024, 768, 32, false, false};
    cDisplayMode mode = wanted;
    // Only 16, 24 and 32 bits are kept; any other depth becomes 32.
    if (mode.bits != 16 && mode.bits != 24 && mode.bits != 32)
        mode.bits = defaults.bits;
    // The largest size among the adapter's modes bounds a window too; an
    // adapter that lists none leaves the settings' bound.
    int32_t maxWidth = cSettings::kMaxSide, maxHeight = cSettings::kMaxSide;
    std::vector<plat::GfxDisplayMode> modes;
    // Modes of all five formats are gathered into one list.
    for (uint32_t format : {plat::GFXFMT_X1R5G5B5, plat::GFXFMT_R5G6B5, plat::GFXFMT_R8G8B8, plat::GFXFMT_X8R8G8B8,
                            plat::GFXFMT_A8R8G8B8})
        EnumerateModes(mFactory, format, modes);
    if (!modes.empty()) {
        // With modes listed, the bound is the largest width and the largest height found, each
        // capped at kMaxSide and at least 1; they are taken separately, so they may come from
        // different modes.
        maxWidth = maxHeight = 1;
        for (const plat::GfxDisplayMode& m : modes) {
            maxWidth = std::max<int32_t>(maxWidth, int32_t(std::min<uint32_t>(m.width, cSettings::kMaxSide)));
            maxHeight = std::max<int32_t>(maxHeight, int32_t(std::min<uint32_t>(m.height, cSettings::kMaxSide)));
        }
    }
    // A non-positive width or height resets both to 1024 x 768, which are then clamped like any
    // other size.
    if (mode.width <= 0 || mode.height <= 0) {
        mode.width = defaults.width;
        mode.height = defaults.height;
    }
    // Only width, height and bits ever change here; the full-screen and wide flags pass through.
    mode.width = std::min(mode.width, maxWidth);
    mode.height = std::min(mode.height, maxHeight);
    return mode;
}

cDisplayMode cDirectGraphics::ModeTaken(const cDisplayMode& mode) const
{
    // Windowed modes are used as given.
    if (!mode.fullScreen)
        return mode;
    // The base aspect is 0 for a zero height.
    const float baseAspect = mBaseMode.height != 0 ? float(mBaseMode.width) / float(mBaseMode.height) : 0.0f;
    cDisplayMode taken = mode;
    // Only a wide mode on a desktop wider than the base picture is widened; e.g. base 1024 x 768
    // (1.333) on a 16:9 desktop makes height 768 ask for width 1365, and the adapter mode is
    // chosen for the desktop's aspect. Any other full-screen mode is chosen with aspect 0.
    if (mode.wide && mDesktopAspect - baseAspect > 0.0001f) {
        taken.width = WidenedWidth(taken.height, mDesktopAspect);
        return chooseDisplayMode(mFactory, taken, mDesktopAspect);
    }
    return chooseDisplayMode(mFactory, taken, 0.0f);
}

void cDirectGraphics::DropDevice()
{
    // Undoes what Init set up: render targets, back buffer, the bound vertex buffer and the shader
    // flag, then the device.
    DestroyRenderTargets();
    ReleaseBackBuffer();
    cGraphicsState& state = GraphicsState();
    state.boundVertexBuffer = nullptr;
    state.shadersEnabled = false;
    if (plat::GfxDevice* device = state.device.exchange(nullptr))
        device->Release();
}

bool cDirectGraphics::Init(const cDisplayMode& requested, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           int32_t pixelShaderVersion, int32_t vertexShaderVersion)
{
    // An existing device makes any further Init fail.
    if (GetGraphicsDevice())
        return false; // one device per run

    // The factory is made once; mFactorySource, when set, is used in place of the platform's
    // factory.
    if (!mFactory)
        mFactory = mFactorySource ? mFactorySource(plat::GFX_SDK_VERSION) : plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
    if (!mFactory) {
        // Even without a factory, the requested mode is recorded as the base mode.
        mBaseMode = requested;
        ENGINE_REPORT(REPORT_FATAL, kSiteNoDirect3D, "Direct3D creation failed\n");
        return false;
    }
    const cDisplayMode wanted = CheckedMode(requested);
    // The base mode is the checked mode, not the request.
    mBaseMode = wanted;
    // Only size and depth differences can arise from CheckedMode, so only those are reported.
    if (wanted.width != requested.width || wanted.height != requested.height || wanted.bits != requested.bits) {
        // The mode named is the one taken: full screen, the adapter's mode
        // chosen for the corrected one (768 x 1024 on a portrait screen).
        const cDisplayMode taken = ModeTaken(wanted);
        ENGINE_REPORT(REPORT_LOCATED, kSiteDisplayModeCorrected,
                      "Display mode %i x %i x %i cannot be used; %i x %i x %i instead\n", int(requested.width),
                      int(requested.height), int(requested.bits), int(taken.width), int(taken.height),
                      int(taken.bits));
    }

    // For full screen the first device is made with the adapter's chosen mode; a wide mode is
    // first widened to the desktop's shape when that shape is known.
    if (wanted.fullScreen) {
        if (wanted.wide) {
            mCurrentMode = wanted;
            if (mDesktopAspect > 0.0f)
                mCurrentMode.width = WidenedWidth(wanted.height, mDesktopAspect);
            mCurrentMode = chooseDisplayMode(mFactory, mCurrentMode, 0.0f);
        } else {
            mCurrentMode = chooseDisplayMode(mFactory, wanted, 0.0f);
        }
    }

    // First attempt: both vertex-processing kinds with the parameters just filled.
    FillPresentParameters(mCurrentMode);
    plat::GfxResult failure = CreateDevice();
    if (failure != plat::GFX_OK) {
        ENGINE_REPORT(REPORT_ERROR, kSiteDeviceTried,
            "Tried create device: ( %i, %i, %x )\n", int(mPresent.backBufferWidth),
                    int(mPresent.backBufferHeight), mPresent.backBufferFormat);
        Win32Error(uint32_t(failure), "Unable create 3d device", kSiteDeviceFailed);
        // Second attempt after the first fails: a 16-bit depth buffer and, where the format was
        // A8R8G8B8, X8R8G8B8 instead.
        mPresent.autoDepthStencilFormat = plat::GFXFMT_D16;
        if (mPresent.backBufferFormat == plat::GFXFMT_A8R8G8B8)
            mPresent.backBufferFormat = plat::GFXFMT_X8R8G8B8;
        failure = CreateDevice();
        if (failure != plat::GFX_OK) {
            ENGINE_REPORT(REPORT_ERROR, kSiteDeviceTriedD16,
                "Tried D3DFMT_D16 create device: ( %i, %i, %x )\n", int(mPresent.backBufferWidth),
                        int(mPresent.backBufferHeight), mPresent.backBufferFormat);
            Win32Error(uint32_t(failure), "Unable create 3d device", kSiteDeviceFailedD16);
            // The message goes to mErrorBox when set, else to a system box, and is logged only
            // when that box cannot be shown.
            if (mErrorBox) {
                mErrorBox("Unable to create D3D Device. Now exiting...", "Error");
            } else if (!plat::ShowErrorBox(cWin32Data::Instance()->GetWindow(), "Error",
                                           "Unable to create D3D Device. Now exiting...")) {
                ENGINE_REPORT(REPORT_PLAIN, kSiteDeviceExiting, "Error: Unable to create D3D Device. Now exiting...\n");
            }
            ENGINE_REPORT(REPORT_ERROR, kSiteNoSuitableDevice, "Hasn't suitable D3D Device. Unable to continue...");
            return false;
        }
    }

    // The back buffer is held from here on; ApplyMode releases and fetches it around each reset.
    FetchBackBuffer();
    mScreenQuad->Setup(cScreenQuad::Rect{left, top, right, bottom}, 0.0f, 0.0f);

    // Desktop composition is switched only for full screen with more than one monitor.
    if (wanted.fullScreen && CountMonitors() > 1)
        UpdateDesktopComposition(true);

    if (pixelShaderVersion != 0 || vertexShaderVersion != 0) {
        plat::GfxCaps caps{};
        mFactory->GetDeviceCaps(0, plat::GFXDEVTYPE_HAL, &caps);
        // Only the low 16 bits of each version are compared; e.g. a supported 0x0300 passes a
        // wanted 0x0200.
        uint32_t ps = caps.pixelShaderVersion & 0xFFFF;
        uint32_t vs = caps.vertexShaderVersion & 0xFFFF;
        uint32_t wantPs = uint32_t(pixelShaderVersion) & 0xFFFF;
        uint32_t wantVs = uint32_t(vertexShaderVersion) & 0xFFFF;
        // Shaders are enabled only when both supported versions reach the request and at least one
        // is nonzero; a wanted 0 for one kind always passes for that kind.
        if (ps >= wantPs && vs >= wantVs && (ps != 0 || vs != 0)) {
            // The shader resource type replaces the "hlsl" stub when shaders exist.
            GraphicsState().shadersEnabled = true;
            RegisterShaderResourceType(); // real "hlsl" resources replace the placeholders
        } else {
            ENGINE_REPORT(REPORT_LOCATED, kSiteNoShaders,
                "Could not enable shaders. Requested PS: %x, VS: %x. Supported PS: %x, VS; %x\n", wantPs,
                        wantVs, ps, vs);
        }
    }

    // The mode is applied through a reset right after creation; a failed reset drops the device
    // again and Init fails.
    if (!ApplyMode(wanted)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteNoDeviceForMode, "The new device does not take the mode %i x %i; no device\n", int(mCurrentMode.width),
                    int(mCurrentMode.height));
        DropDevice();
        return false;
    }
    return true;
}

int cDirectGraphics::CountMonitors() const
{
    // mMonitorCounter, when set, answers in place of the platform's count.
    if (mMonitorCounter)
        return mMonitorCounter();
    cWin32Data* window = cWin32Data::Existing();
    return plat::CountMonitors(window ? window->GetWindow() : nullptr);
}

void cDirectGraphics::UpdateDesktopComposition(bool fullScreen)
{
    // A single monitor returns before any library lookup.
    if (CountMonitors() <= 1)
        return;
    void* library = FindSystemLibrary("dwmapi.dll");
    if (!library)
        return; // no desktop window manager: nothing to switch
    (void)fullScreen;
}

void cDirectGraphics::ReleaseBackBuffer()
{
    if (mBackBuffer) {
        mBackBuffer->Release();
        mBackBuffer = nullptr;
    }
}

void cDirectGraphics::FetchBackBuffer()
{
    // The held reference is released before a new one is fetched, so at most one back-buffer
    // reference is held.
    ReleaseBackBuffer();
    if (plat::GfxDevice* device = GetGraphicsDevice())
        device->GetRenderTarget(0, &mBackBuffer);
}

// Deletes every stacked render-target texture and empties the stack (index -1), so the next push
// makes a new texture sized to the current render target.
void cDirectGraphics::DestroyRenderTargets()
{
    for (cDirectGraphicsTexture* texture : mStack)
        delete texture;
    mStack.clear();
    mStackIndex = -1;
    mRenderTarget = nullptr;
}

// Sets the min and mag filter of stage 0 and caches the value so later calls can skip an unchanged
// filter; it needs a device, and each caller here has one.
void cDirectGraphics::SetStage0Filter(int32_t filter)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    device->SetSamplerState(0, plat::GFXSAMP_MINFILTER, uint32_t(filter));
    device->SetSamplerState(0, plat::GFXSAMP_MAGFILTER, uint32_t(filter));
    mCurrentFilter = filter;
}

// From now on ChooseWantedFilter picks point filtering whenever the back buffer and the screen
// rect are the same size.
void cDirectGraphics::SetPointFilterWhenUnscaled()
{
    mPointWhenUnscaled = true;
    ChooseWantedFilter();
    SetTextureFilter(mWantedFilter);
}

void cDirectGraphics::ChooseWantedFilter()
{
    // Until point filtering is asked for, mWantedFilter keeps whatever value it has.
    if (!mPointWhenUnscaled || !mScreenQuad)
        return;
    const cScreenQuad::Rect& screen = mScreenQuad->GetScreenRect();
    // Computed in 64 bits so the rect differences cannot overflow; e.g. a 1024 x 768 back buffer
    // with screen rect (0, 0)-(1024, 768) is unscaled and gets point filtering, any other size
    // linear.
    const bool unscaled = int64_t(mPresent.backBufferWidth) == int64_t(screen.right) - screen.left &&
                          int64_t(mPresent.backBufferHeight) == int64_t(screen.bottom) - screen.top;
    mWantedFilter = unscaled ? plat::GFXTEXF_POINT : plat::GFXTEXF_LINEAR;
}

bool cDirectGraphics::ApplyMode(const cDisplayMode& mode)
{
    // Composition is switched only when the mode changes between window and full screen.
    if (mode.fullScreen != mCurrentMode.fullScreen)
        UpdateDesktopComposition(mode.fullScreen);

    // The base aspect comes from mBaseMode, which ApplyMode never changes.
    float baseAspect = mBaseMode.height != 0 ? float(mBaseMode.width) / float(mBaseMode.height) : 0.0f;
    mCurrentMode = ModeTaken(mode);
    cWin32Data* window = cWin32Data::Instance();
    // An embedded window is never full screen, whatever the mode asks.
    if (window->IsEmbedded())
        mCurrentMode.fullScreen = false;

    plat::GfxDevice* device = GetGraphicsDevice();
    // Without a device the current mode is still updated and false is returned.
    if (!device)
        return false;

    // The back buffer and the render targets made from it are released before the reset, and the
    // vertex buffer binding is forgotten.
    DestroyRenderTargets();
    ReleaseBackBuffer();
    GraphicsState().boundVertexBuffer = nullptr;

    bool result;
    {
        // Held from the release of the device resources to their return, so
        // a loader thread can neither slip a new one in before the reset
        // (which would make it fail) nor miss the reset.
        cDeviceResourceRegistry& registry = cDeviceResourceRegistry::Get();
        cScopedLock lock(registry.Lock());
        // Registered resources give up their device objects under the lock before Reset.
        registry.CallOnLost();
        FillPresentParameters(mCurrentMode);
        result = device->Reset(&mPresent) == plat::GFX_OK;
        // A reset puts every sampler back to point filtering.
        mCurrentFilter = plat::GFXTEXF_POINT;
        // A window that had to be fitted to the work area is reset a second time at its drawable's
        // real size (at least 1 x 1), and stage 0 is set to linear on the device before that
        // reset.
        if (!mCurrentMode.fullScreen && window->FitToWorkArea()) {
            mWantedFilter = plat::GFXTEXF_LINEAR;
            if (mCurrentFilter != mWantedFilter)
                SetStage0Filter(mWantedFilter);
            int32_t w = 0, h = 0;
            if (plat::Window* win = window->GetWindow())
                win->GetDrawableSize(w, h);
            mPresent.backBufferWidth = uint32_t(std::max(w, 1));
            mPresent.backBufferHeight = uint32_t(std::max(h, 1));
            device->Reset(&mPresent);
            // The second reset puts the samplers back to point filtering as well.
            mCurrentFilter = plat::GFXTEXF_POINT;
        }
        // The new back buffer is fetched before the registered resources are remade.
        FetchBackBuffer();
        registry.CallOnReset();
    }
    // Outside the lock: may replace mWantedFilter by comparing the new back-buffer size with the
    // screen rect.
    ChooseWantedFilter();

    // Lighting and the stage-0 modulate setup are set again, since the reset cleared them.
    device->SetRenderState(plat::GFXRS_LIGHTING, mLighting ? 1u : 0u);
    device->SetTextureStageState(0, plat::GFXTSS_COLOROP, plat::GFXTOP_MODULATE);
    device->SetTextureStageState(0, plat::GFXTSS_COLORARG1, plat::GFXTA_TEXTURE);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAOP, plat::GFXTOP_MODULATE);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG1, plat::GFXTA_TEXTURE);
    // mViewport now covers the whole back buffer; the branches below narrow it.
    device->GetViewport(&mViewport);

    // A widened mode shows the base picture in a centred column; e.g. a 1365 x 768 viewport at
    // base 4:3 gets width 1024 at x 170.
    if (mCurrentMode.wide && mDesktopAspect - baseAspect > 0.0001f) {
        uint32_t width = uint32_t(baseAspect * float(mViewport.height));
        // A window narrower than the base picture keeps its whole width.
        if (width <= mViewport.width) {
            mViewport.x = (mViewport.width - width) / 2;
            mViewport.width = width;
            device->SetViewport(&mViewport);
        }
    } else if (const cScreenQuad::Rect& picture = mScreenQuad->GetScreenRect();
               picture.right > picture.left && picture.bottom > picture.top) {
        // The screen's mode (a 5:4 screen, a 16:9 one without a 4:3 mode)
        // or the window (a size of its own in config.xml, or shrunk to fit
        // the screen) may have another shape than the picture: it keeps its
        // shape between black bars rather than being stretched.
        const uint64_t w = mViewport.width, h = mViewport.height;
        const uint64_t bw = uint64_t(int64_t(picture.right) - picture.left);
        const uint64_t bh = uint64_t(int64_t(picture.bottom) - picture.top);
        // Shapes are compared by cross-multiplying in 64 bits; a wider viewport gets bars at the
        // sides, a taller one above and below. E.g. a 1280 x 1024 viewport for a 1024 x 768
        // picture: 1280 * 768 < 1024 * 1024, so height 1280 * 768 / 1024 = 960 at y 32.
        if (w * bh > h * bw) {
            const uint32_t width = uint32_t(h * bw / bh);
            mViewport.x = (mViewport.width - width) / 2;
            mViewport.width = width;
        } else if (w * bh < h * bw) {
            const uint32_t height = uint32_t(w * bh / bw);
            mViewport.y = (mViewport.height - height) / 2;
            mViewport.height = height;
        }
        // Set even when the shapes match, in which case the viewport is the whole back buffer.
        device->SetViewport(&mViewport);
    }
    LogMode(baseAspect);

    // Stage 0 gets the wanted filter, stages 1 to 7 linear filtering.
    if (mCurrentFilter != mWantedFilter)
        SetStage0Filter(mWantedFilter);
    for (uint32_t stage = 1; stage < 8; ++stage) {
        device->SetSamplerState(stage, plat::GFXSAMP_MINFILTER, plat::GFXTEXF_LINEAR);
        device->SetSamplerState(stage, plat::GFXSAMP_MAGFILTER, plat::GFXTEXF_LINEAR);
    }

    // Default blending: the source over the target, weighted by source alpha.
    device->SetRenderState(plat::GFXRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(plat::GFXRS_SRCBLEND, plat::GFXBLEND_SRCALPHA);
    device->SetRenderState(plat::GFXRS_DESTBLEND, plat::GFXBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, plat::GFXTSS_TEXTURETRANSFORMFLAGS, plat::GFXTTFF_COUNT2);
    device->SetTextureStageState(0, plat::GFXTSS_TEXCOORDINDEX, 0);
    return result;
}

// Logs one line per mode: full screen names bars when the viewport differs from the back buffer
// and no widening happened; a window names any shrink to fit and any bars.
void cDirectGraphics::LogMode(float baseAspect) const
{
    const cDisplayMode& m = mCurrentMode;
    if (m.fullScreen) {
        const bool widened = m.wide && mDesktopAspect - baseAspect > 0.0001f;
        if (!widened && (mViewport.width != mPresent.backBufferWidth || mViewport.height != mPresent.backBufferHeight)) {
            ENGINE_REPORT(REPORT_PLAIN, kSiteDisplayMode,
                          "Display mode: %i x %i, %i bits, full screen, the picture %u x %u between bars\n",
                          int(m.width), int(m.height), int(m.bits), unsigned(mViewport.width),
                          unsigned(mViewport.height));
            return;
        }
        ENGINE_REPORT(REPORT_PLAIN, kSiteDisplayMode, "Display mode: %i x %i, %i bits, full screen%s\n", int(m.width),
                      int(m.height), int(m.bits), widened ? ", widened to the desktop's shape" : "");
    } else {
        const bool shrunk =
            int32_t(mPresent.backBufferWidth) != m.width || int32_t(mPresent.backBufferHeight) != m.height;
        const bool bars = mViewport.width != mPresent.backBufferWidth || mViewport.height != mPresent.backBufferHeight;
        // Empty strings leave the format's %s parts out; 64 bytes hold either text with two
        // 10-digit numbers.
        char shrink[64] = "", between[64] = "";
        if (shrunk)
            std::snprintf(shrink, sizeof shrink, ", shrunk to %u x %u to fit the screen",
                          unsigned(mPresent.backBufferWidth), unsigned(mPresent.backBufferHeight));
        if (bars)
            std::snprintf(between, sizeof between, ", the picture %u x %u between bars", unsigned(mViewport.width),
                          unsigned(mViewport.height));
        ENGINE_REPORT(REPORT_PLAIN, kSiteDisplayMode, "Display mode: %i x %i in a window%s%s\n", int(m.width),
                      int(m.height), shrink, between);
    }
}

void cDirectGraphics::OnActivate(bool active)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    // On activation, a device whose cooperative level is no longer OK is reset with the current
    // mode.
    if (device && active && device->TestCooperativeLevel() != plat::GFX_OK)
        ApplyMode(mCurrentMode);
}

void cDirectGraphics::OnDisplayChange()
{
    cWin32Data* window = cWin32Data::Instance();
    const int32_t w = window->GetScreenWidth(), h = window->GetScreenHeight();
    // The desktop aspect is refreshed first, even without a device.
    if (w > 0 && h > 0)
        mDesktopAspect = float(w) / float(h);
    if (!GetGraphicsDevice())
        return;
    // Returns to the base size, keeping the current full-screen and wide choice.
    cDisplayMode mode = mBaseMode;
    mode.fullScreen = mCurrentMode.fullScreen;
    mode.wide = mCurrentMode.wide;
    ApplyMode(mode);
}

void cDirectGraphics::Clear(uint32_t color, bool depthOnly)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    // depthOnly clears only the depth buffer; otherwise colour, depth and stencil are cleared.
    uint32_t flags = depthOnly ? plat::GFXCLEAR_ZBUFFER
                               : (plat::GFXCLEAR_TARGET | plat::GFXCLEAR_ZBUFFER | plat::GFXCLEAR_STENCIL);
    device->Clear(0, nullptr, flags, color, 1.0f, 0);
}

void cDirectGraphics::BeginFrame()
{
    GraphicsState().boundVertexBuffer = nullptr;
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    // Each frame starts as opaque black with depth 1; the stencil is not cleared here.
    device->Clear(0, nullptr, plat::GFXCLEAR_TARGET | plat::GFXCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    // Depth writing follows the depth test at the start of every frame.
    mDepthWrite = mDepthTest;
    device->SetRenderState(plat::GFXRS_ZENABLE, mDepthTest ? 1u : 0u);
    device->SetRenderState(plat::GFXRS_ZWRITEENABLE, mDepthTest ? 1u : 0u);
    for (uint32_t stage = 1; stage < 8; ++stage) {
        device->SetSamplerState(stage, plat::GFXSAMP_MINFILTER, plat::GFXTEXF_LINEAR);
        device->SetSamplerState(stage, plat::GFXSAMP_MAGFILTER, plat::GFXTEXF_LINEAR);
    }
    // Stage 0 is set only when the wanted filter differs from the cached one.
    if (mCurrentFilter != mWantedFilter)
        SetStage0Filter(mWantedFilter);
}

plat::GfxResult cDirectGraphics::Present()
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return plat::GFXERR_INVALIDCALL;
    // Ends the scene that BeginFrame began, and returns the present result to the caller.
    device->EndScene();
    return device->Present(nullptr, nullptr, nullptr, nullptr);
}

void cDirectGraphics::DrawIndexed(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    // Up to 65536 vertices fit one draw; there is no device check here, so a device must exist.
    if (vertexCount <= kIndexRange) {
        device->DrawIndexedPrimitive(plat::GFXPT_TRIANGLELIST, baseVertex, 0, vertexCount, 0, triangleCount);
        return;
    }
    // The quad index list repeats every 16384 quads: each run starts again
    // at index 0 with the base vertex moved on by the vertices it covers.
    int64_t base = baseVertex;
    // E.g. 100000 vertices and 50000 triangles: a first run of 65536 vertices and 32768 triangles
    // at the base, then 34464 vertices and 17232 triangles at base + 65536.
    while (triangleCount > 0 && vertexCount > 0) {
        uint32_t triangles = std::min(triangleCount, kTrianglesPerRange);
        uint32_t vertices = std::min(vertexCount, kIndexRange);
        // Stops before the base vertex would leave the int32 range.
        if (base > INT32_MAX)
            return;
        device->DrawIndexedPrimitive(plat::GFXPT_TRIANGLELIST, int32_t(base), 0, vertices, 0, triangles);
        base += kIndexRange;
        triangleCount -= triangles;
        vertexCount -= vertices;
    }
}

void cDirectGraphics::DrawIndexedColored(uint32_t vertexCount, uint32_t triangleCount)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    // Colour and alpha become the texture times the vertex colour.
    device->SetRenderState(plat::GFXRS_DIFFUSEMATERIALSOURCE, plat::GFXMCS_COLOR1);
    device->SetTextureStageState(0, plat::GFXTSS_COLORARG2, plat::GFXTA_DIFFUSE);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG2, plat::GFXTA_DIFFUSE);
    DrawIndexed(0, vertexCount, triangleCount);
}

void cDirectGraphics::DrawIndexedTinted(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount,
                                        const cColor& color)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    // Colour and alpha become the texture times one colour for the whole draw, packed as ARGB.
    device->SetRenderState(plat::GFXRS_TEXTUREFACTOR, PackColor(color));
    device->SetTextureStageState(0, plat::GFXTSS_COLORARG2, plat::GFXTA_TFACTOR);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG2, plat::GFXTA_TFACTOR);
    DrawIndexed(baseVertex, vertexCount, triangleCount);
}

void cDirectGraphics::SetWorldMatrix(const cMatrix4& world)
{
    cGraphicsState& state = GraphicsState();
    state.world = world;
    // The world-view-projection is updated even without a device, as world times the
    // viewProjection now in the shared state.
    state.worldViewProjection = world * state.viewProjection;
    if (plat::GfxDevice* device = state.device.load()) {
        plat::GfxMatrix m = ToDevice(world);
        device->SetTransform(plat::GFXTS_WORLD, &m);
    }
}

void cDirectGraphics::SetBoneMatrix(uint32_t index, const cMatrix4& matrix)
{
    if (plat::GfxDevice* device = GetGraphicsDevice()) {
        plat::GfxMatrix m = ToDevice(matrix);
        // The index selects one of the device's indexed world matrices.
        device->SetTransform(plat::GfxWorldMatrix(index), &m);
    }
}

void cDirectGraphics::SetVertexBlend(bool on)
{
    if (plat::GfxDevice* device = GetGraphicsDevice()) {
        device->SetRenderState(plat::GFXRS_INDEXEDVERTEXBLENDENABLE, on ? 1u : 0u);
        // On means indexed blending with 3 weights per vertex.
        device->SetRenderState(plat::GFXRS_VERTEXBLEND, on ? plat::GFXVBF_3WEIGHTS : plat::GFXVBF_DISABLE);
    }
}

void cDirectGraphics::SetLighting(bool on)
{
    // Kept so that ApplyMode sets lighting again after a reset.
    mLighting = on;
    if (plat::GfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(plat::GFXRS_LIGHTING, on ? 1u : 0u);
}

void cDirectGraphics::SetDepthTest(bool on)
{
    // Kept so that every BeginFrame sets the depth test again.
    mDepthTest = on;
    mDepthWrite = on;
    if (plat::GfxDevice* device = GetGraphicsDevice()) {
        device->SetRenderState(plat::GFXRS_ZENABLE, on ? 1u : 0u);
        device->SetRenderState(plat::GFXRS_ZWRITEENABLE, on ? 1u : 0u);
    }
}

void cDirectGraphics::SetAlphaBlend(bool on)
{
    if (plat::GfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(plat::GFXRS_ALPHABLENDENABLE, on ? 1u : 0u);
}

void cDirectGraphics::SetSeparateAlphaBlend(bool on, uint32_t blendOp)
{
    if (plat::GfxDevice* device = GetGraphicsDevice()) {
        device->SetRenderState(plat::GFXRS_SEPARATEALPHABLENDENABLE, on ? 1u : 0u);
        device->SetRenderState(plat::GFXRS_BLENDOPALPHA, blendOp);
    }
}

void cDirectGraphics::SetAdditiveBlend(bool on)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    // Additive: the target's colour is kept in full and the source is added, and the alpha test
    // drops pixels with alpha below 1 (ref 1, greater or equal).
    if (on) {
        device->SetRenderState(plat::GFXRS_DESTBLEND, plat::GFXBLEND_ONE);
        device->SetRenderState(plat::GFXRS_ALPHATESTENABLE, 1);
        device->SetRenderState(plat::GFXRS_ALPHAREF, 1);
        device->SetRenderState(plat::GFXRS_ALPHAFUNC, plat::GFXCMP_GREATEREQUAL);
    } else {
        device->SetRenderState(plat::GFXRS_DESTBLEND, plat::GFXBLEND_INVSRCALPHA);
        device->SetRenderState(plat::GFXRS_ALPHATESTENABLE, 0);
    }
    // Either way, stage 0 then takes the vertex colour as its second argument.
    device->SetRenderState(plat::GFXRS_DIFFUSEMATERIALSOURCE, plat::GFXMCS_COLOR1);
    device->SetTextureStageState(0, plat::GFXTSS_COLORARG2, plat::GFXTA_DIFFUSE);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG2, plat::GFXTA_DIFFUSE);
}

void cDirectGraphics::SetTextureFilter(int32_t filter)
{
    // An unchanged filter or a missing device does nothing, and the cache changes only when the
    // device is set.
    if (filter == mCurrentFilter || !GetGraphicsDevice())
        return;
    SetStage0Filter(filter);
}

void cDirectGraphics::SetScissor(bool enable, const cBox& box)
{
    // Disabling a scissor that is already off does nothing, not even a device call.
    if (!mScissor && !enable)
        return;
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    mScissor = enable;
    if (enable) {
        // The box is truncated to whole pixels, min as the left-top and max as the right-bottom
        // edge.
        plat::GfxRect rect{int32_t(box.min.x), int32_t(box.min.y), int32_t(box.max.x), int32_t(box.max.y)};
        device->SetScissorRect(&rect);
    }
    device->SetRenderState(plat::GFXRS_SCISSORTESTENABLE, enable ? 1u : 0u);
}

cDirectGraphicsTexture* cDirectGraphics::CreateRenderTarget()
{
    plat::GfxDevice* device = GetGraphicsDevice();
    plat::GfxSurfaceDesc desc{};
    plat::GfxSurface* target = nullptr;
    // With no device or no current target, the description stays zeroed.
    if (device && device->GetRenderTarget(0, &target) == plat::GFX_OK && target) {
        target->GetDesc(&desc);
        target->Release();
    }
    return new cDirectGraphicsTexture(desc.width, desc.height, 2, 1, desc.usage, desc.pool);
}

void cDirectGraphics::PushRenderTarget(uint32_t color)
{
    // Textures stay in the stack after a pop and are reused by the next push at the same depth;
    // only a deeper push makes a new one.
    ++mStackIndex;
    if (size_t(mStackIndex) >= mStack.size())
        mStack.push_back(CreateRenderTarget());
    cDirectGraphicsTexture* texture = mStack[size_t(mStackIndex)];
    // Colour 0 leaves a reused texture with its old content.
    if (color != 0)
        texture->Fill(color);
    SetRenderTarget(texture);
}

void cDirectGraphics::SetBackBufferTarget()
{
    mRenderTarget = nullptr;
    if (plat::GfxDevice* device = GetGraphicsDevice()) {
        if (mBackBuffer)
            device->SetRenderTarget(0, mBackBuffer);
        device->SetViewport(&mViewport);
    }
}

void cDirectGraphics::SetRenderTarget(cDirectGraphicsTexture* texture)
{
    // Null pops one level when a stack texture is active, else returns to the back buffer.
    if (!texture) {
        if (mStackIndex >= 0)
            PopRenderTarget();
        else
            SetBackBufferTarget();
        return;
    }
    mRenderTarget = texture;
    plat::GfxDevice* device = GetGraphicsDevice();
    if (plat::GfxSurface* surface = texture->GetSurface()) {
        if (device)
            device->SetRenderTarget(0, surface);
        // The surface reference from GetSurface is released once it has been set, or at once
        // without a device.
        surface->Release();
    }
}

cDirectGraphicsTexture* cDirectGraphics::PopRenderTarget()
{
    // Returns the texture that was active, or null when the back buffer was.
    cDirectGraphicsTexture* left = mRenderTarget;
    if (!left)
        return nullptr;
    // The index drops only when the active texture is the top of the stack; then the next lower
    // texture, or the back buffer at index -1, becomes active.
    if (mStackIndex >= 0 && mStack[size_t(mStackIndex)] == left)
        --mStackIndex;
    if (mStackIndex < 0)
        SetBackBufferTarget();
    else
        SetRenderTarget(mStack[size_t(mStackIndex)]);
    return left;
}
