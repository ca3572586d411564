#pragma once
#include <string>

namespace plat {

// A request to end the program: a termination signal once caught
// (CatchTerminationSignals), or any thread. The window turns it into its
// close event; script code still running when one waits gives up, so that
// the close can reach the main loop.
// Safe from any thread and from a signal handler. `signal`: the signal
// that asked, 0 for none.
void RequestClose(int signal = 0);
// The signal of the first request that came with one; 0 while none did.
int CloseSignal();
// "SIGTERM" for SIGTERM; "signal N" for one without a name.
std::string SignalName(int signal);
// True while a request waits (made and not yet taken).
bool IsCloseRequested();
// True once per request: takes it.
bool TakeCloseRequest();

// Between these the program, having taken the request, waits for its
// workers to end: long work on them (a picture being decoded) gives up as it
// does while a request waits. Pairs nest.
void BeginClosing();
void EndClosing();
// True while a request waits or the program is closing (BeginClosing).
bool IsClosing();

} // namespace plat
