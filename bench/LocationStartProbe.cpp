// The program's start as the entry runs it (PrepareProcess, the session's
// start steps, the main loop paced to 60 frames a second like
// cWin32Data::Run), watched after every frame: once a frame has drawn the
// current main location shown it writes "location <name> <frames>" to
// standard output and ends as the program does. Run by location_start with
// the command line's words as its arguments, in the content folder.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "GameMain.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cGameSession.h"
#include "cWin32Data.h"

int main(int argc, char** argv)
{
    const std::string line = JoinArguments(argc, argv);
    PrepareProcess(uint32_t(std::time(nullptr)));
    cStartupInfo startup;
    startup.commandLine = line.c_str();

    cGameSession session;
    if (!session.Start(startup)) {
        session.Shutdown();
        return 0; // "-pack" and the like: no loop follows
    }
    session.BeginFrames();
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::nanoseconds(1000000000 / 60);
    auto last = Clock::now();
    auto frameStart = Clock::time_point{};
    int frames = 0;
    bool reported = false;
    for (;;) {
        if (frameStart != Clock::time_point{})
            std::this_thread::sleep_until(frameStart + period);
        frameStart = Clock::now();
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (!session.Frame(dt))
            break;
        ++frames;
        cGame* game = session.GetGame();
        cGameLocation* location = game ? game->GetCurrentLocation() : nullptr;
        if (location && game->IsCurrentLocationShown() && location->IsVisible() && !game->IsLoadingScreenOpen()) {
            std::printf("location %s %d\n", location->GetName().GetString().c_str(), frames);
            std::fflush(stdout);
            reported = true;
            break;
        }
        if (frames > 60 * 30)
            break;
    }
    session.Shutdown();
    return reported ? 0 : 1;
}
