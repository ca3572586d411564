#pragma once
#include <cstdint>

#include "cThread.h"

class cLoadingWindow;

// Base of the background loaders: a worker that builds objects off the main
// thread and hands them to the scene's attach queue. While any loader
// exists the loading flag is set (a count, so overlapping loaders keep it
// set until the last one ends).
//
// Lifetime: by default OnFinished deletes the loader on its worker. A loader
// that is deleted elsewhere instead (the game's loaders are deleted on the
// main thread by their attach handler) overrides OnFinished to do nothing
// and is deleted through Delete, which waits for the worker to have fully
// left before any destructor runs.
class cSceneLoaderBase : public cThread
{
public:
    explicit cSceneLoaderBase(bool showLoadingWindow);
    ~cSceneLoaderBase() override;

    void OnStarting() override;
    void OnFinished() override;

    // Waits until the loader's worker has fully finished, then deletes it.
    static void Delete(cSceneLoaderBase* loader);

    static const char* ThreadName() { return "cSceneLoaderBase"; }

private:
    uint64_t mTicket = 0;
};

// True while any loader exists.
bool IsLoading();
// True while a loader's worker is still building (its result may not have
// reached the attach queue yet). Lets a driver that steps frames by hand
// make loads take the same frames on every run.
bool IsAnyLoaderWorking();
// For a driver that steps frames by hand: while holding, a new loader's
// worker waits before it builds until ReleaseHeldLoaders (called between
// frames), so no load ends inside the frame that started it, however the
// threads are scheduled. A stop request ends the wait. Main thread only.
void HoldLoaders(bool hold);
void ReleaseHeldLoaders();
// The window shown while loaders run (none unless the game sets one). Main
// thread only.
void SetLoadingWindow(cLoadingWindow* window);
cLoadingWindow* GetLoadingWindow();
