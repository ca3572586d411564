// The software device full screen on a private X server of the depth given
// (no window manager): the adapter lists the screen's mode in a format of
// 16, 24 or 32 bits (the formats a full-screen device is made in; a screen
// SDL gives no format, as at 30 bits, as 32 bits, drawn in a window of a
// true-colour visual), the device is made in it, and the colour it presents
// reaches the screen. A screen no window can be drawn on (8 bits with no
// true-colour visual SDL draws in), or a visual named for the windows that
// cannot be drawn in, makes no window, and says why.
//   xvfb_depth_program <depth> [<default visual class, Xvfb's -cc> [named]]
// "named": the screen's own visual named in SDL_VIDEO_X11_WINDOW_VISUALID.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxWindowPresenter.h"
#include "PlatSdlWindow.h"
#include "PumpUntil.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

int main(int argc, char** argv)
{
    const std::string depth = argc > 1 ? argv[1] : "24";
    xvfb::Wants wants;
    if (argc > 2 && *argv[2])
        wants.serverArgs = {"-cc", argv[2]};
    xvfb::Session session;
    if (!session.Start(("1280x1024x" + depth).c_str(), wants))
        return xvfb::Skip(session.Reason());
    session.Use();
    Display* x = session.x;
    if (argc > 3 && std::string(argv[3]) == "named") {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", XVisualIDFromVisual(DefaultVisual(x, DefaultScreen(x))));
        setenv("SDL_VIDEO_X11_WINDOW_VISUALID", id, 1);
    }
    plat::SdlWindow w;
    if (!w.Create(u"Depth", 0, 0, 100, 100)) {
        std::printf("depth %d: no window: %s\n", DefaultDepth(x, DefaultScreen(x)), w.LastError().c_str());
        return 0;
    }
    std::printf("depth %d:", DefaultDepth(x, DefaultScreen(x)));

    plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
    struct Format
    {
        uint32_t format;
        const char* name;
    };
    uint32_t format = plat::GFXFMT_A8R8G8B8;
    std::string listed;
    for (const Format& f : {Format{plat::GFXFMT_X1R5G5B5, "X1R5G5B5"}, Format{plat::GFXFMT_R5G6B5, "R5G6B5"},
                            Format{plat::GFXFMT_R8G8B8, "R8G8B8"}, Format{plat::GFXFMT_X8R8G8B8, "X8R8G8B8"},
                            Format{plat::GFXFMT_A8R8G8B8, "A8R8G8B8"}}) {
        for (uint32_t i = 0; i < factory->GetAdapterModeCount(0, f.format); ++i) {
            plat::GfxDisplayMode m{};
            if (factory->EnumAdapterModes(0, f.format, i, &m) == plat::GFX_OK && m.width == 1280 && m.height == 1024) {
                listed += std::string(" ") + f.name;
                format = f.format;
            }
        }
    }
    std::printf(" listed%s,", listed.empty() ? " nothing" : listed.c_str());

    w.Place(plat::WindowStyle::FullScreen, w.ClientRect());
    PumpUntil(w, [&] { return w.ClientRect().Width() == 1280 && w.ClientRect().Height() == 1024; });
    std::unique_ptr<plat::GfxPresenter> presenter = plat::CreateWindowPresenter(&w);
    plat::GfxPresentParameters params{};
    params.backBufferWidth = 1280;
    params.backBufferHeight = 1024;
    params.backBufferFormat = format;
    params.swapEffect = plat::GFXSWAPEFFECT_FLIP;
    params.deviceWindow = presenter.get();
    plat::GfxDevice* device = nullptr;
    if (factory->CreateDevice(0, plat::GFXDEVTYPE_HAL, presenter.get(), plat::GFXCREATE_SOFTWARE_VERTEXPROCESSING,
                              &params, &device) != plat::GFX_OK) {
        std::printf(" no full-screen device\n");
        return 0;
    }
    // A colour every depth tells from black and from grey: blue over green
    // over red.
    XColor seen{};
    PumpUntil(w, [&] {
        device->Clear(0, nullptr, plat::GFXCLEAR_TARGET, 0xFF2060C0u, 1.0f, 0);
        device->Present(nullptr, nullptr, nullptr, nullptr);
        XImage* image = XGetImage(x, DefaultRootWindow(x), 640, 512, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        seen.pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        XQueryColor(x, DefaultColormap(x, DefaultScreen(x)), &seen);
        return seen.blue > seen.green && seen.green > seen.red;
    });
    const bool shown = seen.blue > seen.green && seen.green > seen.red;
    std::printf(" full screen %dx%d, %s\n", w.ClientRect().Width(), w.ClientRect().Height(),
                shown ? "the colour shown" : "the colour not shown");
    if (!shown)
        std::printf("seen %04x %04x %04x\n", seen.red, seen.green, seen.blue);
    device->Release();
    factory->Release();
    session.Close();
    return 0;
}
