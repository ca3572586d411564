#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

// Threads that draw the row bands of a frame. One pool for the process,
// made on first use and never destroyed; it grows to the largest band
// count asked for and its threads sleep between batches. Batches run one
// at a time, in the order they were started.
class GfxWorkerPool
{
public:
    static GfxWorkerPool& Shared();

    // Runs job(0) .. job(count - 1) on `threads` threads, the calling
    // thread one of them, and returns when all are done.
    void Run(int count, int threads, const std::function<void(int)>& job);

    // Starts job(0) .. job(count - 1) on `threads` of the pool's threads
    // and returns at once (after the batch before it has finished); the job
    // must live until Wait(ticket) returns.
    uint64_t Start(int count, int threads, const std::function<void(int)>* job);
    void Wait(uint64_t ticket);
    bool Finished(uint64_t ticket) const { return mFinished.load(std::memory_order_acquire) >= ticket; }

    // Bands a frame is split into on this machine: its cores, at most 8.
    static int MachineWorkers();

private:
    GfxWorkerPool() = default;
    void Loop();
    // With the lock held.
    uint64_t Begin(std::unique_lock<std::mutex>& lock, int count, const std::function<void(int)>* job, int threads,
        int poolThreads);
    bool TakeJob(int& index, const std::function<void(int)>*& job);
    void JobDone();

    std::mutex mLock;
    std::condition_variable mWake, mDone;
    std::vector<std::thread> mThreads;
    const std::function<void(int)>* mJob = nullptr; // the batch running, if any
    int mCount = 0, mNext = 0, mRunning = 0, mLimit = 1; // mLimit: jobs at a time
    uint64_t mStarted = 0; // batches started
    std::atomic<uint64_t> mFinished{0}; // batches finished
};

} // namespace plat
