#pragma once
#include <cstdint>

namespace plat {

// For the end of a program that has saved everything it must. What is left
// (the destructors of process-wide objects, libraries closing their devices,
// threads and connections) may wait for ever on a server that stopped
// answering: a stalled sound server, an X server or a window manager.
// Armed, the process ends with `status` when it has not ended by itself
// within `milliseconds`, or at once when a termination signal
// (CatchTerminationSignals) comes meanwhile; standard output and error are
// flushed where that cannot wait, and one line on standard error says why.
// An end that comes in time is not touched: exit's handlers, destructors and
// checks run as ever. Arms once; false when it was armed already or no
// thread could be made (the end then goes on unguarded).
// In a build with the leak checker (AddressSanitizer), its check runs
// before the bound starts, so that no cut loses its report; a leak found
// makes a status of 0 kLeakStatus, the checker's own.
// From then on the process ends with that status however it ends short of
// a crash: exit() called with another one (by a library, during the
// destructors) ends it with this one once exit's handlers have run.
bool ArmEndWatchdog(int status, uint32_t milliseconds);
constexpr int kLeakStatus = 23;

// Ends the armed watchdog's wait at once; nothing when it is not armed.
// Safe from a signal handler.
void HurryEndWatchdog();

} // namespace plat
