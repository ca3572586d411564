#include "cThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "BasicReportSites.h"
#include "ErrorReport.h"
#include "PlatCloseRequest.h"
#include "PlatCrash.h"
#include "PlatThread.h"

// One run of a worker, shared by the object, the worker itself and whoever
// waits for it, so that it outlives an object that deletes itself.
struct cThread::cRun
{
    std::mutex lock;
    std::condition_variable finished;
    bool done = false; // the worker has returned from OnFinished
    plat::Thread thread;
    plat::ThreadId id;
};

namespace {

struct cThreadRegistry
{
    std::mutex lock;
    std::vector<cThread*> list;
};

// Never destroyed: thread objects that outlive the statics still find it.
cThreadRegistry& ThreadRegistry()
{
    static cThreadRegistry* registry = new cThreadRegistry;
    return *registry;
}

// Callers inside StopAllThreads; a worker's long task (a script) asks it
// so that the wait ends even when the close request that led here was
// already taken by the window.
std::atomic<int>& StoppingAll()
{
    static std::atomic<int>* count = new std::atomic<int>(0);
    return *count;
}

bool IsRegistered(const cThreadRegistry& r, const cThread* t)
{
    return std::find(r.list.begin(), r.list.end(), t) != r.list.end();
}

} // namespace

cThread::cThread()
{
    cThreadRegistry& r = ThreadRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    if (!IsRegistered(r, this))
        r.list.push_back(this);
}

cThread::~cThread()
{
    std::shared_ptr<cRun> run;
    {
        cThreadRegistry& r = ThreadRegistry();
        std::lock_guard<std::mutex> guard(r.lock);
        r.list.erase(std::remove(r.list.begin(), r.list.end(), this), r.list.end());
        mStopRequested = true;
        run = std::move(mRun);
    }
    if (!run)
        return;
    if (run->id == plat::CurrentThreadId()) {
        // Deleted by its own worker (from OnFinished): nobody can join it.
        std::lock_guard<std::mutex> guard(run->lock);
        run->thread.Detach();
        return;
    }
    WaitAndRelease(run);
}

bool cThread::HasThread() const
{
    std::lock_guard<std::mutex> guard(ThreadRegistry().lock);
    return mRun != nullptr;
}

void cThread::Start()
{
    cThreadRegistry& r = ThreadRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    if (mRun || mRunning)
        return;
    mStopRequested = false;
    // Running from here on, so that a Stop right after Start waits.
    mRunning = true;
    auto run = std::make_shared<cRun>();
    // The worker waits for this lock before it begins, so the run is fully
    // set up even for a worker that finishes (and deletes its object) at once.
    std::lock_guard<std::mutex> runGuard(run->lock);
    if (!run->thread.Start([this, run] { Body(this, run); })) {
        mRunning = false;
        ENGINE_REPORT(REPORT_ERROR, kSiteThreadStart, "Could not start a thread\n");
        return;
    }
    run->id = run->thread.GetId();
    mRun = run;
}

void cThread::Body(cThread* self, std::shared_ptr<cRun> run)
{
    // Its own alternate signal stack, so that a stack overflow on this worker
    // is still reported.
    plat::SignalStackScope signalStack;
    {
        std::lock_guard<std::mutex> gate(run->lock);
    }
    self->OnStarting();
    while (!self->mStopRequested && self->Step()) {
    }
    self->mRunning = false;
    self->OnFinished(); // may delete self: it is not touched again
    {
        std::lock_guard<std::mutex> guard(run->lock);
        run->done = true;
    }
    run->finished.notify_all();
}

void cThread::WaitAndRelease(const std::shared_ptr<cRun>& run)
{
    plat::Thread thread;
    {
        std::unique_lock<std::mutex> guard(run->lock);
        run->finished.wait(guard, [&] { return run->done; });
        // The first waiter joins; the others (and a detached worker) have
        // nothing left to do.
        thread = std::move(run->thread);
    }
    thread.Join();
}

void cThread::Stop()
{
    std::shared_ptr<cRun> run;
    cThreadRegistry& r = ThreadRegistry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        mStopRequested = true;
        run = mRun;
    }
    if (!run || run->id == plat::CurrentThreadId())
        return;
    WaitAndRelease(run);
    std::lock_guard<std::mutex> guard(r.lock);
    // Only an object still registered is alive to be touched.
    if (IsRegistered(r, this) && mRun == run)
        mRun.reset();
}

void StopAllThreads()
{
    struct cStopping
    {
        cStopping()
        {
            StoppingAll().fetch_add(1);
            plat::BeginClosing();
        }
        ~cStopping()
        {
            plat::EndClosing();
            StoppingAll().fetch_sub(1);
        }
    } stopping;
    std::vector<std::pair<cThread*, std::shared_ptr<cThread::cRun>>> runs;
    cThreadRegistry& r = ThreadRegistry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        for (cThread* t : r.list) {
            t->mStopRequested = true;
            if (t->mRun)
                runs.emplace_back(t, t->mRun);
        }
    }
    const plat::ThreadId self = plat::CurrentThreadId();
    for (auto& [t, run] : runs) {
        if (run->id != self)
            cThread::WaitAndRelease(run);
    }
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto& [t, run] : runs) {
        if (run->id != self && IsRegistered(r, t) && t->mRun == run)
            t->mRun.reset();
    }
}

bool IsStoppingAllThreads()
{
    return StoppingAll().load() != 0;
}

size_t RegisteredThreadCount()
{
    cThreadRegistry& r = ThreadRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.list.size();
}
