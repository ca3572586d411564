/*
 * LocationRig builds on WidgetRig's temporary folder, mounts, window, mouse fields, sound system
 * and sound recording. The constructor writes the world and mounts it before the cGame is made.
 * Tests usually call Enter, then drive frames with Tick, MoveTo and Click. The scripts append
 * letters to the profile's "test" variables, so Var("seq") shows the order the callbacks ran, for
 * example "LER" after a load, its event and its run.
 */
#pragma once
// The game object over a headless scene with a small world of locations:
// scenes, scripts and sounds written into one resource folder, a profile
// folder of its own, and frames driven the way the main loop drives them
// (input poll, then the game's update).
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game_scene/tests/WidgetRig.h"
#include "cCursor.h"
#include "cSceneLoaderBase.h"
#include "cScriptServer.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "location/cLoadingScreen.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "win32.h"

// Screen 256 x 192, world y up. "hall": background, chest (20..84), lamp
// (60..124, nearer: z -5) and door (180..244, cursor "cur_right"); "study":
// background and book; "chest_zoom": a close-up with background (40..216 x
// 40..152) and gem; "kp_dark": the shared dark cover of close-ups.
inline const char* kHallScript = R"(
function seq(s) game_set_var("test", "seq", game_get_var("test", "seq") .. s) end
function onLoadLocation(loc)
  seq("L")
  loc_enable(loc, true, "chest", "lamp", "door")
  loc_set_callback(loc, "on_click", "onClick")
  game_set_event("on_location_loaded", "hall.onLoaded")
end
function onLoaded(loc) seq("E") end
function onRunLocation(loc) seq("R") end
function onStopLocation(loc) seq("S") end
function onT(loc) seq("T") end
function onSeq(loc, name) game_set_var("test", "seqcb", game_get_var("test", "seqcb") .. "[" .. name .. "]") end
function onUp(loc) seq("U") end
function onReleaseCursor(loc, name) game_set_var("test", "released", game_get_var("test", "released") .. "[" .. name .. "]") end
function onClick(loc, name)
  game_set_var("test", "click", name)
  if name == "door" then game_location_run("study")
  elseif name == "chest" then game_set_var("test", "zoom", loc_sub_loc(loc, "chest_zoom"))
  elseif name == "lamp" then loc_show(loc, false, "lamp") end
end
)";

// Each run of "study" appends "R" to "study", and a click on any enabled object sends the player
// back to "hall".
inline const char* kStudyScript = R"(
function onLoadLocation(loc)
  loc_enable(loc, true, "book")
  loc_set_callback(loc, "on_click", "onClick")
end
function onRunLocation(loc) game_set_var("test", "study", game_get_var("test", "study") .. "R") end
function onClick(loc, name) game_location_run("hall") end
)";

// A click on the close-up stores the clicked object's name in "zoom_click".
inline const char* kZoomScript = R"(
function onLoadLocation(loc)
  loc_enable(loc, true, "gem")
  loc_set_callback(loc, "on_click", "onClick")
end
function onClick(loc, name) game_set_var("test", "zoom_click", name) end
)";

// onPing appends "P" on every call. onSticky registers itself again for "sticky", so it fires each
// time that event comes. The dotted global is reachable only through _G under its full name.
inline const char* kEventsScript = R"(
function onPing() game_set_var("test", "pings", game_get_var("test", "pings") .. "P") end
function onSticky()
  game_set_var("test", "sticky", game_get_var("test", "sticky") .. "S")
  game_set_event("sticky", "events.onSticky")
end
_G["dot.ted"] = function() game_set_var("test", "dotted", "D") end
)";

struct LocationRig : WidgetRig
{
    // The profile folder, set as the user data folder for the rig's lifetime.
    TempFolder user;
    std::unique_ptr<cGame> game;

    // Without scenes the test mounts its own content before the game is made.
    explicit LocationRig(bool withScenes = true, uint32_t w = 256, uint32_t h = 192,
                         const std::string& content = "")
        : WidgetRig(w, h)
    {
        std::string folder = user.Path();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        SetUserDataFolder(folder);
        // The script and cursor types, before any folder is mounted.
        cScriptServer::Instance();
        cCursor::Instance();
        // The world is written into the rig's "res" folder and mounted before the game exists, so
        // the game sees it from its first update.
        if (withScenes) {
            WriteWorld(temp.File("res"));
            Mount(temp.File("res"));
        }
        // Mounted after the world, so a test can add content beside the locations or use it alone.
        if (!content.empty())
            Mount(content);
        game = std::make_unique<cGame>();
    }
    ~LocationRig()
    {
        // No loader may still be running while the scene is cleared and the game destroyed. The
        // profile manager goes only after the game that used it.
        WaitForLoaders();
        Clear();
        game.reset();
        delete cProfileManager::Existing();
        SetUserDataFolder("");
        // The pointer query is process-wide state of cGameLocation, so it is reset for the next
        // test.
        cGameLocation::SetPointerQuery(nullptr);
    }

    static void AddScript(SceneDescFixture& f, const std::string& name, const char* text)
    {
        // The entry goes in as a "lua" file of the "scripts" group under the given name.
        f.files.push_back({name, "lua", "scripts", text});
    }
    static SceneFixtureNode& Quad(SceneFixtureNode& parent, const std::string& name, const std::string& model,
                                  float z = 0.0f)
    {
        // A geometry object at the origin whose placement is its model's. A negative z puts it
        // nearer, as the lamp's -5 does against the hall background's 10.
        SceneFixtureNode& node = SceneDescFixture::Object(parent, "geometry", name);
        SceneDescFixture::Set(node, "model", "loc_models", model);
        SceneDescFixture::Place(node, 0, 0, z);
        return node;
    }
    static void WriteWorld(const std::string& folder)
    {
        // Only the hall carries textures, models, scripts and sounds. The other scenes reuse its
        // model names ("bg", "chest", "zbg", "gem") from "loc_models", so all five scenes are
        // written into one folder.
        SceneDescFixture hall;
        hall.sceneName = "hall";
        hall.AddSolidTexture("loc_white", 0xFFFFFFFF);
        GSceneFixture& g = hall.GScene("loc_models");
        SceneDescFixture::AddQuadModel(g, "bg", 0, 0, 256, 192, "loc_white");
        SceneDescFixture::AddQuadModel(g, "chest", 20, 20, 84, 84, "loc_white");
        SceneDescFixture::AddQuadModel(g, "lamp", 60, 60, 124, 124, "loc_white");
        SceneDescFixture::AddQuadModel(g, "door", 180, 20, 244, 84, "loc_white");
        SceneDescFixture::AddQuadModel(g, "zbg", 40, 40, 216, 152, "loc_white");
        SceneDescFixture::AddQuadModel(g, "gem", 100, 80, 140, 120, "loc_white");
        Quad(hall.root, "background", "bg", 10);
        Quad(hall.root, "chest", "chest");
        Quad(hall.root, "lamp", "lamp", -5);
        SceneDescFixture::Set(Quad(hall.root, "door", "door"), "cursor", "cur_right");
        AddScript(hall, "hall", kHallScript);
        AddScript(hall, "study", kStudyScript);
        AddScript(hall, "chest_zoom", kZoomScript);
        AddScript(hall, "events", kEventsScript);
        AddScript(hall, "main", "function on_start_game() game_set_var('test', 'start', 'S') end");
        AddScript(hall, "debug", "function jump() game_set_var('test', 'debug', 'D') end");
        for (const char* sound : {"hum", "wind", "drip", "step", "window"})
            AddSound(hall, sound);
        hall.WriteFolder(folder);

        SceneDescFixture study;
        study.sceneName = "study";
        Quad(study.root, "background", "bg", 10);
        Quad(study.root, "book", "chest");
        study.WriteFolder(folder);

        SceneDescFixture zoom;
        zoom.sceneName = "chest_zoom";
        Quad(zoom.root, "background", "zbg", -20);
        Quad(zoom.root, "gem", "gem", -30);
        zoom.WriteFolder(folder);

        // "attic": hidden-object candidates (the texts give their groups).
        SceneDescFixture attic;
        attic.sceneName = "attic";
        // "key_a" and "key_b" share group "1", "plain" gets an empty value, and "vase" is nested
        // under "shelf", so the search must look below the root's children.
        for (const auto& [name, number] : std::vector<std::pair<std::string, std::string>>{
                 {"key_a", "1"}, {"key_b", "1"}, {"coin", "2"}, {"cup", "3"}, {"plain", ""}})
            SceneDescFixture::Set(SceneDescFixture::Object(attic.root, "object", name), "ispy", number);
        SceneFixtureNode& shelf = SceneDescFixture::Object(attic.root, "object", "shelf");
        SceneDescFixture::Set(SceneDescFixture::Object(shelf, "object", "vase"), "ispy", "2");
        attic.WriteFolder(folder);

        SceneDescFixture dark;
        dark.sceneName = "kp_dark";
        SceneDescFixture::Object(dark.root, "object", "dark");
        dark.WriteFolder(folder);
    }

    // One frame of the main loop with the pointer where it is.
    void Tick(float dt = 1.0f / 60)
    {
        // Test coordinates count up from the bottom and window rows down from the top: on a
        // 192-high screen, mouseY 30 becomes row 162.
        const int32_t row = int32_t(height) - mouseY;
        // The pointer and button are set at the input poll, so the game's update in the same frame
        // sees them.
        window->ScriptPoll([&](plat::HeadlessWindow& w) {
            w.SetCursorPosition(mouseX, row);
            w.SetButton(0, mouseDown);
        });
        game->Update(dt);
        if (cSnd::Existing() != snd.get())
            snd->Update(dt); // the rig's own sound system, which the game does not reach
        // Records the sounds started during this frame.
        RecordSounds();
    }
    void MoveTo(int32_t x, int32_t y)
    {
        mouseX = x;
        mouseY = y;
        Tick();
    }
    // Press and release at (x, y), one frame each.
    void Click(int32_t x, int32_t y)
    {
        mouseX = x;
        mouseY = y;
        mouseDown = true;
        Tick();
        mouseDown = false;
        Tick();
    }
    // Frames until no loader runs and the named location is current.
    bool WaitFor(const std::string& name, float dt = 1.0f / 60)
    {
        // Up to 4000 frames with a 1 ms real sleep each, so loader threads get time to finish.
        // That is about 67 s of game time at 1/60 before it gives up with false.
        for (int i = 0; i < 4000; ++i) {
            cGameLocation* current = game->GetCurrentLocation();
            if (!IsLoading() && current && current->GetName().GetString() == name)
                return true;
            Tick(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void WaitForLoaders()
    {
        for (int i = 0; i < 4000 && IsLoading(); ++i) {
            // Updates only the scene, with a step of 0, so loaders finish without game time moving
            // or the game updating.
            cGameScene::Instance()->Update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // "-location name": a fresh profile, and frames until it runs.
    cGameLocation* Enter(const std::string& name)
    {
        // Failures are only recorded, so the call still returns whatever location is current,
        // possibly another one or null.
        EXPECT_TRUE(game->StartFromCommandLine({"-location", name}));
        EXPECT_TRUE(WaitFor(name));
        // One more frame after the location is current, before the test takes over.
        Tick();
        return game->GetCurrentLocation();
    }

    LogCapture& Reports() { return SceneDrawRig::log; }
    // Dereferences the current player state unchecked, so it needs a profile, such as the one
    // Enter starts.
    static cPlayerState& Player() { return *cPlayerState::Current(); }
    static std::string Var(const std::string& key) { return Player().variables[cName("test")][key]; }
    static void SetVar(const std::string& key, const std::string& value)
    {
        Player().variables[cName("test")][key] = value;
    }
};
