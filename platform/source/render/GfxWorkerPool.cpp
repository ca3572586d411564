/*
 * Runs posted tasks on a process-wide set of threads. Threads are started on demand and never
 * stop. Each thread takes task pointers from a shared queue under one lock and remembers its
 * index.
 */
#include "GfxWorkerPool.h"

#include <algorithm>

namespace plat {

namespace {
// -1 marks any thread that is not a worker of the pool.
thread_local int tThreadIndex = -1;
} // namespace

int GfxWorkerPool::ThreadIndex()
{
    return tThreadIndex;
}

GfxWorkerPool& GfxWorkerPool::Shared()
{
    // Never destroyed: a device that outlives static destruction (one held
    // by another static) still finds its workers.
    static GfxWorkerPool* pool = new GfxWorkerPool;
    return *pool;
}

int GfxWorkerPool::MachineWorkers()
{
    unsigned cores = std::thread::hardware_concurrency();
    // For example, 16 cores give 8 workers, and an unknown count (0) gives 1.
    return int(std::clamp(cores, 1u, 8u));
}

void GfxWorkerPool::Post(const std::function<void()>* task, int copies, int threads)
{
    if (copies <= 0)
        return;
    std::lock_guard lock(mLock);
    // The pool only grows: asking for fewer threads than exist keeps the extra ones running.
    while (int(mThreads.size()) < threads) {
        const int index = int(mThreads.size());
        mThreads.emplace_back([this, index] { Loop(index); });
    }
    // Only the pointer is queued, once per copy, so the function must stay alive until every copy
    // has run.
    for (int i = 0; i < copies; ++i)
        mQueue.push_back(task);
    if (copies == 1)
        mWake.notify_one();
    else
        mWake.notify_all();
}

void GfxWorkerPool::Loop(int index)
{
    tThreadIndex = index;
    std::unique_lock lock(mLock);
    for (;;) {
        mWake.wait(lock, [&] { return !mQueue.empty(); });
        const std::function<void()>* task = mQueue.front();
        mQueue.pop_front();
        // The lock is released while the task runs so other workers and Post can proceed.
        lock.unlock();
        (*task)();
        lock.lock();
    }
}

} // namespace plat
