/*
 * Tests for cGameScene through the SceneTest fixture. They cover construction of the root, camera
 * and creators, the modal stack and how it limits input, and the building, sorting, trimming and
 * drawing of the render list. They also cover the deferred attach and delete queues, the
 * low_quality setting, and handover of objects built on loader threads. Render-list tests place
 * objects under the camera with MakeAt, run Update so world matrices are current, then call
 * BuildRenderList and read the order back by name. DrawRenderList is checked against the
 * cRecordingDevice log of camera and light changes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineNames.h"
#include "LogCapture.h"
#include "ObjectTypeNames.h"
#include "PlatPath.h"
#include "SceneTestUtil.h"
#include "TempFolder.h"
#include "cResourceManager.h"
#include "cSettings.h"
#include "win32.h"

namespace {

// Creates a named child with the given sort and z translation, with a fake drawable unless
// drawable is false, so render-list tests control both sort keys.
cGameObject* MakeAt(cGameObject* parent, const char* name, int32_t sort, float z, bool drawable = true)
{
    auto* o = new cGameObject(cName(name), parent);
    o->SetSort(sort);
    cMatrix4 m;
    m.SetTranslation({0, 0, z});
    o->SetLocal(m);
    if (drawable)
        o->SetDrawable(new cFakeDrawable());
    return o;
}

// Names of the scene's render-list entries in their current order.
std::vector<std::string> RenderOrder(const cGameScene& scene)
{
    std::vector<std::string> out;
    for (const auto& entry : scene.GetRenderList())
        out.push_back(entry.second->GetName().GetString());
    return out;
}

} // namespace

TEST_F(SceneTest, ConstructionBuildsRootCameraAndTables)
{
    cGameScene& scene = Scene();
    EXPECT_EQ(scene.GetRoot().GetName(), cName("root"));
    ASSERT_NE(scene.GetCamera(), nullptr);
    EXPECT_EQ(scene.GetCamera()->GetName(), cName("camera"));
    EXPECT_EQ(scene.GetCamera()->GetParent(), &scene.GetRoot());
    // The render list is reserved for 30000 entries at construction.
    EXPECT_EQ(scene.GetRenderList().capacity(), 30000u);
    EXPECT_NE(cResourceManager::Instance()->FindCreator(TypeNameResourceScene()), nullptr);
    // CreateObject builds an object by type name under the given parent and returns null for an
    // unregistered type.
    cGameObject* made = scene.CreateObject(TypeNameObject(), cName("made"), scene.GetCamera());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), scene.GetCamera());
    EXPECT_EQ(scene.CreateObject(cName("no_such_type"), cName("x"), nullptr), nullptr);
    EXPECT_STREQ(scene.GetClassName(), "cGameScene");
}

TEST_F(SceneTest, ModalStackPushRemoveAndTop)
{
    cGameScene& scene = Scene();
    auto* a = new cGameObject(cName("A"), &scene.GetRoot());
    auto* b = new cGameObject(cName("B"), &scene.GetRoot());
    EXPECT_EQ(scene.TopModal(), nullptr);
    scene.SetModal(a, true);
    scene.SetModal(b, true);
    scene.SetModal(a, true); // already there: nothing
    EXPECT_EQ(scene.GetModalStack().size(), 2u);
    EXPECT_EQ(scene.TopModal(), b);
    // Removing A from below B leaves B on top and clears only A's kModal flag.
    scene.SetModal(a, false);
    EXPECT_EQ(scene.TopModal(), b);
    EXPECT_FALSE(a->GetFlags() & cGameObject::kModal);
    EXPECT_TRUE(b->GetFlags() & cGameObject::kModal);
    scene.SetModal(a, false); // absent: nothing
    scene.SetModal(b, false);
    EXPECT_EQ(scene.TopModal(), nullptr);
}

TEST_F(SceneTest, InputGoesOnlyToTheTopModalSubtree)
{
    cGameScene& scene = Scene();
    auto* plain = new cProbeObject(cName("plain"), &scene.GetRoot());
    auto* window = new cProbeObject(cName("window"), &scene.GetRoot());
    auto* part = new cProbeObject(cName("part"), window);
    // With an empty modal stack every probe receives HandleInput.
    scene.ProcessInput();
    EXPECT_EQ(plain->inputs, 1) << "an empty stack lets everything take input";
    EXPECT_EQ(part->inputs, 1);

    // With window modal, plain still gets PreInput but not HandleInput, while window and its child
    // part get both.
    window->SetModal(true);
    scene.ProcessInput();
    EXPECT_EQ(plain->inputs, 1);
    EXPECT_EQ(plain->preInputs, 2) << "PreInput still runs outside the modal subtree";
    EXPECT_EQ(window->inputs, 2);
    EXPECT_EQ(part->inputs, 2);
}

TEST_F(SceneTest, RenderListSortsBySortThenFarthestFirst)
{
    cGameScene& scene = Scene();
    cGameObject* camera = scene.GetCamera();
    MakeAt(camera, "late", 1, 100);
    MakeAt(camera, "near", 0, 5);
    MakeAt(camera, "far", 0, 10);
    MakeAt(camera, "bare", 0, 50, false); // nothing to draw
    scene.Update(0.0f);
    scene.BuildRenderList();
    // Lower sort comes first; within sort 0 the larger z, 10, draws before 5, and bare is left out
    // for lack of a drawable.
    EXPECT_EQ(RenderOrder(scene), (std::vector<std::string>{"far", "near", "late"}));
}

TEST_F(SceneTest, NaNDepthSortsSafely)
{
    cGameScene& scene = Scene();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 64; ++i)
        MakeAt(scene.GetCamera(), ("n" + std::to_string(i)).c_str(), 0, i % 3 == 0 ? nan : float(i));
    scene.Update(0.0f);
    scene.BuildRenderList();
    ASSERT_EQ(scene.GetRenderList().size(), 64u);
    EXPECT_EQ(RenderOrder(scene)[0], "n62") << "the farthest real depth first";
    EXPECT_TRUE(std::isnan(scene.GetRenderList().back().second->GetWorld().m[3][2])) << "NaN depths last";
}

TEST_F(SceneTest, RenderTopCutsEverythingBeforeTheLastTopEntry)
{
    cGameScene& scene = Scene();
    cGameObject* camera = scene.GetCamera();
    MakeAt(camera, "A", 0, 0);
    MakeAt(camera, "B", 1, 0)->GetProperties().Get(cName("render_top"))->SetText("true");
    MakeAt(camera, "C", 2, 0);
    MakeAt(camera, "D", 3, 0)->GetProperties().Get(cName("render_top"))->SetText("true");
    scene.Update(0.0f);
    scene.BuildRenderList();
    // B and D both have render_top; everything before the last top entry, D with sort 3, is cut,
    // leaving only D.
    EXPECT_EQ(RenderOrder(scene), (std::vector<std::string>{"D"}));

    // With D's flag cleared, B is the last top entry, so only A before it is cut.
    camera->FindChild(cName("D"))->SetFlags(cGameObject::kRenderTop, false);
    scene.BuildRenderList();
    EXPECT_EQ(RenderOrder(scene), (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(SceneTest, DrawingAppliesCameraAndLightsOnlyOnChange)
{
    cRecordingDevice device;
    cGameScene& scene = Scene();
    cRenderContext first{FakeCamera(1), nullptr, false};
    cRenderContext lit{FakeCamera(1), FakeLights(2), false};
    cRenderContext second{FakeCamera(3), nullptr, false};
    cRenderContext none{nullptr, nullptr, false};
    cGameObject a(cName("a"), nullptr), b(cName("b"), nullptr), c(cName("c"), nullptr), d(cName("d"), nullptr),
        e(cName("e"), nullptr);
    auto& list = const_cast<cGameObject::RenderList&>(scene.GetRenderList());
    // The list is written directly to control the exact contexts; b repeats first's context and
    // logs nothing.
    list = {{&first, &a}, {&first, &b}, {&lit, &c}, {&second, &d}, {&none, &e}};
    scene.DrawRenderList();
    // d changes both camera and lights, logging camera 3 and then lights off; e's null camera and
    // its lights, still null as for d, log nothing.
    EXPECT_EQ(device.log, (std::vector<std::string>{"camera " + cRecordingDevice::Tag(FakeCamera(1)),
                                                   "lights " + cRecordingDevice::Tag(FakeLights(2)),
                                                   "camera " + cRecordingDevice::Tag(FakeCamera(3)), "lights off"}));
    EXPECT_EQ(scene.GetCurrentContext().camera, FakeCamera(3)) << "a null camera keeps the current one";
    // Emptied so the scene holds no pointers to these stack objects after the test.
    list.clear();
}

TEST_F(SceneTest, BuildingTheListDrawsEachCollectedObject)
{
    cRecordingDevice device;
    cGameScene& scene = Scene();
    std::vector<std::string> draws;
    auto* o = new cGameObject(cName("shown"), scene.GetCamera());
    o->SetDrawable(new cFakeDrawable(&draws, "shown"));
    auto* hidden = new cGameObject(cName("hidden"), scene.GetCamera());
    hidden->SetDrawable(new cFakeDrawable(&draws, "hidden"));
    hidden->SetVisible(false);
    scene.Update(0.0f);
    // BuildRenderList draws each collected object; the hidden object's drawable is never called.
    scene.BuildRenderList();
    EXPECT_EQ(draws, (std::vector<std::string>{"draw shown"}));
}

TEST_F(SceneTest, AttachLaterAttachesThenCallsTheHandler)
{
    cGameScene& scene = Scene();
    auto* o = new cGameObject(cName("queued"), nullptr);
    // A non-null sentinel, so the check proves the handler ran and saw the new parent.
    cGameObject* parentSeen = reinterpret_cast<cGameObject*>(1);
    scene.AttachLater(o, scene.GetCamera(), MakeFunctionCallback<void(cGameObject*)>([&](cGameObject* got) {
        parentSeen = got->GetParent();
    }));
    EXPECT_EQ(o->GetParent(), nullptr);
    o->SetLocal([] {
        cMatrix4 m;
        m.SetTranslation({4, 0, 0});
        return m;
    }());
    // Update attaches the queued object, then runs its handler, and the object's world matrix is
    // already computed in that same update.
    scene.Update(0.0f);
    EXPECT_EQ(parentSeen, scene.GetCamera());
    EXPECT_EQ(o->GetWorld().GetTranslation().x, 4.0f) << "placed in the same update";

    // A handler may queue more; that waits for the next update.
    auto* next = new cGameObject(cName("next"), nullptr);
    // A record with a null object and parent still runs its handler, passing null.
    scene.AttachLater(nullptr, nullptr, MakeFunctionCallback<void(cGameObject*)>([&](cGameObject* got) {
        EXPECT_EQ(got, nullptr);
        scene.AttachLater(next, scene.GetCamera());
    }));
    scene.Update(0.0f);
    EXPECT_EQ(next->GetParent(), nullptr);
    scene.Update(0.0f);
    EXPECT_EQ(next->GetParent(), scene.GetCamera());
}

TEST_F(SceneTest, DeleteLaterKeepsTheObjectUntilTheNextUpdate)
{
    cGameScene& scene = Scene();
    auto* o = new cProbeObject(cName("doomed"), scene.GetCamera());
    o->SetDrawable(new cFakeDrawable());
    bool gone = false;
    o->SetEventHandler(kNameOnDelete, MakeFunctionCallback<void(cGameObject*)>([&](cGameObject* dying) {
        gone = true;
        EXPECT_EQ(dying->GetParent(), nullptr) << "detached before it is deleted";
    }));
    scene.DeleteLater(o);
    // Until the next Update the object stays attached and still reaches the render list.
    scene.BuildRenderList();
    EXPECT_EQ(RenderOrder(scene), (std::vector<std::string>{"doomed"}));
    EXPECT_FALSE(gone);
    scene.Update(0.0f);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(scene.GetCamera()->GetChildren().empty());
}

TEST_F(SceneTest, DeleteCameraChildrenEmptiesTheCamera)
{
    cGameScene& scene = Scene();
    for (const char* n : {"w1", "w2", "w3"})
        new cGameObject(cName(n), scene.GetCamera());
    scene.DeleteCameraChildren();
    EXPECT_TRUE(scene.GetCamera()->GetChildren().empty());
    // Only the camera is left under root.
    EXPECT_EQ(scene.GetRoot().GetChildren().size(), 1u);
}

TEST_F(SceneTest, LowQualitySettingDrivesTheSceneFlag)
{
    LogCapture log;
    TempFolder user;
    std::string previous = GetUserDataFolder();
    // Points the user data folder at a temporary one for the settings file, and restores the
    // previous folder at the end.
    SetUserDataFolder(plat::ToEnginePath(user.Path()));
    {
        cSettings settings("velkorine", "Ostrid_Morvance", true);
        Scene().HookSettings();
        // Writing low_quality through the settings property sets the global flag; clearing the
        // flag writes "false" back to the property.
        SetPropertyString(settings.GetProperties().Get("low_quality"), "true");
        EXPECT_TRUE(cGameObject::IsLowQuality());
        cGameObject::SetLowQuality(false);
        EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("low_quality")), "false");
        // Unhooks with null before settings goes out of scope.
        settings.HookLowQuality(nullptr, nullptr);
    }
    SetUserDataFolder(previous);
}

// Loader threads build detached subtrees and hand them over while the main
// thread runs frames; every object arrives once, attached, with its handler.
TEST_F(SceneTest, LoaderThreadsAttachThroughTheQueue)
{
    cGameScene& scene = Scene();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    std::atomic<int> finished{0};
    int handled = 0;
    std::vector<std::thread> loaders;
    for (int t = 0; t < kThreads; ++t) {
        loaders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto* window = new cGameObject(cName("loaded_" + std::to_string(t) + "_" + std::to_string(i)), nullptr);
                new cGameObject(cName("part"), window);
                // Created and deleted on the loader thread without being queued.
                delete new cGameObject(cName("scratch"), nullptr); // a loader's own leftovers
                // Every fifth window (i % 5 == 4) is queued for deletion instead, so 40 of each
                // thread's 50, 160 in all, are attached.
                if (i % 5 == 4)
                    scene.DeleteLater(window);
                else
                    scene.AttachLater(window, scene.GetCamera(),
                                      MakeFunctionCallback<void(cGameObject*)>([&handled](cGameObject*) { ++handled; }));
            }
            finished.fetch_add(1);
        });
    }
    // The main thread keeps running frames so the queues drain while loading; the Update after the
    // joins drains records queued last.
    while (finished.load() < kThreads)
        scene.Update(0.016f);
    for (std::thread& t : loaders)
        t.join();
    scene.Update(0.016f);
    EXPECT_EQ(handled, kThreads * kPerThread * 4 / 5);
    EXPECT_EQ(scene.GetCamera()->GetChildren().size(), size_t(kThreads * kPerThread * 4 / 5));
}

TEST_F(SceneTest, QueuedRecordsDieWithTheirObjects)
{
    cGameScene& scene = Scene();
    int handled = 0;
    auto count = [&] { return MakeFunctionCallback<void(cGameObject*)>([&](cGameObject*) { ++handled; }); };

    // An object deleted while queued for deletion is not deleted twice.
    auto* holder = new cGameObject(cName("holder"), scene.GetCamera());
    auto* doomed = new cGameObject(cName("doomed"), holder);
    scene.DeleteLater(doomed);
    // Deleting holder also frees doomed while its DeleteLater record is still queued; the Update
    // below drains that queue.
    delete holder;

    // An object queued to go under a parent that dies goes with it.
    auto* parent = new cGameObject(cName("parent"), scene.GetCamera());
    auto* pending = new cGameObject(cName("pending"), nullptr);
    bool pendingGone = false;
    pending->SetEventHandler(kNameOnDelete,
                             MakeFunctionCallback<void(cGameObject*)>([&](cGameObject*) { pendingGone = true; }));
    scene.AttachLater(pending, parent, count());
    // Deleting parent also deletes pending and fires its OnDelete, though pending was never
    // attached.
    delete parent;
    EXPECT_TRUE(pendingGone);

    // A handler that deletes the object of a later record in the same drain.
    auto* victim = new cGameObject(cName("victim"), nullptr);
    auto* first = new cGameObject(cName("first"), nullptr);
    // first's handler deletes victim, whose record comes next; that record is dropped, so count's
    // handler never runs and only first is attached.
    scene.AttachLater(first, scene.GetCamera(),
                      MakeFunctionCallback<void(cGameObject*)>([&](cGameObject*) { delete victim; }));
    scene.AttachLater(victim, scene.GetCamera(), count());
    scene.Update(0.0f);
    EXPECT_EQ(handled, 0) << "records of dead objects are dropped whole";
    ASSERT_EQ(scene.GetCamera()->GetChildren().size(), 1u);
    EXPECT_EQ(scene.GetCamera()->GetChildren()[0], first);
}
