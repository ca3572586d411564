#pragma once
#include <cstdint>
#include <functional>
#include <thread>

namespace plat {

using ThreadId = std::thread::id;

ThreadId CurrentThreadId();
void SleepMs(uint32_t milliseconds);
// Processor time the calling thread has used, in seconds.
double ThreadCpuSeconds();

// One system thread. Start runs the body on a new thread; the owner either
// joins it or detaches it before the object dies.
class Thread
{
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    Thread(Thread&& other) noexcept = default;
    Thread& operator=(Thread&& other) noexcept;

    // False when the system could not create the thread.
    bool Start(std::function<void()> body);
    bool IsValid() const { return mThread.joinable(); }
    ThreadId GetId() const { return mThread.get_id(); }
    // Waits until the body has returned.
    void Join();
    // Lets the thread end on its own.
    void Detach();

private:
    std::thread mThread;
};

} // namespace plat
