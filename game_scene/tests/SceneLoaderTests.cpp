#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cCallback.h"
#include "cGameScene.h"
#include "cLoadingWindow.h"
#include "cSceneLoaderBase.h"

namespace {

// Waits (bounded) until the condition holds; false when it never did.
template <class F>
bool WaitFor(F&& condition)
{
    for (int i = 0; i < 5000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// A loader that deletes itself when its step has run (the base's way); its
// step waits until the test releases it.
class cGatedLoader : public cSceneLoaderBase
{
public:
    explicit cGatedLoader(std::atomic<bool>& gate, bool show = false) : cSceneLoaderBase(show), mGate(gate)
    {
        Start();
    }
    bool Step() override
    {
        while (!mGate.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    }

private:
    std::atomic<bool>& mGate;
};

// The game's kind: one step builds an object and queues it; the attach
// handler, on the main thread, takes the object and deletes the loader.
class cAttachLoader : public cSceneLoaderBase
{
public:
    explicit cAttachLoader(int& attached) : cSceneLoaderBase(false), mAttached(attached) { Start(); }
    void OnFinished() override {}
    bool Step() override
    {
        mBuilt = new cGameObject(cName("loaded"), nullptr);
        cGameScene::Instance()->AttachLater(mBuilt, &cGameScene::Instance()->GetRoot(),
                                            MakeCallback(this, &cAttachLoader::OnAttached));
        return false;
    }
    void OnAttached(cGameObject* object)
    {
        EXPECT_EQ(object, mBuilt);
        EXPECT_EQ(object->GetParent(), &cGameScene::Instance()->GetRoot());
        delete object;
        ++mAttached;
        Delete(this);
    }

private:
    int& mAttached;
    cGameObject* mBuilt = nullptr;
};

struct FakeLoadingWindow : cLoadingWindow
{
    bool visible = false;
    int32_t state = 0;
    int shows = 0, hides = 0;
    bool IsWindowVisible() const override { return visible; }
    int32_t GetShowState() const override { return state; }
    void Show() override
    {
        ++shows;
        visible = true;
        state = 1;
    }
    void Hide() override
    {
        ++hides;
        state = 3;
    }
};

} // namespace

TEST(SceneLoaderThread, OverlappingLoadersKeepTheFlagUntilBothEnd)
{
    EXPECT_FALSE(IsLoading());
    std::atomic<bool> first{false}, second{false};
    new cGatedLoader(first);
    new cGatedLoader(second);
    EXPECT_TRUE(IsLoading());
    size_t threads = RegisteredThreadCount();
    first = true;
    ASSERT_TRUE(WaitFor([&] { return RegisteredThreadCount() == threads - 1; }));
    EXPECT_TRUE(IsLoading()); // the second still runs
    second = true;
    ASSERT_TRUE(WaitFor([] { return !IsLoading(); }));
    StopAllThreads();
}

TEST(SceneLoaderThread, ThousandLoadersDeletedFromTheirAttachHandlers)
{
    cGameScene* scene = cGameScene::Instance();
    size_t threadsBefore = RegisteredThreadCount();
    int attached = 0;
    constexpr int kLoaders = 1000;
    for (int i = 0; i < kLoaders; ++i) {
        new cAttachLoader(attached);
        if (i % 50 == 49)
            scene->Update(0.0f); // some handlers run while later loaders still build
    }
    EXPECT_TRUE(IsLoading());
    ASSERT_TRUE(WaitFor([&] {
        scene->Update(0.0f);
        return attached == kLoaders;
    }));
    EXPECT_FALSE(IsLoading());
    EXPECT_EQ(RegisteredThreadCount(), threadsBefore);
    EXPECT_EQ(scene->GetRoot().FindChild(cName("loaded")), nullptr);
}

TEST(SceneLoaderThread, LoadingWindowShownAndHiddenOnTheMainThread)
{
    cGameScene* scene = cGameScene::Instance();
    FakeLoadingWindow window;
    SetLoadingWindow(&window);
    std::atomic<bool> gate{false};
    new cGatedLoader(gate, true);
    EXPECT_EQ(window.shows, 1);
    new cGatedLoader(gate, true); // already visible: not shown again
    EXPECT_EQ(window.shows, 1);
    window.state = 2;
    gate = true;
    ASSERT_TRUE(WaitFor([] { return !IsLoading(); }));
    // Deleted on their workers: the hide waits for the main thread.
    EXPECT_EQ(window.hides, 0);
    scene->Update(0.0f);
    EXPECT_EQ(window.hides, 1); // the second finds it disappearing already
    SetLoadingWindow(nullptr);
    StopAllThreads();
}

TEST(SceneLoaderThread, LoaderWithoutAWindowShowsNothing)
{
    std::atomic<bool> gate{true};
    new cGatedLoader(gate, true);
    ASSERT_TRUE(WaitFor([] { return !IsLoading(); }));
    EXPECT_EQ(GetLoadingWindow(), nullptr);
    StopAllThreads();
}
