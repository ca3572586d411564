// The SDL window on a private X server with no window manager: full screen
// covers the screen, and the pointer over a window resized from outside
// reads in the pixels of the picture the window shows scaled. Then a device
// shows its frames in the window, which goes full screen and back as the
// game switches: the pointer, not moved by the player, reads where it is
// in the new frames from the first poll after each switch, and stays there
// when the events of the switch have come in. Then a window that appears
// away from the pointer knows the pointer is away. Last, that window,
// hidden while the screen shrinks under it, is placed anew once shown.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxWindowPresenter.h"
#include "PlatSdlWindow.h"
#include "PumpUntil.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

int main()
{
    xvfb::Session session;
    if (!session.Start("1280x1024x24", {.xtest = true}))
        return xvfb::Skip(session.Reason());
    session.Use();
    // Mesa's GL driver keeps allocations the leak check cannot name.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Display* x = session.x;
    const xvfb::XTest& xtest = session.xtest;
    plat::SdlWindow w;
    if (!w.Create(u"Placement", 0, 0, 100, 100))
        return xvfb::Skip("SDL could not reach the X server");

    // Full screen without a window manager: the window takes the screen.
    w.Place(plat::WindowStyle::FullScreen, w.ClientRect());
    Window xw = 0;
    PumpUntil(w, [&] {
        xw = xvfb::FindWindow(x, DefaultRootWindow(x), "Placement");
        xvfb::Geometry g = xvfb::WindowGeometry(x, xw);
        return xw && g.width == 1280 && g.height == 1024;
    });
    xvfb::Geometry g = xvfb::WindowGeometry(x, xw);
    std::printf("full screen %dx%d at %d,%d\n", g.width, g.height, g.x, g.y);

    // A 1024 x 768 picture in a window of that size, then the window made
    // 800 x 500 from outside (as xdotool windowsize does): the picture is
    // scaled to 666 x 500 with bars of 67 pixels left and right, and so is
    // the pointer.
    w.Place(plat::WindowStyle::Windowed, plat::Rect{128, 128, 128 + 1024, 128 + 768});
    // (The renderer may make the X window anew.)
    std::unique_ptr<plat::GfxPresenter> presenter = plat::CreateWindowPresenter(&w);
    std::vector<uint32_t> pixels(1024 * 768, 0xFF204060u);
    presenter->Show(plat::GfxFrame{pixels.data(), 1024, 768, 1024});
    PumpUntil(w, [&] {
        xw = xvfb::FindWindow(x, DefaultRootWindow(x), "Placement");
        g = xvfb::WindowGeometry(x, xw);
        return xw && g.width == 1024 && g.height == 768;
    });
    XResizeWindow(x, xw, 800, 500);
    XSync(x, False);
    PumpUntil(w, [&] { return w.ClientRect().Width() == 800 && w.ClientRect().Height() == 500; });
    presenter->Show(plat::GfxFrame{pixels.data(), 1024, 768, 1024});
    g = xvfb::WindowGeometry(x, xw);
    std::printf("resized %dx%d\n", g.width, g.height);
    const int points[][2] = {{400, 250}, {67, 0}, {732, 499}};
    std::printf("pointer");
    for (const auto& p : points) {
        xtest.motion(x, 0, g.x + p[0], g.y + p[1], 0);
        XSync(x, False);
        int32_t px = 0, py = 0;
        PumpUntil(w, [] { return false; }, 100);
        w.BeginInputPoll();
        w.GetCursorPosition(px, py);
        std::printf(" %d,%d", px, py);
    }
    std::printf("\n");

    // A device draws 1024 x 768 frames in the window at (128, 128); the
    // pointer rests at (600, 500) on the screen. Full screen, the device's
    // frames are 1280 x 1024, and back. The player does not move the
    // pointer (the system may put it back at its place in the window when
    // the window goes full screen): where it is, in the window's frames, is
    // what the X server says.
    w.Place(plat::WindowStyle::Windowed, plat::Rect{128, 128, 128 + 1024, 128 + 768});
    PumpUntil(w, [&] { return w.ClientRect() == plat::Rect{128, 128, 128 + 1024, 128 + 768}; });
    presenter = plat::CreateWindowPresenter(&w);
    plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
    plat::GfxPresentParameters params{};
    params.backBufferWidth = 1024;
    params.backBufferHeight = 768;
    params.windowed = true;
    params.deviceWindow = presenter.get();
    plat::GfxDevice* device = nullptr;
    if (!factory || factory->CreateDevice(0, plat::GFXDEVTYPE_HAL, presenter.get(), 0x24, &params, &device) != plat::GFX_OK)
        return 1;
    auto frame = [&] {
        device->Clear(0, nullptr, plat::GFXCLEAR_TARGET, 0xFF336699u, 1.0f, 0);
        device->Present(nullptr, nullptr, nullptr, nullptr);
    };
    frame();
    xtest.motion(x, 0, 600, 500, 0);
    XSync(x, False);
    int32_t px = 0, py = 0;
    PumpUntil(w, [&] {
        w.BeginInputPoll();
        w.GetCursorPosition(px, py);
        return px == 600 - 128 && py == 500 - 128;
    });
    std::printf("switch %d,%d", px, py);
    struct Switch
    {
        plat::WindowStyle style;
        uint32_t width, height;
    };
    for (const Switch& to : {Switch{plat::WindowStyle::FullScreen, 1280, 1024},
                             Switch{plat::WindowStyle::Windowed, 1024, 768}}) {
        w.Place(to.style, plat::Rect{128, 128, 128 + 1024, 128 + 768});
        PumpUntil(w, [&] { return w.ClientRect().Width() == int32_t(to.width); });
        params.backBufferWidth = to.width;
        params.backBufferHeight = to.height;
        params.windowed = to.style == plat::WindowStyle::Windowed;
        params.backBufferFormat = params.windowed ? plat::GFXFMT_UNKNOWN : plat::GFXFMT_X8R8G8B8;
        if (device->Reset(&params) != plat::GFX_OK)
            return 1;
        // The first frame after the switch polls before it is shown; then
        // the switch's events come in.
        for (int poll = 0; poll < 2; ++poll) {
            w.BeginInputPoll();
            w.GetCursorPosition(px, py);
            Window root = 0, child = 0;
            int rx = 0, ry = 0, wx = 0, wy = 0;
            unsigned mask = 0;
            XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rx, &ry, &wx, &wy, &mask);
            const plat::Rect client = w.ClientRect();
            if (px == rx - client.left && py == ry - client.top)
                std::printf(" there");
            else
                std::printf(" %d,%d not %d,%d", px, py, rx - client.left, ry - client.top);
            frame();
            PumpUntil(w, [] { return false; }, 300);
        }
    }
    std::printf("\n");
    device->Release();
    factory->Release();
    presenter.reset();
    w.Destroy();

    // A window that appears away from the pointer (a windowed start with the
    // pointer elsewhere) gets no enter event: the pointer reads away from it
    // until it comes in.
    xtest.motion(x, 0, 1250, 1000, 0);
    XSync(x, False);
    plat::SdlWindow away;
    if (!away.Create(u"Away", 0, 0, 100, 100))
        return 1;
    away.Place(plat::WindowStyle::Windowed, plat::Rect{100, 100, 100 + 640, 100 + 480});
    PumpUntil(away, [] { return false; }, 300);
    std::printf("away %s", away.PointerInWindow() ? "in" : "out");
    xtest.motion(x, 0, 300, 300, 0);
    XSync(x, False);
    PumpUntil(away, [&] { return away.PointerInWindow(); });
    std::printf(", then %s\n", away.PointerInWindow() ? "in" : "out");

    // Hidden by the game while the screen shrinks under it (as the display
    // settings or an unplug shrink it), then shown: nothing is asked while
    // it is hidden, and once it is shown, no longer inside the screen, it
    // gets a DisplayChange.
    xvfb::RandR randr;
    if (!randr.Load(x))
        return xvfb::Skip("no RandR 1.5 on this server");
    int changes = 0;
    auto count = [&](const std::function<bool()>& done, int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        do {
            plat::Event e;
            while (away.PeekEvent() && away.PollEvent(e))
                changes += e.type == plat::EventType::DisplayChange ? 1 : 0;
            if (done())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < until);
    };
    away.Hide();
    if (!randr.ResizeScreen(640, 480))
        return 1;
    count([] { return false; }, 500);
    std::printf("hidden: %d display changes", changes);
    away.Show();
    count([&] { return changes > 0; }, 5000);
    std::printf(", shown: %d\n", changes);
    away.Destroy();
    session.Close();
    return 0;
}
