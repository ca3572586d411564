/*
 * Exercises the location and game script functions by running short Lua chunks against the rig's
 * "hall" location and reading the effects back. RunLua prefixes each chunk with the hall's handle
 * as H and a `probe` helper that stores results as text under the "out" variables. The tests check
 * results and argument conversions, changes to the location record and player state, timeouts,
 * animation sequences, mouse-up callbacks, sound voices, repeated clicks, cursor attachment, and
 * location and music changes. Each test builds its own rig and enters the hall first.
 */
#include <gtest/gtest.h>

#include "support/GameTestUtil.h"
#include "support/LocationRig.h"
#include "cMemoryStream.h"
#include "cScriptState.h"
#include "cSnd.h"
#include "cSndGroup.h"
#include "cSndResource.h"
#include "cSndVoice.h"
#include "state/cLocationState.h"

namespace LocationScriptTests {

namespace {

// Runs Lua with H set to the location's handle; each `probe(key, value)`
// stores tostring(value) in the "out" section, so a Lua boolean would show
// as "true"/"false" and a missing result as "nil".
void RunLua(cGameLocation* location, const std::string& code)
{
    // For a handle h, the chunk begins "H = h", so expressions can name the location by H.
    const std::string text = "H = " + std::to_string(location->GetHandle()) +
                             "\nfunction probe(k, v) game_set_var('out', k, tostring(v)) end\n" + code;
    // Constructing the state runs the chunk; the state is destroyed when RunLua returns.
    cScriptState state(cName("probe"), cMemoryStream(std::string_view(text)));
}

std::string Out(const std::string& key)
{
    return LocationRig::Player().variables[cName("out")][key];
}

TEST(LocationScript, ResultsAndArgumentConversions)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    // game_get_location results come back as the handle's decimal text, so expectations compare
    // against this string.
    const std::string h = std::to_string(hall->GetHandle());
    struct Case
    {
        const char* expression;
        std::string expected;
    } cases[] = {
        {"loc_is_visible(H)", "1"},
        {"loc_is_visible(H, 'chest', 'door')", "1"},
        {"loc_is_visible(H, 'nothing', 'chest')", "0"},
        {"loc_is_enabled(H, 'background')", "0"},
        {"loc_is_enabled(H, 'chest')", "1"},
        {"loc_is_animation(H, 'none')", "0"},
        {"loc_is_visible(H + 1000)", "nil"},
        {"loc_is_visible(tostring(H))", "1"},
        {"loc_is_visible(H + 0.4)", "1"},
        {"loc_is_visible(H - 0.4)", "1"},
        {"loc_is_visible({})", "nil"},
        {"game_get_location()", h},
        {"game_get_location('hall')", h},
        {"game_get_location('')", "0"},
        {"game_get_location('cellar')", "0"},
        {"game_get_var('s', 'missing')", ""},
        {"loc_get_obj_var(H, 'door', 'cursor')", "cur_right"},
        {"loc_get_obj_var(H, 'door', 'nope')", ""},
        {"loc_get_obj_var(H, 'ghost', 'cursor')", "nil"},
        {"(function() loc_set_var(H, 'k', 12) return loc_get_var(H, 'k') end)()", "12"},
        {"(function() game_set_var('s', 'n', 1.5) return game_get_var('s', 'n') end)()", "1.5"},
        {"loc_get_var(H, 'never')", ""},
        {"loc_sub_loc(H + 1000, 'chest_zoom')", "nil"},
    };
    // Every case overwrites the same key "r", so each check reads only its own result.
    for (const Case& c : cases) {
        RunLua(hall, std::string("probe('r', ") + c.expression + ")");
        EXPECT_EQ(Out("r"), c.expected) << c.expression;
    }
    // A missing variable read through loc_get_var is created empty.
    EXPECT_EQ(LocationRig::Player().variables[cName("hall")].count("never"), 1u);
    EXPECT_EQ(LocationRig::Player().variables[cName("s")].count("missing"), 1u);
}

TEST(LocationScript, EffectsOnTheRecordAndTheGame)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    cLocationState& record = hall->GetRecord();
    cPlayerState& player = LocationRig::Player();

    // Only nil and false read as false.
    const std::pair<const char*, bool> locks[] = {
        {"0", true}, {"false", false}, {"nil", false}, {"''", true}, {"1", true}};
    for (const auto& [argument, locked] : locks) {
        RunLua(hall, std::string("loc_exit_lock(H, ") + argument + ")");
        EXPECT_EQ(record.exitLock, locked) << argument;
    }
    RunLua(hall, "loc_exit_lock(H)");
    EXPECT_FALSE(record.exitLock);

    // A numeric string is accepted as 2.5, a non-numeric one becomes 0. The delay is then set back
    // to -1, the value the record holds when no timeout is pending.
    RunLua(hall, "loc_set_delay(H, '2.5')");
    EXPECT_FLOAT_EQ(record.timeoutDelay, 2.5f);
    RunLua(hall, "loc_set_delay(H, 'soon')");
    EXPECT_FLOAT_EQ(record.timeoutDelay, 0.0f);
    record.timeoutDelay = -1.0f;

    // 'On_Click' differs in case from on_click and leaves clickCallback as it was; on_mouse_up is
    // set.
    RunLua(hall, "loc_set_callback(H, 'On_Click', 'x') loc_set_callback(H, 'on_mouse_up', 'up')");
    EXPECT_EQ(record.clickCallback, "onClick");
    EXPECT_EQ(record.mouseUpCallback, "up");
    // The first, second and fourth names become the click, inventory and exit callbacks; 'c' goes
    // to none of them. No names clears all three.
    RunLua(hall, "loc_set_state(H, 'a', 'b', 'c', 'd')");
    EXPECT_EQ(record.clickCallback + record.inventoryCallback + record.exitCallback, "abd");
    RunLua(hall, "loc_set_state(H)");
    EXPECT_EQ(record.clickCallback + record.inventoryCallback + record.exitCallback, "");
    // Restored so later tests see the hall's own click handler.
    record.clickCallback = "onClick";

    // Playing drip looping twice, with true and then 1, lists it once. The ambient list keeps
    // first-seen order and drops the repeated wind.
    RunLua(hall, "loc_play_snd(H, 'drip', true) loc_play_snd(H, 'drip', 1) loc_ambient(H, 'wind', 'wind', 'drip')");
    EXPECT_EQ(record.loopedSounds, std::vector<std::string>{"drip"});
    EXPECT_EQ(record.ambientSounds, (std::vector<std::string>{"wind", "drip"}));
    RunLua(hall, "loc_stop_snd(H, 'drip')");
    EXPECT_TRUE(record.loopedSounds.empty());

    // Only "chest" is kept: the repeat and the unknown 'ghost' add nothing.
    RunLua(hall, "loc_add_parent(H, 'chest', 'chest', 'ghost')");
    EXPECT_EQ(player.addedParents[cName("hall")], std::vector<std::string>{"chest"});

    // 0 makes the message box yes/no. An event with no handler is stored as "". Comics keep their
    // handler under on_end_comics and their pages in order.
    RunLua(hall, "game_message_box('t', 'm', 0) game_set_event('e') game_comics_run('h', 'p1', 'p2') game_restart()");
    EXPECT_TRUE(player.pendingMessageBox.yesNo);
    EXPECT_EQ(player.pendingMessageBox.message, "m");
    EXPECT_EQ(player.gameEvents["e"], "");
    EXPECT_EQ(player.gameEvents["on_end_comics"], "h");
    EXPECT_EQ(player.comics, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(player.restart);

    RunLua(hall, "loc_close(H)");
    EXPECT_TRUE(hall->IsOpen()) << "a main location cannot be closed this way";

    RunLua(hall, "game_disable(0)");
    EXPECT_FALSE(hall->IsEnabled()) << "the number 0 reads as true";
    EXPECT_EQ(rig.Reports().Count("game_disable is obsolete"), 1);
    RunLua(hall, "game_disable(false)");
    EXPECT_TRUE(hall->IsEnabled());

    // Two calls with an unknown handle are expected to produce a single "Location not found."
    // report.
    RunLua(hall, "loc_show(H + 1000, true, 'x') loc_enable(H + 1000, true, 'x')");
    EXPECT_EQ(rig.Reports().Count("Location not found."), 1);
    // The unknown 'ghost' is reported once by name, alongside the real 'chest'.
    RunLua(hall, "loc_enable(H, true, 'ghost', 'chest') loc_show(H, true)");
    EXPECT_EQ(rig.Reports().Count("loc(hall): Item: 'ghost' not found"), 1);

    RunLua(hall, "loc_show(H, false, 'chest') probe('v', loc_is_visible(H, 'chest'))");
    EXPECT_EQ(Out("v"), "0");
    // Hiding by script also marks the object as having had its visibility changed.
    EXPECT_TRUE(hall->FindItem("chest")->HasFlags(cGameObject::kVisibilityChanged));
}

TEST(LocationScript, TimeoutsSequencesAndMouseUp)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    cLocationState& record = hall->GetRecord();
    LocationRig::SetVar("seq", "");

    // A delay of 0 fires at the next update, once.
    RunLua(hall, "loc_set_callback(H, 'on_timeout', 'onT') loc_set_delay(H, 0)");
    EXPECT_EQ(LocationRig::Var("seq"), "");
    rig.Tick();
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seq"), "T");
    EXPECT_FLOAT_EQ(record.timeoutDelay, -1.0f);

    // A sequence calls back with each next name, then "".
    FakeAnimation anim({"a1", "a2", "a3"});
    // The three names are played by this local animation on the chest. Stop ends whichever one is
    // playing, which is how the test advances the sequence.
    hall->FindItem("chest")->GetAnimations().Add(&anim);
    // a1 starts at once and a2 waits in the queue. After each stop the callback hears the next
    // name, a2, and then "" once the queue is empty, which also clears sequenceCallback.
    RunLua(hall, "loc_anim_sequence(H, 'onSeq', 'a1', 'a2')");
    EXPECT_EQ(record.animationQueue, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_TRUE(hall->GetAnimations().IsPlaying(cName("a1")));
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seqcb"), "");
    anim.Stop();
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seqcb"), "[a2]");
    EXPECT_TRUE(hall->GetAnimations().IsPlaying(cName("a2")));
    anim.Stop();
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seqcb"), "[a2][]");
    EXPECT_TRUE(record.sequenceCallback.empty());

    // A wait animation fires when it has ended; abort calls back once.
    RunLua(hall, "loc_play_anim(H, 'a3') loc_set_callback(H, 'on_timeout', 'onT') loc_anim_wait(H, 'a3')");
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seq"), "T");
    anim.Stop();
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seq"), "TT");

    LocationRig::SetVar("seqcb", "");
    // The second abort finds nothing queued, so the callback is heard only once, with "".
    RunLua(hall, "loc_anim_sequence(H, 'onSeq', 'a1', 'a2', 'a3') loc_anim_sequence_abort(H) loc_anim_sequence_abort(H)");
    EXPECT_EQ(LocationRig::Var("seqcb"), "[]");
    EXPECT_TRUE(record.animationQueue.empty());

    // The mouse-up callback is taken and runs at the next release.
    RunLua(hall, "loc_set_callback(H, 'on_mouse_up', 'onUp')");
    // Two clicks but one "U": the mouse-up callback runs at one release and is then gone.
    rig.Click(150, 170);
    rig.Click(150, 170);
    EXPECT_EQ(LocationRig::Var("seq"), "TTU");
    // anim was added by address and is a local, so it is removed from the chest before the test
    // ends.
    hall->FindItem("chest")->GetAnimations().Remove(&anim);
}

// A one-shot sound replayed while it plays starts again in a new voice;
// played (not replayed) while it plays, it is left alone; replayed looping,
// it joins the record's looped sounds.
TEST(LocationScript, ReplayedSoundStartsAgainFromItsStart)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(cSnd::Current(), nullptr);
    // The voices of "drip": all of them, and those not stopped.
    const auto drips = [] {
        std::pair<int, int> count{0, 0};
        for (const auto& voice : cSnd::Current()->GetSoundGroup().GetVoices())
            if (voice->GetResource() && voice->GetResource()->GetName().GetString() == "drip") {
                ++count.first;
                count.second += voice->GetState() != kVoiceStopped;
            }
        return count;
    };
    RunLua(hall, "loc_replay_snd(H, 'drip', false)");
    EXPECT_EQ(drips(), std::make_pair(1, 1));
    RunLua(hall, "loc_play_snd(H, 'drip', false)");
    EXPECT_EQ(drips(), std::make_pair(1, 1)) << "played again while it plays";
    RunLua(hall, "loc_replay_snd(H, 'drip', false)");
    EXPECT_EQ(drips(), std::make_pair(2, 1)) << "the first voice is stopped, a new one plays";
    // Replaying with looping on adds the sound to the record's looped list, just as loc_play_snd
    // does.
    RunLua(hall, "loc_replay_snd(H, 'wind', true)");
    EXPECT_EQ(hall->GetRecord().loopedSounds, std::vector<std::string>{"wind"});
}

// loc_force_check: while the button is held, the next input pass clicks the
// last clicked object again without a release; with the button up, nothing.
TEST(LocationScript, ForceCheckRepeatsTheLastClickWhileTheButtonIsHeld)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    // The hall's click script stores the clicked object's name in `click`.
    rig.Click(100, 100); // the lamp, nearer than the chest
    ASSERT_EQ(LocationRig::Var("click"), "lamp");
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "up");
        LocationRig::SetVar("click", "");
        // The pointer moves onto the background alone, and the first tick registers the button
        // state before loc_force_check is called.
        rig.mouseX = 230;
        rig.mouseY = 170; // the background alone
        rig.mouseDown = held;
        rig.Tick();
        RunLua(hall, "loc_force_check(H)");
        rig.Tick();
        // With the button held, the lamp is clicked again although the pointer is now on the
        // background; with the button up, nothing is clicked.
        EXPECT_EQ(LocationRig::Var("click"), held ? "lamp" : "");
    }
    // Releases the button so no press outlives the test.
    rig.mouseDown = false;
    rig.Tick();
}

// loc_attach_cursor: the object follows the pointer; another object or an
// empty name releases it to its place, and "onReleaseCursor" hears its name.
TEST(LocationScript, AttachedObjectFollowsThePointerAndIsReleasedByName)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    cGameObject* chest = hall->FindItem("chest");
    ASSERT_NE(chest, nullptr);
    // The chest's world position before attaching, used to check it returns exactly there.
    const cVector3 home = chest->GetWorld().GetTranslation();
    RunLua(hall, "loc_attach_cursor(H, 'chest')");
    // Two moves give the pointer a change of position for the attached chest to follow.
    rig.MoveTo(150, 150);
    rig.MoveTo(160, 150);
    EXPECT_NE(chest->GetWorld().GetTranslation().x, home.x) << "the chest stays where it was";
    EXPECT_EQ(LocationRig::Var("released"), "");

    RunLua(hall, "loc_attach_cursor(H, 'lamp')");
    // Attaching another object releases the chest to its place, and onReleaseCursor writes
    // "[chest]".
    EXPECT_EQ(LocationRig::Var("released"), "[chest]");
    EXPECT_EQ(chest->GetWorld().GetTranslation().x, home.x);
    EXPECT_EQ(chest->GetWorld().GetTranslation().y, home.y);
    RunLua(hall, "loc_attach_cursor(H, 'lamp')");
    EXPECT_EQ(LocationRig::Var("released"), "[chest]") << "the held object again: nothing released";
    RunLua(hall, "loc_attach_cursor(H, '')");
    EXPECT_EQ(LocationRig::Var("released"), "[chest][lamp]");
}

TEST(LocationScript, LocationRunAndGameMusic)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    // Asking for the location that is shown changes only the names.
    RunLua(hall, "game_location_run('hall')");
    EXPECT_EQ(rig.game->GetCurrentLocation(), hall);
    EXPECT_EQ(LocationRig::Player().previousLocation, "hall");

    // Music set for another location leaves the hall alone. An empty name, or a false third
    // argument, leaves the hall's music empty.
    RunLua(hall, "game_music('study', 'hum') game_music('hall', '')");
    EXPECT_EQ(hall->GetRecord().music, "");
    RunLua(hall, "game_music('hall', 'hum', false)");
    EXPECT_EQ(hall->GetRecord().music, "");
    RunLua(hall, "game_music('hall', 'hum')");
    EXPECT_EQ(hall->GetRecord().music, "hum");
    // Setting "hum" for the shown hall starts one voice in the music group.
    EXPECT_EQ(rig.snd->GetMusicGroup().GetVoiceCount(), 1u);

    // An empty name: no location loads until another name is set.
    RunLua(hall, "game_location_run('')");
    // Five ticks give the game time to react; with an empty name nothing becomes current and
    // nothing is loading.
    for (int i = 0; i < 5; ++i)
        rig.Tick();
    EXPECT_EQ(rig.game->GetCurrentLocation(), nullptr);
    EXPECT_FALSE(IsLoading());
}

} // namespace

} // namespace LocationScriptTests
