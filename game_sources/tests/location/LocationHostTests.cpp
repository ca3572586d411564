// A location on its own: built from a small scene and script, shown and
// clicked with a stand-in host that answers the location's questions and
// records them. No game object exists in these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game_scene/tests/WidgetRig.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cScriptState.h"
#include "game/GameScriptTable.h"
#include "game/cDeferredScriptCalls.h"
#include "location/LocationScripts.h"
#include "location/cGameLocation.h"
#include "location/cLocationHost.h"
#include "state/ScriptArgs.h"
#include "state/cScriptFunctionSet.h"
#include "state/iGamePlay.h"

namespace LocationHostTests {

namespace {

// Answers like a game with no panel, search or minigame; the test says
// whether a panel takes fades, whether the search takes a click and what is
// held. Every question that matters here is recorded as "<question>" or
// "<question>:<argument>".
struct StandInHost : cLocationHost, iLocationPanel, iLocationSearch, iLocationDialogues
{
    // Guards `asked` and `next`. The loader thread in the off-thread test can reach both through
    // Ask and ReserveHandle while the game thread reads them.
    std::mutex lock; // handles are reserved on a loader thread
    // Every recorded question, in call order. Tests clear it before each step and only test
    // membership through Asked, so order and repeats never affect a check.
    std::vector<std::string> asked;
    // Filled by Publish, erased by Unpublish and read by FindPublished. Publishing under a handle
    // already present replaces the stored location.
    std::map<LocationHandle, cGameLocation*> published;
    cGameLocation* current = nullptr;
    // The first handle handed out is 40, which the click test checks on the room. Each
    // ReserveHandle returns the current value and then increments it, so a second location in the
    // same rig would get 41.
    LocationHandle next = 40;
    // Returned by IspyTakesClick. When true, the hidden-object search claims the click, and the
    // click test then expects no SetLastClicked.
    bool ispyTakes = false;
    // Returned by HasPanelForFades. The off-thread test sets it and still expects no AddPanelFade
    // from the loader thread.
    bool panel = false;
    // The held inventory item's name. An empty string means nothing is held, which also makes
    // GetInventoryHeldCount return false.
    std::string held;
    int32_t heldCount = 0;
    // Keeps whatever the location last passed to SetClickHandled. Nothing resets it between
    // clicks.
    bool clickHandled = false;

    // Appends under the lock, so questions recorded from the loader thread and the game thread do
    // not race.
    void Ask(const std::string& what)
    {
        std::lock_guard<std::mutex> guard(lock);
        asked.push_back(what);
    }
    // Linear search under the lock. It answers whether the question was asked at least once since
    // `asked` was last cleared.
    bool Asked(const std::string& what)
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::find(asked.begin(), asked.end(), what) != asked.end();
    }
    // A null object is recorded as "-". For example, clearing the current location records
    // "SetCurrentLocation:-".
    static std::string NameOf(const cGameObject* object) { return object ? object->GetName().GetString() : "-"; }

    // Ask takes and releases the lock before the guard below takes it again. Calling Ask while
    // holding the guard would deadlock, because std::mutex is not recursive.
    LocationHandle ReserveHandle() override
    {
        Ask("ReserveHandle");
        std::lock_guard<std::mutex> guard(lock);
        return next++;
    }
    void Publish(LocationHandle handle, cGameLocation* location) override
    {
        Ask("Publish:" + NameOf(location));
        published[handle] = location;
    }
    void Unpublish(LocationHandle handle) override
    {
        Ask("Unpublish");
        published.erase(handle);
    }
    cGameLocation* FindPublished(LocationHandle handle) const override
    {
        // FindPublished is const, but recording the question changes `asked`, hence the
        // const_cast. The off-thread test relies on this record being absent to show the registry
        // is not read off the game thread.
        const_cast<StandInHost*>(this)->Ask("FindPublished");
        auto it = published.find(handle);
        return it == published.end() ? nullptr : it->second;
    }
    // Not recorded: only SetCurrentLocation shows up in `asked`.
    cGameLocation* GetCurrentLocation() const override { return current; }
    void SetCurrentLocation(cGameLocation* location) override
    {
        Ask("SetCurrentLocation:" + NameOf(location));
        current = location;
    }

    // Overlays and players are always reported closed. The only recorded calls are the ones that
    // act.
    bool IsInGameMenuOpen() const override { return false; }
    void MarkLoopedSoundsChanged() override { Ask("MarkLoopedSoundsChanged"); }
    bool IsMoviePlayerOpen() const override { return false; }
    void PlayMovie(const std::string& name) override { Ask("PlayMovie:" + name); }
    bool IsMinigameShown() const override { return false; }
    std::string ShownMinigameType() const override { return {}; }
    void RunMinigame(cGameLocation*, const std::string& type) override { Ask("RunMinigame:" + type); }
    bool IsLoadingScreenOpen() const override { return false; }
    void HideLoadingScreen() override { Ask("HideLoadingScreen"); }
    void OnLocationReady(cGameLocation* location) override { Ask("OnLocationReady:" + NameOf(location)); }
    void OnLocationMissing() override { Ask("OnLocationMissing"); }

    void SetPanelCursor(const std::string&) override {}
    bool IsMouseOverPanel() const override { return false; }
    bool IsMouseInPanelClip() const override { return false; }
    bool IsMouseOverPanelTree() const override { return false; }
    bool IsMouseOverPanelExit() const override { return false; }
    void ShowPanelMarker(float, float, float) override {}
    void HidePanelMarker() override {}
    // The only panel question whose answer a test can change; the other panel queries answer no
    // and the actions do nothing.
    bool HasPanelForFades() const override { return panel; }
    void AddPanelFade(cGameObject* object, bool) override { Ask("AddPanelFade:" + NameOf(object)); }
    void FinishPanelFadesWithin(cGameObject*) override {}
    void DropPanelFadesWithin(cGameObject*) override {}
    void EnablePanelNote() override {}
    void DeliverPanelFliers() override {}
    bool IsFoundItemsWindowOpen() const override { return false; }

    std::string GetInventoryHeldName() const override { return held; }
    void SetInventoryHeldName(const std::string& path) override { Ask("SetInventoryHeldName:" + path); }
    // The count is written even when nothing is held; the return value tells the caller whether it
    // means anything.
    bool GetInventoryHeldCount(int32_t& count) const override
    {
        count = heldCount;
        return !held.empty();
    }
    void DropInventoryHeld() override { Ask("DropInventoryHeld"); }

    // Records which object the location reports as clicked. A click taken by the search must not
    // reach this.
    void SetLastClicked(cGameObject* object) override { Ask("SetLastClicked:" + NameOf(object)); }
    void SetClickHandled(bool handled) override { clickHandled = handled; }
    bool IsClickHandled() const override { return clickHandled; }

    bool IsIspyPageOpen() const override { return false; }
    // Records the candidate's name before answering, so a test can check that the search was
    // offered the box even when it declines.
    bool IspyTakesClick(cGameObject* candidate) override
    {
        Ask("IspyTakesClick:" + NameOf(candidate));
        return ispyTakes;
    }
    void FinishPendingIspyPage() override {}
    void DeleteHintEffects() override {}

    void DialogueClick() override {}
    // Recorded as "item,object". For example, using "key" on "box" records
    // "QueueWrongItemRemark:key,box".
    void QueueWrongItemRemark(const std::string& item, const std::string& object) override
    {
        Ask("QueueWrongItemRemark:" + item + "," + object);
    }
};

// "room": background and box (20..84, clickable); "cellar": background and
// crate. Their scripts write what reaches them with note().
const char* kRoomScript = R"(
function onLoadLocation(loc)
  loc_enable(loc, true, "box")
  loc_set_callback(loc, "on_click", "onClick")
  loc_set_callback(loc, "on_inventory", "onUse")
end
function onClick(loc, name)
  note("click:" .. name)
  loc_play_snd(loc, "hum", true)
end
function onUse(loc, name, item) note("use:" .. name .. ":" .. item) end
)";

// onLoadLocation enables the crate and fades it out while the cellar is still being built.
// note("built") shows the load callback ran, which the off-thread test checks.
const char* kCellarScript = R"(
function onLoadLocation(loc)
  loc_enable(loc, true, "crate")
  loc_fade(loc, false, "crate")
  note("built")
end
)";

// Builds both scenes and their scripts on disk, mounts them, and installs the host as the location
// ports. It then registers the location and game script functions plus `note`; the destructor
// undoes the ports and pointer query.
struct LocationHostRig : WidgetRig
{
    // Declared before `ports`, so it is constructed first: `ports` is given this one object in
    // each of its four roles.
    StandInHost host;
    cLocationPorts ports{NoGamePlay(), host, host, host, host};
    // Handed to RegisterGameScriptFunctions; nothing in these tests reads it directly.
    cDeferredScriptCalls deferred;
    // `note` can run on the loader thread during the cellar's onLoadLocation, so `notes` is only
    // touched under this lock.
    std::mutex notesLock;
    std::vector<std::string> notes;

    LocationHostRig()
    {
        cScriptServer* server = cScriptServer::Instance();
        cGameLocation::SetPointerQuery([] { return true; }); // no exit arrows
        SceneDescFixture f;
        f.sceneName = "room";
        f.AddSolidTexture("host_white", 0xFFFFFFFF);
        GSceneFixture& g = f.GScene("host_models");
        // The background quad spans 0..256 by 0..192 at z 10, and the box spans 20..84 at z 0. A
        // click at (50,50) falls inside both and must reach the box, while (200,150) falls only on
        // the background.
        SceneDescFixture::AddQuadModel(g, "bg", 0, 0, 256, 192, "host_white");
        SceneDescFixture::AddQuadModel(g, "box", 20, 20, 84, 84, "host_white");
        Quad(f.root, "background", "bg", 10);
        Quad(f.root, "box", "box");
        // Both scripts go into the room fixture's files, so the single folder written below holds
        // the cellar's script too.
        f.files.push_back({"room", "lua", "scripts", kRoomScript});
        f.files.push_back({"cellar", "lua", "scripts", kCellarScript});
        f.WriteFolder(temp.File("res"));
        // The cellar description adds no models. Its quads reuse "bg" and "box" from host_models,
        // which the room fixture already wrote into the same folder.
        SceneDescFixture cellar;
        cellar.sceneName = "cellar";
        Quad(cellar.root, "background", "bg", 10);
        Quad(cellar.root, "crate", "box");
        cellar.WriteFolder(temp.File("res"));
        // Mounted only after both descriptions are written, so both scenes are present when
        // locations are built.
        Mount(temp.File("res"));

        // Ports are set before the script functions are registered, so every location built
        // afterwards asks this host.
        SetLocationPorts(&ports);
        cScriptFunctionSet offered;
        AddLocationScriptFunctions(offered, host);
        RegisterGameScriptFunctions(server, offered, deferred);
        // `note` appends its first argument's text, such as "click:box" from onClick.
        RegisterScriptFunction(server, "note", MakeFunctionCallback<void(cScriptCall*)>([this](cScriptCall* call) {
                                   std::lock_guard<std::mutex> guard(notesLock);
                                   notes.push_back(cScriptArgs(call).Text(1));
                               }));
    }
    ~LocationHostRig()
    {
        // The locations ask the host as they go.
        Clear();
        // Ports and the pointer query are reset only after Clear, because the locations still ask
        // the host while they go.
        SetLocationPorts(nullptr);
        cGameLocation::SetPointerQuery(nullptr);
    }
    static void Quad(SceneFixtureNode& parent, const std::string& name, const std::string& model, float z = 0.0f)
    {
        // Each object is a "geometry" node placed at the origin; only z differs, defaulting to 0.
        SceneFixtureNode& node = SceneDescFixture::Object(parent, "geometry", name);
        SceneDescFixture::Set(node, "model", "host_models", model);
        SceneDescFixture::Place(node, 0, 0, z);
    }

    // What the game does with a main location its loader built: attach it
    // under the camera, publish it and show it.
    cGameLocation* Enter(const std::string& name)
    {
        // The name selects both the scene and the script. The location is expected to be built as
        // soon as the constructor returns.
        auto* location = new cGameLocation(cName(name), nullptr);
        EXPECT_TRUE(location->IsBuilt());
        // Parented to the camera, then published (reserving a handle and setting it current), then
        // shown. Three idle passes follow so the tests can expect kShown.
        location->SetParent(cGameScene::Instance()->GetCamera());
        location->Publish();
        location->Show();
        for (int i = 0; i < 3; ++i)
            Idle();
        return location;
    }
    void ClickAt(int32_t x, int32_t y)
    {
        // A press and a release at the same point; the clicks in these tests rely on both.
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    // Joins the notes with single spaces and empties them. For example, {"click:box"} gives
    // "click:box", and no notes gives "".
    std::string TakeNotes()
    {
        std::lock_guard<std::mutex> guard(notesLock);
        std::string out;
        for (const std::string& n : notes)
            out += (out.empty() ? "" : " ") + n;
        notes.clear();
        return out;
    }
};

TEST(LocationHost, AClickReachesTheScriptThroughTheQuestionsTheLocationAsks)
{
    LocationHostRig rig;
    cGameLocation* room = rig.Enter("room");
    ASSERT_EQ(room->GetState(), cWindow::kShown);
    // 40 is the host's first handle, since this rig reserves nothing before the room.
    EXPECT_EQ(room->GetHandle(), 40);
    for (const char* step : {"ReserveHandle", "Publish:room", "SetCurrentLocation:room"})
        EXPECT_TRUE(rig.host.Asked(step)) << step;
    // Resolving handle 40 through the host must give back the room that Publish stored.
    EXPECT_EQ(cGameLocation::FromHandle(40, &rig.host, "test"), room);

    // Each case sets the host's answers, clicks the box at (50,50), and checks the notes plus
    // which questions were and were not asked.
    struct Case
    {
        const char* what;
        bool ispyTakes;
        std::string held;
        std::string notes;
        std::vector<std::string> asked, notAsked;
    } cases[] = {
        {"the hidden-object list takes the click", true, "", "", {"IspyTakesClick:box"}, {"SetLastClicked:box"}},
        {"a plain click: on_click, whose loc_play_snd reaches the host",
         false,
         "",
         "click:box",
         {"IspyTakesClick:box", "SetLastClicked:box", "FindPublished", "MarkLoopedSoundsChanged"},
         {"DropInventoryHeld"}},
        {"with an item held: on_inventory, then a wrong-item remark and the item dropped",
         false,
         "key",
         "use:box:key",
         {"SetLastClicked:box", "QueueWrongItemRemark:key,box", "DropInventoryHeld"},
         {"MarkLoopedSoundsChanged"}},
    };
    for (const Case& c : cases) {
        // Cleared per case, so one click's questions cannot satisfy the next case's checks.
        rig.host.asked.clear();
        rig.host.ispyTakes = c.ispyTakes;
        rig.host.held = c.held;
        // A held item counts as one; with nothing held the count is 0.
        rig.host.heldCount = c.held.empty() ? 0 : 1;
        rig.ClickAt(50, 50);
        EXPECT_EQ(rig.TakeNotes(), c.notes) << c.what;
        for (const std::string& step : c.asked)
            EXPECT_TRUE(rig.host.Asked(step)) << c.what << ": " << step;
        for (const std::string& step : c.notAsked)
            EXPECT_FALSE(rig.host.Asked(step)) << c.what << ": " << step;
    }
    // A click on the background reaches no script.
    rig.host.held.clear();
    // (200,150) lies outside the box's 20..84 square, so only the background is under the pointer.
    rig.ClickAt(200, 150);
    EXPECT_EQ(rig.TakeNotes(), "");
}

TEST(LocationHost, OffTheGameThreadAHandleReachesOnlyTheLocationBuiltThere)
{
    LocationHostRig rig;
    cGameLocation* room = rig.Enter("room");
    // Taken before the loader runs, to show later that the refused loc_show left the room's box
    // visible.
    cGameObject* box = room->FindItem("box");
    ASSERT_NE(box, nullptr);
    // From here on only this thread counts as the game thread, so the loader thread below is off
    // it.
    MarkGameThread();
    rig.host.asked.clear();
    // A panel is offered, so the fade could have gone to it; the off-thread build must still not
    // ask for AddPanelFade.
    rig.host.panel = true;

    cGameLocation* cellar = nullptr;
    std::thread loader([&] {
        // Its own location, while it builds it: "onLoadLocation" acts on it
        // (a fade there ends at once, without the panel).
        cellar = new cGameLocation(cName("cellar"), nullptr);
        // Another location's handle: refused, as is a game-thread-only call.
        const std::string lua = "loc_show(" + std::to_string(room->GetHandle()) + ", false, 'box')\n" +
                                "loc_call(" + std::to_string(room->GetHandle()) + ", 'onClick')\n";
        // Constructing the state runs the Lua on the loader thread. Both calls name the room's
        // handle, and each must be refused with one log line.
        cScriptState probe(cName("probe"), cMemoryStream(std::string_view(lua)));
    });
    // Joined before `cellar` or the notes are read, so the loader's writes are complete.
    loader.join();
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(rig.TakeNotes(), "built");
    EXPECT_TRUE(cellar->IsItemEnabled("crate"));
    // The panel's fades are the game thread's: the crate is simply hidden.
    EXPECT_FALSE(cellar->IsItemVisible("crate"));
    EXPECT_FALSE(rig.host.Asked("AddPanelFade:crate"));
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FALSE(rig.host.Asked("FindPublished")) << "the registry is read on the game thread only";
    // Each refusal is logged exactly once, naming the room's handle for loc_show.
    EXPECT_EQ(rig.SceneDrawRig::log.Count("Script function 'loc_show' called off the game thread for location " +
                            std::to_string(room->GetHandle()) + ", which is not being built there; refused"),
              1);
    EXPECT_EQ(rig.SceneDrawRig::log.Count("Script function 'loc_call' called off the game thread; refused"), 1);

    // On the game thread the same call reaches the published location.
    const std::string lua = "loc_show(" + std::to_string(room->GetHandle()) + ", false, 'box')";
    // The same loc_show, now run on the game thread, finds the published room and hides its box.
    cScriptState probe(cName("probe"), cMemoryStream(std::string_view(lua)));
    EXPECT_FALSE(box->IsVisible());
    // The cellar was created with new here and is deleted by the test itself.
    delete cellar;
}

} // namespace

} // namespace LocationHostTests
