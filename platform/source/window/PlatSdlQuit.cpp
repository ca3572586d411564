#include "PlatSdlQuit.h"

#include <SDL.h>

#include <mutex>

namespace plat {

namespace {

struct SoundHolds
{
    std::mutex mutex;
    int count = 0;
};

SoundHolds& Holds()
{
    // Never destroyed: an output left inside a stalled server lets go of it
    // whenever that returns, the process's end included.
    static SoundHolds* holds = new SoundHolds;
    return *holds;
}

} // namespace

void HoldSdlForSound()
{
    std::lock_guard<std::mutex> lock(Holds().mutex);
    ++Holds().count;
}

void ReleaseSdlForSound()
{
    std::lock_guard<std::mutex> lock(Holds().mutex);
    --Holds().count;
}

void QuitSdlWhenUnused()
{
    std::lock_guard<std::mutex> lock(Holds().mutex);
    if (Holds().count == 0 && SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace plat
