/*
 * Exercises the worker-thread base class. Start runs Step on a worker until Step returns false or
 * a stop is requested, then calls OnFinished once on that worker. Stop marks the request, waits
 * for the worker and releases it. Every object sits in a registry that StopAllThreads walks, so
 * the tests race stops, deletion and self-deletion from several threads against that registry.
 * Waits poll with a bound, so a hang fails instead of blocking the run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "cThread.h"

namespace {

using namespace std::chrono_literals;

// Counts its steps and finishes; Step returns false after `steps` calls
// (never when steps is negative).
class CountingThread : public cThread
{
public:
    explicit CountingThread(int steps, std::chrono::milliseconds stepSleep = 0ms,
                            std::chrono::milliseconds finishSleep = 0ms)
        : mSteps(steps), mStepSleep(stepSleep), mFinishSleep(finishSleep)
    {
    }
    // Stopping here waits for the worker before the atomics it writes are destroyed.
    ~CountingThread() override { Stop(); }

    bool Step() override
    {
        if (mStepSleep.count())
            std::this_thread::sleep_for(mStepSleep);
        int done = ++stepsDone;
        // The count goes up before the compare: with steps 1 the first Step returns false after
        // one step, and a negative count runs until a stop.
        return mSteps < 0 || done < mSteps;
    }
    void OnFinished() override
    {
        if (mFinishSleep.count())
            std::this_thread::sleep_for(mFinishSleep);
        finishedCalls++;
        finishedFlag = true;
        if (externalFinished)
            ++*externalFinished;
    }

    // Lets a test count finishes in a counter that outlives the thread object.
    std::atomic<int>* externalFinished = nullptr;

    std::atomic<int> stepsDone{0};
    std::atomic<int> finishedCalls{0};
    std::atomic<bool> finishedFlag{false};

private:
    int mSteps;
    std::chrono::milliseconds mStepSleep;
    std::chrono::milliseconds mFinishSleep;
};

std::atomic<int> gSelfDeleted{0};

// Deletes itself when its work is done, as the loaders do.
class SelfDeletingThread : public cThread
{
public:
    explicit SelfDeletingThread(int steps) : mSteps(steps) {}
    // The race test sums this counter to show every self-deleting thread was destroyed once.
    ~SelfDeletingThread() override { gSelfDeleted++; }
    bool Step() override { return ++mDone < mSteps; }
    void OnFinished() override { delete this; }

private:
    int mSteps;
    int mDone = 0;
};

template <class Pred>
bool WaitFor(Pred pred)
{
    for (int i = 0; i < 2000; ++i) {
        if (pred())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return pred();
}

} // namespace

TEST(Thread, StepFalseAtOnceFinishesAndStopReleases)
{
    CountingThread t(1);
    t.Start();
    ASSERT_TRUE(WaitFor([&] { return t.finishedFlag.load(); }));
    EXPECT_EQ(t.stepsDone, 1);
    // A worker that finished on its own is no longer running, but its thread handle stays until
    // Stop joins and releases it.
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.HasThread());
    t.Stop();
    EXPECT_FALSE(t.HasThread());
    EXPECT_TRUE(t.IsStopRequested());
    EXPECT_EQ(t.finishedCalls, 1);
}

TEST(Thread, StopOfANeverStartedThreadOnlyMarksTheRequest)
{
    CountingThread t(1);
    EXPECT_FALSE(t.IsStopRequested());
    t.Stop();
    EXPECT_TRUE(t.IsStopRequested());
    EXPECT_FALSE(t.HasThread());
    EXPECT_EQ(t.finishedCalls, 0);
}

TEST(Thread, StopRightAfterStartWaitsForTheWholeWorker)
{
    for (int i = 0; i < 200; ++i) {
        // Steps never end on their own, and every tenth round OnFinished sleeps 5 ms, so Stop must
        // wait through it.
        CountingThread t(-1, 0ms, i % 10 == 0 ? 5ms : 0ms);
        t.Start();
        t.Stop();
        ASSERT_TRUE(t.finishedFlag) << "round " << i;
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(t.finishedCalls, 1);
        EXPECT_FALSE(t.HasThread());
    }
}

TEST(Thread, StopWaitsForASlowOnFinished)
{
    CountingThread t(-1, 1ms, 100ms);
    t.Start();
    std::this_thread::sleep_for(5ms);
    t.Stop();
    EXPECT_TRUE(t.finishedFlag);
}

TEST(Thread, RegistryFollowsConstructionAndDestruction)
{
    size_t before = RegisteredThreadCount();
    {
        CountingThread a(1), b(1);
        EXPECT_EQ(RegisteredThreadCount(), before + 2);
        StopAllThreads();
        EXPECT_TRUE(a.IsStopRequested());
        EXPECT_TRUE(b.IsStopRequested());
    }
    EXPECT_EQ(RegisteredThreadCount(), before);
    StopAllThreads(); // touches nothing destroyed
}

TEST(Thread, StopAllThreadsEndsEveryWorkerOnce)
{
    std::vector<std::unique_ptr<CountingThread>> threads;
    for (int i = 0; i < 16; ++i) {
        // Odd workers run until stopped and even ones end after three steps; either way OnFinished
        // runs once, and the later StopAllThreads and Stop calls add no second call.
        threads.push_back(std::make_unique<CountingThread>(i % 2 ? -1 : 3, 1ms));
        threads.back()->Start();
    }
    StopAllThreads();
    for (auto& t : threads) {
        EXPECT_EQ(t->finishedCalls, 1);
        EXPECT_FALSE(t->IsRunning());
        EXPECT_FALSE(t->HasThread());
    }
    StopAllThreads();
    for (auto& t : threads)
        t->Stop();
    for (auto& t : threads)
        EXPECT_EQ(t->finishedCalls, 1);
}

TEST(Thread, StartAgainOnlyAfterStop)
{
    CountingThread t(1);
    t.Start();
    ASSERT_TRUE(WaitFor([&] { return t.finishedFlag.load(); }));
    t.Start(); // the old run was not released: nothing happens
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(t.finishedCalls, 1);
    t.Stop();
    // Start after a Stop clears the stop request and runs the work again, so OnFinished has run
    // twice by the next Stop.
    t.Start();
    EXPECT_FALSE(t.IsStopRequested());
    t.Stop();
    EXPECT_EQ(t.finishedCalls, 2);
    EXPECT_GE(t.stepsDone, 1);
}

TEST(Thread, DeletingFromAnotherThreadWaitsForTheWorker)
{
    std::atomic<int> finished{0};
    for (int i = 0; i < 50; ++i) {
        auto* t = new CountingThread(-1, 0ms, 1ms);
        t->externalFinished = &finished;
        t->Start();
        // The destructor's Stop runs on another thread and still waits for OnFinished, so the
        // count is up by the time join returns.
        std::thread other([&] { delete t; });
        other.join();
        EXPECT_EQ(finished, i + 1);
    }
}

TEST(Thread, SelfDeletingThreadsRacingStopAllThreadsAreClean)
{
    constexpr int kThreads = 1000;
    gSelfDeleted = 0;
    size_t before = RegisteredThreadCount();
    std::atomic<bool> starting{true};
    std::thread stopper([&] {
        while (starting)
            StopAllThreads();
    });
    for (int i = 0; i < kThreads; ++i)
        (new SelfDeletingThread(1 + i % 5))->Start();
    starting = false;
    stopper.join();
    StopAllThreads();
    EXPECT_EQ(gSelfDeleted, kThreads);
    EXPECT_EQ(RegisteredThreadCount(), before);
}

TEST(Thread, StopFromOnFinishedOnlyMarksTheRequest)
{
    class StopsItself : public cThread
    {
    public:
        ~StopsItself() override { Stop(); }
        bool Step() override { return false; }
        void OnFinished() override
        {
            Stop(); // on the worker itself: must not wait for itself
            stopped = IsStopRequested();
        }
        std::atomic<bool> stopped{false};
    };
    StopsItself t;
    t.Start();
    // This Stop, called from the test thread after OnFinished, is the one that waits for the
    // worker.
    t.Stop();
    EXPECT_TRUE(t.stopped);
}
