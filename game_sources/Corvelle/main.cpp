#include "GameMain.h"
#include "PlatEndWatchdog.h"

namespace {
// From the end of the exit save to the end of the process: far more than
// the destructors take, and short of a session manager's patience.
constexpr uint32_t kEndBoundMs = 3000;
} // namespace

int main(int argc, char** argv)
{
    const int32_t status = WinMain(JoinArguments(argc, argv).c_str());
    // What was due is saved and the lock released: whatever the rest of the
    // end waits on (the sound device's thread, a stalled server, the X
    // server) may not keep the process.
    plat::ArmEndWatchdog(status, kEndBoundMs);
    return status;
}
