#include "GfxWorkerPool.h"

#include <algorithm>

namespace plat {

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
    return int(std::clamp(cores, 1u, 8u));
}

uint64_t GfxWorkerPool::Begin(std::unique_lock<std::mutex>& lock, int count, const std::function<void(int)>* job,
    int threads, int poolThreads)
{
    mDone.wait(lock, [this] { return mJob == nullptr; }); // the batch before first
    while (int(mThreads.size()) < poolThreads)
        mThreads.emplace_back([this] { Loop(); });
    mJob = job;
    mCount = count;
    mNext = 0;
    mRunning = 0;
    mLimit = std::max(threads, 1);
    mWake.notify_all();
    return ++mStarted;
}

bool GfxWorkerPool::TakeJob(int& index, const std::function<void(int)>*& job)
{
    if (!mJob || mNext >= mCount || mRunning >= mLimit)
        return false;
    index = mNext++;
    job = mJob;
    ++mRunning;
    return true;
}

void GfxWorkerPool::JobDone()
{
    if (--mRunning == 0 && mNext >= mCount) {
        mJob = nullptr;
        mFinished.store(mStarted, std::memory_order_release);
        mDone.notify_all();
    }
}

void GfxWorkerPool::Run(int count, int threads, const std::function<void(int)>& job)
{
    if (count <= 0)
        return;
    if (count == 1 || threads <= 1) {
        for (int i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::unique_lock lock(mLock);
    uint64_t ticket = Begin(lock, count, &job, threads, threads - 1);
    int index;
    const std::function<void(int)>* taken;
    while (TakeJob(index, taken)) {
        lock.unlock();
        job(index);
        lock.lock();
        JobDone();
    }
    mDone.wait(lock, [&] { return Finished(ticket); });
}

uint64_t GfxWorkerPool::Start(int count, int threads, const std::function<void(int)>* job)
{
    std::unique_lock lock(mLock);
    return Begin(lock, std::max(count, 1), job, threads, std::max(threads, 1));
}

void GfxWorkerPool::Wait(uint64_t ticket)
{
    if (Finished(ticket))
        return;
    std::unique_lock lock(mLock);
    mDone.wait(lock, [&] { return Finished(ticket); });
}

void GfxWorkerPool::Loop()
{
    std::unique_lock lock(mLock);
    for (;;) {
        mWake.wait(lock, [&] { return mJob && mNext < mCount && mRunning < mLimit; });
        int index;
        const std::function<void(int)>* job;
        while (TakeJob(index, job)) {
            lock.unlock();
            (*job)(index);
            lock.lock();
            JobDone();
        }
    }
}

} // namespace plat
