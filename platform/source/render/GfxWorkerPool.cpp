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

GfxWorkerPool::~GfxWorkerPool()
{
    {
        std::lock_guard lock(mLock);
        mStop = true;
    }
    mWake.notify_all();
    for (std::thread& t : mThreads)
        t.join();
}

int GfxWorkerPool::MachineWorkers()
{
    unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 8u));
}

bool GfxWorkerPool::TakeJob(int& index)
{
    if (!mJob || mNext >= mCount)
        return false;
    index = mNext++;
    ++mRunning;
    return true;
}

void GfxWorkerPool::Run(int count, const std::function<void(int)>& job)
{
    if (count <= 0)
        return;
    if (count == 1) {
        job(0);
        return;
    }
    std::lock_guard run(mRunLock);
    std::unique_lock lock(mLock);
    while (int(mThreads.size()) < count - 1)
        mThreads.emplace_back([this] { Loop(); });
    mJob = &job;
    mCount = count;
    mNext = 0;
    ++mGeneration;
    mWake.notify_all();
    int index;
    while (TakeJob(index)) {
        lock.unlock();
        job(index);
        lock.lock();
        --mRunning;
    }
    mDone.wait(lock, [this] { return mRunning == 0; });
    mJob = nullptr;
}

void GfxWorkerPool::Loop()
{
    std::unique_lock lock(mLock);
    uint64_t seen = mGeneration;
    for (;;) {
        mWake.wait(lock, [&] { return mStop || (mGeneration != seen && mJob); });
        if (mStop)
            return;
        seen = mGeneration;
        int index;
        while (TakeJob(index)) {
            const std::function<void(int)>* job = mJob;
            lock.unlock();
            (*job)(index);
            lock.lock();
            if (--mRunning == 0 && mNext >= mCount)
                mDone.notify_all();
        }
    }
}

} // namespace plat
