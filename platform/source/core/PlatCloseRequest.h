#pragma once

namespace plat {

// A request to end the program: a termination signal once caught
// (CatchTerminationSignals), or any thread. The window turns it into its
// close event; script code still running when one waits gives up, so that
// the close can reach the main loop.
// Safe from any thread and from a signal handler.
void RequestClose();
// True while a request waits (made and not yet taken).
bool IsCloseRequested();
// True once per request: takes it.
bool TakeCloseRequest();

} // namespace plat
