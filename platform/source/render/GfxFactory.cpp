#include "GfxFactory.h"
#include "GfxDevice.h"

#include <SDL.h>

#include <algorithm>

#include "PlatWindow.h"
#include "PlatX11Desktop.h"

namespace plat {

namespace {

// The device draws 32-bit pixels whatever the screen and the window
// converts them, so a screen's mode is listed in the full-screen format of
// 16, 24 or 32 bits nearest its depth: a 15-bit screen's as R5G6B5, since
// X1R5G5B5 counts as no depth and would leave a full-screen device no format.
// A depth SDL gives no format (30 bits) is drawn in a window of a true-colour
// visual of 24 or 32 bits of that screen: its modes are listed as 32-bit
// ones, so that full screen takes the screen's mode as at 24 bits. (A screen
// with no such visual, 8 bits, ends the game before any mode is asked.)
uint32_t FormatOfSdl(uint32_t sdlFormat)
{
    switch (SDL_BITSPERPIXEL(sdlFormat)) {
    case 16:
    case 15: return GFXFMT_R5G6B5;
    default: return GFXFMT_X8R8G8B8;
    }
}

GfxDisplayMode ModeOfSdl(const SDL_DisplayMode& m)
{
    return GfxDisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FormatOfSdl(m.format)};
}

// A mode larger than the monitor is cut to its size.
GfxDisplayMode CutTo(GfxDisplayMode m, const Rect& monitor)
{
    m.width = std::min(m.width, uint32_t(monitor.Width()));
    m.height = std::min(m.height, uint32_t(monitor.Height()));
    return m;
}

} // namespace

GfxFactory* GfxFactory::Create(uint32_t sdkVersion)
{
    if (sdkVersion != GFX_SDK_VERSION && sdkVersion != GFX_SDK_VERSION + 1)
        return nullptr;
    return new GfxFactory();
}

void GfxFactory::LoadModes()
{
    if (mModesLoaded)
        return;
    mModesLoaded = true;
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // see SdlWindow::Create
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return; // no display: only the default desktop mode
        started = true;
    }
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0)
            mModes.push_back(ModeOfSdl(m));
    }
    // A display with no screen behind it (a driver that started without a
    // monitor) gives modes of no size: none is listed.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
        mDesktop = ModeOfSdl(desktop);
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mFromSdl = true;
    mShown = mModes;
    mShownDesktop = mDesktop;
}

void GfxFactory::FitToMonitor()
{
    LoadModes();
    // Full screen covers the monitor at its current mode and never switches
    // it, so no mode is larger than that: a monitor run below its largest
    // mode still lists the larger ones. SDL counts an X screen split into
    // monitors as one display, its modes the whole screen's, and keeps those
    // it found at its start when the screen or its monitors change: on X the
    // bound is the monitor of the game's window as the server tells it now,
    // elsewhere the desktop's mode.
    Rect monitor{0, 0, int32_t(mDesktop.width), int32_t(mDesktop.height)};
    Rect now;
    if (mFromSdl && X11GameWindowMonitor(now))
        monitor = now;
    mShown = mModes;
    mShownDesktop = mDesktop;
    if (monitor.Width() <= 0 || monitor.Height() <= 0)
        return;
    mShown.clear();
    for (const GfxDisplayMode& m : mModes) {
        const GfxDisplayMode cut = CutTo(m, monitor);
        if (std::none_of(mShown.begin(), mShown.end(), [&](const GfxDisplayMode& s) {
                return s.width == cut.width && s.height == cut.height && s.refreshRate == cut.refreshRate &&
                       s.format == cut.format;
            }))
            mShown.push_back(cut);
    }
    mShownDesktop = CutTo(mDesktop, monitor);
}

uint32_t GfxFactory::GetAdapterModeCount(uint32_t adapter, uint32_t format)
{
    std::lock_guard lock(mLock);
    if (adapter != 0)
        return 0;
    FitToMonitor();
    uint32_t n = 0;
    for (const GfxDisplayMode& m : mShown)
        if (m.format == format)
            ++n;
    return n;
}

GfxResult GfxFactory::EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, GfxDisplayMode* mode)
{
    std::lock_guard lock(mLock);
    if (adapter != 0 || !mode)
        return GFXERR_INVALIDCALL;
    // The list the last count was taken of.
    LoadModes();
    for (const GfxDisplayMode& m : mShown)
        if (m.format == format && index-- == 0) {
            *mode = m;
            return GFX_OK;
        }
    return GFXERR_INVALIDCALL;
}

GfxResult GfxFactory::GetAdapterDisplayMode(uint32_t adapter, GfxDisplayMode* mode)
{
    std::lock_guard lock(mLock);
    if (adapter != 0 || !mode)
        return GFXERR_INVALIDCALL;
    FitToMonitor();
    *mode = mShownDesktop;
    return GFX_OK;
}

GfxResult GfxFactory::GetDeviceCaps(uint32_t adapter, uint32_t deviceType, GfxCaps* caps)
{
    std::lock_guard lock(mLock);
    if (adapter != 0 || !caps)
        return GFXERR_INVALIDCALL;
    GfxCaps c{};
    c.deviceType = deviceType;
    c.adapterOrdinal = adapter;
    c.textureCaps = mPow2 ? uint32_t(GFXPTEXTURECAPS_POW2) : 0u;
    c.maxTextureWidth = 4096;
    c.maxTextureHeight = 4096;
    c.maxSimultaneousTextures = 8;
    c.maxTextureBlendStages = 8;
    c.maxActiveLights = 8;
    c.maxVertexBlendMatrices = 4;
    c.maxVertexBlendMatrixIndex = 255;
    c.maxPrimitiveCount = 0xFFFFF;
    c.maxVertexIndex = 0xFFFFFF;
    c.vertexShaderVersion = 0; // fixed function only
    c.pixelShaderVersion = 0;
    *caps = c;
    return GFX_OK;
}

GfxResult GfxFactory::CreateDevice(uint32_t adapter, uint32_t deviceType, GfxPresenter* focusWindow,
    uint32_t behaviorFlags, GfxPresentParameters* params, GfxDevice** device)
{
    if (!device || !params || adapter != 0)
        return GFXERR_INVALIDCALL;
    *device = nullptr;
    uint32_t processing = behaviorFlags &
        (GFXCREATE_SOFTWARE_VERTEXPROCESSING | GFXCREATE_HARDWARE_VERTEXPROCESSING | GFXCREATE_MIXED_VERTEXPROCESSING);
    if (processing == 0 || (processing & (processing - 1)) != 0)
        return GFXERR_INVALIDCALL;
    GfxCaps caps;
    GetDeviceCaps(adapter, deviceType, &caps);
    CreateHook hook;
    {
        std::lock_guard lock(mLock);
        hook = mHook;
    }
    if (hook) {
        GfxResult r = hook(behaviorFlags, *params);
        if (r != GFX_OK)
            return r;
    }
    GfxPresentParameters p = *params;
    if (!p.deviceWindow)
        p.deviceWindow = focusWindow;
    GfxResult result = GFX_OK;
    GfxDevice* d = new GfxDevice(caps, behaviorFlags, p, result);
    if (result != GFX_OK) {
        d->Release();
        return result;
    }
    *params = p;
    *device = d;
    return GFX_OK;
}

void GfxFactory::SetDisplayModes(std::vector<GfxDisplayMode> modes, GfxDisplayMode desktop)
{
    std::lock_guard lock(mLock);
    mModes = std::move(modes);
    mDesktop = desktop;
    mModesLoaded = true;
    mFromSdl = false;
    mShown = mModes;
    mShownDesktop = mDesktop;
}

void GfxFactory::SetCreateDeviceHook(CreateHook hook)
{
    std::lock_guard lock(mLock);
    mHook = std::move(hook);
}

void GfxFactory::SetTexturePow2Only(bool pow2)
{
    std::lock_guard lock(mLock);
    mPow2 = pow2;
}

} // namespace plat
