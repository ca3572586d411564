/*
 * Tracks the background loaders process-wide: a count behind the loading flag, a locked set of
 * live loaders that can be asked whether any worker still runs, and a ticket gate that can hold
 * workers before they build. Each loader takes a ticket and registers itself when constructed, and
 * OnStarting, on the worker, waits while the gate holds and its ticket is not yet released.
 * Destruction unregisters the loader and hides the loading window. When a worker deletes its own
 * loader in OnFinished, the hide goes through the scene's attach queue. HoldLoaders and
 * ReleaseHeldLoaders move the release mark to the next ticket and wake the waiting workers.
 */
#include "cSceneLoaderBase.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "cCallback.h"
#include "cGameScene.h"
#include "cLoadingWindow.h"

namespace {

// Count of existing loaders that IsLoading reads. It is atomic because loaders may be constructed
// and destroyed on different threads.
std::atomic<int32_t> gLoaders{0};
std::atomic<cLoadingWindow*> gLoadingWindow{nullptr};
// Set while a worker deletes its own loader.
thread_local bool tDeletingOnWorker = false;

// Loaders that are constructed and not yet destroyed, so IsAnyLoaderWorking can ask each one
// whether it is running.
struct cLiveLoaders
{
    std::mutex lock;
    std::set<const cSceneLoaderBase*> loaders;
};

struct cLoaderGate
{
    std::mutex lock;
    std::condition_variable opened;
    bool hold = false;
    uint64_t nextTicket = 0;
    uint64_t releasedBelow = 0; // tickets under this one may build
};

cLoaderGate& LoaderGate()
{
    // Allocated once and never deleted, so the gate is never destroyed at program exit while a
    // loader might still use it.
    static cLoaderGate* gate = new cLoaderGate;
    return *gate;
}

cLiveLoaders& LiveLoaders()
{
    static cLiveLoaders* live = new cLiveLoaders;
    return *live;
}

void HideLoadingWindow(cLoadingWindow* window)
{
    // Only the window that is still the current loading window is hidden, and only while it is
    // appearing or shown (states 1 and 2). A hidden or disappearing window is left alone.
    if (window && window == gLoadingWindow.load() && window->IsWindowVisible()) {
        int32_t state = window->GetShowState();
        if (state == 1 || state == 2)
            window->Hide();
    }
}

} // namespace

cSceneLoaderBase::cSceneLoaderBase(bool showLoadingWindow)
{
    gLoaders.fetch_add(1);
    {
        cLoaderGate& gate = LoaderGate();
        std::lock_guard<std::mutex> guard(gate.lock);
        // Tickets follow construction order. For example, HoldLoaders(true) with nextTicket 5 sets
        // releasedBelow to 5, so tickets 0 to 4 build and loaders 5 and 6 wait until
        // ReleaseHeldLoaders raises the mark to 7.
        mTicket = gate.nextTicket++;
    }
    {
        cLiveLoaders& live = LiveLoaders();
        std::lock_guard<std::mutex> guard(live.lock);
        live.loaders.insert(this);
    }
    cLoadingWindow* window = gLoadingWindow.load();
    // The window is shown only when this loader asks for it and it is not already visible, so
    // overlapping loaders show it once.
    if (window && showLoadingWindow && !window->IsWindowVisible())
        window->Show();
}

cSceneLoaderBase::~cSceneLoaderBase()
{
    if (cLoadingWindow* window = gLoadingWindow) {
        if (tDeletingOnWorker) {
            // Scene objects change only on the main thread: the hide goes
            // there through the attach queue (no scene, no window to hide).
            if (cGameScene* scene = cGameScene::Existing())
                scene->AttachLater(nullptr, nullptr, MakeFunctionCallback<void(cGameObject*)>([window](cGameObject*) {
                    HideLoadingWindow(window);
                }));
        } else {
            // On the main thread, or from Delete, the window is hidden directly.
            HideLoadingWindow(window);
        }
    }
    {
        cLiveLoaders& live = LiveLoaders();
        std::lock_guard<std::mutex> guard(live.lock);
        live.loaders.erase(this);
    }
    // The count drops last, so IsLoading stays true until the loader is unregistered.
    gLoaders.fetch_sub(1);
}

void cSceneLoaderBase::OnStarting()
{
    // Returns at once when not holding. While holding, a ticket below releasedBelow also passes.
    cLoaderGate& gate = LoaderGate();
    std::unique_lock<std::mutex> guard(gate.lock);
    // A stop is not signalled on the gate: it is looked at every few
    // milliseconds.
    while (gate.hold && mTicket >= gate.releasedBelow && !IsStopRequested() && !IsStoppingAllThreads())
        gate.opened.wait_for(guard, std::chrono::milliseconds(2));
}

void cSceneLoaderBase::OnFinished()
{
    // The flag is per thread. It tells the destructor that it runs on the worker, and it is reset
    // afterwards for any later work on the same thread.
    tDeletingOnWorker = true;
    delete this;
    tDeletingOnWorker = false;
}

void cSceneLoaderBase::Delete(cSceneLoaderBase* loader)
{
    if (!loader)
        return;
    // A null loader is ignored. The worker is stopped before the object is destroyed.
    loader->Stop();
    delete loader;
}

bool IsLoading()
{
    return gLoaders.load() > 0;
}

bool IsAnyLoaderWorking()
{
    cLiveLoaders& live = LiveLoaders();
    std::lock_guard<std::mutex> guard(live.lock);
    // The walk runs under the lock, so no destructor can erase a loader while it is being checked.
    for (const cSceneLoaderBase* loader : live.loaders)
        if (loader->IsRunning())
            return true;
    return false;
}

void HoldLoaders(bool hold)
{
    cLoaderGate& gate = LoaderGate();
    {
        std::lock_guard<std::mutex> guard(gate.lock);
        gate.hold = hold;
        // Holding and unholding both release every loader made so far. Only loaders made after the
        // call are held.
        gate.releasedBelow = gate.nextTicket;
    }
    // Waiters are notified after the lock is released. They also recheck every 2 ms.
    gate.opened.notify_all();
}

void ReleaseHeldLoaders()
{
    cLoaderGate& gate = LoaderGate();
    {
        std::lock_guard<std::mutex> guard(gate.lock);
        // Releases the loaders made up to now and leaves the hold flag as it is.
        gate.releasedBelow = gate.nextTicket;
    }
    gate.opened.notify_all();
}

void SetLoadingWindow(cLoadingWindow* window)
{
    gLoadingWindow = window;
}

cLoadingWindow* GetLoadingWindow()
{
    return gLoadingWindow.load();
}
