#pragma once
// For the programs that drive a real SDL window on a private X server.
#include <chrono>
#include <functional>
#include <thread>

#include "PlatSdlWindow.h"

// Handles the window's events until `done` holds or the time is up.
inline bool PumpUntil(plat::SdlWindow& w, const std::function<bool()>& done, int milliseconds = 5000)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        plat::Event e;
        while (w.PeekEvent() && w.PollEvent(e)) {
        }
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return done();
}
