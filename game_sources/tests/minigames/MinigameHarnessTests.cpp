// The minigames' life cycle played through the real program start on the
// demo: the study's door opens the tile-swap puzzle over the study.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/door/cDoorPuzzle.h"
#include "minigames/door/cMinigameL05Door.h"
#include "panel/cGamePanel.h"
#include "state/cLocationState.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"

namespace MinigameHarnessTests {

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kF3 = 0x3D;
const char* kGolden = "game_sources/tests/golden";
const char* kDoorPath = "camera/study/mgame_l05_door";

// The demo with the study's script extended: the game events the minigame
// fires leave their marks in the variable trace/mg (saved with the
// profile), and a complete handler that queues a dialogue when asked.
std::string StudyDemo(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    std::ofstream out(content + "/game_pack/scripts/study.lua", std::ios::app);
    out << "\n-- trace\n"
           "local function mark(m) game_set_var('trace', 'mg', game_get_var('trace', 'mg') .. m) end\n"
           "local solved, click = onDoorSolved, onClick\n"
           "function onDoorSolved(loc) mark('W') solved(loc) end\n"
           "function onClick(loc, name)\n"
           "  click(loc, name)\n"
           "  if name == 'door' then game_set_event('on_minigame_complete', 'study.onDoorComplete') end\n"
           "end\n"
           "function onDoorComplete(loc)\n"
           "  mark('C')\n"
           "  if game_get_var('trace', 'talk') == 'yes' then game_add_dialog('pantry', 'farewell') end\n"
           "end\n"
           "function openOther(loc) loc_game(loc, game_get_var('trace', 'other')) end\n";
    return content;
}

std::string Trace(const char* var = "mg")
{
    cPlayerState* player = cPlayerState::Current();
    return player ? player->variables[cName("trace")][var] : "(no player)";
}

void SetTrace(const char* var, const std::string& value)
{
    cPlayerState::Current()->variables[cName("trace")][var] = value;
}

cGameLocation* Study(GameHarness& game)
{
    cGame* g = game.Game();
    cGameLocation* study = g ? g->GetCurrentLocation() : nullptr;
    return study && study->GetName() == cName("study") && g->IsCurrentLocationShown() ? study : nullptr;
}

cMinigameL05Door* Door()
{
    return dynamic_cast<cMinigameL05Door*>(cMinigame::Current());
}

// The study shown and its door clicked: the puzzle starts appearing.
void OpenDoor(GameHarness& game)
{
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] { return Study(game) != nullptr; }));
    ASSERT_TRUE(game.Wait(0.5f));
    ASSERT_TRUE(game.Click("camera/study/door"));
    ASSERT_NE(Door(), nullptr);
}

void OpenShownDoor(GameHarness& game)
{
    OpenDoor(game);
    ASSERT_TRUE(game.StepUntil([] { return Door() && Door()->GetState() == cWindow::kShown; }, 2.0f));
}

} // namespace

// loc_game from the study's script: the puzzle is the study's child, named
// in its record and on the panel; it fades in as one picture (a half-faded
// frame shows the study through the whole puzzle, tiles and board alike).
TEST(MinigameHarness, TheStudyDoorOpensThePuzzleWhichFadesInAsOneLayer)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenDoor(game);
    cMinigameL05Door* door = Door();
    cGameLocation* study = Study(game);
    EXPECT_EQ(door->GetParent(), study);
    EXPECT_EQ(game.Find(kDoorPath), door);
    EXPECT_EQ(study->GetRecord().minigameInProgress, "mgame_l05_door");
    EXPECT_EQ(cPlayerState::Current()->minigamePanel, "mgame_l05_door");
    EXPECT_EQ(game.Game()->GetShownMinigame(), door);
    EXPECT_EQ(game.Game()->ShownMinigameType(), "mgame_l05_door");
    EXPECT_EQ(door->TileCount(), 9u);
    EXPECT_FALSE(door->GetPuzzle().IsSolved()) << "a deal never starts solved";

    // The fade colour is taken before each step: 16 steps show 15 of 30.
    ASSERT_TRUE(game.Step(15));
    EXPECT_EQ(door->GetState(), cWindow::kAppearing);
    EXPECT_NEAR(door->GetFadeColour().a, 0.5f, 0.001f);
    // Tolerance 3 of 255 per channel: blending rounds differently per driver.
    EXPECT_TRUE(game.FrameMatches(kGolden, "minigame_door_half_faded", 3, true));
    ASSERT_TRUE(game.StepUntil([&] { return door->GetState() == cWindow::kShown; }, 1.0f));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_TRUE(game.FrameMatches(kGolden, "minigame_door_shown", 3, true));
    EXPECT_TRUE(game.Game()->GetPanel()->IsMinigameStripShown());
    const std::string log = game.UserFile("log.txt");
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

// Picks are taken on the release: a press alone lifts nothing; two picks
// swap the tiles (the click sound each time) and a tile that comes home
// stays locked; a pick made during the swap lifts its tile once the swap
// has ended; playing it out solves the puzzle and opens the door.
TEST(MinigameHarness, ThePlayerSolvesTheDoorWithTheMouseAndTheStudyDoorOpens)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenShownDoor(game);
    cMinigameL05Door* door = Door();
    cDoorPuzzle& puzzle = door->GetPuzzle();
    const std::string base = std::string(kDoorPath) + "/";
    auto tilePath = [&](size_t i) { return base + door->GetTile(i)->GetName().GetString(); };

    size_t first = 0;
    while (puzzle.Tiles()[first].inPlace)
        ++first;
    ASSERT_TRUE(game.MoveTo(tilePath(first)));
    game.MouseButton(true);
    ASSERT_TRUE(game.Step());
    EXPECT_FALSE(puzzle.Tiles()[first].lifted) << "not on the press";
    game.ClearSounds();
    game.MouseButton(false);
    ASSERT_TRUE(game.Step());
    EXPECT_TRUE(puzzle.Tiles()[first].lifted) << "on the release";
    EXPECT_EQ(game.SoundNames(), "shelk");

    // The first swap by hand, with a pick of a third tile during it, which
    // waits for the swap's end. The shared solver then finishes from the
    // deal as it stands.
    {
        const auto& tiles = puzzle.Tiles();
        size_t onHome = 0;
        while (onHome < tiles.size() && !(tiles[onHome].position.x == tiles[first].home.x &&
                                          tiles[onHome].position.y == tiles[first].home.y))
            ++onHome;
        ASSERT_LT(onHome, tiles.size());
        size_t other = 0;
        while (other < tiles.size() && (other == first || other == onHome || tiles[other].inPlace))
            ++other;
        ASSERT_LT(other, tiles.size());
        ASSERT_TRUE(game.Click(tilePath(onHome)));
        EXPECT_EQ(puzzle.GetMode(), cDoorPuzzle::kSwapping);
        game.ClearSounds();
        ASSERT_TRUE(game.Click(tilePath(other)));
        EXPECT_EQ(door->KeptClickCount(), 1u);
        EXPECT_EQ(game.SoundNames(), "");
        ASSERT_TRUE(game.StepUntil([&] { return puzzle.GetMode() != cDoorPuzzle::kSwapping; }, 1.0f));
        EXPECT_TRUE(puzzle.Tiles()[first].inPlace);
        ASSERT_TRUE(game.Step());
        EXPECT_TRUE(puzzle.Tiles()[other].lifted) << "the pick made during the swap";
        EXPECT_EQ(game.SoundNames(), "shelk");
        EXPECT_EQ(door->KeptClickCount(), 0u);
    }
    ASSERT_TRUE(play::SolveDoor(game));
    ASSERT_TRUE(puzzle.IsSolved());
    EXPECT_TRUE(door->IsSolved());
    EXPECT_EQ(Trace(), "C");
    ASSERT_TRUE(game.StepUntil([&] { return Trace() == "CW"; }, 3.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 2.0f));
    cGameLocation* study = Study(game);
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->IsItemVisible("doorway"));
    EXPECT_FALSE(study->IsItemVisible("door"));
    EXPECT_EQ(study->GetRecord().minigameInProgress, "");
    EXPECT_EQ(cPlayerState::Current()->minigamePanel, "");
}

// "b_info" raises the help; the next click anywhere lowers it.
TEST(MinigameHarness, HelpOpensOnTheInfoButtonAndAClickClosesIt)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenShownDoor(game);
    cMinigameL05Door* door = Door();
    ASSERT_TRUE(game.Click(std::string(kDoorPath) + "/b_info"));
    EXPECT_TRUE(door->IsHelpShown());
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_GT(game.Find(std::string(kDoorPath) + "/help")->GetTransform().GetColor().a, 0.9f);
    game.MouseAt(900, 700);
    ASSERT_TRUE(game.Step());
    game.MouseButton(true);
    ASSERT_TRUE(game.Step());
    EXPECT_FALSE(door->IsHelpShown());
    game.MouseButton(false);
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_LT(game.Find(std::string(kDoorPath) + "/help")->GetTransform().GetColor().a, 0.1f);
}

// F3 solves only in cheat mode; the win is reported once "win" has ended,
// at least a second later, and never before a dialogue the complete
// handler queued has been played out.
TEST(MinigameHarness, TheCheatKeySolvesAndWonWaitsForTheSecondWinAndTheDialogue)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenShownDoor(game);
    cMinigameL05Door* door = Door();
    game.Key(kF3);
    EXPECT_FALSE(door->IsSolved()) << "no cheat mode";
    EXPECT_EQ(Trace(), "");

    cProfileManager::Instance()->SetCheatMode(true);
    SetTrace("talk", "yes");
    game.Key(kF3);
    ASSERT_TRUE(door->IsSolved());
    EXPECT_EQ(door->GetPuzzle().GetMode(), cDoorPuzzle::kIdle) << "the door's own Complete ran";
    EXPECT_EQ(Trace(), "C");
    game.Key(kF3);
    EXPECT_EQ(Trace(), "C") << "solved already: nothing fires again";
    cProfileManager::Instance()->SetCheatMode(false);

    ASSERT_TRUE(game.Wait(3.0f));
    EXPECT_FALSE(cPlayerState::Current()->dialogQueue.empty());
    EXPECT_EQ(Trace(), "C") << "the dialogue holds the win";
    EXPECT_EQ(door->GetState(), cWindow::kShown);
    for (int clicks = 0; clicks < 10 && !cPlayerState::Current()->dialogQueue.empty(); ++clicks) {
        game.MouseAt(900, 700);
        game.MouseButton(true);
        ASSERT_TRUE(game.Step());
        game.MouseButton(false);
        ASSERT_TRUE(game.Wait(0.6f));
    }
    ASSERT_TRUE(cPlayerState::Current()->dialogQueue.empty());
    ASSERT_TRUE(game.StepUntil([] { return Trace() == "CW"; }, 1.0f));
}

TEST(MinigameHarness, WonComesAfterTheWinAnimationAndNotBeforeASecond)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenShownDoor(game);
    cMinigameL05Door* door = Door();
    door->Complete();
    int frames = 0;
    while (Trace() != "CW" && frames < 600) {
        const bool winPlaying = !door->IsWinAnimationDone();
        ASSERT_TRUE(game.Step());
        ++frames;
        if (Trace() == "CW") {
            EXPECT_FALSE(winPlaying) << "won while \"win\" played";
        }
    }
    EXPECT_GE(frames / 60.0f, 1.0f);
    EXPECT_LE(frames / 60.0f, 1.4f) << "the glow lasts 1.2 s";
}

// The panel's exit: a press over it released elsewhere keeps the puzzle;
// press and release over it close it unsolved, the won handler emptied
// and the record cleared; the door can be opened again at once after.
TEST(MinigameHarness, TheExitNeedsPressAndReleaseOverThePanelsExit)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenShownDoor(game);
    cMinigameL05Door* door = Door();
    const char* exit = "camera/games_panel/mgame_panel/exit";
    ASSERT_NE(game.Find(exit), nullptr);
    ASSERT_TRUE(game.MoveTo(exit));
    EXPECT_TRUE(door->IsOverExit());
    game.MouseButton(true);
    ASSERT_TRUE(game.Step());
    EXPECT_TRUE(door->IsExitPressed());
    game.MouseAt(900, 700);
    ASSERT_TRUE(game.Step());
    EXPECT_FALSE(door->IsExitPressed());
    game.MouseButton(false);
    ASSERT_TRUE(game.Step());
    EXPECT_EQ(door->GetState(), cWindow::kShown);
    EXPECT_EQ(game.Game()->GetPanel()->GetCursorName(), "cursor");

    ASSERT_TRUE(game.Click(exit));
    EXPECT_EQ(door->GetState(), cWindow::kDisappearing);
    EXPECT_FALSE(door->IsSolved());
    EXPECT_EQ(cPlayerState::Current()->gameEvents["on_minigame_won"], "");
    EXPECT_EQ(Study(game)->GetRecord().minigameInProgress, "");
    EXPECT_EQ(game.Game()->GetShownMinigame(), nullptr);
    ASSERT_TRUE(game.Click("camera/study/door"));
    EXPECT_EQ(cMinigame::Current(), door) << "nothing starts while it fades out";
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 1.0f));
    EXPECT_EQ(Trace(), "");
    ASSERT_TRUE(game.Wait(0.2f));
    ASSERT_TRUE(game.Click("camera/study/door"));
    ASSERT_NE(Door(), nullptr) << "started again";
}

// The charged hint button skips: the door's own Complete runs (its play
// stops) and no tile moves.
TEST(MinigameHarness, TheChargedHintButtonSkipsThroughThePuzzlesOwnComplete)
{
    TempFolder temp;
    GameHarness game({.content = StudyDemo(temp), .words = {"-location", "study"}});
    OpenShownDoor(game);
    cMinigameL05Door* door = Door();
    std::vector<cVector3> before;
    for (const auto& tile : door->GetPuzzle().Tiles())
        before.push_back(tile.position);
    cPlayerState::Current()->hintCharge = 1.0f;
    ASSERT_TRUE(game.Step(2));
    ASSERT_TRUE(game.Click("camera/games_panel/hint"));
    EXPECT_TRUE(door->IsSolved());
    EXPECT_EQ(door->GetPuzzle().GetMode(), cDoorPuzzle::kIdle);
    EXPECT_LT(cPlayerState::Current()->hintCharge, 0.01f) << "used up (it fills again slowly)";
    EXPECT_EQ(Trace(), "C");
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(door->GetPuzzle().Tiles()[i].position.x, before[i].x);
    ASSERT_TRUE(game.StepUntil([] { return Trace() == "CW"; }, 3.0f));
}

// A type without a creator (an extras bonus type) or without a scene is
// reported once and starts nothing; the script may start another at once.
TEST(MinigameHarness, AnUnknownTypeStartsNothingAndTheScriptMayStartAnother)
{
    TempFolder temp;
    const std::string content = StudyDemo(temp);
    // A registered type whose scene is missing.
    fs::remove(content + "/game_pack/scenes/mgame_l09.resource");
    GameHarness game({.content = content, .words = {"-location", "study"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] { return Study(game) != nullptr; }));
    cGameLocation* study = Study(game);
    const size_t registered = game.Game()->GetMinigameCreators().size();
    for (const char* type : {"mgame_l02_lock_ce", "mgame_l09"}) {
        SCOPED_TRACE(type);
        SetTrace("other", type);
        study->CallScript("openOther");
        EXPECT_EQ(cMinigame::Current(), nullptr);
        EXPECT_EQ(study->GetRecord().minigameInProgress, "");
        EXPECT_EQ(cPlayerState::Current()->minigamePanel, "");
        ASSERT_TRUE(game.Step(2));
        EXPECT_FALSE(game.Game()->GetPanel()->IsMinigameStripShown());
        const std::string log = game.UserFile("log.txt");
        const std::string line = std::string("Minigame: ") + type + " cannot be created";
        const size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "reported once";
        EXPECT_EQ(game.Game()->GetMinigameCreators().size(), registered) << "a lookup adds no entry";
    }
    SetTrace("other", "mgame_l05_door");
    study->CallScript("openOther");
    EXPECT_NE(Door(), nullptr);
}

// "-minigame <type>" starts the puzzle on its own over the panel.
TEST(MinigameHarness, TheCommandLineStartsThePuzzleAlone)
{
    GameHarness game({.words = {"-minigame", "mgame_l05_door"}});
    ASSERT_TRUE(game.Start());
    cMinigameL05Door* door = Door();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(game.Find("camera/mgame_l05_door"), door);
    EXPECT_EQ(door->GetName(), cMinigameL05Door::MinigameType()) << "named by the type it was made for";
    ASSERT_TRUE(game.StepUntil([&] { return door->GetState() == cWindow::kShown; }, 2.0f));
    EXPECT_EQ(game.Game()->GetCurrentLocation(), nullptr);
}

// Back to the main menu: the puzzle goes, the record keeps its name, and
// the study starts it again when it runs: in the same process, and in a
// second one continuing the saved profile.
TEST(MinigameHarness, BackToTheMenuKeepsTheNameAndTheStudyRestartsThePuzzle)
{
    TempFolder temp;
    const std::string content = StudyDemo(temp);
    const std::string user = temp.File("user");
    ASSERT_TRUE(PlayInChildProcess({.content = content, .words = {"-location", "study"}}, user, [](GameHarness& game) {
        OpenShownDoor(game);
        cGame* g = game.Game();
        cLocationState& record = cPlayerState::Current()->Location(cName("study"));
        g->ToMainMenu();
        EXPECT_EQ(record.minigameInProgress, "mgame_l05_door");
        EXPECT_EQ(g->GetShownMinigame(), nullptr);
        ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 3.0f));
        ASSERT_TRUE(game.Wait(1.0f)); // the menu is up
        EXPECT_EQ(record.minigameInProgress, "mgame_l05_door");
        cPlayerState::Current()->difficulty = 0; // chosen: no difficulty window
        g->StartGame();
        ASSERT_TRUE(game.StepUntil([] { return Door() != nullptr; }, 15.0f));
        EXPECT_EQ(Door()->GetParent(), g->GetCurrentLocation());
        ASSERT_TRUE(game.StepUntil([] { return Door()->GetState() == cWindow::kShown; }, 3.0f));
    }));

    GameHarness game({.content = content, .words = {"-load"}, .userRoot = user});
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(cPlayerState::Current()->Location(cName("study")).minigameInProgress, "mgame_l05_door");
    ASSERT_TRUE(game.StepUntil([] { return Door() != nullptr; }, 15.0f));
    EXPECT_EQ(Door()->GetParent(), game.Game()->GetCurrentLocation());
    EXPECT_EQ(game.Game()->GetCurrentLocation()->GetName(), cName("study"));
}

} // namespace MinigameHarnessTests
