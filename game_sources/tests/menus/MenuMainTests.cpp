/*
 * Tests the main menu that the MenuTest fixture opens: starting, leaving with a save, the options
 * and profile windows, the cheat box, the completion flags and the credits. Tests act through rig
 * input, or through Click on a marker, and fire events directly. They then read the services' flow
 * log and boxes, the rig's event log, the window title and the current player state's global
 * variables. One test checks that a window opened during a held press ignores that press. The last
 * test mounts the demo pack and checks that its real scenes hold every marker the menus look up.
 */
#include "menus/MenuFixture.h"
#include "PlatKeyCodes.h"
#include "cCursor.h"
#include "cEditBox.h"
#include "menus/cDifficultyWindow.h"
#include "menus/cGameMenuWindow.h"
#include "menus/cOptionsWindow.h"
#include "cSlider.h"
#include "windows/cClickOwner.h"

namespace MenuMainTests {

namespace {

struct MainMenuTest : MenuTest
{
    void SetUp() override
    {
        MenuTest::SetUp();
        // With a profile already present the menu opens without the create-profile box; the test
        // that deletes it shows the box coming back.
        ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    }
    void Press(uint8_t key, const std::u16string& text = {})
    {
        // Only the press carries the typed text; the release sends none.
        rig.Key(key, true, text);
        rig.Key(key, false);
    }
    // One character a poll, as typed.
    void Type(const std::u16string& text)
    {
        // Each character rides as the text of its own press of one fixed key, so the box receives
        // it as typed input.
        for (char16_t c : text)
            Press(0x2D, std::u16string(1, c));
    }
    // The menu reports cheat-mode changes in the window title, so tests read it back here.
    static std::string Title() { return Utf16ToUtf8(SceneTestWindow()->Title()); }
    static std::string Global(const char* key)
    {
        // A key that was never set reads as empty, which the first check of the completion-flag
        // test relies on.
        return cPlayerState::Current()->variables[cName("global")][key];
    }
};

TEST_F(MainMenuTest, StartHidesTheMenuAndStartsTheGame)
{
    Open();
    EXPECT_EQ(menu->GetState(), cWindow::kShown);
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(services.TakeFlow(), "");
    Click(menu, "start");
    EXPECT_EQ(services.TakeFlow(), "start_game");
    // The start hands over to the game at once and leaves the menu disappearing, not yet gone.
    EXPECT_EQ(menu->GetState(), cWindow::kDisappearing);
    // Closed, it deletes itself: the game builds a new one next time.
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(cGameScene::Instance()->GetCamera()->FindChild(cName("main_menu")), nullptr);
}

TEST_F(MainMenuTest, StartWithoutAProfileDoesNothing)
{
    // Removing the only profile makes the menu open the create-profile box and refuse to start.
    MenuProfiles::M().Delete(u"Kite");
    Open();
    EXPECT_EQ(services.LastBox(), "text:create_profile_title");
    Click(menu, "start");
    EXPECT_EQ(services.TakeFlow(), "");
    EXPECT_EQ(menu->GetState(), cWindow::kShown);
}

TEST_F(MainMenuTest, ShowingTheMenuPlaysItsMusicAndClosesAnOpenBox)
{
    // Lock the cursor and open a box before Open, so the test can see that showing the menu undoes
    // both.
    cCursor::Instance()->mLocked = true;
    services.open = true;
    Open();
    EXPECT_EQ(services.TakeFlow(), "close_box");
    EXPECT_FALSE(cCursor::Instance()->mLocked);
    cSndResourcePtr music;
    // The menu track is resolved by name; if it is missing, the ASSERT stops the test before the
    // play check.
    SetSoundByName(music, cName("track00menu"));
    ASSERT_TRUE(music);
    EXPECT_TRUE(rig.snd->GetMusicGroup().IsPlaying(music));
}

// Leaving is confirmed, then saved first; a save that fails is told, and
// the player goes back (no) or leaves without it (yes).
TEST_F(MainMenuTest, LeavingIsConfirmedAndSavedFirst)
{
    Open();
    Click(menu, "exit");
    EXPECT_EQ(services.LastBox(), "yn:exit_title");
    EXPECT_EQ(Utf16ToUtf8(services.Last().message), "exit_message");
    // The second answer keeps the player in the menu with no flow at all.
    services.Answer2();
    EXPECT_EQ(services.TakeFlow(), "");
    Click(menu, "exit");
    services.Answer1();
    // One confirmation gives both steps in order: the save, then the quit.
    EXPECT_EQ(services.TakeFlow(), "saved quit");

    services.saveFails = true;
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leaving without the save" : "back to the game");
        Click(menu, "exit");
        services.Answer1();
        // A failed save is reported in the flow and followed by its own yes/no box.
        EXPECT_EQ(services.TakeFlow(), "save_failed");
        EXPECT_EQ(services.LastBox(), "yn:save_failed_title");
        EXPECT_EQ(Utf16ToUtf8(services.Last().message), "save_failed_leave_message");
        if (leave)
            services.Answer1();
        else
            services.Answer2();
        EXPECT_EQ(services.TakeFlow(), leave ? "quit" : "");
        // The menu stays shown whichever way the save-failed box is answered.
        EXPECT_EQ(menu->GetState(), cWindow::kShown);
    }
}

TEST_F(MainMenuTest, OptionsProfileAndWelcomeOpenTheirWindows)
{
    Open();
    struct Case
    {
        const char* button;
        bool options;
    };
    for (const Case& c : {Case{"option", true}, Case{"profile", false}}) {
        Click(menu, c.button);
        // The profile window is returned as a window already; only the options window needs the
        // cast to share the variable.
        cWindow* opened = c.options ? static_cast<cWindow*>(menu->GetOptionsWindow()) : menu->GetProfileWindow();
        EXPECT_TRUE(opened->IsOpen()) << c.button;
        opened->Hide();
        rig.Idle();
        // Hiding then takes two frames to close the window fully.
        rig.Idle();
        EXPECT_FALSE(opened->IsOpen()) << c.button;
    }
    // The welcome line opens the profile window too.
    menu->FindByMarkerName("welcome")->FireEvent(cName("on_click"));
    EXPECT_TRUE(menu->GetProfileWindow()->IsOpen());
}

// A window that opens while the mouse button is held (as the main menu
// after the press that ends the last logo) takes neither that press's hold
// nor its release: dragging over the sound slider and letting go on its
// buttons move, tick and close nothing. The window's own press drags it.
TEST_F(MainMenuTest, AWindowOpenedDuringAPressTakesNothingOfIt)
{
    cClickOwner owner;
    // The click owner sees each input the rig feeds before the scene handles it; it decides which
    // window may take a press.
    rig.beforeInput = [&] { owner.BeforeInput(rig.input, *cGameScene::Instance()); };
    Open();
    cOptionsWindow* options = menu->GetOptionsWindow();
    auto* sound = static_cast<cSlider*>(options->FindByMarkerName("sound"));
    ASSERT_NE(sound, nullptr);
    for (const char* button : {"ok", "cancel", "fullscreen"})
        rig.Watch(Child(options, button), {"on_click"});
    rig.snd->GetSoundGroup().SetVolume(0.75f);
    // The sound knob stands at 75: x 95 to 115 of the slider at (20, 40).
    rig.Mouse(105, 50, false);
    // The press starts on the knob before the options window exists.
    rig.Mouse(105, 50, true);
    // The options window opens while the button is still held, then three held frames follow.
    menu->OnOptions();
    for (int i = 0; i < 3; ++i)
        rig.Mouse(105, 50, true);
    ASSERT_EQ(options->GetState(), cWindow::kShown);
    // Dragging left across the slider and then releasing over the buttons must neither move the
    // knob nor fire any watched click.
    rig.Mouse(70, 50, true);
    rig.Mouse(60, 50, true);
    // The buttons and boxes lie at (0, 0) to (32, 16).
    rig.Mouse(10, 8, true);
    rig.Mouse(10, 8, false);
    rig.Idle();
    EXPECT_EQ(sound->GetValue(), 75);
    EXPECT_EQ(rig.TakeLog(), "");
    EXPECT_EQ(options->GetState(), cWindow::kShown);

    // A press that starts after the window is open does drag the knob, so the unchanged 75 above
    // comes from the held press being ignored and not from a slider that does not work.
    rig.Mouse(105, 50, false);
    rig.Mouse(105, 50, true);
    rig.Mouse(60, 50, true);
    rig.Mouse(60, 50, false);
    EXPECT_LT(sound->GetValue(), 75);
}

TEST_F(MainMenuTest, TheCheatSequenceAnywhereInTheCheatBoxSwitchesCheatModeOn)
{
    Open();
    // F10 opens the cheat box; a second F10 must not open another.
    Press(plat::key::F10);
    cEditBox* box = menu->GetCheatBox();
    ASSERT_NE(box, nullptr);
    Press(plat::key::F10);
    EXPECT_EQ(menu->GetCheatBox(), box) << "a second F10 opens nothing more";
    // The first string alone does not switch cheat mode on. The sequence completes only inside the
    // longer text typed after it, and the box keeps all typed text.
    Type(u"xmiroluz");
    EXPECT_FALSE(MenuProfiles::M().IsCheatMode());
    Type(u"xmirolune!");
    EXPECT_EQ(Utf16ToUtf8(box->GetText()), "xmiroluzxmirolune!");
    EXPECT_TRUE(MenuProfiles::M().IsCheatMode());
    EXPECT_EQ(Title(), "cheat mode enabled");
    // Return closes the box; one frame later its "cheat" child is gone from the menu.
    Press(plat::key::Return);
    EXPECT_EQ(menu->GetCheatBox(), nullptr);
    rig.Idle();
    EXPECT_EQ(menu->FindChild(cName("cheat")), nullptr);
}

TEST_F(MainMenuTest, TheBaseMenuHasNoCheatSequence)
{
    // The base menu also opens a cheat box on F10, but typed text never switches cheat mode on
    // there.
    auto* base = new cMainMenuBase(cName("main_menu"), cGameScene::Instance()->GetCamera());
    base->Show();
    rig.Idle();
    rig.Idle();
    Press(plat::key::F10);
    ASSERT_NE(base->GetCheatBox(), nullptr);
    Type(u"mirolune");
    EXPECT_EQ(Utf16ToUtf8(base->GetCheatBox()->GetText()), "mirolune");
    EXPECT_FALSE(MenuProfiles::M().IsCheatMode());
}

TEST_F(MainMenuTest, CompletionFlagsToggleOnlyInCheatMode)
{
    Open();
    // Without cheat mode, F8 leaves the flag unset.
    Press(0x42); // F8
    EXPECT_EQ(Global("game_complete"), "") << "no cheat mode: nothing";
    MenuProfiles::M().SetCheatMode(true);
    struct Step
    {
        uint8_t key;
        const char* value;
        const char* title;
    };
    // The first key sets both flags to "true"; the second key then flips them off and on, each
    // change shown in the title.
    for (const Step& s : {Step{0x42, "true", "Collector: on"}, Step{0x16, "false", "Collector: off"},
                          Step{0x16, "true", "Collector: on"}}) {
        Press(s.key);
        EXPECT_EQ(Global("game_complete"), s.value);
        EXPECT_EQ(Global("extra_game_complete"), s.value);
        EXPECT_EQ(Title(), s.title);
    }
    // A flag set to "1" does not read as complete, so F8 writes "true" instead of turning the flag
    // off.
    cPlayerState::Current()->variables[cName("global")]["game_complete"] = "1";
    Press(0x42);
    EXPECT_EQ(Global("game_complete"), "true") << "only exactly \"true\" reads as complete here";
}

TEST_F(MainMenuTest, CreditsHideTheMenuAndReturnThroughTheLogoSequence)
{
    MenuScene credits("credits");
    credits.Add("geometry", "credits_art", 0, 0, "screen");
    // The credits scene must be mounted so that the logo sequence has something to queue.
    rig.MountFolder(credits.f, "credits");
    Open();
    Click(menu, "credits");
    EXPECT_EQ(menu->GetState(), cWindow::kDisappearing);
    rig.Idle();
    rig.Idle();
    // The credits reopen through a logo manager with a "credits" entry, and one click returns to
    // the main menu.
    cGameObject* logos = cGameScene::Instance()->GetCamera()->FindChild(cName("logo_manager"));
    ASSERT_NE(logos, nullptr);
    ASSERT_NE(logos->FindChild(cName("credits")), nullptr);
    rig.Mouse(100, 100, true);
    rig.Mouse(100, 100, false);
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(services.TakeFlow(), "to_main_menu");
}

} // namespace

namespace {

// The demo's own menu scenes give the menus every part they look for.
TEST(DemoMenus, TheDemoScenesHoldWhatTheMenusFind)
{
    FakeMenuServices services;
    MenuProfiles profiles;
    WidgetRig rig;
    // Without the variable the pack is looked up relative to the working directory.
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    rig.Mount(std::string(source ? source : ".") + "/demo/game_pack");
    auto* menu = new cMainMenu(cName("main_menu"), cGameScene::Instance()->GetCamera());
    for (const char* marker : {"start", "option", "exit", "profile", "credits", "welcome"})
        EXPECT_NE(menu->FindByMarkerName(marker), nullptr) << marker;
    cOptionsWindow* options = menu->GetOptionsWindow();
    for (const char* marker : {"sound", "music", "fullscreen", "widescreen", "cursor", "low_quality", "ok", "cancel"})
        EXPECT_NE(options->FindByMarkerName(marker), nullptr) << marker;
    cProfileWindow* window = menu->GetProfileWindow();
    // The demo's profile window has five slots.
    EXPECT_EQ(window->GetSlots().size(), 5u);
    for (const char* marker : {"ok", "create", "delete", "edit"})
        EXPECT_NE(window->FindByMarkerName(marker), nullptr) << marker;

    menu->Show();
    rig.Idle();
    rig.Idle();
    services.Answer2(); // the first start's create dialog, cancelled
    window->Show();
    // After a profile exists, the first slot is selected and its "id" text is the current profile
    // name.
    EXPECT_TRUE(static_cast<cButtonMenu*>(window->GetSlots()[0])->IsMenuSelected());
    EXPECT_EQ(MenuUtil::GetText(window->GetSlots()[0], cName("id")), Utf16ToUtf8(MenuProfiles::CurrentName()));

    auto* difficulty = new cDifficultyWindow(cName("window_difficulty"), cGameScene::Instance()->GetCamera());
    for (const char* marker : {"easy", "medium", "ok"})
        EXPECT_NE(difficulty->FindByMarkerName(marker), nullptr) << marker;
    auto* gameMenu = new cGameMenuWindow(cName("window_game_menu"), cGameScene::Instance()->GetCamera());
    for (const char* marker : {"game", "options", "exit"})
        EXPECT_NE(gameMenu->FindByMarkerName(marker), nullptr) << marker;

    for (const char* logo : {"intro_1", "intro_2", "intro_3", "credits"}) {
        cResourcePtr<cSceneResource> scene;
        // Each logo scene must resolve by name and have a root.
        SetSceneResourceByName(scene, logo);
        EXPECT_TRUE(scene && scene->GetRoot()) << logo;
    }
}

} // namespace

} // namespace MenuMainTests
