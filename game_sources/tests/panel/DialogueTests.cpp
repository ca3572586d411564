/*
 * Tests of cDialogManager driven through a widget rig. Dialogues come from an XML file mounted
 * with two speaker scenes, entries are queued on the player state, and each rig frame feeds the
 * mouse, then the manager's click handler, then a one-sixtieth-second step, in that order. The
 * checks cover speaker-name parsing, when windows open, show phrases, wait for clicks and close,
 * how the queue survives a save and drops entries it cannot play, stopping, hiding the game panel,
 * wrong-item remarks and damaged files. The end of each dialogue is seen as an "on_dialog_end"
 * event recorded by the fake game play.
 */
#include <gtest/gtest.h>

#include <set>

#include "game_scene/tests/WidgetRig.h"
#include "support/FakeGame.h"
#include "StringUtils.h"
#include "cMemoryStream.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "panel/cDialogManager.h"
#include "panel/cGamePanel.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cPlayerState.h"

namespace DialogueTests {

namespace {

// Group "hall": "meet" is Girl.Smile, Boy, Girl; "short" is one Boy line;
// "empty" has no phrases. Group "wrong_click": the remark on the key used
// on the door and two generic remarks.
const char* kDialogues = R"(<dialogues>
  <group name="hall">
    <dialog name="meet">
      <phrase name="Girl.Smile" text="Hello" sound="voice"/>
      <phrase name="Boy" text="Hi"/>
      <phrase name="Girl" text="Bye"/>
    </dialog>
    <dialog name="short"><phrase name="Boy" text="Again"/></dialog>
    <dialog name="empty"/>
  </group>
  <group name="wrong_click">
    <dialog name="key_door"><phrase name="Girl" text="Not with a key."/></dialog>
    <dialog name="wrong_0"><phrase name="Girl" text="No."/></dialog>
    <dialog name="wrong_1"><phrase name="Girl" text="That does nothing."/></dialog>
    <dialog name="wrong_3"><phrase name="Girl" text="Never used: the numbers stop at 2."/></dialog>
  </group>
</dialogues>)";

// A speech window "dialog_window_<who>": its child "frame" moves in and out
// ("move_in", "move_out" 0.3 s; "dialog_start", "dialog_stop" 0.2 s), its
// child "face" has the poses "smile" and "default", and "cloud\text" shows
// the phrase. `lock` and `hidePanel` add the markers of those names.
SceneDescFixture SpeakerScene(const std::string& who, bool lock, bool hidePanel)
{
    // The scene name is the window name the manager opens and Open() looks up, while the motions
    // live in a separate g-scene "dw_<who>" that the frame and face objects point at.
    SceneDescFixture f;
    f.sceneName = "dialog_window_" + who;
    GSceneFixture& g = f.GScene("dw_" + who);
    // The 0.3 s move_in is why the tests run about 0.35 s or more after queuing before the first
    // phrase text appears.
    SceneDescFixture::AddMotion(g, "frame", {0, 1}, {}, {}, {}, {},
                                {{"move_in", 0, 1, 0.3f}, {"move_out", 0, 1, 0.3f}, {"dialog_start", 0, 1, 0.2f},
                                 {"dialog_stop", 0, 1, 0.2f}});
    // The pose parsed from a speaker name, such as "smile" from "Girl.Smile", is what the face
    // plays; a name without a pose plays "default".
    SceneDescFixture::AddMotion(g, "face", {0, 1}, {}, {}, {}, {}, {{"smile", 0, 1, 5}, {"default", 0, 1, 5}});
    SceneDescFixture::Set(SceneDescFixture::Object(f.root, "object", "frame"), "motion", "dw_" + who, "frame");
    SceneDescFixture::Set(SceneDescFixture::Object(f.root, "object", "face"), "motion", "dw_" + who, "face");
    // The text object must sit at cloud\text, the path Text() reads.
    SceneFixtureNode& cloud = SceneDescFixture::Object(f.root, "object", "cloud");
    SceneDescFixture::Object(cloud, "text", "text");
    // A window with this marker keeps the manager blocking on its last phrase; the unmarked boy
    // window lets the player act on its last phrase.
    if (lock)
        SceneDescFixture::Object(f.root, "object", "lock").marker = "lock";
    if (hidePanel)
        SceneDescFixture::Object(f.root, "object", "hide_panel").marker = "hide_game_panel";
    return f;
}

// Owns the player state, the fake game play and the manager; events aliases the fake's list, so
// tests read what the manager reported.
struct DialogueRig : WidgetRig
{
    cPlayerState state;
    FakeGamePlay play;
    // Declared after play, so the reference binds to a member that is already built.
    std::vector<std::string>& events = play.events;
    // Held by pointer so it is built only after both folders are mounted and can be destroyed
    // before the rig is cleared.
    std::unique_ptr<cDialogManager> manager;

    explicit DialogueRig(bool girlLocks = true, bool boyHidesPanel = false)
    {
        // The save test shows the manager reads the queue of whichever state was activated last,
        // so this state is activated before anything is queued.
        state.Activate();
        SceneDescFixture f = SpeakerScene("girl", girlLocks, false);
        // The dialogue file goes only into the girl's folder; both folders are mounted before the
        // manager is built, since the damaged-file test shows the file is read when the manager is
        // constructed.
        f.files.push_back({"dialogues", "xml", "xml", kDialogues});
        AddSound(f, "voice");
        MountFolder(f, "girl");
        MountFolder(SpeakerScene("boy", false, boyHidesPanel), "boy");
        manager = std::make_unique<cDialogManager>(play);
    }
    ~DialogueRig()
    {
        // The manager is reset before Clear, so it is gone before the rig clears what it mounted.
        manager.reset();
        Clear();
    }
    // One frame as the game runs it: input, scene, then the dialogue step.
    void Frame(bool down = false)
    {
        Mouse(100, 100, down);
        manager->OnClick();
        manager->Step(1.0f / 60);
    }
    // A press frame and a release frame, so each click also advances the dialogue by two steps.
    void Click()
    {
        Frame(true);
        Frame(false);
    }
    // Steps in 1/60 s frames while the accumulated time is below the limit, so 0.35 s is about 21
    // frames.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            Frame();
    }
    // Returns null when the manager has no window of that name open.
    cWindow* Open(const std::string& who) const
    {
        auto it = manager->GetOpenWindows().find(cName("dialog_window_" + who));
        return it == manager->GetOpenWindows().end() ? nullptr : it->second;
    }
    // Gives "?" when no text object is found, so a missing object fails the comparison instead of
    // dereferencing null.
    static std::string Text(cWindow* w)
    {
        auto* text = static_cast<cTextObject*>(w->FindChildByPath(cObjectPath("cloud\\text")));
        return text ? Utf16ToUtf8(text->GetMaterial()->GetText()) : "?";
    }
};

using Queue = std::vector<std::pair<std::string, std::string>>;

} // namespace

// Text before the first dot names the window "dialog_window_<lowercase>"; the rest, dots included
// and lowercased, is the pose, so "Old.Man.Wave" gives "old" and "man.wave". No dot gives
// "default", and an empty name still yields the bare prefix.
TEST(Dialogues, SpeakerNamesGiveWindowAndPose)
{
    const struct
    {
        const char* name;
        const char* window;
        const char* pose;
    } cases[] = {
        {"Girl.Smile", "dialog_window_girl", "smile"},
        {"Boy", "dialog_window_boy", "default"},
        {"Old.Man.Wave", "dialog_window_old", "man.wave"},
        {"", "dialog_window_", "default"},
    };
    for (const auto& c : cases) {
        cName window, pose;
        cDialogManager::ParseSpeaker(c.name, window, pose);
        EXPECT_EQ(window.GetString(), c.window) << c.name;
        EXPECT_EQ(pose.GetString(), c.pose) << c.name;
    }
}

TEST(Dialogues, ThreePhrasesOfTwoSpeakersThenTheNextDialogue)
{
    DialogueRig rig;
    EXPECT_TRUE(rig.manager->HasDialogue("hall", "meet"));
    EXPECT_FALSE(rig.manager->HasDialogue("hall", "gone"));
    EXPECT_FALSE(rig.manager->HasDialogue("yard", "meet"));
    // Queuing the same group and dialogue twice keeps a single entry; a different dialogue is
    // appended after it.
    cDialogManager::Queue(rig.state, "hall", "meet");
    cDialogManager::Queue(rig.state, "hall", "meet");
    cDialogManager::Queue(rig.state, "hall", "short");
    EXPECT_EQ(rig.state.dialogQueue, (Queue{{"hall", "meet"}, {"hall", "short"}})) << "queued once";

    // A single frame opens a window for each distinct speaker of the dialogue at once.
    rig.Frame();
    cWindow* girl = rig.Open("girl");
    cWindow* boy = rig.Open("boy");
    ASSERT_TRUE(girl && boy);
    EXPECT_EQ(rig.manager->GetOpenWindows().size(), 2u) << "A, B, A opens two windows";
    EXPECT_TRUE(girl->GetAnimations().IsPlaying(cName("move_in")));
    EXPECT_TRUE(boy->GetAnimations().IsPlaying(cName("move_in")));
    EXPECT_TRUE(rig.manager->IsBlocking());
    EXPECT_EQ(rig.Text(girl), "");

    rig.Click(); // remembered while the windows move in
    EXPECT_EQ(rig.Text(girl), "");
    rig.Run(0.35f);
    EXPECT_EQ(rig.Text(girl), "Hello");
    EXPECT_TRUE(girl->GetAnimations().IsCurrent(cName("smile")));
    // The phrase's sound attribute is played as the phrase is shown.
    EXPECT_EQ(rig.log, std::vector<std::string>{"snd:voice"});
    // GetRemaining holds the phrases not yet shown, two after "Hello".
    EXPECT_EQ(rig.manager->GetRemaining().size(), 2u);

    rig.Run(0.5f);
    EXPECT_EQ(rig.manager->GetRemaining().size(), 2u) << "waits for a click";
    rig.Click();
    EXPECT_EQ(rig.Text(boy), "Hi");
    rig.Click();
    EXPECT_EQ(rig.Text(girl), "Bye");
    EXPECT_TRUE(rig.manager->IsBlocking()) << "the last phrase's window is locked";
    EXPECT_EQ(rig.state.dialogQueue.size(), 2u) << "the entry stays until the last phrase is dismissed";

    // Dismissing the last phrase removes its entry from the queue in that click.
    rig.Click();
    EXPECT_EQ(rig.state.dialogQueue, (Queue{{"hall", "short"}}));
    EXPECT_TRUE(rig.events.empty());
    // The end event only comes once the windows have moved out, so up to 60 frames are run waiting
    // for it.
    for (int i = 0; i < 60 && rig.events.empty(); ++i)
        rig.Frame();
    EXPECT_EQ(rig.events, std::vector<std::string>{"on_dialog_end"});
    // The next dialogue started in the frame the last window was dropped.
    ASSERT_EQ(rig.manager->GetOpenWindows().size(), 1u);
    cWindow* again = rig.Open("boy");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetAnimations().IsPlaying(cName("move_in")));

    // 0.4 s lets the new window finish moving in.
    rig.Run(0.4f);
    EXPECT_EQ(rig.Text(again), "Again");
    EXPECT_FALSE(rig.manager->IsBlocking()) << "unlocked last phrase: the player may act";
    rig.Click();
    rig.Run(1.0f);
    // A second end event for "short", with no windows left and nothing queued.
    EXPECT_EQ(rig.events, (std::vector<std::string>{"on_dialog_end", "on_dialog_end"}));
    EXPECT_TRUE(rig.manager->GetOpenWindows().empty());
    EXPECT_TRUE(rig.state.dialogQueue.empty());
}

TEST(Dialogues, TheQueueSurvivesASaveAndUnknownEntriesAreSkipped)
{
    DialogueRig rig;
    cDialogManager::Queue(rig.state, "hall", "nothing");
    cDialogManager::Queue(rig.state, "yard", "meet");
    cDialogManager::Queue(rig.state, "hall", "empty");
    cDialogManager::Queue(rig.state, "hall", "short");
    // The state is written to a memory stream and read back into a fresh state, which is then
    // activated so the manager works on it.
    cMemoryStream out;
    rig.state.Write(out);

    cPlayerState loaded;
    cCheckedMemoryStream in{std::string(out.View())};
    ASSERT_TRUE(loaded.Read(in));
    loaded.Activate();
    rig.Frame();
    // The frame skipped an unknown dialogue, an unknown group and a dialogue with no phrases, and
    // started "short", which stays queued while it plays.
    EXPECT_EQ(loaded.dialogQueue, (Queue{{"hall", "short"}}));
    EXPECT_NE(rig.Open("boy"), nullptr);

    // Only unknown entries: the queue empties and the end fires at once.
    loaded.dialogQueue = {{"hall", "nothing"}};
    // Stop closes the boy window so the next frame starts from the replaced queue.
    rig.manager->Stop();
    rig.Frame();
    EXPECT_TRUE(loaded.dialogQueue.empty());
    // Only one event: the "short" dialogue stopped above never reached its end.
    EXPECT_EQ(rig.events, std::vector<std::string>{"on_dialog_end"});
}

TEST(Dialogues, StopRemovesTheWindowsButKeepsTheDialogueQueued)
{
    DialogueRig rig;
    cDialogManager::Queue(rig.state, "hall", "meet");
    rig.Run(0.4f);
    ASSERT_EQ(rig.Text(rig.Open("girl")), "Hello");
    rig.manager->Stop();
    EXPECT_TRUE(rig.manager->GetOpenWindows().empty());
    EXPECT_FALSE(rig.manager->IsBlocking());
    // Idle does not call the manager's Step, so nothing reopens and no end event fires, while the
    // entry stays queued.
    rig.Idle();
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.state.dialogQueue.size(), 1u);
    rig.Frame();
    // The stopped entry plays again from its first phrase, so both speaker windows open again.
    EXPECT_EQ(rig.manager->GetOpenWindows().size(), 2u) << "plays again when the steps resume";
}

TEST(Dialogues, AWindowMarkedHideGamePanelHidesThePanelWhileItSpeaks)
{
    // The girl window is unlocked and the boy window carries the hide_game_panel marker.
    DialogueRig rig(false, true);
    rig.state.panelShown = true;
    cGamePanel panel(cName("games_panel"), cGameScene::Instance()->GetCamera());
    panel.SetState(cWindow::kShown);
    cDialogManager::Queue(rig.state, "hall", "short");
    rig.Frame();
    // The panel starts to disappear in the frame the boy's window opens.
    EXPECT_EQ(panel.GetState(), cWindow::kDisappearing);
    rig.Run(0.4f);
    rig.Click();
    for (int i = 0; i < 90 && rig.events.empty(); ++i)
        rig.Frame();
    ASSERT_EQ(rig.events.size(), 1u);
    // With panelShown set above, the panel is appearing again once the dialogue has ended.
    EXPECT_EQ(panel.GetState(), cWindow::kAppearing);
}

TEST(Dialogues, AWrongItemGetsItsOwnRemarkElseAGenericOne)
{
    DialogueRig rig;
    // Only wrong_0 and wrong_1 count: wrong_3 lies after a gap in the numbers.
    EXPECT_EQ(rig.manager->GenericRemarkCount(), 2);
    // The remark named "<item>_<target>" is used when the file has it, and queuing it twice keeps
    // one entry.
    rig.manager->QueueWrongItemRemark(rig.state, "key", "door");
    rig.manager->QueueWrongItemRemark(rig.state, "key", "door");
    EXPECT_EQ(rig.state.dialogQueue, (Queue{{"wrong_click", "key_door"}}));
    std::set<std::string> generic;
    // "coin_door" does not exist, so each draw takes a generic remark; the queue is cleared before
    // each draw so the single-entry rule does not hide repeats, and 40 draws make it very likely
    // that both remarks appear.
    for (int i = 0; i < 40; ++i) {
        rig.state.dialogQueue.clear();
        rig.manager->QueueWrongItemRemark(rig.state, "coin", "door");
        ASSERT_EQ(rig.state.dialogQueue.size(), 1u);
        EXPECT_EQ(rig.state.dialogQueue[0].first, "wrong_click");
        generic.insert(rig.state.dialogQueue[0].second);
    }
    EXPECT_EQ(generic, (std::set<std::string>{"wrong_0", "wrong_1"}));
}

TEST(Dialogues, DamagedDialogueFilesAreReportedAndPlayNothing)
{
    const struct
    {
        const char* what;
        std::string bytes;
        bool reported;
    } cases[] = {
        {"not XML", "\x01\x02 dialogues \xff", true},
        {"no groups", "<dialogues/>", false},
        {"phrases without attributes", "<d><g><x><p/></x></g></d>", false},
    };
    for (const auto& c : cases) {
        // A fresh rig per case, so the log count starts at zero each time.
        WidgetRig rig;
        cPlayerState state;
        state.Activate();
        FakeGamePlay play;
        std::vector<std::string>& events = play.events;
        SceneDescFixture f;
        f.sceneName = "unused";
        f.files.push_back({"dialogues", "xml", "xml", c.bytes});
        rig.MountFolder(f, "damaged");
        {
            // Built inside a block so the manager is destroyed before the rig and state it uses.
            cDialogManager manager(play);
            EXPECT_FALSE(manager.HasDialogue("hall", "meet")) << c.what;
            EXPECT_EQ(rig.SceneDrawRig::log.Count("Dialogues not readable"), c.reported ? 1 : 0) << c.what;
            cDialogManager::Queue(state, "hall", "meet");
            manager.Step(0.1f);
            // The loader goes by nesting, not by tag names: the attributeless group and dialog are
            // registered under empty names.
            if (std::string(c.what) == "phrases without attributes") {
                EXPECT_TRUE(manager.HasDialogue("", ""));
                EXPECT_EQ(manager.GetOpenWindows().size(), 0u) << "queued (hall, meet) is not in the file";
            }
            // In a single step the unknown entry is dropped and the end event fires.
            EXPECT_TRUE(state.dialogQueue.empty()) << c.what;
            EXPECT_EQ(events, std::vector<std::string>{"on_dialog_end"}) << c.what;
        }
    }
}

} // namespace DialogueTests
