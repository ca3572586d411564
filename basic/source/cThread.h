#pragma once
#include <atomic>
#include <cstddef>
#include <memory>

// Work beside the main loop: the worker calls Step until it returns false or
// a stop is requested, then OnFinished. Every object is listed in one
// registry so that StopAllThreads can end them all.
//
// Stop and the destructor return only after the worker has fully left
// (OnFinished included). A subclass whose Step uses its own members stops
// the thread in its own destructor, before those members die. OnFinished may
// delete the object; such an object is then stopped only through
// StopAllThreads, never through a pointer kept elsewhere.
class cThread
{
public:
    cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Runs on the worker before its first Step.
    virtual void OnStarting() {}
    // Runs on the worker once its loop has ended.
    virtual void OnFinished() {}
    virtual ~cThread();
    // One unit of work: true to be called again.
    virtual bool Step() = 0;

    // Starts the worker unless it runs or the previous run was not stopped.
    void Start();
    // Requests the stop; from another thread also waits for the worker to
    // leave and releases it. On the worker itself it only marks the request.
    void Stop();

    bool IsRunning() const { return mRunning.load(); }
    bool IsStopRequested() const { return mStopRequested.load(); }
    // True from Start until Stop has released the worker.
    bool HasThread() const;

private:
    struct cRun;
    static void Body(cThread* self, std::shared_ptr<cRun> run);
    static void WaitAndRelease(const std::shared_ptr<cRun>& run);
    friend void StopAllThreads();

    std::shared_ptr<cRun> mRun; // guarded by the registry's lock
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mStopRequested{false};
};

// Stops every registered thread, in registry order, and waits for all.
// While it waits the program counts as closing (plat::IsClosing): a picture
// being decoded on a worker is given up.
void StopAllThreads();
// True while StopAllThreads waits: work that may never end on its own (a
// script) gives up.
bool IsStoppingAllThreads();
// Number of registered thread objects (diagnostics and tests).
size_t RegisteredThreadCount();
