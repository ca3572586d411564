#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

// Threads that draw the row bands of a frame. One pool for the process,
// made on first use; it grows to the largest band count asked for and its
// threads sleep between frames.
class GfxWorkerPool
{
public:
    static GfxWorkerPool& Shared();
    ~GfxWorkerPool();

    // Runs job(0) .. job(count - 1), the calling thread taking part, and
    // returns when all are done. One Run at a time.
    void Run(int count, const std::function<void(int)>& job);

    // Bands a frame is split into on this machine: its cores, at most 8.
    static int MachineWorkers();

private:
    GfxWorkerPool() = default;
    void Loop();
    bool TakeJob(int& index);

    std::mutex mRunLock;
    std::mutex mLock;
    std::condition_variable mWake, mDone;
    std::vector<std::thread> mThreads;
    const std::function<void(int)>* mJob = nullptr;
    int mCount = 0, mNext = 0, mRunning = 0;
    uint64_t mGeneration = 0;
    bool mStop = false;
};

} // namespace plat
