#pragma once

namespace plat {

// SDL_Quit ends what SDL's parts share (its events, hints, the threads'
// storage, the session bus). SDL's sound output is started outside the
// subsystem counts that SDL_WasInit reads, on a thread of its own, and may
// be inside a call that waits on a sound server: while it is held, SDL is
// not quit.
void HoldSdlForSound();
void ReleaseSdlForSound();

// SDL_Quit when no subsystem of SDL is started and no sound output holds it.
void QuitSdlWhenUnused();

} // namespace plat
