/*
 * Tests the window that shows a queue of logo scenes one after another and then ends the sequence.
 * The fixture mounts three one-picture scenes and builds the window under the scene camera. It
 * adds four names, one of which has no scene, and the rig watches the window's two events. Each
 * test drives input or ends a fake animation, runs two idle frames, and compares a string of
 * per-entry show states and the event log. The last test checks which intro scenes
 * StartIntroSequence queues and that clicking through them reaches the main-menu flow.
 */
#include "support/GameTestUtil.h"
#include "support/MenuTestUtil.h"
#include "menus/IntroSequence.h"
#include "menus/cLogoWindow.h"

namespace MenuLogoTests {

namespace {

struct LogoTest : ::testing::Test
{
    // Carries the two animation names; a test that attaches it to an entry calls Stop() to end
    // them by hand instead of waiting on time.
    FakeAnimation working{{"working", "disappear"}};
    FakeMenuServices services;
    WidgetRig rig;
    cLogoWindow* logos = nullptr;

    void SetUp() override
    {
        for (const char* name : {"logo_a", "logo_b", "logo_c"}) {
            MenuScene scene(name);
            scene.Add("geometry", std::string(name) + "_art", 0, 0, "screen");
            rig.MountFolder(scene.f, name);
        }
        // Nothing deletes this pointer: the first test shows the manager leaving the camera's
        // children on its own once the sequence has closed.
        logos = new cLogoWindow(cName("logo_manager"), cGameScene::Instance()->GetCamera());
        // "logo_none" has no mounted scene, so only three of these four names reach the queue, as
        // the first test asserts.
        for (const char* name : {"logo_a", "logo_none", "logo_b", "logo_c"})
            logos->AddLogo(cName(name));
        // The watched events come back from TakeLog as "name:event" entries joined by spaces, in
        // the order they fired.
        rig.Watch(logos, {"on_main_menu", "on_skip_logo"});
    }
    // The cast assumes the found child is a window; a name that is not a child gives null.
    cWindow* Entry(const char* name) const { return static_cast<cWindow*>(logos->FindChild(cName(name))); }
    // The show state of each entry still alive, "-" for a deleted one.
    std::string States(cGameObject* camera)
    {
        std::string out;
        // The manager is looked up from the camera on each call rather than through `logos`, so
        // the check still works after the manager has deleted itself.
        cGameObject* manager = camera->FindChild(cName("logo_manager"));
        for (const char* name : {"logo_a", "logo_b", "logo_c"}) {
            cGameObject* entry = manager ? manager->FindChild(cName(name)) : nullptr;
            out += entry ? std::to_string(static_cast<cWindow*>(entry)->GetState()) : "-";
        }
        return out;
    }
    void Click()
    {
        // A press and release at one point; a click is what skips the current logo.
        rig.Mouse(128, 96, true);
        rig.Mouse(128, 96, false);
    }
};

TEST_F(LogoTest, ThreeClicksGoThroughThreeLogosAndTheSequenceEndsOnce)
{
    cGameObject* camera = cGameScene::Instance()->GetCamera();
    ASSERT_EQ(logos->GetQueue().size(), 3u) << "a name without a scene is not queued";
    logos->Show();
    // Every check follows two idle frames, which give the window time to move its entries to their
    // next states.
    rig.Idle();
    rig.Idle();
    // "200" means the first logo is up and the two queued ones are still at state 0.
    EXPECT_EQ(States(camera), "200");
    EXPECT_EQ(logos->GetState(), cWindow::kShown);

    // Keys never skip.
    for (uint8_t key : {uint8_t(0x01), uint8_t(0x1C), uint8_t(0x39)}) {
        // Each of the three codes is pressed and released; none of them moves any entry.
        rig.Key(key, true);
        rig.Key(key, false);
    }
    EXPECT_EQ(States(camera), "200");

    // Each click removes the front entry. The third click also logs on_main_menu after its
    // on_skip_logo, within the same frames.
    const std::pair<const char*, const char*> after[] = {
        {"-20", "logo_manager:on_skip_logo"},
        {"--2", "logo_manager:on_skip_logo"},
        {"---", "logo_manager:on_skip_logo logo_manager:on_main_menu"},
    };
    for (const auto& [states, log] : after) {
        Click();
        rig.Idle();
        rig.Idle();
        EXPECT_EQ(States(camera), states);
        EXPECT_EQ(rig.TakeLog(), log) << states;
    }
    // Closed and gone: nothing fires again.
    for (int i = 0; i < 4; ++i)
        rig.Idle();
    EXPECT_EQ(camera->FindChild(cName("logo_manager")), nullptr);
    Click();
    EXPECT_EQ(rig.TakeLog(), "");
}

TEST_F(LogoTest, AnEntryWhoseWorkingAnimationEndsHandsOverWhileItDisappears)
{
    // Only the first entry gets the fake animation, so only its hand-over is driven by the
    // animation ending.
    Entry("logo_a")->GetAnimations().Add(&working);
    logos->Show();
    rig.Idle();
    rig.Idle();
    cGameObject* camera = cGameScene::Instance()->GetCamera();
    EXPECT_EQ(States(camera), "200");
    working.Stop(); // "working" ends: the entry starts disappearing
    rig.Idle();
    rig.Idle();
    // From the test's own message, state 3 belongs to the entry that is disappearing and state 2
    // to the logo now shown.
    EXPECT_EQ(States(camera), "320") << "the next logo is up while the first still disappears";
    // The second Stop ends the disappearing animation, and the entry is then deleted, shown as
    // "-".
    working.Stop();
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(States(camera), "-20");
    // Handing over because an animation ended is not a skip, so no skip event is logged.
    EXPECT_EQ(rig.TakeLog(), "");
}

TEST_F(LogoTest, TheSequenceWaitsWhileAMessageBoxIsOpen)
{
    logos->Show();
    rig.Idle();
    // Marks a message box as open for the menu services.
    services.open = true;
    Click();
    rig.Idle();
    rig.Idle();
    cGameObject* camera = cGameScene::Instance()->GetCamera();
    EXPECT_EQ(States(camera), "-00") << "the skipped entry closes, the next waits for the box";
    // Once the box is gone, the waiting entry comes up within two frames.
    services.open = false;
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(States(camera), "-20");
}

TEST(LogoSequence, AnEmptySequenceEndsAtOnce)
{
    FakeMenuServices services;
    WidgetRig rig;
    // No AddLogo call is made, so the queue is empty.
    auto* logos = new cLogoWindow(cName("logo_manager"), cGameScene::Instance()->GetCamera());
    rig.Watch(logos, {"on_main_menu"});
    logos->Show();
    // With an empty queue, Show fires the end event at once, before any idle frame.
    EXPECT_EQ(rig.TakeLog(), "logo_manager:on_main_menu");
    // Hiding after the end and idling logs nothing, so the end event never fires a second time.
    logos->Hide();
    rig.Idle();
    EXPECT_EQ(rig.TakeLog(), "");
}

} // namespace

namespace {

std::string QueueNames(const cLogoWindow& logos)
{
    std::string out;
    // Names are joined with commas and no separator before the first, so an empty queue gives "".
    for (const cWindow* entry : logos.GetQueue())
        out += (out.empty() ? "" : ",") + entry->GetName().GetString();
    return out;
}

TEST(IntroSequence, QueuesTheLogosThatExistAndEndsInTheMainMenu)
{
    struct Case
    {
        const char* what;
        bool splash;
        const char* queue;
    };
    // "intro_additional" is mounted in both cases but never queued. "intro_vzq" is queued first
    // only when its scene holds the splash texture.
    for (const Case& c : {Case{"no splash textures", false, "intro_1,intro_3"},
                          Case{"with the splash texture", true, "intro_vzq,intro_1,intro_3"}}) {
        FakeMenuServices services;
        WidgetRig rig;
        for (const char* name : {"intro_vzq", "intro_additional", "intro_1", "intro_3"}) {
            MenuScene scene(name);
            scene.Add("geometry", std::string(name) + "_art", 0, 0, "screen");
            // Only the "intro_vzq" scene gets the texture, and only in the splash case.
            if (c.splash && std::string(name) == "intro_vzq")
                scene.f.AddSolidTexture("splash_1024x768", 0xFF102030);
            rig.MountFolder(scene.f, name);
        }
        // The returned window is already shown, and it sits under the camera after one frame.
        cLogoWindow* logos = StartIntroSequence();
        EXPECT_EQ(QueueNames(*logos), c.queue) << c.what;
        EXPECT_EQ(logos->GetState(), cWindow::kShown);
        rig.Idle();
        EXPECT_EQ(logos->GetParent(), cGameScene::Instance()->GetCamera());
        // Three clicks cover the longest queue. In the two-logo case the extra click comes after
        // the end and adds nothing to the flow.
        for (size_t i = 0; i < 3; ++i) {
            rig.Mouse(10, 10, true);
            rig.Mouse(10, 10, false);
        }
        rig.Idle();
        rig.Idle();
        EXPECT_EQ(services.TakeFlow(), "to_main_menu") << c.what;
    }
}

} // namespace

} // namespace MenuLogoTests
