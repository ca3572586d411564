#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

// Threads that draw the row bands of a frame. One pool for the process,
// made on first use and never destroyed; it grows to the largest thread
// count asked for and its threads sleep while there is nothing to run.
// Tasks never wait for each other, so devices on several threads share it
// without holding each other up for longer than a task runs.
class GfxWorkerPool
{
public:
    static GfxWorkerPool& Shared();

    // Runs (*task)() `copies` times, each on a pool thread as one comes
    // free, and returns at once. The pool has at least `threads` threads;
    // the task must live until its last run has returned.
    void Post(const std::function<void()>* task, int copies, int threads);

    // Workers a frame is drawn by on this machine: its cores, at most 8.
    static int MachineWorkers();

    // The calling pool thread's place in the pool, 0 .. threads - 1 (the
    // same for the thread's life); -1 on any other thread.
    static int ThreadIndex();

private:
    GfxWorkerPool() = default;
    void Loop(int index);

    std::mutex mLock;
    std::condition_variable mWake;
    std::vector<std::thread> mThreads;
    std::deque<const std::function<void()>*> mQueue;
};

} // namespace plat
