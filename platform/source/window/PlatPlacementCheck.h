#pragma once
#include <cstdint>

#include "PlatWindow.h"

namespace plat {

// Whether a window placed before its screen, its monitors or their work
// area changed is to be placed anew. Full screen: when it no longer covers
// the monitor it is on. In a window: when it no longer lies inside its
// monitor's work area, or when it was shrunk to fit a smaller one and the
// monitor it is on now has room for the size the game wants.
class PlacementCheck
{
public:
    enum class Due
    {
        Nothing,
        Off,  // off its monitor, or out of its work area
        Room, // shrunk, and its monitor has room for it again
    };

    // What the window is and where, as found after the change.
    struct Seen
    {
        WindowStyle style = WindowStyle::Windowed;
        Rect placedScreen; // the monitor full screen was last placed on
        Rect screen;       // the window's monitor now
        Rect work;         // its work area now
        Rect client;
        FrameExtents frame;
    };

    // The part of a monitor that lies on the screen: the X server keeps a
    // monitor made on an output as it was when the screen shrinks under it
    // (the output run at a lower mode), and no window or picture is to reach
    // past the screen. The screen when none of the monitor is on it.
    static Rect OnScreen(const Rect& monitor, const Rect& screen);

    // The client size the game wants in a window; 0 x 0: none known (a
    // window is then never taken as shrunk).
    void Want(int32_t width, int32_t height);
    bool Shrunk(const Rect& client) const;
    // `movedOnly`: the window was moved and nothing else changed; a window
    // a player drags across monitors is not stopped, only a shrunk one
    // regains its size.
    Due Check(const Seen& seen, bool movedOnly);

private:
    int32_t mWantedWidth = 0;
    int32_t mWantedHeight = 0;
    // The work area the last Room was found in: a window manager that keeps
    // the window small gets it asked once there, not at every move.
    Rect mRoomAskedIn{};
};

} // namespace plat
