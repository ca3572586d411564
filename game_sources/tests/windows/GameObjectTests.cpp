/*
 * Tests for the game object, built on a rig that writes script and resource files, registers the
 * script functions "test_note" and "game_message_box_again", starts, and then makes one cGame with
 * a fresh "tester" profile. Each test drives whole frames through Update or IdleUpdate and reads
 * the results from several sources: the update observer's step trace, the notes left by scripts,
 * log counts, save files and the player state. The rig is started before the game is built, and
 * the game is shut down before it is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameRig.h"
#include "support/GameTestUtil.h"
#include "SoundFixtures.h"
#include "cSceneLoaderBase.h"
#include "cTextValueAccessor.h"
#include "game/cGame.h"
#include "state/cPlayerState.h"
#include "windows/WindowTeardown.h"
#include "windows/cNamedWindow.h"
#include "windows/cWindow.h"
#include "windows/cWindowHolder.h"

namespace GameObjectTests {

namespace fs = std::filesystem;

namespace {

// Keyboard codes.
constexpr uint8_t kS = 0x1F, kH = 0x23, kF4 = 0x3E, kF5 = 0x3F;

// A scene object that writes into the frame's trace when the scene's
// passes reach it.
class TraceObject : public cGameObject
{
public:
    // Giving the camera as parent puts the object into the scene's input and update passes; the
    // trace is held by reference, so every entry lands in the test's own vector.
    TraceObject(std::vector<std::string>& trace, cGameObject* parent)
        : cGameObject(cName("trace_object"), parent), mTrace(trace)
    {
    }
    // Records the input pass; the expected frame order puts "object input" right after "scene
    // input".
    bool HandleInput() override
    {
        mTrace.push_back("object input");
        return false;
    }
    // Records first, then runs the base update so the object's normal updating still happens.
    void Update(float dt) override
    {
        mTrace.push_back("object update");
        cGameObject::Update(dt);
    }

private:
    std::vector<std::string>& mTrace;
};

// Script functions the test scripts call to leave notes.
struct Notes
{
    std::vector<std::string> seen;
    // Takes script argument 1 as a string: test_note('main loaded') adds "main loaded".
    void Note(cScriptCall* call) { seen.push_back(call->state->GetString(1)); }
};

// The game built on the rig, with a fresh profile selected.
struct GameRun
{
    GameRig rig;
    Notes notes;
    std::unique_ptr<cGame> game;

    explicit GameRun(bool withProfile = true)
    {
        // yes() notes "yes" and then queues a new box through game_message_box_again, so a test
        // can check that the clearing after the answer also drops a box queued by the handler.
        rig.game.Write("game_pack/scripts/events.lua", R"(
            function played() test_note("movie played") end
            function yes() test_note("yes") game_message_box_again() end
            function no() test_note("no") end)");
        rig.game.Write("game_pack/scripts/main.lua", "test_note('main loaded')");
        // Registered before the cGame is made; the construction test expects "main loaded" as soon
        // as the game exists.
        RegisterScriptFunction(cScriptServer::Instance(), "test_note", MakeCallback(&notes, &Notes::Note));
        RegisterScriptFunction(cScriptServer::Instance(), "game_message_box_again",
                               MakeFunctionCallback<void(cScriptCall*)>([](cScriptCall*) {
                                   // Queues a yes/no box with title "t" and message "m".
                                   cPlayerState::Current()->pendingMessageBox = {"t", "m", true};
                               }));
        rig.Start();
        game = std::make_unique<cGame>();
        // The location handle test passes false and runs without a profile.
        if (withProfile) {
            EXPECT_TRUE(cProfileManager::Instance()->Create(u"tester"));
        }
    }
    // Tests may already have shut down and reset the game, so Shutdown runs only if the game is
    // still held. Clearing the observer drops a lambda that captures a test's local trace.
    ~GameRun()
    {
        if (game)
            game->Shutdown();
        game.reset();
        cGame::SetUpdateObserver(nullptr);
    }
    cPlayerState& State() { return *cPlayerState::Current(); }
    // One frame at 60 frames per second.
    void Frame() { game->Update(1.0f / 60.0f); }
};

} // namespace

TEST(GameObject, ConstructionSetsUpItsPartsAndTheDestructorUndoesThem)
{
    GameRun run;
    cGame& game = *run.game;
    EXPECT_EQ(cGame::Instance(), &game);
    EXPECT_EQ(run.notes.seen, std::vector<std::string>{"main loaded"}); // the main script is held
    EXPECT_TRUE(game.GetMainScript());

    // The holders in the table's setup: names, flags and the camera parent.
    cGameObject* camera = cGameScene::Instance()->GetCamera();
    // One row per holder: its expected name and whether it is a loading window and built on the
    // loader thread.
    struct Holder
    {
        cWindowHolder& holder;
        const char* name;
        bool loadingWindow, loaderThread;
    } holders[] = {{game.GetMainMenuHolder(), "main_menu", true, true},
                   {game.GetComicsHolder(), "comics", false, true},
                   {game.GetPanelHolder(), "games_panel", false, false},
                   {game.GetDiaryHolder(), "diary", false, false},
                   {game.GetDifficultyHolder(), "window_difficulty", true, false}};
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(h.holder.GetName().GetString(), h.name);
        EXPECT_EQ(h.holder.GetParent(), camera);
        EXPECT_EQ(h.holder.IsLoadingWindow(), h.loadingWindow);
        EXPECT_EQ(h.holder.IsBuiltOnLoaderThread(), h.loaderThread);
        // No holder has built a window before its first Show.
        EXPECT_EQ(h.holder.GetWindow(), nullptr);
    }

    // Without a "movie_player" scene the player is an empty hidden window.
    cWindow* player = game.GetMoviePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetParent(), camera);
    EXPECT_TRUE(player->GetChildren().empty());
    EXPECT_FALSE(player->IsVisible());
    EXPECT_FALSE(game.HasGuidePack());
    EXPECT_FALSE(game.IsStarted());
    EXPECT_FALSE(cProfileManager::Instance()->IsCheatMode());

    // Shutting down and resetting here lets the check on Instance run; ~GameRun then finds no game
    // and skips Shutdown.
    run.game->Shutdown();
    run.game.reset();
    EXPECT_EQ(cGame::Instance(), nullptr);
}

TEST(GameObject, MoviePlayerSceneAndGuidePackAreTakenWhenPresent)
{
    GameRig rig;
    // The files are written before rig.Start, and the game is built after it.
    rig.game.Write("game_pack/movie_player.resource", R"(<r><resource name="movie_player" type="resource_scene">
        <object name="screen"><object name="movie_node" marker="movie"/></object></resource></r>)");
    rig.game.Write("game_pack_guide/guide.resource", R"(<r><resource name="guide_probe" type="resource_scene"/></r>)");
    rig.Start();
    {
        // Scoped so the game is destroyed while the rig still exists.
        cGame game;
        cWindow* player = game.GetMoviePlayer();
        ASSERT_EQ(player->GetChildren().size(), 1u);
        EXPECT_EQ(player->GetSort(), 100);
        // The marked node sits two levels below the player, so a sort of 100 there shows the sort
        // was set on the whole tree.
        EXPECT_EQ(player->FindByMarkerName("movie")->GetSort(), 100); // the whole tree
        EXPECT_TRUE(game.HasGuidePack());
        game.Shutdown();
    }
}

TEST(GameObject, FrameUpdateRunsItsStepsInOrder)
{
    GameRun run;
    std::vector<std::string> trace;
    // The camera is not deleted in the shown code; the observer and cheat mode together make every
    // step of the frame appear in the trace.
    new TraceObject(trace, cGameScene::Instance()->GetCamera());
    cGame::SetUpdateObserver([&](std::string_view step) { trace.emplace_back(step); });
    cProfileManager::Instance()->SetCheatMode(true);
    run.game->SetStarted(true);

    run.Frame();
    // Ten steps in this exact order: movie, input passes, update passes, cursor, sound, cheat
    // keys, game flow.
    const std::vector<std::string> expected = {"movie",          "input",        "scene input", "object input",
                                               "scene update",   "object update", "cursor",      "sound",
                                               "cheat keys",     "game flow"};
    EXPECT_EQ(trace, expected);

    // The game flow waits while a loader runs or the main menu is visible;
    // the cheat keys need cheat mode.
    trace.clear();
    cProfileManager::Instance()->SetCheatMode(false);
    // The cNamedWindow creator gives Show a real window, so the main menu is visible and the game
    // flow must wait.
    run.game->GetMainMenuHolder().SetCreator(&cNamedWindow::Create, false);
    run.game->GetMainMenuHolder().Show();
    run.Frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "game flow"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "cheat keys"), 0);
}

TEST(GameObject, IdleUpdateMovesTheSceneButTakesNoInputAndRunsNoGameLogic)
{
    GameRun run;
    std::vector<std::string> trace;
    new TraceObject(trace, cGameScene::Instance()->GetCamera());
    cGame::SetUpdateObserver([&](std::string_view step) { trace.emplace_back(step); });
    run.game->SetStarted(true);
    // One pending comics page, which a started game's full frame begins to load.
    run.State().comics = {"page_1"};

    // An idle update reaches only the object's update, with no input, cursor, sound or game-flow
    // step.
    run.game->IdleUpdate(0.0f);
    EXPECT_EQ(trace, std::vector<std::string>{"object update"});
    EXPECT_FALSE(IsLoading()); // the comics did not start

    run.Frame(); // an active frame does start them
    EXPECT_TRUE(run.game->GetComicsHolder().IsLoaderPending());
}

TEST(GameObject, CheatKeysWorkOnlyInCheatModeAndF5WinsTheFrame)
{
    // For each case: whether the slot file appears and what hint charge is left after one frame
    // with the keys pressed.
    struct Case
    {
        const char* what;
        bool cheat;
        std::vector<uint8_t> keys;
        bool saved;
        float charge;
    } cases[] = {
        {"no cheat mode", false, {kF5, kH}, false, 0.0f},
        {"F5 saves", true, {kF5}, true, 0.0f},
        {"F5 with H, F4 and S", true, {kF5, kH, kF4, kS}, true, 0.0f},
        {"H", true, {kH}, false, 1.0f},
        {"F4", true, {kF4}, false, 1.0f},
        {"S", true, {kS}, false, 1.0f},
    };
    GameRun run;
    // The save slot file of profile "tester" in the rig's user folder.
    std::string slot =
        run.rig.user.File("velkorine/Ostrid_Morvance/" + cProfileManager::Instance()->GetSlotFileName(u"tester"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four keys are released and a frame runs, so keys held from the previous case are not
        // seen as new presses.
        for (uint8_t key : {kS, kH, kF4, kF5})
            run.rig.Key(key, false);
        run.Frame();
        fs::remove(slot);
        run.State().hintCharge = 0.0f;
        cProfileManager::Instance()->SetCheatMode(c.cheat);
        for (uint8_t key : c.keys)
            run.rig.Key(key, true);
        run.Frame();
        EXPECT_EQ(fs::exists(slot), c.saved);
        EXPECT_EQ(run.State().hintCharge, c.charge);
        // Held down, the keys are not new in the next frame.
        run.State().hintCharge = 0.0f;
        fs::remove(slot);
        run.Frame();
        EXPECT_FALSE(fs::exists(slot));
        EXPECT_EQ(run.State().hintCharge, 0.0f);
    }
}

TEST(GameObject, MovieStartsOnceAndItsEndRestoresTheGameAndFiresTheEventOnce)
{
    // Declared before GameRun so the animation is destroyed after the tree that lists it.
    FakeAnimation animation({"movie"}); // outlives the tree that lists it
    GameRun run;
    cGame& game = *run.game;
    cWindow* player = game.GetMoviePlayer();
    auto* node = new cGameObject(cName("node"), player);
    node->SetMarker(cName("movie"));
    node->GetAnimations().Add(&animation);
    // The text accessor on "video" receives the movie name that PlayMovie hands to the node.
    node->GetProperties().Add(cName("video"), cPropertyTable::Handle(new cTextValueAccessor(false)));
    // The event handler that ending the movie must call once.
    run.State().gameEvents["on_movie_played"] = "events.played";
    run.State().pendingMovie = "intro";

    game.PlayMovie("intro");
    std::string video;
    node->GetProperties().Get(cName("video"))->GetText(video);
    EXPECT_EQ(video, "intro");
    EXPECT_TRUE(player->IsVisible());
    EXPECT_FALSE(cCursor::Instance()->IsShown());
    EXPECT_FALSE(game.IsInputFree());

    // A second PlayMovie while one plays leaves the video property at "intro".
    game.PlayMovie("other"); // one at a time
    node->GetProperties().Get(cName("video"))->GetText(video);
    EXPECT_EQ(video, "intro");

    for (int i = 0; i < 3; ++i)
        run.Frame();
    EXPECT_EQ(player->GetState(), cWindow::kShown);
    EXPECT_EQ(run.State().pendingMovie, "intro");
    // While the animation runs, the event has not fired and pendingMovie stays set.
    EXPECT_EQ(run.notes.seen, std::vector<std::string>{"main loaded"});

    // Stopping the animation ends the movie; with no "disappear" clip, the next frame closes the
    // player, shows the cursor and clears pendingMovie.
    animation.Stop(); // the movie has run out
    run.Frame(); // ended, and without a "disappear" animation closed at once
    EXPECT_FALSE(player->IsOpen());
    EXPECT_TRUE(cCursor::Instance()->IsShown());
    EXPECT_EQ(run.State().pendingMovie, "");
    for (int i = 0; i < 3; ++i)
        run.Frame();
    EXPECT_FALSE(player->IsVisible());
    // Three more frames still leave exactly one "movie played" note.
    EXPECT_EQ(std::count(run.notes.seen.begin(), run.notes.seen.end(), "movie played"), 1);
    EXPECT_TRUE(game.IsInputFree());
}

TEST(GameObject, LoopedSoundsFollowTheListAndStopLocationSoundsEndsThem)
{
    GameRig rig;
    // The same WAV fixture bytes are written under all three sound names.
    std::string wav = WriteWavFixture(1, 22050, 16, PcmRamp(22050, 1, 16));
    for (const char* name : {"wind", "rain", "birds"})
        rig.game.Write(std::string("game_pack/sounds/") + name + ".wav", wav);
    rig.Start();
    cGame game;
    cSndGroup& group = cSnd::Instance()->GetSoundGroup();
    auto sound = [](const char* name) {
        cSndResourcePtr p;
        SetSoundResourceByName(p, name);
        return p;
    };
    // Finds the voice that plays the named resource and has not been released, or null.
    auto voiceOf = [&](const char* name) -> cSndVoice* {
        for (const auto& v : group.GetVoices())
            if (v->GetResource() == sound(name).Get() && !v->IsReleased())
                return v.get();
        return nullptr;
    };

    // The unknown name stays in the list even though it plays nothing.
    game.RebuildLoopedSounds({"wind", "rain", "no_such_sound"});
    EXPECT_TRUE(group.IsPlaying(sound("wind")));
    EXPECT_TRUE(group.IsPlaying(sound("rain")));
    cSndVoice* rain = voiceOf("rain");
    EXPECT_EQ(game.GetLoopedSounds(), (std::vector<std::string>{"wind", "rain", "no_such_sound"}));

    // What stays keeps its voice; what went stops; what came starts.
    game.RebuildLoopedSounds({"rain", "birds"});
    cSnd::Instance()->Update(0.01f);
    EXPECT_FALSE(group.IsPlaying(sound("wind")));
    EXPECT_TRUE(group.IsPlaying(sound("birds")));
    // Same pointer: "rain" kept its voice across the rebuild.
    EXPECT_EQ(voiceOf("rain"), rain);

    game.StopLocationSounds();
    cSnd::Instance()->Update(0.01f); // stopped voices leave the group
    EXPECT_TRUE(game.GetLoopedSounds().empty());
    EXPECT_FALSE(group.IsPlaying(sound("rain")));
    EXPECT_FALSE(group.IsPlaying(sound("birds")));

    // The frame rebuilds only with a changed flag and a current location.
    game.MarkLoopedSoundsChanged();
    game.Update(0.01f);
    EXPECT_TRUE(game.AreLoopedSoundsChanged());
    game.Shutdown();
}

TEST(GameObject, MessageAnswersFireTheirEventThenClearThePendingBox)
{
    GameRun run;
    cPlayerState& state = run.State();
    state.gameEvents["on_mb_yes"] = "events.yes";
    state.gameEvents["on_mb_no"] = "events.no";

    // The handler queues another box: the clearing after it drops that too.
    state.pendingMessageBox = {"title", "message", true};
    // events.yes notes "yes" and queues another box, yet the box is empty afterwards: the clearing
    // runs after the handler.
    run.game->OnMessageYes();
    EXPECT_EQ(run.notes.seen.back(), "yes");
    EXPECT_EQ(state.pendingMessageBox.message, "");
    EXPECT_FALSE(state.pendingMessageBox.yesNo);

    state.pendingMessageBox = {"title", "message", false};
    run.game->OnMessageNo();
    EXPECT_EQ(run.notes.seen.back(), "no");
    EXPECT_EQ(state.pendingMessageBox.message, "");
    // The "no" handler fires only once; a second answer adds no note.
    run.game->OnMessageNo(); // the handler was used up
    EXPECT_EQ(std::count(run.notes.seen.begin(), run.notes.seen.end(), "no"), 1);
}

TEST(GameObject, GameMessageBoxWaitsForAShownLocation)
{
    GameRun run;
    run.game->SetStarted(true);
    run.State().pendingMessageBox = {"title", "message", false};
    run.State().gameEvents["on_mb_yes"] = "events.yes";
    // Two frames give any box a chance to open.
    run.Frame();
    run.Frame();
    // No location is shown: no box opened and the request stays stored.
    EXPECT_EQ(run.rig.log.Count("No OK box"), 0);
    EXPECT_EQ(run.State().pendingMessageBox.message, "message");
    // An empty message with a title opens nothing either.
    run.State().pendingMessageBox = {"title", "", false};
    run.Frame();
    EXPECT_EQ(run.rig.log.Count("No OK box"), 0);
}

TEST(GameObject, LocationHandlesAreDistinctNonZeroAndForgotten)
{
    GameRun run(false);
    cGame& game = *run.game;
    // Fake pointers that are never dereferenced here; location(1) is address 16, location(5) is
    // 80.
    auto location = [](uintptr_t n) { return reinterpret_cast<cGameLocation*>(n * 16); };
    std::vector<cGame::LocationHandle> handles;
    for (uintptr_t i = 1; i <= 5; ++i)
        handles.push_back(game.AddLocation(location(i)));
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_NE(handles[i], 0);
        // The handle at index i maps back to location(i + 1), and no two handles are equal.
        EXPECT_EQ(game.FindLocation(handles[i]), location(i + 1));
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(handles[i], handles[j]);
    }
    // Adding the same pointer again returns its existing handle instead of a new one.
    EXPECT_EQ(game.AddLocation(location(3)), handles[2]); // added once
    EXPECT_EQ(game.AddLocation(nullptr), 0);
    game.RemoveLocation(handles[1]);
    EXPECT_EQ(game.FindLocation(handles[1]), nullptr);
    EXPECT_EQ(game.FindLocation(0), nullptr);
    // After removing handles[1], re-adding its pointer gives a non-zero handle, and the count is 4
    // remaining plus this one, 5.
    cGame::LocationHandle again = game.AddLocation(location(2));
    EXPECT_NE(again, 0);
    EXPECT_EQ(game.GetLocations().size(), 5u);
    // Removes every handle so no fake pointer is left registered.
    for (auto handle : handles)
        game.RemoveLocation(handle);
    game.RemoveLocation(again);
}

TEST(GameObject, DiaryOpensOnlyWithPagesAndShutdownIsATeardown)
{
    GameRun run;
    cGame& game = *run.game;
    // With no diary pages, OpenDiary builds no window.
    game.OpenDiary();
    EXPECT_EQ(game.GetDiaryHolder().GetWindow(), nullptr);
    run.State().diaryPages = {"page_1"};
    game.OpenDiary();
    cWindow* diary = game.GetDiaryHolder().GetWindow();
    ASSERT_NE(diary, nullptr);
    // Just opened, the diary is still appearing; two frames later it is shown.
    EXPECT_FALSE(game.IsDiaryShown()); // appearing
    run.Frame();
    run.Frame();
    EXPECT_TRUE(game.IsDiaryShown());

    // A window deleted by the game's teardown sees the teardown flag; one
    // that closes normally does not.
    struct Probe : cNamedWindow
    {
        Probe(const cName& name, bool& saw) : cNamedWindow(name, nullptr), mSaw(saw) {}
        // Records, at destruction, whether the window was deleted inside the game's teardown.
        ~Probe() override { mSaw = IsWindowTeardown(); }
        bool& mSaw;
    };
    // Static because the creator lambda captures nothing; it is set to true first, so a false
    // value proves the normal close path ran.
    static bool sawTeardown = true;
    sawTeardown = true;
    cWindowHolder& difficulty = game.GetDifficultyHolder();
    difficulty.SetCreator([](const cName& name, cGameObject*) -> cWindow* { return new Probe(name, sawTeardown); },
                          false);
    difficulty.Show();
    for (int i = 0; i < 3; ++i)
        run.Frame();
    difficulty.GetWindow()->Hide();
    // Four frames let the hidden window finish closing, be deleted and be dropped by its holder.
    for (int i = 0; i < 4; ++i)
        run.Frame();
    EXPECT_EQ(difficulty.GetWindow(), nullptr); // closed, deleted, forgotten
    EXPECT_FALSE(sawTeardown);
    difficulty.Show();
    run.Frame();
    ASSERT_NE(difficulty.GetWindow(), nullptr);
    // Shutdown deletes the freshly shown Probe while the teardown flag is set; the flag is cleared
    // again afterwards.
    run.game->Shutdown();
    run.game.reset();
    EXPECT_TRUE(sawTeardown);
    EXPECT_FALSE(IsWindowTeardown());
}

TEST(GameObject, StartedGameLoadsItsLocationOnceAndAMissingOneIsReported)
{
    GameRun run;
    run.State().currentLocation = "hall";
    // A game that is not started does not ask for its location.
    run.Frame(); // not started: nothing asked
    EXPECT_EQ(run.rig.log.Count("Location: hall not found"), 0);
    run.game->SetStarted(true);
    // Frames until the loader has given its answer, however long its thread
    // takes (the deadline only stops a hang), then frames that must not ask
    // again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // A 2 ms sleep between frames gives the loader thread time to work.
    do {
        run.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while ((IsLoading() || run.rig.log.Count("Location: hall not found") == 0) &&
             std::chrono::steady_clock::now() < deadline);
    // Five extra frames check that the missing location is not requested again.
    for (int i = 0; i < 5; ++i)
        run.Frame();
    // The demo-less rig has no scene "hall": one report, and the game stays.
    EXPECT_EQ(run.rig.log.Count("Location: hall not found"), 1);
    // The game keeps running with no current location after the one report.
    EXPECT_EQ(run.game->GetCurrentLocation(), nullptr);
}

} // namespace GameObjectTests
