/*
 * Tests game windows that sit over a player state of their own: help phases, help messages, the
 * difficulty choice, the in-game menu and the comics pages. WindowsTest owns the services, the
 * profile store and the rig, and creates a profile so that a current player state exists. It also
 * gives helpers for state variables, idle frames, clicks and key presses. Each derived fixture
 * mounts its own small scenes under the names its window loads. Tests compare window states, state
 * variables, the rig's event log and the services' flow log.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "support/GameTestUtil.h"
#include "menus/MenuFixture.h"
#include "PlatKeyCodes.h"
#include "cSceneLoaderBase.h"
#include "menus/cComicsWindow.h"
#include "menus/cDifficultyWindow.h"
#include "menus/cGameMenuWindow.h"
#include "menus/cOptionsWindow.h"
#include "windows/cHelpMessage.h"
#include "windows/cHelpPhases.h"
#include "windows/cNamedWindow.h"

namespace MenuWindowsTests {

namespace {

// Windows of the game over a player state of their own.
struct WindowsTest : ::testing::Test
{
    FakeMenuServices services;
    MenuProfiles profiles;
    WidgetRig rig;

    void SetUp() override { ASSERT_TRUE(MenuProfiles::M().Create(u"Kite")); }
    static cPlayerState& State() { return *cPlayerState::Current(); }
    // A reference is returned, so tests can also write variables through it.
    static std::string& Var(const char* section, const char* key) { return State().variables[cName(section)][key]; }
    static cGameObject* Camera() { return cGameScene::Instance()->GetCamera(); }
    void Idle(int frames = 2)
    {
        for (int i = 0; i < frames; ++i)
            rig.Idle();
    }
    void Click(int32_t x, int32_t y)
    {
        rig.Mouse(x, y, true);
        rig.Mouse(x, y, false);
    }
    void Press(uint8_t key)
    {
        rig.Key(key, true);
        rig.Key(key, false);
    }
};

// Help phases: a window "help_window" with a button at (32, 32), and fake
// help animations the test ends by hand.
class TestHelpWindow : public cHelpPhases
{
public:
    // The window loads its own scene when it is built, so its markers exist before the test
    // attaches animations or watches the button.
    TestHelpWindow(const cName& name, cGameObject* parent) : cHelpPhases(name, parent) { LoadOwnScene(); }
};

struct HelpPhasesTest : WindowsTest
{
    // The fakes carry the help animation names; tests end them with Stop.
    FakeAnimation help1{{"help_1"}}, help1Hide{{"help_1_hide"}}, help2{{"help_2"}};
    TestHelpWindow* window = nullptr;

    void SetUp() override
    {
        WindowsTest::SetUp();
        MenuScene scene("help_window");
        scene.Add("button", "btn", 32, 32);
        rig.MountFolder(scene.f, "help_window");
        window = new TestHelpWindow(cName("help_window"), Camera());
        for (FakeAnimation* a : {&help1, &help1Hide, &help2})
            window->GetAnimations().Add(a);
        rig.Watch(Child(window, "btn"), {"on_click"});
    }
    void TearDown() override
    {
        // The fakes die with the fixture while the window stays under the camera, so they are
        // removed from its list first.
        for (FakeAnimation* a : {&help1, &help1Hide, &help2})
            window->GetAnimations().Remove(a);
    }
    static bool Playing(const FakeAnimation& a) { return a.HasState(cAnimation::kStatePlaying); }
};

TEST_F(HelpPhasesTest, APhaseWithoutAnimationPlaysNothingAndClearsTheVariable)
{
    // Only the leading digits count, so "3x" gives phase 3. There is no animation for phase 3, so
    // help does not start.
    Var("help_window", "phase") = "3x";
    window->Show();
    Idle();
    EXPECT_FALSE(window->IsHelpActive());
    EXPECT_EQ(window->GetHelpPhase(), 3) << "leading digits";
    EXPECT_EQ(Var("help_window", "phase"), "");
    // Without help the window's buttons take clicks.
    Click(40, 40);
    EXPECT_EQ(rig.TakeLog(), "btn:on_click");
}

TEST_F(HelpPhasesTest, ClicksAdvanceAndTheLastAnimationEndsTheSequence)
{
    Var("help_window", "phase") = "1";
    window->Show();
    Idle();
    EXPECT_TRUE(window->IsHelpActive());
    EXPECT_TRUE(Playing(help1));
    EXPECT_EQ(Var("help_window", "phase"), "1");

    // While help is active the click goes to help, not to the button beneath. It moves to phase 2:
    // help_1 stops, while its hide animation and help_2 play.
    Click(40, 40);
    EXPECT_EQ(rig.TakeLog(), "") << "help takes every click";
    EXPECT_FALSE(Playing(help1));
    EXPECT_TRUE(Playing(help1Hide));
    EXPECT_TRUE(Playing(help2));
    EXPECT_EQ(Var("help_window", "phase"), "2");

    // Ending the last phase's animation finishes help: the phase becomes 3 and the variable is
    // cleared.
    help2.Stop();
    Idle();
    EXPECT_FALSE(window->IsHelpActive());
    EXPECT_EQ(window->GetHelpPhase(), 3);
    EXPECT_EQ(Var("help_window", "phase"), "");
    Click(40, 40);
    EXPECT_EQ(rig.TakeLog(), "btn:on_click");
}

TEST_F(HelpPhasesTest, AWindowClosedMidSequenceResumesThere)
{
    // SetPhase writes the variable at once, before the window is shown.
    window->SetPhase(2);
    EXPECT_EQ(Var("help_window", "phase"), "2");
    window->Hide();
    Idle();
    // The animation ends while the window is hidden; showing the window again replays phase 2.
    help2.Stop();
    window->Show();
    Idle();
    EXPECT_TRUE(Playing(help2));
    EXPECT_TRUE(window->IsHelpActive());
}

// Help message: title, message, ok, a clip area at (96, 64) and no
// backdrop of its own; "kp_dark" brings a full-screen "black".
struct HelpMessageTest : WindowsTest
{
    void SetUp() override
    {
        WindowsTest::SetUp();
        MenuScene scene("hint_test");
        scene.Add("text", "title", 0, 0, "");
        scene.Add("text", "message", 0, 0, "");
        scene.Add("button", "ok", 200, 150);
        // Clicks inside this area, which starts at (96, 64), count as inside the message.
        scene.Add("geometry", "clip_rect", 96, 64);
        rig.MountFolder(scene.f, "hint_test");
        MenuScene dark("kp_dark");
        dark.Add("button", "black", 0, 0, "screen");
        rig.MountFolder(dark.f, "kp_dark");
    }
    cHelpMessage* Open()
    {
        auto* message = new cHelpMessage(cName("hint_test"), Camera());
        rig.Watch(message, {"on_ok"});
        message->Show();
        Idle();
        return message;
    }
};

TEST_F(HelpMessageTest, EscapeEnterOrABackdropClickCloseItOnce)
{
    struct Case
    {
        const char* what;
        int action; // 0 Escape, 1 Enter, 2 backdrop, 3 inside the clip area
        const char* log;
    };
    for (const Case& c : {Case{"escape", 0, "hint_test:on_ok"}, Case{"enter", 1, "hint_test:on_ok"},
                          Case{"backdrop", 2, "hint_test:on_ok"}, Case{"inside the clip", 3, ""}}) {
        cHelpMessage* message = Open();
        cGameObject* black = message->FindByMarkerName("black");
        ASSERT_NE(black, nullptr);
        // The backdrop comes from "kp_dark"; it is disabled, so the window itself decides what a
        // backdrop click does.
        EXPECT_FALSE(black->IsEnabled()) << "the added backdrop takes no input";
        if (c.action == 0)
            Press(plat::key::Escape);
        else if (c.action == 1)
            Press(plat::key::Return);
        else
            Click(c.action == 2 ? 20 : 100, c.action == 2 ? 20 : 70);
        Idle();
        EXPECT_EQ(rig.TakeLog(), c.log) << c.what;
        // A case that logs on_ok must have closed to hidden after the frames; a click inside the
        // clip area leaves the message shown.
        EXPECT_EQ(message->GetState(), *c.log ? cWindow::kHidden : cWindow::kShown) << c.what;
        // Each case deletes its message so that the next one opens fresh.
        delete message;
    }
}

TEST_F(HelpMessageTest, OkFiresOnOkWithTheButton)
{
    cHelpMessage* message = Open();
    std::string argument;
    // The handler records the object passed with on_ok, or "null".
    message->SetEventHandler(cHelpMessage::OnOkName(), MakeFunctionCallback<void(cGameObject*)>([&](cGameObject* o) {
                                 argument = o ? o->GetName().GetString() : "null";
                             }));
    ::Click(message, "ok");
    EXPECT_EQ(argument, "ok");
    // The click starts the closing right away.
    EXPECT_EQ(message->GetState(), cWindow::kDisappearing);
}

// Difficulty: radio buttons easy, medium, hard and an ok button.
TEST_F(WindowsTest, DifficultyOpensOnEasyAndStoresTheChoiceWhenClosed)
{
    MenuScene scene("window_difficulty");
    for (const char* radio : {"easy", "medium", "hard"})
        scene.Add("button_check", radio);
    scene.Add("button", "ok");
    rig.MountFolder(scene.f, "window_difficulty");
    struct Case
    {
        const char* tick; // ticked after the window opened, the others cleared
        int32_t difficulty;
    };
    // The last case clears every radio button, and it stores 2, the same as "hard".
    for (const Case& c : {Case{"easy", 0}, Case{"medium", 1}, Case{"hard", 2}, Case{"", 2}}) {
        auto* window = new cDifficultyWindow(cName("window_difficulty"), Camera());
        std::vector<int32_t> closed;
        window->SetOnClosed(MakeFunctionCallback<void(int32_t)>([&](int32_t v) { closed.push_back(v); }));
        window->Show();
        Idle();
        // The window always opens with "easy" ticked, whatever the previous case chose.
        EXPECT_TRUE(MenuUtil::GetBool(Child(window, "easy"), cName("check")));
        for (const char* radio : {"easy", "medium", "hard"})
            MenuUtil::SetBool(Child(window, radio), cName("check"), std::string(radio) == c.tick);
        ::Click(window, "ok");
        // The choice is stored at the click, both in the state and as the "difficulty" global.
        EXPECT_EQ(State().difficulty, c.difficulty) << c.tick;
        EXPECT_EQ(Var("global", "difficulty"), std::to_string(c.difficulty)) << c.tick;
        EXPECT_TRUE(closed.empty()) << "the start continues only once the window is gone";
        Idle(3);
        EXPECT_EQ(Camera()->FindChild(cName("window_difficulty")), nullptr);
        // The closed callback runs once, after the window has removed itself, and gets 0 in every
        // case.
        EXPECT_EQ(closed, std::vector<int32_t>{0}) << c.tick;
    }
}

// In-game menu: exit, game, options.
struct GameMenuTest : WindowsTest
{
    void SetUp() override
    {
        WindowsTest::SetUp();
        MenuScene scene("window_game_menu");
        for (const char* button : {"exit", "game", "options"})
            scene.Add("button", button);
        rig.MountFolder(scene.f, "window_game_menu");
        // The menu scenes are also needed, because the options window opens from this menu.
        MountMenuScenes(rig);
    }
    cGameMenuWindow* Open()
    {
        auto* menu = new cGameMenuWindow(cName("window_game_menu"), Camera());
        menu->Show();
        Idle();
        return menu;
    }
};

TEST_F(GameMenuTest, GameResumesAndExitReturnsToTheMainMenuAfterTheMenuIsGone)
{
    services.open = true;
    cGameMenuWindow* menu = Open();
    EXPECT_EQ(cGameMenuWindow::Current(), menu);
    // The menu sorts at 290; its options window comes one above it.
    EXPECT_EQ(menu->GetSort(), 290);
    EXPECT_EQ(services.TakeFlow(), "close_box") << "opening the menu closes a box";
    ::Click(menu, "game");
    // Three frames let the menu disappear and delete itself, which clears Current().
    Idle(3);
    EXPECT_EQ(cGameMenuWindow::Current(), nullptr);
    EXPECT_EQ(services.TakeFlow(), "");

    menu = Open();
    ::Click(menu, "exit");
    EXPECT_EQ(services.TakeFlow(), "") << "not before the menu has disappeared";
    Idle(3);
    EXPECT_EQ(cGameMenuWindow::Current(), nullptr);
    // Exit hides the panel and then goes to the main menu, both only after the menu is gone.
    EXPECT_EQ(services.TakeFlow(), "hide_panel to_main_menu");
}

TEST_F(GameMenuTest, OptionsOpenOnceAboveTheMenu)
{
    cGameMenuWindow* menu = Open();
    ::Click(menu, "options");
    cOptionsWindow* options = menu->GetOptionsWindow();
    ASSERT_NE(options, nullptr);
    Idle();
    // Options opens as a child of the menu.
    EXPECT_EQ(options->GetParent(), menu);
    EXPECT_EQ(options->GetSort(), 291);
    EXPECT_TRUE(options->IsOpen());
    ::Click(options, "cancel");
    Idle();
    ::Click(menu, "options");
    // A second press reuses the same options window instead of building another.
    EXPECT_EQ(menu->GetOptionsWindow(), options);
    EXPECT_TRUE(options->IsOpen());
}

// Comics: pages "page_a" and "page_b".
struct ComicsTest : WindowsTest
{
    void SetUp() override
    {
        WindowsTest::SetUp();
        for (const char* page : {"page_a", "page_b"}) {
            MenuScene scene(page);
            scene.Add("geometry", std::string(page) + "_art", 0, 0, "screen");
            rig.MountFolder(scene.f, page);
        }
    }
    // Deleting the current comics window, if any, keeps one test's window from reaching the next;
    // when there is none, this deletes a null pointer and does nothing.
    void TearDown() override { delete cComicsWindow::Current(); }
    cComicsWindow* Open()
    {
        auto* comics = new cComicsWindow(cName("comics"), Camera());
        comics->Show();
        Idle();
        return comics;
    }
    // Frames a millisecond apart, so that page loaders get on, until
    // `ready` holds.
    bool IdleUntil(const std::function<bool()>& ready)
    {
        // Runs at most 4000 frames with a millisecond sleep each, then returns whether the
        // condition holds at the end.
        for (int i = 0; i < 4000 && !ready(); ++i) {
            rig.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ready();
    }
};

struct IdleLoader : cSceneLoaderBase
{
    // An instance that never finishes its step; while it exists the comics start no page loader,
    // as NoPageStartsWhileALoaderRuns shows.
    IdleLoader() : cSceneLoaderBase(false) {}
    bool Step() override { return false; }
};

TEST_F(ComicsTest, TwoPagesInTurnThroughThePageHolderThenTheEndEventOnce)
{
    State().comics = {"page_a", "page_b"};
    cComicsWindow* comics = Open();
    // The page is built on a loader thread and attached under the comics.
    ASSERT_TRUE(IdleUntil([&] { return comics->HasPage(); }));
    // Once the page is attached, the global loading flag is clear.
    EXPECT_FALSE(IsLoading());
    cWindow* page = comics->GetPageHolder().GetWindow();
    EXPECT_EQ(page->GetParent(), comics);
    EXPECT_NE(dynamic_cast<cNamedWindow*>(page), nullptr);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(comics->GetCurrentPage(), "page_a");
    EXPECT_EQ(State().comics.size(), 2u) << "an entry leaves only after its page closed";
    Press(plat::key::Return);
    Idle();
    EXPECT_EQ(comics->GetPageHolder().GetWindow(), page) << "keys do not turn pages";
    // A click turns to the next page; the first entry leaves the list only once page_a has closed.
    Click(128, 96);
    ASSERT_TRUE(IdleUntil([&] { return comics->HasPage() && comics->GetCurrentPage() == "page_b"; }));
    EXPECT_EQ(State().comics, std::vector<std::string>{"page_b"});
    EXPECT_EQ(services.TakeFlow(), "");
    Click(128, 96);
    ASSERT_TRUE(IdleUntil([&] { return cComicsWindow::Current() == nullptr; })) << "closed and deleted";
    // After the last page closes and the window deletes itself, the list is empty and the end
    // event has fired once.
    Idle(4);
    EXPECT_TRUE(State().comics.empty());
    EXPECT_EQ(services.TakeFlow(), "event:on_end_comics");
}

TEST_F(ComicsTest, AnEmptyListEndsAtTheFirstShownFrame)
{
    // With an empty list, the end event fires within the two frames that Open runs.
    cComicsWindow* comics = Open();
    EXPECT_FALSE(comics->HasPage());
    EXPECT_EQ(services.TakeFlow(), "event:on_end_comics");
}

TEST_F(ComicsTest, NoPageStartsWhileALoaderRuns)
{
    State().comics = {"page_a"};
    auto* loader = new IdleLoader;
    cComicsWindow* comics = Open();
    // While another loader exists, the comics hold no pending loader of their own.
    EXPECT_FALSE(comics->GetPageHolder().IsLoaderPending());
    delete loader;
    // Deleting the blocking loader lets the page load start.
    EXPECT_TRUE(IdleUntil([&] { return comics->HasPage(); }));
}

// Deleted while its page is still being built, the comics take the page
// with them: nothing is attached later and the loading flag clears.
TEST_F(ComicsTest, DeletedWhileAPageLoads)
{
    State().comics = {"page_a"};
    // Updated by hand, so that no scene update attaches the page early.
    auto* comics = new cComicsWindow(cName("comics"), Camera());
    comics->Show();
    // Up to three hand-driven updates, stopping as soon as the page loader is pending.
    for (int i = 0; i < 3 && !comics->GetPageHolder().IsLoaderPending(); ++i)
        comics->Update(1.0f / 60);
    ASSERT_TRUE(comics->GetPageHolder().IsLoaderPending());
    delete comics;
    // Deleting the comics clears the loading flag at once.
    EXPECT_FALSE(IsLoading());
    Idle(3);
    EXPECT_EQ(cComicsWindow::Current(), nullptr);
    // No page is attached afterwards, and nothing reaches the flow.
    EXPECT_EQ(Camera()->FindChild(cName("page_a")), nullptr);
    EXPECT_EQ(services.TakeFlow(), "");
}

} // namespace

} // namespace MenuWindowsTests
