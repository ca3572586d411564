/*
 * Decides whether a window is to be placed anew after its screen, monitors, work area or position
 * changed, from the client size the game wants and the work area a Room answer was last given in.
 * Want sets that size and resets the remembered work area; Check uses Shrunk, forgets the work
 * area on Off or when not shrunk, and gives Room once per work area.
 */
#include "PlatPlacementCheck.h"

#include <algorithm>

namespace plat {

Rect PlacementCheck::OnScreen(const Rect& monitor, const Rect& screen)
{
    const Rect part = Overlap(monitor, screen);
    // An overlap with no area (monitor wholly off the screen) falls back to the whole screen.
    return part.Width() > 0 && part.Height() > 0 ? part : screen;
}

void PlacementCheck::Want(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The same size again is the placement that Room asked for: asking
    // again there would ask for ever of a manager that keeps it small.
    if (width == mWantedWidth && height == mWantedHeight)
        return;
    mWantedWidth = width;
    mWantedHeight = height;
    mRoomAskedIn = Rect{};
}

bool PlacementCheck::Shrunk(const Rect& client) const
{
    return mWantedWidth > 0 && mWantedHeight > 0 && (client.Width() < mWantedWidth || client.Height() < mWantedHeight);
}

PlacementCheck::Due PlacementCheck::Check(const Seen& seen, bool movedOnly)
{
    if (seen.style == WindowStyle::FullScreen)
        return !movedOnly && seen.screen != seen.placedScreen ? Due::Off : Due::Nothing;
    const Rect& c = seen.client;
    const Rect& w = seen.work;
    const FrameExtents& f = seen.frame;
    // The frame lies outside the client: client left 10, frame left 4, work left 8 gives 6 < 8, so
    // off.
    const bool off = c.left - f.left < w.left || c.top - f.top < w.top || c.right + f.right > w.right ||
                     c.bottom + f.bottom > w.bottom;
    if (off && !movedOnly) {
        mRoomAskedIn = Rect{};
        return Due::Off;
    }
    if (!Shrunk(c)) {
        mRoomAskedIn = Rect{};
        return Due::Nothing;
    }
    // Widened to 64 bits so the wanted size plus frame cannot overflow.
    const bool room = int64_t(w.Width()) >= int64_t(mWantedWidth) + f.left + f.right &&
                      int64_t(w.Height()) >= int64_t(mWantedHeight) + f.top + f.bottom;
    if (!room || w == mRoomAskedIn)
        return Due::Nothing;
    mRoomAskedIn = w;
    return Due::Room;
}

} // namespace plat
