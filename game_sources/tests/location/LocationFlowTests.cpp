#include <gtest/gtest.h>

#include <filesystem>

#include "support/LocationRig.h"
#include "cMemoryStream.h"
#include "location/cExitsHighlighter.h"
#include "state/cLocationState.h"

namespace LocationFlowTests {

namespace {

// Pointer positions in "hall".
constexpr int32_t kChestOnlyX = 30, kChestOnlyY = 30;  // the chest alone
constexpr int32_t kOverlapX = 70, kOverlapY = 70;      // chest and the nearer lamp
constexpr int32_t kDoorX = 200, kDoorY = 50;
constexpr int32_t kEmptyX = 150, kEmptyY = 170;        // background only

TEST(LocationFlow, CommandLineLocationLoadsAndRunsOnceInOrder)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    // onLoadLocation, then the "on_location_loaded" event, then onRunLocation.
    EXPECT_EQ(LocationRig::Var("seq"), "LER");
    EXPECT_TRUE(rig.game->IsStarted());
    EXPECT_EQ(hall->GetParent(), cGameScene::Instance()->GetCamera());
    EXPECT_EQ(cGameLocation::FromHandle(hall->GetHandle(), LocationHost(), "test"), hall);
    EXPECT_EQ(hall->GetState(), cWindow::kShown); // a main location needs no fade
    for (int i = 0; i < 10; ++i)
        rig.Tick();
    EXPECT_EQ(LocationRig::Var("seq"), "LER");

    // First visit: the direct children start disabled; the script enabled three.
    EXPECT_FALSE(hall->IsItemEnabled("background"));
    EXPECT_TRUE(hall->IsItemEnabled("chest"));
    EXPECT_EQ(rig.Reports().Count("not found"), 0) << rig.Reports().Text();
}

TEST(LocationFlow, AReleaseCallsOnClickAndTheNearestObjectWins)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    struct Case
    {
        const char* what;
        int32_t x, y;
        const char* clicked;
    } cases[] = {
        {"disabled background takes nothing", kEmptyX, kEmptyY, ""},
        {"the chest alone", kChestOnlyX, kChestOnlyY, "chest"},
        {"chest and lamp: the nearer lamp", kOverlapX, kOverlapY, "lamp"},
    };
    for (const Case& c : cases) {
        // The chest opens a close-up: close it before the next case.
        hall->CloseSubLocations();
        for (int i = 0; i < 40; ++i)
            rig.Tick();
        LocationRig::SetVar("click", "");
        rig.MoveTo(c.x, c.y);
        EXPECT_EQ(LocationRig::Var("click"), "") << c.what << ": hovering is no click";
        rig.Click(c.x, c.y);
        EXPECT_EQ(LocationRig::Var("click"), c.clicked) << c.what;
    }
    // The lamp's click hid it: the chest under it now gets the click.
    LocationRig::SetVar("click", "");
    hall->CloseSubLocations();
    for (int i = 0; i < 40; ++i)
        rig.Tick();
    rig.Click(kOverlapX, kOverlapY);
    EXPECT_EQ(LocationRig::Var("click"), "chest");
}

TEST(LocationFlow, LoadingScreenHoldsTheLocationForFourSeconds)
{
    LocationRig rig;
    ASSERT_TRUE(rig.game->StartFromCommandLine({"-location", "hall"}));
    rig.game->ContinueStart(); // the way in from the main menu shows the loading screen
    cLoadingScreen* screen = rig.game->GetLoadingScreen();
    ASSERT_NE(screen, nullptr);
    float elapsed = 0.0f;
    while (elapsed < 3.9f) {
        rig.Tick(0.1f);
        elapsed += 0.1f;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    rig.WaitForLoaders();
    ASSERT_NE(rig.game->GetCurrentLocation(), nullptr);
    EXPECT_FALSE(rig.game->GetCurrentLocation()->IsVisible()) << "attached but hidden";
    EXPECT_EQ(LocationRig::Var("seq"), "L");
    EXPECT_TRUE(screen->IsOpen());
    for (int i = 0; i < 5; ++i)
        rig.Tick(0.1f);
    EXPECT_EQ(LocationRig::Var("seq"), "LER");
    EXPECT_TRUE(rig.game->GetCurrentLocation()->IsVisible());
    EXPECT_FALSE(screen->IsOpen());
}

TEST(LocationFlow, ASlowLoaderRunsTheLocationRightAfterAttach)
{
    LocationRig rig;
    ASSERT_TRUE(rig.game->StartFromCommandLine({"-location", "hall"}));
    rig.game->ContinueStart();
    // The loader builds under the player state's lock: holding it on the
    // main thread keeps the location from being built for five seconds.
    cCriticalSection& lock = LocationRig::Player().GetLock();
    lock.Enter();
    for (int i = 0; i < 50; ++i)
        rig.Tick(0.1f);
    EXPECT_EQ(LocationRig::Var("seq"), "");
    EXPECT_TRUE(rig.game->GetLoadingScreen()->IsOpen());
    lock.Leave();
    ASSERT_TRUE(rig.WaitFor("hall", 0.0f));
    rig.Tick(0.0f);
    EXPECT_EQ(LocationRig::Var("seq"), "LER");
}

TEST(LocationFlow, ChangingLocationSavesLeavesLateAndReentersFromTheRecord)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    rig.Click(kOverlapX, kOverlapY); // hides the lamp
    EXPECT_FALSE(hall->IsItemVisible("lamp"));

    rig.mouseX = kDoorX;
    rig.mouseY = kDoorY;
    rig.mouseDown = true;
    rig.Tick();
    rig.mouseDown = false;
    rig.Tick(); // the door: game_location_run("study")
    EXPECT_EQ(LocationRig::Player().currentLocation, "study");
    EXPECT_EQ(LocationRig::Player().previousLocation, "hall");
    EXPECT_EQ(rig.game->GetCurrentLocation(), nullptr);
    EXPECT_TRUE(hall->IsLeaving());
    // The save on leaving names the new location.
    const std::string slot = rig.user.Read("velkorine/Ostrid_Morvance/" +
                                           cProfileManager::Instance()->GetSlotFileName(u"Player"));
    EXPECT_NE(slot.find("study"), std::string::npos);

    // The old location stays up until the new one is attached; one loader.
    bool sawLoading = false;
    for (int i = 0; i < 4000 && !(rig.game->GetCurrentLocation() && !IsLoading()); ++i) {
        if (IsLoading()) {
            sawLoading = true;
            EXPECT_EQ(rig.game->GetCurrentLocation(), nullptr);
            EXPECT_TRUE(hall->IsOpen());
        }
        rig.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(sawLoading);
    ASSERT_TRUE(rig.WaitFor("study"));
    EXPECT_EQ(LocationRig::Var("study"), "R");
    EXPECT_EQ(LocationRig::Var("seq"), "LERS"); // hall stopped once study ran
    for (int i = 0; i < 40; ++i) // the left location fades out
        rig.Tick();
    EXPECT_EQ(rig.game->GetLocations().size(), 1u) << "the left location is deleted";

    // Back to the hall: no second onLoadLocation; the lamp stays hidden.
    rig.Click(30, 30);
    ASSERT_TRUE(rig.WaitFor("hall"));
    rig.Tick();
    EXPECT_EQ(LocationRig::Var("seq").substr(4), "R");
    EXPECT_FALSE(rig.game->GetCurrentLocation()->IsItemVisible("lamp"));
    EXPECT_TRUE(rig.game->GetCurrentLocation()->IsItemEnabled("chest"));
}

TEST(LocationFlow, LeavingUnderTheCheatProfileDoesNotSave)
{
    LocationRig rig;
    cProfileManager* profiles = cProfileManager::Instance();
    ASSERT_TRUE(profiles->Create(u"*gravlok*"));
    profiles->Select(u"*gravlok*");
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    const std::string file = "velkorine/Ostrid_Morvance/" + profiles->GetSlotFileName(u"*gravlok*");
    const bool existed = std::filesystem::exists(rig.user.File(file));
    const std::string before = existed ? rig.user.Read(file) : std::string();
    rig.Click(kDoorX, kDoorY);
    EXPECT_EQ(LocationRig::Player().currentLocation, "study");
    EXPECT_EQ(std::filesystem::exists(rig.user.File(file)), existed);
    if (existed) {
        EXPECT_EQ(rig.user.Read(file), before);
    }
}

TEST(LocationFlow, AMissingLocationSceneIsReportedAndTheGameStays)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    LocationRig::Player().previousLocation = "hall";
    LocationRig::Player().currentLocation = "nowhere";
    hall->Leave();
    rig.game->SetCurrentLocation(nullptr);
    // The missing scene is dropped and the hall is entered again.
    ASSERT_TRUE(rig.WaitFor("hall"));
    EXPECT_EQ(rig.Reports().Count("Location: nowhere not found"), 1) << rig.Reports().Text();
    EXPECT_EQ(LocationRig::Player().currentLocation, "hall");
}

TEST(LocationFlow, EventsRunOnceSurviveReRegistrationAndTheSave)
{
    LocationRig rig;
    ASSERT_NE(rig.Enter("hall"), nullptr);
    auto& events = LocationRig::Player().gameEvents;
    events["ping"] = "events.onPing";
    rig.game->FireEvent("ping");
    rig.game->FireEvent("ping");
    EXPECT_EQ(LocationRig::Var("pings"), "P");
    EXPECT_EQ(events["ping"], "");

    events["sticky"] = "events.onSticky";
    rig.game->FireEvent("sticky");
    rig.game->FireEvent("sticky");
    EXPECT_EQ(LocationRig::Var("sticky"), "SS");

    // Everything after the first dot names the function.
    events["dots"] = "events.dot.ted";
    rig.game->FireEvent("dots");
    EXPECT_EQ(LocationRig::Var("dotted"), "D");
    // A handler naming the loaded location calls into it with its handle.
    events["hall_event"] = "hall.onStopLocation";
    LocationRig::SetVar("seq", "");
    rig.game->FireEvent("hall_event");
    EXPECT_EQ(LocationRig::Var("seq"), "S");
    // Unknown scripts consume the handler quietly.
    events["lost"] = "nobody.fn";
    rig.game->FireEvent("lost");
    EXPECT_EQ(events["lost"], "");

    events["later"] = "events.onPing";
    cMemoryStream saved;
    LocationRig::Player().Write(saved);
    saved.Seek(0, 0);
    cPlayerState loaded;
    ASSERT_TRUE(loaded.Read(saved));
    EXPECT_EQ(loaded.gameEvents["later"], "events.onPing");
    EXPECT_EQ(loaded.gameEvents["sticky"], "events.onSticky");
}

TEST(LocationFlow, CloseUpFadesClosesOutsideStaysWhileLockedAndReopens)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    rig.Click(kChestOnlyX, kChestOnlyY);
    cGameLocation* zoom = hall->GetOpenSubLocation();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(LocationRig::Var("zoom"), std::to_string(zoom->GetHandle()));
    EXPECT_EQ(zoom->GetSort(), 1);
    EXPECT_EQ(zoom->GetState(), cWindow::kAppearing) << "a close-up fades in";
    EXPECT_NE(zoom->FindChild(cName("dark")), nullptr) << "the shared dark cover is added";
    EXPECT_EQ(hall->GetRecord().openSubLocation, "chest_zoom");
    for (int i = 0; i < 40; ++i)
        rig.Tick();
    EXPECT_EQ(zoom->GetState(), cWindow::kShown);

    // A click inside the close-up goes to its own script, not to the hall.
    LocationRig::SetVar("click", "");
    rig.Click(120, 100);
    EXPECT_EQ(LocationRig::Var("zoom_click"), "gem");
    EXPECT_EQ(LocationRig::Var("click"), "");

    // Exit-locked: a click outside leaves it open.
    zoom->SetExitLock(true);
    rig.Click(10, 180);
    EXPECT_EQ(zoom->GetState(), cWindow::kShown);
    zoom->SetExitLock(false);
    rig.Click(10, 180);
    EXPECT_EQ(zoom->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(hall->GetRecord().openSubLocation, "");
    for (int i = 0; i < 40; ++i)
        rig.Tick();
    EXPECT_EQ(hall->GetOpenSubLocation(), nullptr);

    // A close-up open when the location goes is reopened from the record.
    hall->GetRecord().openSubLocation = "chest_zoom";
    rig.Tick();
    ASSERT_NE(hall->GetOpenSubLocation(), nullptr);
    EXPECT_EQ(hall->GetOpenSubLocation()->GetName(), cName("chest_zoom"));
}

bool Playing(LocationRig& rig, const char* name)
{
    for (const auto& voice : rig.snd->GetSoundGroup().GetVoices())
        if (voice->GetResource() && voice->GetResource()->GetName() == cName(name) && !voice->IsReleased())
            return true;
    return false;
}

TEST(LocationFlow, LoopedSoundsFollowTheLocationAndAmbientSoundsPause)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    hall->GetRecord().loopedSounds.push_back("hum");
    rig.game->MarkLoopedSoundsChanged();
    EXPECT_FALSE(Playing(rig, "hum"));
    rig.Tick();
    EXPECT_TRUE(Playing(rig, "hum")) << "on the next frame without a loader";
    EXPECT_EQ(rig.game->GetLoopedSounds(), std::vector<std::string>{"hum"});

    // Ambient sounds: one at once, the next after ten quiet seconds.
    hall->GetRecord().ambientSounds = {"wind"};
    hall->GetRecord().ambientCountdown = 0.0f;
    rig.Tick(0.1f);
    ASSERT_TRUE(Playing(rig, "wind"));
    // The sound ends (the headless device does not play it out by itself).
    cSndResourcePtr wind;
    SetSoundByName(wind, cName("wind"));
    rig.snd->GetSoundGroup().Stop(wind);
    int silentFrames = 0;
    while (silentFrames < 200) {
        rig.Tick(0.1f);
        if (Playing(rig, "wind"))
            break;
        ++silentFrames;
    }
    // Ten seconds of silence (one frame notices the end) before the next.
    EXPECT_GE(silentFrames, 100);
    EXPECT_LE(silentFrames, 102);
    wind.Reset();

    // The location goes: its looped sound stops.
    rig.Click(kDoorX, kDoorY);
    ASSERT_TRUE(rig.WaitFor("study"));
    rig.Tick();
    EXPECT_TRUE(rig.game->GetLoopedSounds().empty());
    EXPECT_FALSE(Playing(rig, "hum"));
}

bool NoPointer()
{
    return false;
}

TEST(LocationFlow, ExitsHighlighterOnlyWithoutAPointer)
{
    {
        LocationRig rig;
        cGameLocation* hall = rig.Enter("hall");
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->GetExitsHighlighter(), nullptr) << "the desktop has a pointer";
    }
    LocationRig rig;
    cGameLocation::SetPointerQuery(&NoPointer);
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    cExitsHighlighter* exits = hall->GetExitsHighlighter();
    ASSERT_NE(exits, nullptr);
    ASSERT_EQ(exits->GetPairs().size(), 1u);
    EXPECT_EQ(exits->GetPairs()[0].first->GetName(), cName("door"));
    cGameObject* arrow = exits->GetPairs()[0].second;
    for (int i = 0; i < 99; ++i)
        rig.Tick(0.1f);
    EXPECT_FALSE(arrow->IsVisible());
    rig.Tick(0.2f);
    EXPECT_TRUE(exits->IsOn());
    EXPECT_TRUE(arrow->IsVisible());
    // A click while on cuts the show to its last half second.
    rig.Click(kEmptyX, kEmptyY);
    EXPECT_LE(exits->GetTimer(), cExitsHighlighter::kFade);
    for (int i = 0; i < 10; ++i)
        rig.Tick(0.1f);
    EXPECT_FALSE(exits->IsOn());
    EXPECT_FALSE(arrow->IsVisible());
}

} // namespace

} // namespace LocationFlowTests
