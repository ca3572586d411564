/*
 * Runs the base minigame class through its life cycle against FakeHost, which records each call a
 * minigame makes on the game as one entry in a text log. MinigameRig mounts a small "mg_test"
 * scene and a "mg_panel" scene, loads the panel and gives the host its exit, note and back
 * objects, so Show, Hide, the exit, the hint button and the help can each be checked against host
 * flags and log entries. Each test builds its own rig and reads the log with Take, so it sees only
 * the calls made since its last read.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_scene/tests/WidgetRig.h"
#include "cGameScene.h"
#include "minigames/cMinigame.h"
#include "minigames/iMinigameGame.h"
#include "state/iGamePlay.h"

namespace MinigameBaseTests {

namespace {

// Key code the cheat test presses and releases; whether it solves the puzzle rests only on the
// host's cheat flag.
constexpr uint8_t kF3 = 0x3D;
// Run idles once per step of this length, so Run(0.25f) gives about 15 idles.
constexpr float kFrame = 1.0f / 60;

// The game as a minigame sees it, written down as calls: "event:<name>",
// "cursor:<name>", "panel:<name>", "clear:<event>", "bind:<event>[-]".
struct FakeHost : iMinigameGame, iGamePlay
{
    // Entries are joined by single spaces; Take empties the log, so each expectation covers only
    // calls since the previous Take.
    std::string log;
    cMinigame* shown = nullptr;
    float charge = 1.0f;
    // The first three are set by the hooks and never cleared by the host, so tests that need a
    // fresh reading reset them; the last three are inputs the tests set.
    bool stopped = false, loopedChanged = false, dialogueQueued = false, cheat = false, hasPanel = true;
    cGameObject* exit = nullptr;
    cGameObject* note = nullptr;
    cGameObject* back = nullptr;
    // Last handler given to BindPanelEvent, null after an unbind; the won test invokes it as the
    // press on the charged hint button.
    cGameObject::HandlerPtr skip;

    FakeHost()
    {
        // Registering in both slots lets minigame code reach this object; the destructor unsets
        // them in reverse order.
        MinigameGameSlot().Set(this);
        GamePlaySlot().Set(this);
    }
    ~FakeHost() override
    {
        GamePlaySlot().Unset(this);
        MinigameGameSlot().Unset(this);
    }
    // The separator goes only between entries, so a log such as "bind:on_skip_mg panel:mg_test"
    // has no leading space.
    void Add(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
    std::string Take() { return std::exchange(log, std::string()); }

    cMinigame* ShownMinigame() const override { return shown; }
    void SetShownMinigame(cMinigame* minigame) override { shown = minigame; }
    void SetLiveMinigame(cMinigame*) override {}
    void SetHintCharge(float value) override { charge = value; }
    void StopLocationSounds() override { stopped = true; }
    void MarkLoopedSoundsChanged() override { loopedChanged = true; }
    cGameObject* CurrentLocation() const override { return nullptr; }
    void FireEvent(const std::string& event) override { Add("event:" + event); }
    bool IsInputFree() const override { return true; }
    bool IsDialogueQueueEmpty() const override { return !dialogueQueued; }
    bool IsCheatMode() const override { return cheat; }
    // With hasPanel false every marker yields null; otherwise only the markers "exit" and "note"
    // map to objects.
    cGameObject* PanelObject(const cName& marker) const override
    {
        if (!hasPanel)
            return nullptr;
        return marker.GetString() == "exit" ? exit : marker.GetString() == "note" ? note : nullptr;
    }
    // Logs "bind:<event>" for a handler and "bind:<event>-" for null, as the construction and
    // deletion expectations show.
    bool BindPanelEvent(const cName& event, const cGameObject::HandlerPtr& handler) override
    {
        if (!hasPanel)
            return false;
        skip = handler;
        Add("bind:" + event.GetString() + (handler ? "" : "-"));
        return true;
    }
    cGameObject* LocationBackObject() const override { return back; }
    void SetCursor(const std::string& name) override { Add("cursor:" + name); }
    void SetMinigamePanelName(const std::string& name) override { Add("panel:" + name); }
    void ClearGameEventHandler(const std::string& event) override { Add("clear:" + event); }
};

// The minigame "mg_test" on a 256 x 192 screen: "board" (0,0)-(64,64)
// carries "win" (0.3 s), "show_help" and "hide_help" (0.2 s each);
// "b_info" sits at (100,100)-(120,120). The panel scene "mg_panel": "exit"
// (marker "exit") at (180,10)-(240,50), "note" (marker "note").
SceneDescFixture MinigameScene()
{
    SceneDescFixture f;
    f.sceneName = "mg_test";
    f.AddSolidTexture("mg_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("mg_sprites");
    SceneDescFixture::AddQuadModel(g, "board", 0, 0, 64, 64, "mg_white");
    SceneDescFixture::AddQuadModel(g, "info", 100, 100, 120, 120, "mg_white");
    // All three clips run over frames 0 to 1; "win" lasting 0.3 s is why the won test waits past
    // it.
    SceneDescFixture::AddMotion(g, "board", {0, 1}, {}, {}, {}, {},
                                {{"win", 0, 1, 0.3f}, {"show_help", 0, 1, 0.2f}, {"hide_help", 0, 1, 0.2f}});
    SceneFixtureNode& board = SceneDescFixture::Object(f.root, "geometry", "board");
    SceneDescFixture::Set(board, "model", "mg_sprites", "board");
    SceneDescFixture::Set(board, "motion", "mg_sprites", "board");
    // No Place call: the quad's corners already give its screen box, (100,100) to (120,120).
    SceneDescFixture::Set(SceneDescFixture::Object(f.root, "geometry", "b_info"), "model", "mg_sprites", "info");
    return f;
}

SceneDescFixture PanelScene()
{
    SceneDescFixture f;
    f.sceneName = "mg_panel";
    f.AddSolidTexture("mgp_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("mgp_sprites");
    SceneDescFixture::AddQuadModel(g, "exit", 180, 10, 240, 50, "mgp_white");
    SceneFixtureNode& exit = SceneDescFixture::Object(f.root, "geometry", "exit");
    SceneDescFixture::Set(exit, "model", "mgp_sprites", "exit");
    // The rig finds both panel objects through these markers, not through their names.
    exit.marker = "exit";
    SceneDescFixture::Object(f.root, "object", "note").marker = "note";
    return f;
}

struct MinigameRig
{
    WidgetRig rig;
    FakeHost host;
    cGameObject* panel = nullptr;
    cMinigame* game = nullptr;

    MinigameRig()
    {
        rig.MountFolder(MinigameScene(), "mg");
        rig.MountFolder(PanelScene(), "mgp");
        panel = rig.Load("mg_panel", "panel");
        host.exit = panel->FindByMarker(cName("exit"));
        host.note = panel->FindByMarker(cName("note"));
        // Show is expected to disable this object and Hide to enable it again.
        host.back = new cGameObject(cName("back"), cGameScene::Instance()->GetCamera());
        rig.Idle();
    }
    // Builds and shows the minigame, then lets it fade in.
    void Open()
    {
        // Null when the scene is missing; a failed ASSERT here returns only from Open, so callers
        // go on with game still null.
        game = cMinigame::CreateOf<cMinigame>(cName("mg_test"), cGameScene::Instance()->GetCamera());
        ASSERT_NE(game, nullptr);
        game->Show();
        // 0.55 s outlasts the 0.5 s fade, so the state has reached kShown.
        Run(0.55f);
        ASSERT_EQ(game->GetState(), cWindow::kShown);
    }
    void Run(float seconds)
    {
        // Time adds up in float steps, so the number of idles can be one more than seconds divided
        // by kFrame.
        for (float t = 0; t < seconds; t += kFrame)
            rig.Idle();
    }
    // True once the minigame has been deleted and nothing is current.
    bool Gone() const { return cMinigame::Current() == nullptr; }
};

TEST(MinigameBase, ConstructionShowAndHideTouchTheGameAsTheLifeCycleSays)
{
    MinigameRig r;
    // A missing scene makes nothing and must touch the host not at all.
    EXPECT_EQ(cMinigame::CreateOf<cMinigame>(cName("mg_missing"), r.panel), nullptr) << "no scene: nothing made";
    EXPECT_EQ(r.host.Take(), "");

    auto* game = cMinigame::CreateOf<cMinigame>(cName("mg_test"), cGameScene::Instance()->GetCamera());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(cMinigame::Current(), game);
    EXPECT_EQ(game->GetName().GetString(), "mg_test");
    EXPECT_EQ(game->GetSort(), 1);
    EXPECT_TRUE(game->IsDeleteWhenClosed());
    EXPECT_NE(game->FindChild(cName("board")), nullptr);
    // Construction binds the skip event first, then names the panel.
    EXPECT_EQ(r.host.Take(), "bind:on_skip_mg panel:mg_test");

    game->Show();
    EXPECT_EQ(game->GetState(), cWindow::kAppearing);
    EXPECT_EQ(r.host.shown, game);
    EXPECT_EQ(r.host.charge, 0.0f);
    EXPECT_TRUE(r.host.stopped);
    EXPECT_FALSE(r.host.note->IsEnabled());
    EXPECT_FALSE(r.host.back->IsEnabled());

    // The fade: alpha is (0.5 - time left) / 0.5, taken before each step.
    r.Run(0.25f);
    EXPECT_NEAR(game->GetFadeColour().a, 0.5f, 0.04f);
    r.Run(0.3f);
    EXPECT_EQ(game->GetState(), cWindow::kShown);

    // Reset to 1 so that Hide setting it to 0 can be seen.
    r.host.charge = 1.0f;
    game->Hide();
    EXPECT_EQ(r.host.shown, nullptr);
    EXPECT_EQ(r.host.charge, 0.0f);
    EXPECT_TRUE(r.host.loopedChanged);
    EXPECT_TRUE(r.host.note->IsEnabled());
    EXPECT_TRUE(r.host.back->IsEnabled());
    EXPECT_EQ(r.host.Take(), "panel:");
    r.Run(0.25f);
    EXPECT_NEAR(game->GetFadeColour().a, 0.5f, 0.04f);
    // 0.25 + 0.35 = 0.6 s, past the 0.5 s fade-out.
    r.Run(0.35f);
    EXPECT_TRUE(r.Gone()) << "deleted by its parent once faded out";
    EXPECT_EQ(r.host.Take(), "bind:on_skip_mg- panel:");
}

TEST(MinigameBase, WonComesASecondAfterCompleteOnceWinHasEndedAndNoDialogueWaits)
{
    MinigameRig r;
    r.Open();
    r.host.Take();
    // Queued before the solve so the later won event is held back by it.
    r.host.dialogueQueued = true;
    r.host.skip->Invoke(r.panel); // the charged hint button
    EXPECT_TRUE(r.game->IsSolved());
    EXPECT_EQ(r.host.Take(), "event:on_minigame_complete");
    r.game->Complete(); // solved already: reports nothing again
    EXPECT_EQ(r.host.Take(), "");

    // Complete happened at shown time 0.5 s or so; 0.95 s more stays under one second of shown
    // time, 0.3 s more passes it and the 0.3 s "win" clip.
    r.Run(0.95f);
    EXPECT_EQ(r.host.Take(), "") << "not before a second of shown time";
    r.Run(0.3f);
    EXPECT_EQ(r.host.Take(), "") << "a queued dialogue holds it";
    r.host.dialogueQueued = false;
    // A single idle after the queue empties is enough to fire won.
    r.rig.Idle();
    EXPECT_EQ(r.host.Take(), "event:on_minigame_won panel:");
    EXPECT_EQ(r.game->GetState(), cWindow::kDisappearing);
    r.Run(0.6f);
    EXPECT_TRUE(r.Gone());
}

TEST(MinigameBase, TheCheatKeySolvesOnlyInCheatMode)
{
    // A fresh rig each pass keeps the host's flags and log from carrying over.
    for (bool cheat : {false, true}) {
        SCOPED_TRACE(cheat ? "cheat mode" : "no cheat mode");
        MinigameRig r;
        r.host.cheat = cheat;
        r.game = cMinigame::CreateOf<cMinigame>(cName("mg_test"), cGameScene::Instance()->GetCamera());
        // Show without waiting: the key is sent while the state is kAppearing.
        r.game->Show(); // still appearing: the key works all the same
        r.host.Take();
        r.rig.Key(kF3, true);
        r.rig.Key(kF3, false);
        EXPECT_EQ(r.game->IsSolved(), cheat);
        EXPECT_EQ(r.host.Take(), cheat ? "event:on_minigame_complete" : "");
        // Deleted directly, as it was never hidden and would not delete itself.
        delete r.game;
    }
}

TEST(MinigameBase, TheExitNeedsPressAndReleaseOverIt)
{
    MinigameRig r;
    r.Open();
    r.host.Take();
    // Pressed over the exit, released elsewhere: still open, cursor back.
    r.rig.Mouse(210, 30, false);
    r.rig.Mouse(210, 30, true);
    EXPECT_TRUE(r.game->IsExitPressed());
    r.rig.Mouse(20, 150, true);
    EXPECT_FALSE(r.game->IsExitPressed());
    r.rig.Mouse(20, 150, false);
    EXPECT_EQ(r.game->GetState(), cWindow::kShown);
    // The press sets cur_down; moving off the exit sets the plain cursor back.
    EXPECT_EQ(r.host.Take(), "cursor:cur_down cursor:cursor");
    // Pressed and released over it: closes unsolved, the won handler emptied.
    r.rig.Mouse(210, 30, false);
    r.rig.Mouse(210, 30, true);
    r.rig.Mouse(210, 30, false);
    EXPECT_EQ(r.game->GetState(), cWindow::kDisappearing);
    EXPECT_FALSE(r.game->IsSolved());
    // Closing through the exit empties the won handler instead of firing won.
    EXPECT_EQ(r.host.Take(), "cursor:cur_down clear:on_minigame_won panel:");
    r.Run(0.6f);
    EXPECT_TRUE(r.Gone());
}

TEST(MinigameBase, HelpOpensOnceAndAClickClosesIt)
{
    MinigameRig r;
    r.Open();
    cGameObject* info = r.game->FindChild(cName("b_info"));
    ASSERT_NE(info, nullptr);
    // The click is fired as an event on the object, not through the mouse.
    info->FireEvent(cName("on_click"));
    EXPECT_TRUE(r.game->IsHelpShown());
    EXPECT_TRUE(r.game->GetAnimations().IsPlaying(cName("show_help")));
    r.Run(0.3f);
    info->FireEvent(cName("on_click"));
    EXPECT_FALSE(r.game->GetAnimations().IsPlaying(cName("show_help"))) << "a second click does nothing";
    // A press at (20,150), away from "b_info", closes the help.
    r.rig.Mouse(20, 150, true);
    EXPECT_FALSE(r.game->IsHelpShown());
    EXPECT_TRUE(r.game->GetAnimations().IsPlaying(cName("hide_help")));
    delete r.game;
}

} // namespace

} // namespace MinigameBaseTests
