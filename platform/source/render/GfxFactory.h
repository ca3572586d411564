#pragma once
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <functional>
#include <mutex>
#include <vector>

namespace plat {

class GfxDevice;
class GfxPresenter;

// The object devices are made from: one adapter, its display modes (from
// SDL on a desktop, or given by tests) and its capabilities.
class GfxFactory : public GfxUnknown
{
public:
    // Null for an interface version this layer does not provide.
    static GfxFactory* Create(uint32_t sdkVersion);

    uint32_t GetAdapterCount() const { return 1; }
    uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format);
    GfxResult EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, GfxDisplayMode* mode);
    GfxResult GetAdapterDisplayMode(uint32_t adapter, GfxDisplayMode* mode);
    GfxResult GetDeviceCaps(uint32_t adapter, uint32_t deviceType, GfxCaps* caps);
    GfxResult CreateDevice(uint32_t adapter, uint32_t deviceType, GfxPresenter* focusWindow, uint32_t behaviorFlags,
        GfxPresentParameters* params, GfxDevice** device);

    // Test hooks.
    // Replaces the adapter's modes and its current (desktop) mode; those
    // larger than the desktop are listed cut to its size.
    void SetDisplayModes(std::vector<GfxDisplayMode> modes, GfxDisplayMode desktop);
    // Consulted before each device creation; a failure code refuses it.
    using CreateHook = std::function<GfxResult(uint32_t behaviorFlags, const GfxPresentParameters& params)>;
    void SetCreateDeviceHook(CreateHook hook);
    // Devices made afterwards take only power-of-two texture sizes.
    void SetTexturePow2Only(bool pow2);

private:
    GfxFactory() = default;
    void LoadModes();
    void FitToMonitor();

    std::mutex mLock;
    bool mModesLoaded = false;
    std::vector<GfxDisplayMode> mModes;
    GfxDisplayMode mDesktop{1024, 768, 60, GFXFMT_X8R8G8B8};
    // SDL's modes (not a test's), and those shown: none larger than the
    // monitor the game's window is on (the desktop's mode off X).
    bool mFromSdl = false;
    std::vector<GfxDisplayMode> mShown;
    GfxDisplayMode mShownDesktop{1024, 768, 60, GFXFMT_X8R8G8B8};
    CreateHook mHook;
    bool mPow2 = false;
};

} // namespace plat
