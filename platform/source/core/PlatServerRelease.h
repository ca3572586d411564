#pragma once
#include <cstdint>

namespace plat {

// A termination signal must end the game, saved, whatever server stops
// answering. A call into a library that waits on another process (the X
// server, through Xlib) holds the main thread, and with it the exit save,
// for as long as that process does not answer. A release cuts such waits
// short: the call then fails as it does when the connection breaks, and the
// game goes on to its save. The code that holds a connection registers its
// release; they run, once, on the watch's own thread (never in a signal
// handler), when the exit save has not been made within the bound after the
// first termination signal.
using ServerRelease = void (*)();
// At most a few; registering one twice keeps one.
void AddServerRelease(ServerRelease release);

// Starts the watch (once per process; CatchTerminationSignals does it).
void WatchCloseSignals(uint32_t boundMs = 1000);
// A termination signal came: the bound starts now. Safe from a signal
// handler.
void CloseSignalled();
// The exit save is due (false, at a start) or made (true): after it no
// release runs, since the end's own watch (ArmEndWatchdog) takes over.
void MarkExitSaved(bool saved);
// True once the releases have run in this process.
bool ServersReleased();

} // namespace plat
