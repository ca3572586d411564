#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/GameRig.h"
#include "PlatThread.h"
#include "cResourceManager.h"
#include "cSceneLoaderBase.h"
#include "windows/cNamedWindow.h"
#include "windows/cWindow.h"
#include "windows/cWindowHolder.h"

namespace WindowHolderTests {

namespace {

// Counts what a holder does with its windows.
struct HolderLog
{
    int built = 0, created = 0, shown = 0;
    plat::ThreadId builtOn;
    cWindow* lastCreated = nullptr;

    // The holder holds the probe window under `under` and reports here.
    void Wire(cWindowHolder& holder, cGameObject* under, bool onLoaderThread)
    {
        holder.Set("probe_window", under, onLoaderThread);
        holder.SetCreator(
            [this](const cName& name, cGameObject* parent) -> cWindow* {
                ++built;
                builtOn = plat::CurrentThreadId();
                return new cNamedWindow(name, parent);
            },
            onLoaderThread);
        holder.SetOnCreated(MakeFunctionCallback<void(cWindow*)>([this](cWindow* w) {
            ++created;
            lastCreated = w;
        }));
        holder.SetOnShown(MakeFunctionCallback<void(cWindow*)>([this](cWindow*) { ++shown; }));
    }
};

void SceneFrame()
{
    cWin32Input::Instance()->Update(0.01f);
    cGameScene::Instance()->ProcessInput();
    cGameScene::Instance()->Update(0.01f);
}

// Frames until the loaders are done (they run on their own threads).
bool FramesUntilLoaded()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (IsLoading() && std::chrono::steady_clock::now() < deadline) {
        SceneFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !IsLoading();
}

const char* kProbeScene = R"(<r><resource name="probe_window" type="resource_scene">
    <object name="frame"/><object name="ok" marker="ok"/></resource></r>)";

// The engine on a game folder with the probe window's scene, its container
// open; windows go under the camera.
struct ProbeRig
{
    GameRig rig;
    cGameObject* parent = nullptr;

    ProbeRig()
    {
        rig.game.Write("game_pack/probe.resource", kProbeScene);
        rig.Start();
        cResourceManager::Instance()->AddContainer("game_pack");
        parent = cGameScene::Instance()->GetCamera();
    }
};

} // namespace

TEST(WindowHolder, MainThreadHolderBuildsOnceShowsAgainAndForgetsADeletedWindow)
{
    ProbeRig probe;
    cGameObject* parent = probe.parent;
    HolderLog log;
    {
        cWindowHolder holder;
        log.Wire(holder, parent, false);

        holder.Show();
        cWindow* window = holder.GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(log.built, 1);
        EXPECT_EQ(log.created, 1);
        EXPECT_EQ(log.shown, 1);
        EXPECT_EQ(log.builtOn, plat::CurrentThreadId());
        EXPECT_EQ(window->GetState(), cWindow::kAppearing);
        EXPECT_EQ(window->GetParent(), nullptr); // attached by the next scene update
        EXPECT_EQ(window->GetChildren().size(), 2u); // its own scene
        SceneFrame();
        EXPECT_EQ(window->GetParent(), parent);

        holder.Show(); // the same window again: shown, not created
        EXPECT_EQ(holder.GetWindow(), window);
        EXPECT_EQ(log.built, 1);
        EXPECT_EQ(log.created, 1);
        EXPECT_EQ(log.shown, 2);

        // Closed, it deletes itself and the holder forgets it.
        SceneFrame();
        window->Hide();
        for (int i = 0; i < 3; ++i)
            SceneFrame();
        EXPECT_EQ(holder.GetWindow(), nullptr);
        holder.Show();
        EXPECT_EQ(log.built, 2);
        EXPECT_EQ(log.created, 2);
        SceneFrame();
    }
    // The holder deleted its window with itself.
    EXPECT_EQ(parent->FindChildByName("probe_window"), nullptr);
}

TEST(WindowHolder, LoaderThreadHolderBuildsBehindTheLoadingFlag)
{
    ProbeRig probe;
    cGameObject* parent = probe.parent;
    HolderLog log;
    cWindowHolder holder;
    log.Wire(holder, parent, true);

    holder.Show();
    EXPECT_TRUE(IsLoading());
    EXPECT_EQ(holder.GetWindow(), nullptr);
    holder.Show(); // already on its way: no second loader
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(log.built, 1);
    EXPECT_NE(log.builtOn, plat::CurrentThreadId());
    cWindow* window = holder.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(log.lastCreated, window);
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(window->GetParent(), parent);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(holder.IsLoaderPending());
}

TEST(WindowHolder, HolderGoingFirstTakesItsPendingLoaderAndWindowAlong)
{
    GameRig rig;
    rig.Start();
    {
        cWindowHolder holder;
        holder.Set("never_attached", cGameScene::Instance()->GetCamera(), false);
        holder.SetCreator(&cNamedWindow::Create, true);
        holder.Show();
        EXPECT_TRUE(IsLoading());
    }
    EXPECT_FALSE(IsLoading());
    SceneFrame(); // nothing left in the queue refers to the holder
    EXPECT_EQ(cGameScene::Instance()->GetCamera()->FindChildByName("never_attached"), nullptr);
}

// A window built ahead on another thread: the first Show takes it, finishes
// it and goes on as with a window just built; a Show that comes first
// builds as usual and the late window is deleted; so is one never taken.
TEST(WindowHolder, BuildAheadIsTakenByTheFirstShowOrDropped)
{
    ProbeRig probe;
    cGameObject* parent = probe.parent;
    enum When { kBeforeShow, kAfterShow, kNever };
    for (When when : {kBeforeShow, kAfterShow, kNever}) {
        SCOPED_TRACE(int(when));
        HolderLog log;
        int aheadBuilt = 0, finished = 0;
        plat::ThreadId aheadOn;
        cWindow* ahead = nullptr;
        {
            cWindowHolder holder;
            log.Wire(holder, parent, false);
            holder.SetBuildAhead(
                [&](const cName& name, cGameObject* p) -> cWindow* {
                    EXPECT_EQ(p, nullptr);
                    ++aheadBuilt;
                    aheadOn = plat::CurrentThreadId();
                    return ahead = new cNamedWindow(name, nullptr);
                },
                MakeFunctionCallback<void(cWindow*)>([&](cWindow* w) {
                    EXPECT_EQ(w, ahead);
                    EXPECT_EQ(log.created, 0) << "finished before it counts as created";
                    ++finished;
                }));
            std::function<void()> job = holder.TakeBuildAheadJob();
            ASSERT_TRUE(job);
            EXPECT_FALSE(holder.TakeBuildAheadJob()) << "one on its way";
            if (when == kAfterShow)
                holder.Show();
            std::thread(job).join();
            EXPECT_EQ(aheadBuilt, 1);
            EXPECT_NE(aheadOn, plat::CurrentThreadId());
            if (when == kBeforeShow)
                holder.Show();
            SceneFrame();
            if (when == kNever) {
                EXPECT_EQ(holder.GetWindow(), nullptr);
                continue; // the holder deletes it with itself
            }
            cWindow* window = holder.GetWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window == ahead, when == kBeforeShow);
            EXPECT_EQ(finished, when == kBeforeShow ? 1 : 0);
            EXPECT_EQ(log.built, when == kBeforeShow ? 0 : 1);
            EXPECT_EQ(log.created, 1);
            EXPECT_EQ(log.shown, 1);
            EXPECT_EQ(window->GetParent(), parent);
            EXPECT_TRUE(window->IsOpen());
            int probes = 0;
            for (cGameObject* child : parent->GetChildren())
                probes += child->GetName() == cName("probe_window") ? 1 : 0;
            EXPECT_EQ(probes, 1) << "a late window is not attached";
            EXPECT_FALSE(holder.TakeBuildAheadJob()) << "the window is there";
        }
        SceneFrame();
        EXPECT_EQ(parent->FindChildByName("probe_window"), nullptr);
    }
}

TEST(WindowHolder, NamedWindowClosesOnANewClickAndDeletesItself)
{
    ProbeRig probe;
    cGameObject* camera = probe.parent;
    auto* window = new cNamedWindow(cName("probe_window"), camera);
    EXPECT_NE(window->FindByMarkerName("ok"), nullptr);
    EXPECT_TRUE(window->IsDeleteWhenClosed());
    window->Show();
    SceneFrame();
    ASSERT_EQ(window->GetState(), cWindow::kShown);
    EXPECT_EQ(cGameScene::Instance()->TopModal(), window);

    probe.rig.window->SetButton(0, true);
    SceneFrame(); // closes at once without a "disappear" animation
    SceneFrame(); // and the parent's update deletes it
    EXPECT_EQ(camera->FindChildByName("probe_window"), nullptr); // closed and gone
    probe.rig.window->SetButton(0, false);
    EXPECT_EQ(cGameScene::Instance()->TopModal(), nullptr);
}

} // namespace WindowHolderTests
